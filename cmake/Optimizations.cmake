# Optimisation flags for the project's own programs (first-repeat and the benchmarks) only;
# consumers of the library never get them. Release keeps CMake's -O3 -DNDEBUG.
#
# -falign-loops=64: every loop starts a 64-byte fetch line. Without it a hot loop of five
# instructions may straddle two lines or not, depending on the code around it, and the same
# double loop then runs at 1 or at 1.8 cycles per comparison from build to build; the
# benchmarks compare loops, so neither side may win or lose by placement.
#
# g++ aligns a loop only when its profile estimate expects at least four iterations per entry
# (--param align-loop-iterations, default 4). A search loop has two exits, the item that
# decides and the end, and g++'s estimate for it stays below four: -falign-loops alone then
# leaves the nested search's inner loop wherever it falls, across a line in some builds and
# not in others. --param=align-loop-iterations=1 aligns every loop that is expected to repeat
# at all. A loop that g++ enters by a jump into its middle (its head then has no fall-through
# predecessor) is aligned by -falign-jumps instead, hence -falign-jumps=64 too; its padding is
# never executed. The parameter is g++'s own, not a documented flag, so the build checks that
# g++ takes it; the perf guard tests (tests/perf) fail if a hot loop crosses a line.
#
# clang++ needs three more to turn the procedures' hook calls into a plain loop:
#  -fstrict-vtable-pointers: without it LLVM must assume that any call may change the dynamic
#    type of an object whose address it has seen, so the call on _enor in iteration k+1 can
#    never be resolved from the vtable stored by the constructor: every hook stays virtual.
#  -mllvm -max-devirt-iterations=8: each round of inlining exposes the next virtual call
#    (run, then loopCond and body, then whileCond and cond, then the enumerator's operations);
#    LLVM's default of four rounds stops one short of inlining the enumerator.
#  -mllvm -licm-mssa-optimization-cap=0: loop-invariant code motion would otherwise hoist the
#    load of the procedure's vtable pointer out of the loop before the calls are resolved and,
#    since an enumerator call that may throw comes first in the loop, drop the mark that lets
#    LLVM take the pointer as unchanged, so that it can no longer be matched with the one the
#    constructor stored: clang++ 14 then keeps FileToVector's loop in main as six virtual calls
#    per number. With the cap LICM makes no further search for what may change a load, so it
#    takes the calls in the loop as changing this one and leaves it where it is; once run() is
#    inlined, LLVM matches it with the constructor's store. Other loads are hoisted only when
#    they are known to be unchanged without that search.
# docs/performance.md has the measurements with and without them.
include(CheckCXXCompilerFlag)
include(CheckCXXSourceCompiles)

add_library(enumproc_optimizations INTERFACE)
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    target_compile_options(enumproc_optimizations INTERFACE -falign-loops=64)
endif()
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    check_cxx_compiler_flag(--param=align-loop-iterations=1 ENUMPROC_HAVE_GCC_ALIGN_LOOP_PARAM)
    if(ENUMPROC_HAVE_GCC_ALIGN_LOOP_PARAM)
        target_compile_options(enumproc_optimizations INTERFACE
            -falign-jumps=64 --param=align-loop-iterations=1)
    endif()
endif()
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    set(CMAKE_REQUIRED_FLAGS "-fstrict-vtable-pointers -mllvm -max-devirt-iterations=8")
    string(APPEND CMAKE_REQUIRED_FLAGS " -mllvm -licm-mssa-optimization-cap=0")
    check_cxx_source_compiles("int main() { return 0; }" ENUMPROC_HAVE_CLANG_DEVIRT_FLAGS)
    unset(CMAKE_REQUIRED_FLAGS)
    if(ENUMPROC_HAVE_CLANG_DEVIRT_FLAGS)
        target_compile_options(enumproc_optimizations INTERFACE
            -fstrict-vtable-pointers "SHELL:-mllvm -max-devirt-iterations=8"
            "SHELL:-mllvm -licm-mssa-optimization-cap=0")
        # The headers' own statement of the first flag's fact is then off (dynamictype.hpp).
        target_compile_definitions(enumproc_optimizations INTERFACE
            ENUMPROC_STRICT_VTABLE_POINTERS)
    endif()
endif()
