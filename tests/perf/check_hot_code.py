#!/usr/bin/env python3
"""Checks the machine code of one function in a built program, deterministically (no timing):
the speed tricks of docs/performance.md hold only while the compiler inlines the hooks of the
procedures and places the hot loop inside one 64-byte line, and a change elsewhere can undo
either without a test noticing.

    check_hot_code.py --objdump OBJDUMP --binary PROGRAM --function NAME
                      [--no-indirect-calls] [--allowed-calls REGEX] [--loop-in-one-line]
                      [--straight-loop] [--loop-has REGEX] [--loop-lacks REGEX]
                      [--loop-aligned BYTES]
                      [--must-call REGEX] [--lacks REGEX]
                      [--loop-calling REGEX] [--follow-calls]

--no-indirect-calls   fails on any `call *` or `jmp *` in the function (a hook left virtual);
--allowed-calls REGEX fails on a direct call to anything that REGEX does not match (a hook
                      resolved but not inlined); a direct jmp to another function (a tail
                      call) counts as a call;
--follow-calls        applies --allowed-calls to every function of the binary that the
                      function reaches through direct calls and tail jumps, not only to its
                      own (a path: what it calls out of line is checked too, down to the
                      shared library's entry points, whose names are checked but not read);
--loop-in-one-line    fails when the function's innermost loop (the smallest range closed by
                      a backward jump) crosses a 64-byte boundary;
--straight-loop       fails when the path that goes round the innermost loop takes a branch
                      other than its backward jump: a jump inside the loop, or a conditional
                      one that stays in it (an exit laid out straight, the loop behind it);
--loop-aligned BYTES  fails unless the innermost loop starts at a multiple of BYTES: the
                      compiler padded to its head as it pads to a hand loop's (g++ -O2 aligns
                      a loop to 8 bytes at least, 16 when that costs at most ten bytes, but
                      only a loop that it expects to repeat often);
--loop-has REGEX      fails unless an instruction of the innermost loop matches REGEX (the
                      form of code that a choice in the patterns is there to get);
--lacks REGEX         fails when an instruction of the function (its cold part aside)
                      matches REGEX, wherever it is (code that a statement to the
                      compiler is there to remove);
--must-call REGEX     fails unless the function, its cold part included, calls something that
                      REGEX matches (a path that must stay out of line);
--loop-calling REGEX  fails unless the function calls something that REGEX matches directly
                      from inside a loop, or when an instruction on a cycle through that call
                      is an indirect call or jump: a loop among others (one procedure's loop
                      in main) whose hooks and enumerator calls are all resolved, down to the
                      one call out of line.
NAME is matched against the start of the demangled symbol name.
"""

import argparse
import re
import subprocess
import sys

LINE = 64


def disassemble(objdump, binary, name):
    """The function's name and instructions, and the instructions of its cold part (the
    throw paths that g++ splits off, which hold no loop to check)."""
    out = subprocess.run([objdump, "-d", "-C", "--no-show-raw-insn", binary],
                         capture_output=True, text=True, check=True).stdout
    found, code, cold, inside = [], [], [], None
    for text in out.splitlines():
        head = re.match(r"^[0-9a-f]+ <(.*)>:$", text)
        if head:
            inside = None
            if head.group(1).startswith(name):
                if head.group(1).endswith(".cold]"):
                    inside = cold
                elif not found:
                    found.append(head.group(1))
                    inside = code
            continue
        ins = re.match(r"^\s*([0-9a-f]+):\s*(\S.*)$", text) if inside is not None else None
        if ins:
            inside.append((int(ins.group(1), 16), ins.group(2)))
    return found, code, cold


def all_functions(objdump, binary):
    """Every function of the binary: {name: instructions}, a cold part under its own name."""
    out = subprocess.run([objdump, "-d", "-C", "--no-show-raw-insn", binary],
                         capture_output=True, text=True, check=True).stdout
    functions, inside = {}, None
    for text in out.splitlines():
        head = re.match(r"^[0-9a-f]+ <(.*)>:$", text)
        if head:
            inside = functions.setdefault(head.group(1), [])
            continue
        ins = re.match(r"^\s*([0-9a-f]+):\s*(\S.*)$", text) if inside is not None else None
        if ins:
            inside.append((int(ins.group(1), 16), ins.group(2)))
    return functions


def calls_of(code, cold=()):
    """(address, instruction, target name) of each direct call, and of each direct jmp that
    leaves the function and its cold part (a tail call: the other function returns for it)."""
    inside = {a for a, _ in code} | {a for a, _ in cold}
    found = []
    for addr, ins in list(code) + list(cold):
        call = re.match(r"^(callq?|jmpq?)\s+([0-9a-f]+)\s+<(.*)>", ins)
        if not call:
            continue
        target = int(call.group(2), 16)
        if call.group(1).startswith("call") or target not in inside:
            found.append((addr, ins, call.group(3)))
    return found


def base_name(target):
    """The function that a call target names: <name+0x10> is inside name."""
    return re.sub(r"\+0x[0-9a-f]+$", "", target)


NORETURN = r"__cxa_throw|__cxa_rethrow|_Unwind_Resume|std::__throw|abort|terminate"


