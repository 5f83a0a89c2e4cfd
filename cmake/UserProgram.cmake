# The user's program of bench/user_program.cpp, built as a consumer builds it: the library's
# target and the warnings only, none of the project's optimisation flags, at plain -O2 (after
# the build type's flags, so that it wins over Release's -O3). user-program-devirtualize is the
# same program with the opt-in enumproc::devirtualize. The perf guard tests read their machine
# code, and the benchmarks time the same translation unit.
include_guard(GLOBAL)

function(enumproc_user_program name)
    add_executable(${name} ${PROJECT_SOURCE_DIR}/bench/user_program.cpp ${ARGN})
    target_link_libraries(${name} PRIVATE enumproc::enumproc enumproc_warnings)
    target_compile_options(${name} PRIVATE -O2)
endfunction()

enumproc_user_program(user-program ${PROJECT_SOURCE_DIR}/bench/user_program_main.cpp)
enumproc_user_program(user-program-devirtualize ${PROJECT_SOURCE_DIR}/bench/user_program_main.cpp)
target_link_libraries(user-program-devirtualize PRIVATE enumproc::devirtualize)

# The benchmarks of the same unit (bench/user_program_bench.cpp), for bench/compare.py.
function(enumproc_user_program_benchmarks)
    foreach(build IN ITEMS user user-devirtualize)
        set(name enumproc_${build}_bench)
        string(REPLACE "-" "_" name "${name}")
        enumproc_user_program(${name} ${PROJECT_SOURCE_DIR}/bench/user_program_bench.cpp)
        target_link_libraries(${name} PRIVATE benchmark::benchmark)
        target_compile_definitions(${name} PRIVATE "USER_PROGRAM_BUILD=\"${build}\"")
        if(build STREQUAL "user-devirtualize")
            target_link_libraries(${name} PRIVATE enumproc::devirtualize)
        endif()
    endforeach()
endfunction()
