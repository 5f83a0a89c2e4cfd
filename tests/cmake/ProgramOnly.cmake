# Builds first-repeat the way a user who wants only the program does: tests, examples and
# benchmarks off, and GoogleTest and Google Benchmark made unfindable
# (CMAKE_DISABLE_FIND_PACKAGE_<name>), so that a build which still looked for either fails to
# configure. Then installs it into a fresh prefix and runs the installed program on the bundled
# example. A CTest driver, run as cmake -P with:
#   SOURCE_DIR    this project's source tree
#   WORK_DIR      a directory of its own, emptied first
#   GENERATOR, MAKE_PROGRAM, CXX_COMPILER   the outer build's, for the nested build
cmake_minimum_required(VERSION 3.25)

foreach(var SOURCE_DIR WORK_DIR GENERATOR MAKE_PROGRAM CXX_COMPILER)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "ProgramOnly.cmake: ${var} is not set")
    endif()
endforeach()

function(run)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
    if(NOT status EQUAL 0)
        list(JOIN ARGN " " command)
        message(FATAL_ERROR "failed (${status}): ${command}\n${out}")
    endif()
endfunction()

file(REMOVE_RECURSE "${WORK_DIR}")
set(build "${WORK_DIR}/build")
set(prefix "${WORK_DIR}/prefix")
run("${CMAKE_COMMAND}" -S "${SOURCE_DIR}" -B "${build}" -G "${GENERATOR}"
    "-DCMAKE_MAKE_PROGRAM=${MAKE_PROGRAM}" "-DCMAKE_CXX_COMPILER=${CXX_COMPILER}"
    "-DCMAKE_INSTALL_PREFIX=${prefix}"
    -DENUMPROC_BUILD_TESTS=OFF -DENUMPROC_BUILD_EXAMPLES=OFF -DENUMPROC_BUILD_BENCHMARKS=OFF
    -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON)
run("${CMAKE_COMMAND}" --build "${build}" --target first-repeat)
run("${CMAKE_COMMAND}" --install "${build}" --component program)

file(MAKE_DIRECTORY "${WORK_DIR}/run")
file(COPY "${SOURCE_DIR}/examples/adatok.txt" DESTINATION "${WORK_DIR}/run")
execute_process(COMMAND "${prefix}/bin/first-repeat" WORKING_DIRECTORY "${WORK_DIR}/run"
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0 OR NOT out STREQUAL "Van, spedig: 1\nHello world!\n" OR err)
    message(FATAL_ERROR "installed first-repeat: status ${status}, output [${out}], "
                        "error [${err}]")
endif()
