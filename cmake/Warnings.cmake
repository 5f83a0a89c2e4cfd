# Warning flags for the project's own targets only; consumers of the library never get them.
# Warnings become errors through CMAKE_COMPILE_WARNING_AS_ERROR (on in the presets).
#
# -Woverloaded-virtual, -Wsuggest-override (g++) and -Wnon-virtual-dtor catch a hook that
# silently fails to override (a wrong parameter type hides the base's hook instead), the most
# likely mistake in a class derived from a pattern.
add_library(enumproc_warnings INTERFACE)
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    target_compile_options(enumproc_warnings INTERFACE
        -Wall -Wextra -Wpedantic -Wconversion -Wsign-conversion -Wshadow -Wold-style-cast
        -Woverloaded-virtual -Wnon-virtual-dtor)
endif()
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(enumproc_warnings INTERFACE -Wsuggest-override)
endif()
