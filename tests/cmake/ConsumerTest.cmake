# Configures, builds and runs the consumer project of tests/consumer against this source tree,
# one way. A CTest driver, run as cmake -P with:
#   MODE          find_package (after installing the library alone into a fresh prefix),
#                 add_subdirectory, FetchContent, pkg-config (a plain compiler call with
#                 the flags pkg-config gives for an install), or include-dir (a plain compiler
#                 call with -I of the source tree's include/, as from a fresh clone)
#   SOURCE_DIR    this project's source tree
#   WORK_DIR      a directory of its own, emptied first
#   GENERATOR, MAKE_PROGRAM, CXX_COMPILER   the outer build's, for the nested builds
#   CXX_COMPILER_ID   the outer build's compiler's CMake id: with Clang, the consumer's
#                 CMAKE_CXX_FLAGS hold one of enumproc::devirtualize's -mllvm options already
#   VERSION       the project version, which the installed package must report
#   HEADERS       the library's header file set as include names (enumproc/x.hpp), separated
#                 by commas: what an install must hold, and what the consumer includes
# Embedded (add_subdirectory, FetchContent), the consumer's own install must hold nothing of
# enumproc's, and everything of the library once it sets ENUMPROC_INSTALL=ON.
cmake_minimum_required(VERSION 3.25)

foreach(var MODE SOURCE_DIR WORK_DIR GENERATOR MAKE_PROGRAM CXX_COMPILER CXX_COMPILER_ID VERSION
    HEADERS)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "ConsumerTest.cmake: ${var} is not set")
    endif()
endforeach()
string(REPLACE "," ";" headers "${HEADERS}")

# Runs a command and stops with its output when it fails.
function(run)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
    if(NOT status EQUAL 0)
        list(JOIN ARGN " " command)
        message(FATAL_ERROR "failed (${status}): ${command}\n${out}")
    endif()
endfunction()

# Fails unless the files under prefix are exactly those of the list named by expected_var.
function(expect_installed prefix expected_var)
    set(expected ${${expected_var}})
    file(GLOB_RECURSE installed RELATIVE "${prefix}" "${prefix}/*")
    list(SORT expected)
    list(SORT installed)
    if(NOT installed STREQUAL expected)
        string(REPLACE ";" "\n  " expected "${expected}")
        string(REPLACE ";" "\n  " installed "${installed}")
        message(FATAL_ERROR "installed in ${prefix}:\n  ${installed}\nexpected:\n  ${expected}")
    endif()
endfunction()

# What an install of the library holds: the headers of the file set, the package files,
# enumproc.pc, the licence and the library's documents.
set(library_files "")
foreach(header IN LISTS headers)
    list(APPEND library_files "include/${header}")
endforeach()
foreach(file IN ITEMS enumprocConfig.cmake enumprocConfigVersion.cmake enumprocTargets.cmake
                      enumprocDevirtualize.cmake)
    list(APPEND library_files "share/cmake/enumproc/${file}")
endforeach()
list(APPEND library_files share/pkgconfig/enumproc.pc share/pkgconfig/enumproc-devirtualize.pc
    share/doc/enumproc/LICENSE
    share/doc/enumproc/README.md share/doc/enumproc/library.md share/doc/enumproc/examples.md)

file(REMOVE_RECURSE "${WORK_DIR}")
set(nested -G "${GENERATOR}" "-DCMAKE_MAKE_PROGRAM=${MAKE_PROGRAM}"
    "-DCMAKE_CXX_COMPILER=${CXX_COMPILER}")

# Checks the consumer's answer: 1 + ... + 10 and the version it was built against.
function(expect_answer program)
    execute_process(COMMAND "${program}"
        RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT status EQUAL 0 OR NOT out STREQUAL "55 ${VERSION}\n" OR NOT err STREQUAL "")
        message(FATAL_ERROR "${program}: status ${status}, output [${out}], error [${err}]; "
                            "expected status 0, output [55 ${VERSION}\\n], no error")
    endif()
endfunction()

# The consumer built by one compiler call with the given flags, and run; its second source
# file includes each header of the set on its own.
function(build_plainly)
    set(every "${WORK_DIR}/every_header.cpp")
    set(text "// Generated: every public header of enumproc.\n")
    foreach(header IN LISTS headers)
        string(APPEND text "#include \"${header}\"\n")
    endforeach()
    file(WRITE "${every}" "${text}")
    run("${CXX_COMPILER}" ${ARGN} -Wall -Wextra -Wpedantic -Wconversion -Wshadow -Werror
        "${SOURCE_DIR}/tests/consumer/main.cpp" "${every}" -o "${WORK_DIR}/consumer")
    expect_answer("${WORK_DIR}/consumer")
endfunction()

if(MODE STREQUAL "include-dir")
    # Nothing configured or installed: the headers as a clone holds them.
    file(MAKE_DIRECTORY "${WORK_DIR}")
    build_plainly(-std=c++20 "-I${SOURCE_DIR}/include")
    return()
endif()

if(MODE STREQUAL "find_package" OR MODE STREQUAL "pkg-config")
    # Install the library on its own: no program, tests or examples, so nothing is compiled
    # and GoogleTest is not needed.
    set(prefix "${WORK_DIR}/prefix")
    set(library_build "${WORK_DIR}/enumproc")
    run("${CMAKE_COMMAND}" -S "${SOURCE_DIR}" -B "${library_build}" ${nested}
        "-DCMAKE_INSTALL_PREFIX=${prefix}" -DENUMPROC_BUILD_PROGRAM=OFF
        -DENUMPROC_BUILD_TESTS=OFF -DENUMPROC_BUILD_EXAMPLES=OFF)
    run("${CMAKE_COMMAND}" --build "${library_build}")
    run("${CMAKE_COMMAND}" --install "${library_build}")
    expect_installed("${prefix}" library_files)
