# Configures, builds and runs the consumer project of tests/consumer against this source tree,
# one way. A CTest driver, run as cmake -P with:
#   MODE          find_package (after installing the library alone into a fresh prefix),
#                 add_subdirectory or FetchContent
#   SOURCE_DIR    this project's source tree
#   WORK_DIR      a directory of its own, emptied first
#   GENERATOR, MAKE_PROGRAM, CXX_COMPILER   the outer build's, for the nested builds
#   VERSION       the project version, which the installed package must report
cmake_minimum_required(VERSION 3.25)

foreach(var MODE SOURCE_DIR WORK_DIR GENERATOR MAKE_PROGRAM CXX_COMPILER VERSION)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "ConsumerTest.cmake: ${var} is not set")
    endif()
endforeach()

# Runs a command and stops with its output when it fails.
function(run)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
    if(NOT status EQUAL 0)
        list(JOIN ARGN " " command)
        message(FATAL_ERROR "failed (${status}): ${command}\n${out}")
    endif()
endfunction()

file(REMOVE_RECURSE "${WORK_DIR}")
set(nested -G "${GENERATOR}" "-DCMAKE_MAKE_PROGRAM=${MAKE_PROGRAM}"
    "-DCMAKE_CXX_COMPILER=${CXX_COMPILER}")

if(MODE STREQUAL "find_package")
    # Install the library on its own: no program, tests or examples, so nothing is compiled
    # and GoogleTest is not needed.
    set(prefix "${WORK_DIR}/prefix")
    set(library_build "${WORK_DIR}/enumproc")
    run("${CMAKE_COMMAND}" -S "${SOURCE_DIR}" -B "${library_build}" ${nested}
        "-DCMAKE_INSTALL_PREFIX=${prefix}" -DENUMPROC_BUILD_PROGRAM=OFF
        -DENUMPROC_BUILD_TESTS=OFF -DENUMPROC_BUILD_EXAMPLES=OFF)
    run("${CMAKE_COMMAND}" --build "${library_build}")
    run("${CMAKE_COMMAND}" --install "${library_build}")

    # Exactly the headers of include/enumproc, the licence and the package files, nothing more.
    file(GLOB headers RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/include/enumproc/*.hpp")
    set(expected ${headers} share/doc/enumproc/LICENSE)
    foreach(file IN ITEMS enumprocConfig.cmake enumprocConfigVersion.cmake
                          enumprocTargets.cmake)
        list(APPEND expected "share/cmake/enumproc/${file}")
    endforeach()
    file(GLOB_RECURSE installed RELATIVE "${prefix}" "${prefix}/*")
    list(SORT expected)
    list(SORT installed)
    if(NOT installed STREQUAL expected)
        string(REPLACE ";" "\n  " expected "${expected}")
        string(REPLACE ";" "\n  " installed "${installed}")
        message(FATAL_ERROR "installed:\n  ${installed}\nexpected:\n  ${expected}")
    endif()

    set(consumer_args "-DCMAKE_PREFIX_PATH=${prefix}"
        "-DENUMPROC_EXPECTED_DIR=${prefix}/share/cmake/enumproc"
        "-DENUMPROC_EXPECTED_VERSION=${VERSION}")
else()
    set(consumer_args "-DENUMPROC_SOURCE_DIR=${SOURCE_DIR}")
endif()

set(consumer_build "${WORK_DIR}/consumer")
run("${CMAKE_COMMAND}" -S "${SOURCE_DIR}/tests/consumer" -B "${consumer_build}" ${nested}
    "-DENUMPROC_CONSUMER_MODE=${MODE}" ${consumer_args})
run("${CMAKE_COMMAND}" --build "${consumer_build}")

execute_process(COMMAND "${consumer_build}/consumer"
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0 OR NOT out STREQUAL "55\n" OR NOT err STREQUAL "")
    message(FATAL_ERROR "consumer: status ${status}, output [${out}], error [${err}]; "
                        "expected status 0, output [55\\n], no error")
endif()
