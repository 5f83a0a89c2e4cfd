# Warning flags for the project's own targets only; consumers of the library never get them.
add_library(enumproc_warnings INTERFACE)
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    target_compile_options(enumproc_warnings INTERFACE
        -Wall -Wextra -Wpedantic -Wconversion -Wshadow
        $<$<BOOL:${ENUMPROC_WARNINGS_AS_ERRORS}>:-Werror>)
endif()