endif()

if(MODE STREQUAL "pkg-config")
    # As a Makefile would build it: the consumer's sources and pkg-config's flags, nothing else.
    find_program(pkg_config NAMES pkg-config pkgconf)
    if(NOT pkg_config)
        message(FATAL_ERROR "pkg-config not found (Debian: apt-get install pkgconf)")
    endif()
    set(ENV{PKG_CONFIG_PATH} "${prefix}/share/pkgconfig")
    execute_process(COMMAND "${pkg_config}" --modversion enumproc
        RESULT_VARIABLE status OUTPUT_VARIABLE modversion ERROR_VARIABLE err
        OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT status EQUAL 0 OR NOT modversion STREQUAL VERSION)
        message(FATAL_ERROR "pkg-config --modversion enumproc: status ${status}, "
                            "[${modversion}] [${err}]; expected ${VERSION}")
    endif()
    execute_process(COMMAND "${pkg_config}" --cflags enumproc
        RESULT_VARIABLE status OUTPUT_VARIABLE cflags ERROR_VARIABLE err
        OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "pkg-config --cflags enumproc: status ${status}: ${err}")
    endif()
    separate_arguments(cflags UNIX_COMMAND "${cflags}")
    build_plainly(${cflags})
    # enumproc-devirtualize: the same flags and clang++'s, which only clang++ takes.
    execute_process(COMMAND "${pkg_config}" --cflags enumproc-devirtualize
        RESULT_VARIABLE status OUTPUT_VARIABLE devirtualize_cflags ERROR_VARIABLE err
        OUTPUT_STRIP_TRAILING_WHITESPACE)
    set(expected "-fstrict-vtable-pointers -DENUMPROC_STRICT_VTABLE_POINTERS ")
    string(APPEND expected "-mllvm -max-devirt-iterations=8 ")
    string(APPEND expected "-mllvm -licm-mssa-optimization-cap=0")
    string(FIND "${devirtualize_cflags}" "${expected}" at)
    if(NOT status EQUAL 0 OR at EQUAL -1)
        message(FATAL_ERROR "pkg-config --cflags enumproc-devirtualize: status ${status}, "
                            "[${devirtualize_cflags}] [${err}]; expected ${expected} in them")
    endif()
    separate_arguments(devirtualize_cflags UNIX_COMMAND "${devirtualize_cflags}")
    foreach(flag IN LISTS cflags)
        if(NOT flag IN_LIST devirtualize_cflags)
            message(FATAL_ERROR "enumproc-devirtualize lacks enumproc's flag ${flag}")
        endif()
    endforeach()
    if(CXX_COMPILER_ID STREQUAL "Clang")
        build_plainly(${devirtualize_cflags})
    endif()
    return()
endif()

if(MODE STREQUAL "find_package")
    set(consumer_args "-DCMAKE_PREFIX_PATH=${prefix}"
        "-DENUMPROC_EXPECTED_DIR=${prefix}/share/cmake/enumproc"
        "-DENUMPROC_EXPECTED_VERSION=${VERSION}")
else()
    set(consumer_args "-DENUMPROC_SOURCE_DIR=${SOURCE_DIR}")
endif()

# With clang++, a consumer whose own flags already hold one of enumproc::devirtualize's -mllvm
# options, which clang++ takes once only: the target leaves that one out and says so.
set(own_flags "")
if(CXX_COMPILER_ID STREQUAL "Clang")
    set(own_flags "-DCMAKE_CXX_FLAGS=-mllvm -max-devirt-iterations=8")
endif()
set(consumer_build "${WORK_DIR}/consumer")
execute_process(COMMAND "${CMAKE_COMMAND}" -S "${SOURCE_DIR}/tests/consumer" -B "${consumer_build}"
        ${nested} "-DENUMPROC_CONSUMER_MODE=${MODE}" "-DENUMPROC_HEADERS=${HEADERS}"
        ${consumer_args} ${own_flags}
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "configuring the consumer failed (${status}):\n${out}")
endif()
set(left_out "enumproc::devirtualize: leaves out -mllvm -max-devirt-iterations=8")
string(FIND "${out}" "${left_out}" at)
if(own_flags AND at EQUAL -1)
    message(FATAL_ERROR "configuring the consumer did not say \"${left_out}\":\n${out}")
endif()
run("${CMAKE_COMMAND}" --build "${consumer_build}")
expect_answer("${consumer_build}/consumer")
expect_answer("${consumer_build}/consumer_devirtualize")

if(NOT MODE STREQUAL "find_package")
    # The embedding project's install holds its own program and nothing of ours...
    set(consumer_only bin/consumer)
    run("${CMAKE_COMMAND}" --install "${consumer_build}" --prefix "${WORK_DIR}/install")
    expect_installed("${WORK_DIR}/install" consumer_only)
    # ...until it asks for the library with ENUMPROC_INSTALL.
    set(consumer_and_library bin/consumer ${library_files})
    run("${CMAKE_COMMAND}" -DENUMPROC_INSTALL=ON "${consumer_build}")
    run("${CMAKE_COMMAND}" --build "${consumer_build}")
    run("${CMAKE_COMMAND}" --install "${consumer_build}" --prefix "${WORK_DIR}/install-asked")
    expect_installed("${WORK_DIR}/install-asked" consumer_and_library)
endif()
