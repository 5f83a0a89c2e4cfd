# interval-search (bench/interval_search.cpp): a LinSearch over an interval beside a for loop,
# as one program. bench/compare.py times its two sides as processes, and the perf guard tests
# read the machine code of its design search, so it is built with the flags of the program and
# the benchmarks. Defined here once, for whichever of bench/ and tests/ includes this first
# (a build with benchmarks and tests includes it from both).
include_guard(GLOBAL)

add_executable(interval-search ${PROJECT_SOURCE_DIR}/bench/interval_search.cpp)
target_link_libraries(interval-search
    PRIVATE enumproc::enumproc enumproc_warnings enumproc_optimizations)
