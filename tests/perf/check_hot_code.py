#!/usr/bin/env python3
"""Checks the machine code of one function in a built program, deterministically (no timing):
the speed tricks of docs/performance.md hold only while the compiler inlines the hooks of the
procedures and places the hot loop inside one 64-byte line, and a change elsewhere can undo
either without a test noticing.

    check_hot_code.py --objdump OBJDUMP --binary PROGRAM --function NAME
                      [--no-indirect-calls] [--allowed-calls REGEX] [--loop-in-one-line]

--no-indirect-calls   fails on any `call *` or `jmp *` in the function (a hook left virtual);
--allowed-calls REGEX fails on a direct call to anything that REGEX does not match (a hook
                      resolved but not inlined);
--loop-in-one-line    fails when the function's innermost loop (the smallest range closed by
                      a backward jump) crosses a 64-byte boundary.
NAME is matched against the start of the demangled symbol name.
"""

import argparse
import re
import subprocess
import sys

LINE = 64


def disassemble(objdump, binary, name):
    out = subprocess.run([objdump, "-d", "-C", "--no-show-raw-insn", binary],
                         capture_output=True, text=True, check=True).stdout
    found, code, inside = [], [], False
    for text in out.splitlines():
        head = re.match(r"^[0-9a-f]+ <(.*)>:$", text)
        if head:
            if inside:
                break
            # The cold part that g++ splits off (the throw paths) holds no loop to check.
            inside = head.group(1).startswith(name) and not head.group(1).endswith(".cold]")
            if inside:
                found.append(head.group(1))
            continue
        ins = re.match(r"^\s*([0-9a-f]+):\s*(\S.*)$", text) if inside else None
        if ins:
            code.append((int(ins.group(1), 16), ins.group(2)))
    return found, code


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--objdump", required=True)
    parser.add_argument("--binary", required=True)
    parser.add_argument("--function", required=True)
    parser.add_argument("--no-indirect-calls", action="store_true")
    parser.add_argument("--allowed-calls")
    parser.add_argument("--loop-in-one-line", action="store_true")
    args = parser.parse_args()

    names, code = disassemble(args.objdump, args.binary, args.function)
    if not code:
        sys.exit(f"FAIL: no function {args.function} in {args.binary}")
    print(f"{names[0]}: {len(code)} instructions at {code[0][0]:#x}")
    failures = []
    for addr, ins in code:
        if re.match(r"^(notrack\s+)?(call|jmp)q?\s+\*", ins):
            if args.no_indirect_calls:
                failures.append(f"indirect call or jump at {addr:#x}: {ins}")
        elif args.allowed_calls and re.match(r"^callq?\s", ins):
            target = re.search(r"<(.*)>", ins)
            if not target or not re.search(args.allowed_calls, target.group(1)):
                failures.append(f"call of something other than {args.allowed_calls} at "
                                f"{addr:#x}: {ins}")
    if args.loop_in_one_line:
        loops = []
        for i, (addr, ins) in enumerate(code):
            jump = re.match(r"^j\w+\s+([0-9a-f]+)\b", ins)
            if jump and int(jump.group(1), 16) <= addr:
                start = int(jump.group(1), 16)
                end = code[i + 1][0] if i + 1 < len(code) else addr + 1
                # A backward jump over a return is a jump to shared exit code, not a loop.
                if not any(start <= a < end and re.match(r"^(rep[z ]?\s*)?retq?\b", t)
                           for a, t in code):
                    loops.append((end - start, start, end))
        if not loops:
            failures.append("no loop found")
        else:
            _, start, end = min(loops)
            body = [f"    {a:#x}: {i}" for a, i in code if start <= a < end]
            print(f"innermost loop {start:#x}-{end:#x}, {len(body)} instructions:")
            print("\n".join(body))
            if start // LINE != (end - 1) // LINE:
                failures.append(f"the innermost loop {start:#x}-{end:#x} crosses the 64-byte "
                                f"line boundary at {(start // LINE + 1) * LINE:#x}")
    for f in failures:
        print("FAIL: " + f)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
