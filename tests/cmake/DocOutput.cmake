# Checks that a block of a Markdown page is what a program prints now, so that output shown in
# the docs cannot go stale. A CTest driver, run as cmake -P with:
#   DOC      the Markdown file
#   MARKER   the whole text of the line just before the block's opening fence, such as
#            <!-- the output of trace-search -->
#   PROGRAM  the executable, and ARGS its arguments (a list, may be empty)
# The block is the fenced one (```, with or without a language) that starts on the line after
# the marker; its lines must equal the program's standard output exactly, and the program must
# exit with status 0.
cmake_minimum_required(VERSION 3.25)

foreach(var DOC MARKER PROGRAM)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "DocOutput.cmake: ${var} is not set")
    endif()
endforeach()

execute_process(
    COMMAND "${PROGRAM}" ${ARGS}
    RESULT_VARIABLE status
    OUTPUT_VARIABLE out
    ERROR_VARIABLE err)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${PROGRAM} ${ARGS}: exit status ${status}, standard error [${err}]")
endif()

# Searched as one string: the text may hold semicolons, which would split a CMake list.
file(READ "${DOC}" text)
string(FIND "${text}" "\n${MARKER}\n```" at)
if(at EQUAL -1)
    message(FATAL_ERROR "${DOC}: no line [${MARKER}] followed by a ``` block")
endif()
string(LENGTH "\n${MARKER}\n" skip)
math(EXPR start "${at} + ${skip}")
string(SUBSTRING "${text}" ${start} -1 text)
# Past the opening fence line.
string(FIND "${text}" "\n" eol)
math(EXPR start "${eol} + 1")
string(SUBSTRING "${text}" ${start} -1 text)
string(FIND "${text}" "```" close)
if(close EQUAL -1)
    message(FATAL_ERROR "${DOC}: the block after [${MARKER}] is never closed")
endif()
string(SUBSTRING "${text}" 0 ${close} block)

if(NOT block STREQUAL out)
    message(FATAL_ERROR "${DOC}: the block after [${MARKER}] is not what ${PROGRAM} ${ARGS} "
        "prints now; put its output there.\nthe block:\n${block}\nthe output:\n${out}")
endif()
