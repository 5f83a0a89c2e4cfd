# Checks that an umbrella header (enumproc/enumproc.hpp, enumproc/trace/trace.hpp) gives every
# header of the library's file set under its scope, so that a header added to the build cannot
# be left out of it. A CTest driver, run as cmake -P with:
#   UMBRELLA     the include name of the umbrella (enumproc/enumproc.hpp)
#   INCLUDE_DIR  the directory the include names are relative to
#   HEADERS      the file set's headers as include names (enumproc/x.hpp), separated by commas
#   SCOPE        the prefix of the include names the umbrella must give (enumproc/)
# A header that only includes others (an umbrella, or a forwarding header kept at a moved
# header's old path) declares nothing of its own: the umbrella gives what such a header
# includes when it includes it, and need not include a forwarding header at all. Every other
# header of the scope must be reached, from the umbrella, through such headers alone. Fails
# naming each header not reached, and each include of an include-only header that is not in
# the file set.
cmake_minimum_required(VERSION 3.25)

foreach(var UMBRELLA INCLUDE_DIR HEADERS SCOPE)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "UmbrellaHeader.cmake: ${var} is not set")
    endif()
endforeach()

string(REPLACE "," ";" headers "${HEADERS}")

# The library headers that a header includes (only #include lines count, not a name in a
# comment), and whether it holds anything else than comments, #pragma once and includes.
function(read_header name includes_var only_includes_var)
    file(STRINGS "${INCLUDE_DIR}/${name}" lines)
    set(includes "")
    set(only_includes TRUE)
    foreach(line IN LISTS lines)
        if(line MATCHES "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\"")
            list(APPEND includes "${CMAKE_MATCH_1}")
        elseif(NOT line MATCHES "^[ \t]*(//.*)?$" AND NOT line MATCHES "^#pragma once$")
            set(only_includes FALSE)
        endif()
    endforeach()
    set(${includes_var} "${includes}" PARENT_SCOPE)
    set(${only_includes_var} ${only_includes} PARENT_SCOPE)
endfunction()

set(problems "")
set(reached "")
set(pending "${UMBRELLA}")
while(pending)
    list(POP_FRONT pending name)
    read_header("${name}" includes only_includes)
    foreach(included IN LISTS includes)
        if(NOT included IN_LIST headers)
            string(APPEND problems "\n  ${name} includes ${included}, which is not in the "
                                   "header file set")
        elseif(NOT included IN_LIST reached)
            list(APPEND reached "${included}")
            read_header("${included}" ignored included_only_includes)
            if(included_only_includes)
                list(APPEND pending "${included}")
            endif()
        endif()
    endforeach()
endwhile()

set(count 0)
set(forwarding "")
foreach(header IN LISTS headers)
    string(FIND "${header}" "${SCOPE}" at)
    if(NOT at EQUAL 0 OR header STREQUAL UMBRELLA)
        continue()
    endif()
    read_header("${header}" includes only_includes)
    if(only_includes)
        # Declares nothing; what it includes must still be there.
        foreach(included IN LISTS includes)
            if(NOT included IN_LIST headers)
                string(APPEND problems "\n  ${header} includes ${included}, which is not in the "
                                       "header file set")
            endif()
        endforeach()
        if(NOT header IN_LIST reached)
            list(APPEND forwarding "${header}")
        endif()
    elseif(NOT header IN_LIST reached)
        string(APPEND problems "\n  does not give ${header}")
    else()
        math(EXPR count "${count} + 1")
    endif()
endforeach()
if(problems)
    message(FATAL_ERROR "${UMBRELLA}:${problems}")
endif()
list(JOIN forwarding ", " forwarding)
message(STATUS "${UMBRELLA} gives all ${count} headers under ${SCOPE} that declare something "
               "(forwarding only: ${forwarding})")
