# Checks that one mistake a user may make is caught at the user's line, in words, and briefly.
# A CTest driver, run as cmake -P with:
#   SOURCE        a small program that holds the mistake on the line marked "// the mistake";
#                 with ENUMPROC_FIXED defined it is the same program without the mistake
#   INCLUDE_DIR   this project's include/
#   CXX_COMPILER  the build's compiler
#   EXPECT        the words the first error must hold: the requirement that is missing
#   MAX_LINES     the most lines of compiler output the mistake may cost
# Fails unless the program compiles with ENUMPROC_FIXED (so that nothing else is wrong with
# it), does not compile without, and the compiler's output is at most MAX_LINES lines whose
# first error (the lines up to the second) names both SOURCE at the marked line and EXPECT.
cmake_minimum_required(VERSION 3.25)

foreach(var SOURCE INCLUDE_DIR CXX_COMPILER EXPECT MAX_LINES)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "CompileFail.cmake: ${var} is not set")
    endif()
endforeach()

# The marked line's number.
file(STRINGS "${SOURCE}" lines)
set(number 0)
set(marked 0)
foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    if(line MATCHES "// the mistake$")
        set(marked ${number})
    endif()
endforeach()
if(marked EQUAL 0)
    message(FATAL_ERROR "${SOURCE}: no line ends with \"// the mistake\"")
endif()

set(compile "${CXX_COMPILER}" -std=c++20 -fsyntax-only -fdiagnostics-color=never
    "-I${INCLUDE_DIR}" "${SOURCE}")
# English messages with plain quotes, whatever the locale of the test run.
set(ENV{LC_ALL} C)

execute_process(COMMAND ${compile} -DENUMPROC_FIXED -Wall -Wextra -Werror
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${SOURCE} does not compile even without its mistake:\n${out}")
endif()

execute_process(COMMAND ${compile} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(status EQUAL 0)
    message(FATAL_ERROR "${SOURCE} compiles with its mistake (line ${marked})")
endif()

string(REGEX MATCHALL "\n" feeds "${out}")
list(LENGTH feeds count)
if(count GREATER MAX_LINES)
    message(FATAL_ERROR "the mistake costs ${count} lines of output, more than ${MAX_LINES}:\n${out}")
endif()

# The first error with its notes: everything before the second line that reports an error.
string(REGEX MATCHALL "[^\n]*\n" output_lines "${out}")
set(first_error "")
set(errors 0)
foreach(line IN LISTS output_lines)
    if(line MATCHES ": error: ")
        math(EXPR errors "${errors} + 1")
    endif()
    if(errors GREATER 1)
        break()
    endif()
    string(APPEND first_error "${line}")
endforeach()

get_filename_component(name "${SOURCE}" NAME)
string(FIND "${first_error}" "${name}:${marked}:" at_line)
if(at_line EQUAL -1)
    message(FATAL_ERROR "the first error does not name ${name}:${marked}:\n${first_error}")
endif()
string(FIND "${first_error}" "${EXPECT}" says)
if(says EQUAL -1)
    message(FATAL_ERROR "the first error does not say \"${EXPECT}\":\n${first_error}")
endif()
message(STATUS "${name}: ${count} lines, the first error at line ${marked}: ${EXPECT}")
