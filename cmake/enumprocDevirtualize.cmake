# The options of enumproc::devirtualize, for this tree's target and for the imported one of an
# install (enumprocConfig.cmake includes this file too). cmake/Optimizations.cmake says what
# each option does; enumproc-devirtualize.pc gives pkg-config users the same list. The macro
# turns off the headers' own statement of what -fstrict-vtable-pointers says
# (enumproc/dynamictype.hpp), which would otherwise stand in its way.
set(ENUMPROC_DEVIRTUALIZE_OPTIONS
    -fstrict-vtable-pointers
    -DENUMPROC_STRICT_VTABLE_POINTERS
    "-mllvm -max-devirt-iterations=8"
    "-mllvm -licm-mssa-optimization-cap=0")

# Gives target the options as its interface, for C++ sources compiled by Clang alone: g++, and
# any C compiler beside clang++, knows none of them. clang++ takes each -mllvm option once and
# stops at a second copy, so an option that CMAKE_CXX_FLAGS (or the flags of the build type)
# already names is left out, with one line saying so.
function(enumproc_set_devirtualize_options target)
    set(flags "${CMAKE_CXX_FLAGS}")
    if(CMAKE_BUILD_TYPE)
        string(TOUPPER "${CMAKE_BUILD_TYPE}" config)
        string(APPEND flags " ${CMAKE_CXX_FLAGS_${config}}")
    endif()
    set(options "")
    foreach(option IN LISTS ENUMPROC_DEVIRTUALIZE_OPTIONS)
        string(REGEX REPLACE "^-mllvm (-[^=]+)=.*$" "\\1" name "${option}")
        string(FIND "${flags}" "${name}" found)
        if(option MATCHES "^-mllvm " AND NOT found EQUAL -1)
            message(STATUS "enumproc::devirtualize: leaves out ${option}, since CMAKE_CXX_FLAGS "
                           "already sets ${name}")
        else()
            list(APPEND options "$<$<COMPILE_LANG_AND_ID:CXX,Clang>:SHELL:${option}>")
        endif()
    endforeach()
    set_target_properties(${target} PROPERTIES INTERFACE_COMPILE_OPTIONS "${options}")
endfunction()
