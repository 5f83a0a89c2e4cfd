# enumproc_parallel_engine, for the project's own targets that call enumproc::parallel::run:
# the standard parallel algorithms on oneTBB when find_package finds it (ENUMPROC_PARALLEL_ENGINE
# and TBB::tbb), nothing otherwise, and a parallel run is then the sequential run. A consumer
# does the same for its own target (docs/library.md).
find_package(TBB QUIET)
add_library(enumproc_parallel_engine INTERFACE)
if(TARGET TBB::tbb)
    target_compile_definitions(enumproc_parallel_engine INTERFACE ENUMPROC_PARALLEL_ENGINE)
    target_link_libraries(enumproc_parallel_engine INTERFACE TBB::tbb)
endif()
