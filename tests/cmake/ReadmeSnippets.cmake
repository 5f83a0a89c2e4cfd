# Compiles every ```cpp block of README.md and of docs/*.md on its own, as a reader who pastes
# it would: each block is a whole translation unit with its #include lines. A block whose first
# line is "// file: <path>" shows a file of this tree instead: the lines after that one must be
# that file, exactly, and the build compiles it. A CTest driver, run as cmake -P with:
#   SOURCE_DIR    this project's source tree (its include/ and, for the problem classes, app/;
#                 README.md and docs/*.md are read from it)
#   CXX_COMPILER  the build's compiler
#   WORK_DIR      a directory of its own for the extracted blocks, emptied first
# A fragment that is no whole translation unit (a few lines of a function) is fenced
# ```cpp fragment instead: highlighted the same, not compiled.
# Fails naming the file, the line and the first line of each block that does not compile
# (warnings of -Wall -Wextra count), and when README.md has no such block at all.
cmake_minimum_required(VERSION 3.25)

foreach(var SOURCE_DIR CXX_COMPILER WORK_DIR)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "ReadmeSnippets.cmake: ${var} is not set")
    endif()
endforeach()

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")

# Line feeds counted by one helper: the number of line feeds in <string>.
function(count_feeds string out)
    string(REGEX MATCHALL "\n" feeds "${string}")
    list(LENGTH feeds n)
    set(${out} ${n} PARENT_SCOPE)
endfunction()

set(count 0)
set(readme_count 0)
set(failed 0)
file(GLOB documents "${SOURCE_DIR}/docs/*.md")
list(PREPEND documents "${SOURCE_DIR}/README.md")
foreach(document IN LISTS documents)
    file(RELATIVE_PATH relative "${SOURCE_DIR}" "${document}")
    string(REGEX REPLACE "[^A-Za-z0-9]" "_" name "${relative}")
    # C++ text is full of semicolons, so the document is searched as one string, never split
    # into a CMake list. The leading line feed lets a fence on the first line match like any
    # other.
    file(READ "${document}" text)
    set(text "\n${text}")
    set(open_fence "\n```cpp\n")
    string(LENGTH "${open_fence}" open_length)

    # The line feeds of the text already cut off the front, so that a block's line number counts
    # from the top.
    set(consumed 0)
    while(TRUE)
        string(FIND "${text}" "${open_fence}" open)
        if(open EQUAL -1)
            break()
        endif()
        string(SUBSTRING "${text}" 0 ${open} before)
        count_feeds("${before}" before_feeds)
        # The block's first line: after the feeds before the fence, the one that starts the
        # fence line and the one that ends it (the feed added above stands for line 1's start).
        math(EXPR line "${consumed} + ${before_feeds} + 2")
        math(EXPR start "${open} + ${open_length}")
        string(SUBSTRING "${text}" ${start} -1 text)
        string(FIND "${text}" "\n```" close)
        if(close EQUAL -1)
            message(FATAL_ERROR "${document}:${line}: a ```cpp block that is never closed")
        endif()
        string(SUBSTRING "${text}" 0 ${close} block)
        math(EXPR rest "${close} + 1")
        string(SUBSTRING "${text}" ${rest} -1 text)
        count_feeds("${block}" block_feeds)
        math(EXPR consumed "${consumed} + ${before_feeds} + 2 + ${block_feeds} + 1")

        math(EXPR count "${count} + 1")
        if(block MATCHES "^// file: ([^\n]+)")
            set(path "${CMAKE_MATCH_1}")
            set(shown "${SOURCE_DIR}/${path}")
            if(NOT EXISTS "${shown}")
                message("${relative}:${line}: this block shows ${path}, which does not exist")
                math(EXPR failed "${failed} + 1")
                continue()
            endif()
            file(READ "${shown}" content)
            # Everything after the "// file:" line (REGEX REPLACE would apply ^ again and again).
            string(FIND "${block}" "\n" feed)
            math(EXPR after "${feed} + 1")
            string(SUBSTRING "${block}" ${after} -1 shown_text)
            if(NOT content STREQUAL "${shown_text}\n")
                message("${relative}:${line}: this block differs from ${path}")
                math(EXPR failed "${failed} + 1")
            endif()
            continue()
        endif()
        set(source "${WORK_DIR}/${name}-${line}.cpp")
        file(WRITE "${source}" "${block}\n")
        execute_process(
            COMMAND "${CXX_COMPILER}" -std=c++20 -fsyntax-only -Wall -Wextra -Werror
                "-I${SOURCE_DIR}/include" "-I${SOURCE_DIR}/app" "${source}"
            RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
        if(NOT status EQUAL 0)
            # Printed unwrapped, so that the block's first line can be searched for as it
            # stands.
            string(REGEX MATCH "^[^\n]*" first_line "${block}")
            message("${relative}:${line}: this block does not compile (extracted to ${source}):\n"
                    "    ${first_line}\n${out}")
            math(EXPR failed "${failed} + 1")
        endif()
    endwhile()
    if(relative STREQUAL "README.md")
        set(readme_count ${count})
    endif()
endforeach()

if(readme_count EQUAL 0)
    message(FATAL_ERROR "${SOURCE_DIR}/README.md: no ```cpp block found")
endif()
if(failed GREATER 0)
    message(FATAL_ERROR "${failed} of the ${count} C++ blocks of README.md and docs/*.md do "
                        "not compile")
endif()
message(STATUS "all ${count} C++ blocks of README.md and docs/*.md compile on their own or "
               "match their file")
