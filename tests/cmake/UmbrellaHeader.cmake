# Checks that the single include enumproc/enumproc.hpp includes every other header of the
# library's file set, so that a header added to the build cannot be left out of it. A CTest
# driver, run as cmake -P with:
#   UMBRELLA  the path of enumproc/enumproc.hpp
#   HEADERS   the file set's headers as include names (enumproc/x.hpp), separated by commas
# Fails naming each header the umbrella does not include, and each it includes that is not in
# the file set.
cmake_minimum_required(VERSION 3.25)

foreach(var UMBRELLA HEADERS)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "UmbrellaHeader.cmake: ${var} is not set")
    endif()
endforeach()

string(REPLACE "," ";" headers "${HEADERS}")
get_filename_component(umbrella_name "${UMBRELLA}" NAME)
list(REMOVE_ITEM headers "enumproc/${umbrella_name}")

# Only #include lines count, not a name in a comment.
file(STRINGS "${UMBRELLA}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
set(included "")
foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*$" "\\1" name "${line}")
    list(APPEND included "${name}")
endforeach()

set(problems "")
foreach(header IN LISTS headers)
    if(NOT header IN_LIST included)
        string(APPEND problems "\n  does not include ${header}")
    endif()
endforeach()
foreach(name IN LISTS included)
    if(NOT name IN_LIST headers)
        string(APPEND problems "\n  includes ${name}, which is not in the header file set")
    endif()
endforeach()
if(problems)
    message(FATAL_ERROR "${UMBRELLA}:${problems}")
endif()
list(LENGTH headers count)
message(STATUS "enumproc/${umbrella_name} includes all ${count} other headers of the file set")