def check_loop_calling(code, pattern):
    """The failures of --loop-calling: the loop is every instruction that a direct call of
    pattern reaches and that reaches that call in turn, along fall-through and jumps (a call
    returns to the next instruction, except one that never returns)."""
    index = {a: k for k, (a, _) in enumerate(code)}
    succ = []
    for k, (_, ins) in enumerate(code):
        out = []
        jump = re.match(r"^(j\w+)\s+([0-9a-f]+)\b", ins)
        if jump and int(jump.group(2), 16) in index:
            out.append(index[int(jump.group(2), 16)])
        # Nothing falls through an unconditional or indirect jump, a return, a trap or a call
        # that never returns.
        ends = (re.match(r"^((notrack\s+)?jmpq?|(rep[z ]?\s*)?retq?|ud2|hlt)\b", ins)
                or (re.match(r"^callq?\s", ins) and re.search(NORETURN, ins)))
        if not ends and k + 1 < len(code):
            out.append(k + 1)
        succ.append(out)
    pred = [[] for _ in code]
    for k, out in enumerate(succ):
        for j in out:
            pred[j].append(k)

    def reach(start, edges):
        seen, todo = {start}, [start]
        while todo:
            for j in edges[todo.pop()]:
                if j not in seen:
                    seen.add(j)
                    todo.append(j)
        return seen

    calls = [k for k, (_, ins) in enumerate(code) if re.match(r"^callq?\s", ins)
             and re.search(pattern, (re.search(r"<(.*)>", ins) or [None, ""])[1])]
    loop = set()
    for k in calls:
        around = reach(k, succ) & reach(k, pred)
        if any(j in around for j in pred[k]):  # the call is on a cycle, not only passed once
            loop |= around
    if not loop:
        return [f"no loop calls {pattern} directly"]
    print(f"the loop that calls {pattern}: {len(loop)} instructions")
    return [f"indirect call or jump in that loop at {code[k][0]:#x}: {code[k][1]}"
            for k in sorted(loop) if re.match(r"^(notrack\s+)?(call|jmp)q?\s+\*", code[k][1])]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--objdump", required=True)
    parser.add_argument("--binary", required=True)
    parser.add_argument("--function", required=True)
    parser.add_argument("--no-indirect-calls", action="store_true")
    parser.add_argument("--allowed-calls")
    parser.add_argument("--loop-in-one-line", action="store_true")
    parser.add_argument("--straight-loop", action="store_true")
    parser.add_argument("--loop-aligned", type=int)
    parser.add_argument("--loop-has")
    parser.add_argument("--loop-lacks")
    parser.add_argument("--must-call")
    parser.add_argument("--lacks")
    parser.add_argument("--loop-calling")
    parser.add_argument("--follow-calls", action="store_true")
    args = parser.parse_args()

    names, code, cold = disassemble(args.objdump, args.binary, args.function)
    if not code:
        sys.exit(f"FAIL: no function {args.function} in {args.binary}")
    print(f"{names[0]}: {len(code)} instructions at {code[0][0]:#x}")
    failures = []
    if args.no_indirect_calls:
        failures += [f"indirect call or jump at {addr:#x}: {ins}" for addr, ins in code
                     if re.match(r"^(notrack\s+)?(call|jmp)q?\s+\*", ins)]
    if args.allowed_calls:
        # The function's own calls; with --follow-calls, those of every function they reach.
        functions = all_functions(args.objdump, args.binary) if args.follow_calls else {}
        todo, seen = [(names[0], code, cold)], {names[0]}
        while todo:
            name, body, body_cold = todo.pop()
            for addr, ins, target in calls_of(body, body_cold):
                if not re.search(args.allowed_calls, target):
                    where = "" if name == names[0] else f" (in {name}, on the path)"
                    failures.append(f"call of something other than {args.allowed_calls} at "
                                    f"{addr:#x}{where}: {ins}")
                callee = base_name(target)
                if args.follow_calls and callee in functions and callee not in seen:
                    seen.add(callee)
                    todo.append((callee, functions[callee],
                                 functions.get(callee + " [clone .cold]", [])))
        if args.follow_calls:
            print(f"the path: {len(seen)} functions of {args.binary}")
    if args.lacks:
        failures += [f"instruction at {addr:#x} matches {args.lacks}: {ins}" for addr, ins in code
                     if re.search(args.lacks, ins)]
    if args.must_call:
        targets = [re.search(r"<(.*)>", ins) for _, ins in code + cold
                   if re.match(r"^(callq?|jmpq?)\s", ins)]
        if not any(t and re.search(args.must_call, t.group(1)) for t in targets):
            failures.append(f"no call of {args.must_call}: that path is no longer out of line")
    if args.loop_calling:
        failures += check_loop_calling(code, args.loop_calling)
    if (args.loop_in_one_line or args.straight_loop or args.loop_has or args.loop_lacks
            or args.loop_aligned):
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
            if args.straight_loop:
                inner = [(a, i) for a, i in code if start <= a < end]
                for addr, ins in inner[:-1]:
                    jump = re.match(r"^(j\w+)\s+([0-9a-f]+)\b", ins)
                    if not jump:
                        continue
                    target = int(jump.group(2), 16)
                    if jump.group(1) in ("jmp", "jmpq") or start <= target < end:
                        failures.append(f"the loop's path takes a second branch at {addr:#x}: "
                                        f"{ins}")
            if args.loop_has and not any(start <= a < end and re.search(args.loop_has, i)
                                         for a, i in code):
                failures.append(f"no instruction of the innermost loop matches {args.loop_has}")
            if args.loop_lacks:
                failures += [f"the innermost loop holds {i} at {a:#x}, which matches "
                             f"{args.loop_lacks}" for a, i in code
                             if start <= a < end and re.search(args.loop_lacks, i)]
            if args.loop_aligned and start % args.loop_aligned != 0:
                failures.append(f"the innermost loop starts at {start:#x}, not at a multiple of "
                                f"{args.loop_aligned}: it was not aligned")
            if args.loop_in_one_line and start // LINE != (end - 1) // LINE:
                failures.append(f"the innermost loop {start:#x}-{end:#x} crosses the 64-byte "
                                f"line boundary at {(start // LINE + 1) * LINE:#x}")
    for f in failures:
        print("FAIL: " + f)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
