# Runs a program and compares what it does with what is expected, exactly. A CTest driver,
# run as cmake -P with:
#   PROGRAM            the executable
#   ARGS               its arguments, a list (may be empty)
#   WORKING_DIRECTORY  where it runs
#   STDOUT_LINE        its whole standard output as one line without the line feed, or empty
#                      for no output at all; STDERR_LINE likewise for standard error
#   STDOUT_FILE        optional, instead of STDOUT_LINE: a file that holds the whole expected
#                      standard output, for output of several lines
#   INPUT              optional: the file on its standard input (/dev/null by default)
#   OUTPUT             optional: a file that standard output is written to instead of being
#                      captured (/dev/full, say); STDOUT_LINE must then be empty
#   STATUS             its exit status
cmake_minimum_required(VERSION 3.25)

foreach(var PROGRAM WORKING_DIRECTORY STATUS)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "CompareRun.cmake: ${var} is not set")
    endif()
endforeach()

if(NOT DEFINED INPUT OR "${INPUT}" STREQUAL "")
    set(INPUT /dev/null)
endif()

if(DEFINED OUTPUT AND NOT "${OUTPUT}" STREQUAL "")
    execute_process(
        COMMAND "${PROGRAM}" ${ARGS}
        WORKING_DIRECTORY "${WORKING_DIRECTORY}"
        INPUT_FILE "${INPUT}"
        OUTPUT_FILE "${OUTPUT}"
        RESULT_VARIABLE status
        ERROR_VARIABLE err)
    set(out "")
else()
    execute_process(
        COMMAND "${PROGRAM}" ${ARGS}
        WORKING_DIRECTORY "${WORKING_DIRECTORY}"
        INPUT_FILE "${INPUT}"
        RESULT_VARIABLE status
        OUTPUT_VARIABLE out
        ERROR_VARIABLE err)
endif()

set(expected_out "")
if(DEFINED STDOUT_FILE AND NOT "${STDOUT_FILE}" STREQUAL "")
    file(READ "${STDOUT_FILE}" expected_out)
elseif(NOT "${STDOUT_LINE}" STREQUAL "")
    set(expected_out "${STDOUT_LINE}\n")
endif()
set(expected_err "")
if(NOT "${STDERR_LINE}" STREQUAL "")
    set(expected_err "${STDERR_LINE}\n")
endif()

set(failures "")
if(NOT out STREQUAL expected_out)
    string(APPEND failures "standard output: expected [${expected_out}], got [${out}]\n")
endif()
if(NOT err STREQUAL expected_err)
    string(APPEND failures "standard error: expected [${expected_err}], got [${err}]\n")
endif()
if(NOT "${status}" STREQUAL "${STATUS}")
    string(APPEND failures "exit status: expected ${STATUS}, got ${status}\n")
endif()
if(failures)
    message(FATAL_ERROR "${PROGRAM} ${ARGS} in ${WORKING_DIRECTORY}:\n${failures}")
endif()
