// The perf guards' own check: caller() ends in a jump to callee() (a tail call), which
// check_hot_code.py --allowed-calls must count as a call (test perf.checkerCountsTailJumps).

namespace {

[[gnu::noinline]] int callee(int x) { return x * 3; }

} // namespace

[[gnu::noinline]] int caller(int x) { return callee(x + 1); }

int main(int argc, char** /*argv*/) { return caller(argc) == 0 ? 1 : 0; }
