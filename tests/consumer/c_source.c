/* A C source in a target that links enumproc::devirtualize: the C compiler must get none of
   clang++'s options (gcc stops at -fstrict-vtable-pointers). */
int enumprocConsumerCSource(void) { return 0; }
