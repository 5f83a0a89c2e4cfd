#!/usr/bin/env python3
"""Builds the benchmarks with g++ and clang++ (presets bench, bench-clang, or the build
directories given), runs them, times first-repeat as a whole process against the hand-written
first-repeat-hand on generated data files (and `interval-search design` against
`interval-search baseline`), and prints one Markdown table of ratios (design time / baseline
time).

Every benchmark is named GROUP/VARIANT/CASE, the variant `design` or `baseline`. Each design has
its baseline of the same group and case and is one row of the table: the design's label
(SetLabel) says what the row compares, TARGETS below holds its target, and nothing else does.
A name outside this vocabulary, a pair without one of its sides, a design without a target or
with two, or a target that no benchmark uses stops the script before anything is timed
(--check-names checks only that, from the binaries' --benchmark_list_tests).

Everything runs pinned to one core (taskset -c CORE; by default the last core this process may
run on, so that `taskset -c N bench/compare.py` picks core N): this machine's cores run
at two speeds, so only a design and its baseline timed on the same core compare. The two of a
pair run alternately, and every time is the minimum over the repetitions: on a shared machine
the noise only ever adds time. The parallel::run rows (bench/parallel_bench.cpp) are the one
exception: their several-core side runs pinned to every core of this process's affinity mask
(or --parallel-cores), their one-core side to the same core as the rest, and each row's label
names both. Run from anywhere inside the repository:

    bench/compare.py                    # both compilers, the full sizes (about 20 minutes)
    bench/compare.py --json bench/results.json   # the same, and the run kept for the docs
    bench/compare.py --quick            # tiny sizes: checks that everything builds and runs
    bench/compare.py --compilers g++    # one compiler
    bench/compare.py --reading-limit-only --compilers g++   # the reading-limit rows alone
    taskset -c 11-14 bench/compare.py --parallel-only   # the parallel::run rows alone, on 11-14
    bench/compare.py --build-dir g++=DIR --build-dir clang++=DIR2   # other build directories
    bench/compare.py --check-names --build-dir g++=DIR      # the names and targets alone

A column is a NAME=DIR build: by default g++=build/bench and clang++=build/bench-clang under
the repository, configured and built through their presets (unless --no-build). A directory
given with --build-dir must be configured already; it is built with `cmake --build DIR` (or
not at all with --no-build), and its binaries, its compiler (CMakeCache.txt) and the JSON
results are taken from it. --compilers picks among the builds by name.

--json FILE writes the whole run (its commit, date, machine, core, compilers and every row)
to FILE; bench/tables.py makes docs/performance.md's tables from that file alone.
"""

import argparse
import datetime
import json
import os
import platform
import random
import shutil
import subprocess
import sys
import tempfile
import time
from fnmatch import fnmatchcase
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
PRESETS = {"g++": "bench", "clang++": "bench-clang"}
UNIT_MS = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}

# The two sides of a pair.
VARIANTS = ("design", "baseline")

# The target of every benchmark row, and the one place that holds it: keyed by the pair's name,
# the benchmark's name without its variant (GROUP/CASE; * stands for any text). Every pair
# matches exactly one key, and every key some pair; "" is a row without a target.
TARGETS = {
    "search/n:*/repeat:*": "",
    "linsearch/n:*": "1.1x",
    # The same search against a hand loop in the pattern's order (bench/search_bench.cpp).
    "linsearch-bound-first/n:*": "",
    "read/items:*": "1.15x",
    "read/stream_enumerator/items:*": "1.3x",
    "read/one_per_line/items:*": "",
    "read/ten_per_line/items:*": "",
    "read/limit_*/items:*": "1.3x",
    "items/n:*": "1.3x",
    "arraysearch/n:*": "1.3x",
    "arraysum/n:*": "1.3x",
    "rangesum/n:*": "1.3x",
    "counting/n:*": "1.3x",
    "maxsearch/n:*": "1.3x",
    "selection/n:*": "1.3x",
    # first-repeat-linear's set: crafted numbers against random ones (bench/intset_bench.cpp).
    "hashset/n:*": "1.5x",
    # The user's program (bench/user_program_bench.cpp), both of its builds.
    "user*-interval/n:*": "1.3x",
    "user*-array/n:*": "1.3x",
    "user*-own/n:*": "1.3x",
    "user*-read-*/n:*": "1.2x",
    "user*-indexed/n:*": "1.3x",
    "user*-helper/n:*": "1.3x",
    "user*-groups-*/n:*": "2x",
}


class Build:
    """One column of the table: a name, a build directory, and the preset that makes it (None
    for a directory given with --build-dir)."""

    def __init__(self, name, directory, preset):
        self.name, self.dir, self.preset = name, Path(directory).resolve(), preset

    def binary(self, name):
        where = {"first-repeat": self.dir / "app" / "first-repeat",
                 "first-repeat-linear": self.dir / "examples" / "first-repeat-linear"
                 / "first-repeat-linear",
                 "interval-search": self.dir / "tests" / "perf" / "interval-search"}
        return where.get(name, self.dir / "bench" / name)

    def shown(self, path):
        """path as the output shows it: relative to the repository when inside it."""
        try:
            return path.relative_to(ROOT)
        except ValueError:
            return path


def run(cmd, **kw):
    print("+ " + " ".join(str(c) for c in cmd), file=sys.stderr)
    subprocess.run(cmd, check=True, cwd=ROOT, **kw)


def compiler_version(build):
    cache = build.dir / "CMakeCache.txt"
    cxx = "c++"
    for line in cache.read_text().splitlines():
        if line.startswith("CMAKE_CXX_COMPILER:"):
            cxx = line.split("=", 1)[1]
    out = subprocess.run([cxx, "--version"], capture_output=True, text=True).stdout
    return out.splitlines()[0] if out else cxx


def build_tree(build):
    """Configures and builds a preset's directory, or builds a given one as it stands."""
    if build.preset:
        run(["cmake", "--preset", build.preset], stdout=subprocess.DEVNULL)
        run(["cmake", "--build", "--preset", build.preset], stdout=subprocess.DEVNULL)
    else:
        run(["cmake", "--build", build.dir], stdout=subprocess.DEVNULL)


# The benchmark binaries of a build: the project's own, and the user's program built as a
# consumer builds it (tests/perf/user_program.cpp), plain and with the opt-in enumproc::devirtualize.
# Both are built under every compiler; under g++ the second adds nothing, so it is listed (for
# the names' check) but not run. (binary, takes --read_items, is run)
def benchmark_binaries(build):
    clang = "clang" in compiler_version(build)
    return [("enumproc_bench", True, True), ("enumproc_user_bench", False, True),
            ("enumproc_user_devirtualize_bench", False, clang)]


def list_benchmarks(build, args):
    """The names of every benchmark of the build's binaries, in their order."""
    names = []
    for name, read_items, _ in benchmark_binaries(build):
        binary = build.binary(name)
        if not binary.exists():
            sys.exit(f"{binary} not found: build {build.shown(build.dir)} first")
        cmd = [binary, "--benchmark_list_tests=true"]
        if read_items:
            cmd.append(f"--read_items={args.read_items}")
        out = subprocess.run(cmd, check=True, capture_output=True, text=True).stdout
        names.extend(line for line in out.splitlines() if line)
    return names


def split_name(name):
    """(group, variant, case) of GROUP/VARIANT/CASE, or None."""
    parts = name.split("/", 2)
    return tuple(parts) if len(parts) == 3 and all(parts) else None


def target_keys(pair):
    return [key for key in TARGETS if fnmatchcase(pair, key)]


def check_names(names):
    """What is wrong with the names against the vocabulary and TARGETS, one line each."""
    problems, pairs = [], {}
    for name in names:
        parts = split_name(name)
        if parts is None:
            problems.append(f"{name}: not GROUP/VARIANT/CASE")
            continue
        group, variant, case = parts
        if variant not in VARIANTS:
            problems.append(f"{name}: variant {variant!r} is neither design nor baseline")
            continue
        pairs.setdefault(f"{group}/{case}", set()).add(variant)
    used = set()
    for pair, variants in pairs.items():
        group, case = pair.split("/", 1)
        if "baseline" not in variants:
            for v in sorted(variants):
                problems.append(f"{group}/{v}/{case}: no {group}/baseline/{case} beside it")
        if "design" not in variants:
            problems.append(f"{group}/baseline/{case}: no {group}/design/{case} beside it")
            continue
        keys = target_keys(pair)
        if not keys:
            problems.append(f"{group}/design/{case}: no target in TARGETS for {pair}")
        elif len(keys) > 1:
            problems.append(f"{group}/design/{case}: target given twice, in TARGETS "
                            + " and ".join(repr(k) for k in keys))
        used.update(keys)
    for key in TARGETS:
        if key not in used:
            problems.append(f"TARGETS[{key!r}]: no benchmark pair has this name")
    return problems


def checked_names(builds, args):
    """Every build's benchmark names in listing order; exits on any problem with them."""
    order = {}
    for build in builds:
        names = list_benchmarks(build, args)
        problems = check_names(names)
        if problems:
            sys.exit(f"benchmark names of {build.shown(build.dir)}:\n  " + "\n  ".join(problems))
        order.update((n, None) for n in names)
    return list(order)


def run_benchmarks(build, args, name="enumproc_bench", read_items=True):
    binary = build.binary(name)
    out = build.dir / ("bench-results.json" if name == "enumproc_bench"
                       else f"{name}-results.json")
    cmd = ["taskset", "-c", str(args.core), binary, f"--benchmark_out={out}",
           "--benchmark_out_format=json", f"--benchmark_repetitions={args.repetitions}",
           "--benchmark_enable_random_interleaving=true"]
    if read_items:
        cmd.append(f"--read_items={args.read_items}")
    if args.quick:
        cmd.append("--benchmark_min_time=0.01")
    run(cmd, stdout=subprocess.DEVNULL)
    data = json.loads(out.read_text())
    best, labels, errors = {}, {}, {}
    for b in data["benchmarks"]:
        if b.get("run_type") != "iteration":
            continue
        name = b.get("run_name", b["name"])
        if b.get("label"):
            labels[name] = b["label"]
        if b.get("error_occurred"):
            errors[name] = b.get("error_message", "failed")
            continue
        ms = b["real_time"] * UNIT_MS[b["time_unit"]]
        best[name] = min(ms, best.get(name, ms))
    return best, labels, errors, out


def write_data(path, values, per_line, rng=None):
    """values, per_line a line (or one to twelve, with an empty line now and then, for None)."""
    lines, i = [], 0
    while i < len(values):
        k = per_line if per_line else rng.randint(1, 12)
        lines.append(" ".join(map(str, values[i:i + k])))
        i += k
        if not per_line and rng.randint(0, 7) == 0:
            lines.append("")
    path.mkdir(parents=True, exist_ok=True)
    (path / "adatok.txt").write_text("\n".join(lines) + "\n")


def distinct(n, seed, repeat_at=None):
    """n distinct integers, shuffled; x[r] == x[r // 2] is the one repeat when r is given."""
    rng = random.Random(seed)
    values = list(range(-(n // 2), n - n // 2))
    rng.shuffle(values)
    if repeat_at is not None:
        values[repeat_at] = values[repeat_at // 2]
    return values, rng


# The whole-process rows: (label, target, data directory name, n, repeat index, numbers a line
# (None: one to twelve), the baseline: a program and the name of its data directory, the hand
# program on the same file or the design itself on another file). Their targets live here.
def process_cases(quick):
    scale = 100 if quick else 1
    big, huge = 5_000_000 // scale, 10_000_000 // scale
    early = 10_000 // scale
    return [
        (f"first-repeat process, {20000 // scale} distinct numbers, vs first-repeat-hand",
         "1.5x", "d20k", 20000 // scale, None, None, "first-repeat-hand", "d20k"),
        (f"first-repeat process, {100000 // scale} distinct numbers, vs first-repeat-hand",
         "1.5x", "d100k", 100000 // scale, None, None, "first-repeat-hand", "d100k"),
        (f"first-repeat process, {100000 // scale} numbers, repeat at index "
         f"{50000 // scale}, vs first-repeat-hand", "1.6x", "m100k", 100000 // scale,
         50000 // scale, None, "first-repeat-hand", "m100k"),
        (f"first-repeat process, {big} numbers one per line, repeat at index 1, "
         "vs first-repeat-hand", "1.4x", "one", big, 1, 1, "first-repeat-hand", "one"),
        (f"first-repeat process, {big} numbers ten per line, repeat at index 1, "
         "vs first-repeat-hand", "1.15x", "ten", big, 1, 10, "first-repeat-hand", "ten"),
        (f"first-repeat process, {huge} numbers one per line: repeat at index {early} "
         "vs repeat at index 1", "1.3x", "early", huge, early, 1, "first-repeat", "huge1"),
    ]


# interval-search design against interval-search baseline, as processes: its row's target.
INTERVAL_SEARCH_TARGET = "1.1x"


def make_data(tmp, quick):
    huge = 10_000_000 // (100 if quick else 1)
    dirs = {}
    for _, _, name, n, r, per, *_ in process_cases(quick):
        values, rng = distinct(n, seed=n + (r or 0), repeat_at=r)
        write_data(Path(tmp) / name, values, per, rng)
        dirs[name] = Path(tmp) / name
    values, rng = distinct(huge, seed=huge + 1, repeat_at=1)
    write_data(Path(tmp) / "huge1", values, 1, rng)
    dirs["huge1"] = Path(tmp) / "huge1"
    return dirs


def time_process(cmd, directory, core):
    """Wall time in ms, minor page faults and standard output of one pinned run."""
    start = time.perf_counter()
    p = subprocess.Popen(["taskset", "-c", str(core)] + [str(c) for c in cmd], cwd=directory,
                         stdout=subprocess.PIPE)
    out = p.stdout.read()
    _, status, usage = os.wait4(p.pid, 0)
    elapsed = (time.perf_counter() - start) * 1e3
    code = os.waitstatus_to_exitcode(status)
    if code != 0:
        sys.exit(f"{cmd[0]} failed with status {code}")
    return elapsed, usage.ru_minflt, out


def time_pair(design, baseline, repetitions, core):
    """Runs (cmd, directory) design and baseline alternately; the best of each, the faults of
    the last run of each, and whether the outputs agreed."""
    best, faults, outputs = {}, {}, {}
    for _ in range(repetitions):
        for variant, (cmd, directory) in (("design", design), ("baseline", baseline)):
            ms, minflt, out = time_process(cmd, directory, core)
            best[variant] = min(ms, best.get(variant, ms))
            faults[variant] = minflt
            outputs.setdefault(variant, set()).add(out)
    return best["design"], best["baseline"], faults["design"], faults["baseline"], outputs


def time_programs(build, dirs, args):
    design = build.binary("first-repeat")
    results = {}
    for label, target, name, *_, program, data in process_cases(args.quick):
        d, b, fd, fb, outs = time_pair(([design], dirs[name]),
                                       ([build.binary(program)], dirs[data]), args.repetitions,
                                       args.core)
        if data == name and outs["design"] != outs["baseline"]:
            sys.exit(f"first-repeat and {program} disagree on {name}")
        results[label] = (target, d, b, fd, fb)
    search = build.binary("interval-search")
    n, rounds = (100_000, 100) if args.quick else (100_000, 10_000)
    d, b, fd, fb, outs = time_pair(([search, "design", n, rounds], ROOT),
                                   ([search, "baseline", n, rounds], ROOT), args.repetitions,
                                   args.core)
    if outs["design"] != outs["baseline"]:
        sys.exit("interval-search design and baseline disagree")
    results[f"interval-search process: LinSearch over an interval, n = {n}, {rounds} "
            "searches, vs for loop"] = (INTERVAL_SEARCH_TARGET, d, b, fd, fb)
    return results


def fmt_ms(ms):
    return f"{ms:.3g} ms" if ms < 1000 else f"{ms / 1000:.3g} s"


# --- The reading path at its limit, and first-repeat-linear ---------------------------------
# A self-contained block: its own data, its own pinned pairs and its own rows, joined to the
# table by one call in main() (--reading-limit-only runs it alone). Whole processes, every
# run pinned to args.core, design and baseline alternately, the best of args.repetitions;
# each cell also gives the peak resident memory (ru_maxrss) of both.

PYTHON_SET = """s = set()
for v in map(int, open("adatok.txt").read().split()):
    if v in s:
        print("Van, spedig:", v)
        break
    s.add(v)
print("Hello world!")"""


def reading_limit_cases(quick):
    """(label, target, design, baseline, data); the programs by name: first-repeat,
    first-repeat-hand, first-repeat-from-chars, first-repeat-linear, python-set. The data:
    (numbers, repeat index, numbers a line)."""
    n = 5_000_000 // (100 if quick else 1)
    huge = 2 * n
    one, ten, last = (n, 1, 1), (n, 1, 10), (n, n - 1, 1)
    return [
        (f"reading-bound first-repeat process, {n} numbers one per line, repeat at index 1, vs "
         "first-repeat-hand", "0.6x", "first-repeat", "first-repeat-hand", one),
        (f"reading-bound first-repeat process, {n} numbers ten per line, repeat at index 1, vs "
         "first-repeat-hand", "0.6x", "first-repeat", "first-repeat-hand", ten),
        (f"whole file + from_chars process, {n} numbers one per line, vs first-repeat-hand",
         "", "first-repeat-from-chars", "first-repeat-hand", one),
        (f"whole file + from_chars process, {n} numbers ten per line, vs first-repeat-hand",
         "", "first-repeat-from-chars", "first-repeat-hand", ten),
        (f"Python set one-liner, {n} numbers one per line, repeat at index 1, vs "
         "first-repeat-hand", "", "python-set", "first-repeat-hand", one),
        (f"first-repeat-linear process, {n} numbers one per line, the only repeat at the end, "
         "vs Python set one-liner", "0.5x", "first-repeat-linear", "python-set", last),
        (f"first-repeat-linear process, {huge} numbers one per line, repeat at index 10, vs "
         "first-repeat-linear on its first 11 numbers", "1.2x", "first-repeat-linear",
         "first-repeat-linear", (huge, 10, 1), (11, 10, 1)),
    ]


def reading_limit_data(tmp, quick):
    """One directory per data shape of the cases, keyed by (numbers, repeat, per line)."""
    dirs = {}
    for case in reading_limit_cases(quick):
        for shape in case[4:]:
            if shape in dirs:
                continue
            n, r, per = shape
            values, rng = distinct(n, seed=n + r, repeat_at=r)
            path = Path(tmp) / f"limit-{n}-{r}-{per}"
            write_data(path, values, per, rng)
            dirs[shape] = path
    return dirs


def reading_limit_command(build, name):
    if name == "python-set":
        return [sys.executable, "-c", PYTHON_SET]
    return [build.binary(name)]


def reading_limit_run(cmd, directory, core):
    """Wall time in ms, peak resident memory in MB and standard output of one pinned run. The
    peak comes from /usr/bin/time: a child forked from this (large) Python process would count
    the pages it had before its exec."""
    peak_file = Path(directory) / ".peak"
    start = time.perf_counter()
    p = subprocess.run(["/usr/bin/time", "-f", "%M", "-o", str(peak_file), "taskset", "-c",
                        str(core)] + [str(c) for c in cmd], cwd=directory, stdout=subprocess.PIPE,
                       check=False)
    elapsed = (time.perf_counter() - start) * 1e3
    if p.returncode != 0:
        sys.exit(f"{cmd[0]} failed in {directory}")
    peak = int(peak_file.read_text().split()[-1]) / 1024
    peak_file.unlink()
    return elapsed, peak, p.stdout


def reading_limit_rows(builds, args, tmp):
    """The rows of the block: (comparison, target, {build name: cell})."""
    cases = reading_limit_cases(args.quick)
    dirs = reading_limit_data(tmp, args.quick)
    rows = []
    for label, target, design, baseline, *shapes in cases:
        design_dir = dirs[shapes[0]]
        baseline_dir = dirs[shapes[-1]]
        cells = {}
        for build in builds:
            c = build.name
            pair = ((reading_limit_command(build, design), design_dir),
                    (reading_limit_command(build, baseline), baseline_dir))
            if not all(Path(cmd[0]).exists() for cmd, _ in pair):
                cells[c] = "n/a (not built)"
                continue
            best, peak, outputs = {}, {}, {}
            for _ in range(args.repetitions):
                for k, (cmd, directory) in enumerate(pair):
                    ms, mb, out = reading_limit_run(cmd, directory, args.core)
                    best[k] = min(ms, best.get(k, ms))
                    peak[k] = max(mb, peak.get(k, mb))
                    outputs.setdefault(k, set()).add(out)
            if design_dir == baseline_dir and outputs[0] != outputs[1]:
                sys.exit(f"{design} and {baseline} disagree in {design_dir}")
            cells[c] = (f"{best[0] / best[1]:.2f}x ({fmt_ms(best[0])} / {fmt_ms(best[1])}; "
                        f"peak {peak[0]:.0f} / {peak[1]:.0f} MB)")
        rows.append((label, target, cells))
    return rows

def reading_limit_print(builds, args, rows, pinned=None):
    """The block's rows alone, as main() prints the whole table; pinned: how its runs were
    pinned, when not every one to args.core."""
    pinned = pinned or f"every run pinned to core {args.core} (taskset)"
    print(f"\nTimes are the best of {args.repetitions}, {pinned}, design and baseline "
          "alternately; ratio = design / baseline.")
    for build in builds:
        print(f"- {build.name}: {compiler_version(build)} ({build.shown(build.dir)})")
    compilers = [build.name for build in builds]
    header = ["comparison", "target"] + compilers
    print("\n| " + " | ".join(header) + " |")
    print("|" + "|".join("---" for _ in header) + "|")
    for label, target, cells in rows:
        print("| " + " | ".join([label, target] + [cells.get(c, "") for c in compilers]) + " |")

# --- end of the reading-limit block -----------------------------------------------------------


# --- Every core: parallel::run ----------------------------------------------------------------
# A self-contained block (--parallel-only runs it alone): bench/parallel_bench.cpp's rows,
# parallel/OP/VARIANT, timed in two groups. The one-core variants run pinned to args.core, the
# several-core ones pinned to every core of args.parallel_cores (by default this process's
# affinity mask, so that `taskset -c 11-14 bench/compare.py` runs them on cores 11 to 14;
# oneTBB takes its number of threads from that mask). The groups alternate args.rounds times,
# and every time is the minimum over every repetition of every round. Each row's label names
# the cores its two sides ran on, as taken from the mask.

# The variants that each group runs: the standard algorithm on one core as well, for the
# loop that each of its threads runs.
PARALLEL_ONE_CORE = ("sequential", "threads:1", "std_par")
PARALLEL_MANY_CORES = ("threads:2", "threads:4", "std_par")
PARALLEL_NAMES = {"sequential": "the sequential run", "std_par": "the standard parallel algorithm"}


def parallel_cases():
    """(operation, what it is, size, design, baseline, target): the rows and their targets, the
    size "memory" or "cache" (parallel_sizes), each side a variant and its group, "one" core or
    "many". At least 3x the sequential run on four cores is at most 0.33x of its time. The
    cache rows show the same passes with the memory out of the way."""
    one = lambda variant: (variant, "one")
    many = lambda variant: (variant, "many")
    cases = []
    for op, what in (("sum", "Summation"), ("count", "Counting")):
        cases += [(op, what, "memory", one("threads:1"), one("sequential"), "1.1x"),
                  (op, what, "memory", many("threads:4"), one("sequential"), "0.33x"),
                  (op, what, "memory", many("threads:4"), many("std_par"), "1.3x"),
                  (op, what, "memory", one("sequential"), one("std_par"), ""),
                  (op, what, "cache", many("threads:4"), one("sequential"), ""),
                  (op, what, "cache", many("threads:4"), many("std_par"), "")]
    for op, what in (("max", "MaxSearch"), ("linsearch_end", "LinSearch (the item at the end)"),
                     ("linsearch_start", "LinSearch (the item at the start)")):
        cases += [(op, what, "memory", one("threads:1"), one("sequential"), ""),
                  (op, what, "memory", many("threads:4"), one("sequential"), ""),
                  (op, what, "memory", many("threads:4"), many("std_par"), "")]
    return cases


def parallel_sizes(quick):
    """The number of ints of each size: 400 MB in memory, and 8 MB, which the caches hold."""
    return {"memory": 100_000, "cache": 10_000} if quick else \
        {"memory": 100_000_000, "cache": 2_000_000}


def core_text(core_list):
    """[11, 12, 13, 14] as '11-14', [0, 2, 3] as '0,2-3'."""
    parts, start = [], None
    for i, c in enumerate(core_list):
        if start is None:
            start = c
        if i + 1 == len(core_list) or core_list[i + 1] != c + 1:
            parts.append(str(start) if start == c else f"{start}-{c}")
            start = None
    return ",".join(parts)


def parallel_times(binary, core_list, ops, variants, n, args):
    """The minimum real time (ms) of each OP/VARIANT of the group over the repetitions."""
    pattern = ("^parallel/(" + "|".join(ops) + ")/("
               + "|".join(v.replace(":", ".") for v in variants) + ")/")
    cmd = ["taskset", "-c", core_text(core_list), binary, f"--n={n}",
           f"--benchmark_filter={pattern}", f"--benchmark_repetitions={args.repetitions}",
           "--benchmark_format=json"]
    if args.quick:
        cmd.append("--benchmark_min_time=0.01")
    print("+ " + " ".join(str(c) for c in cmd), file=sys.stderr)
    out = subprocess.run(cmd, check=True, cwd=ROOT, capture_output=True, text=True).stdout
    times = {}
    for b in json.loads(out)["benchmarks"]:
        if b.get("run_type") != "iteration":
            continue
        name = b["run_name"].removeprefix("parallel/").removesuffix("/real_time")
        if b.get("error_occurred"):
            sys.exit(f"{binary}: {name}: {b.get('error_message', 'failed')}")
        ms = b["real_time"] * UNIT_MS[b["time_unit"]]
        times[name] = min(ms, times.get(name, ms))
    return times


def parallel_rows(builds, args):
    """The rows of the block: (comparison, target, {build name: cell})."""
    sizes = parallel_sizes(args.quick)
    rounds = 1 if args.quick else args.rounds
    many = args.parallel_cores
    one = [args.core]
    cases = parallel_cases()
    cells = {}
    for build in builds:
        binary = build.binary("enumproc_parallel_bench")
        if not binary.exists():
            continue
        best = {}
        for _ in range(rounds):
            for size, n in sizes.items():
                ops = sorted({case[0] for case in cases if case[2] == size})
                for group, variants, pinned in (("one", PARALLEL_ONE_CORE, one),
                                                ("many", PARALLEL_MANY_CORES, many)):
                    for name, ms in parallel_times(binary, pinned, ops, variants, n,
                                                   args).items():
                        key = (name, group, size)
                        best[key] = min(ms, best.get(key, ms))
        cells[build.name] = best
    rows = []
    for op, what, size, design, baseline, target in cases:
        sides = []
        for variant, group in (design, baseline):
            cores = one if group == "one" else many
            where = f"core {cores[0]}" if len(cores) == 1 else f"cores {core_text(cores)}"
            threads = variant.removeprefix("threads:")
            who = PARALLEL_NAMES.get(variant) or \
                f"parallel::run on {threads} thread{'s' if threads != '1' else ''}"
            sides.append(f"{who} on {where}")
        place = "in memory" if size == "memory" else "in the caches"
        label = f"{what} over {sizes[size]} ints {place}: {sides[0]} vs {sides[1]}"
        row = {}
        for build in builds:
            best = cells.get(build.name)
            if best is None:
                row[build.name] = "n/a (not built)"
                continue
            d = best[(f"{op}/{design[0]}", design[1], size)]
            b = best[(f"{op}/{baseline[0]}", baseline[1], size)]
            row[build.name] = f"{d / b:.2f}x ({fmt_ms(d)} / {fmt_ms(b)})"
        rows.append((label, target, row))
    return rows


def parallel_pinned(args):
    """How the block's runs are pinned, in words."""
    return (f"one-core runs pinned to core {args.core}, several-core runs to cores "
            f"{core_text(args.parallel_cores)} (taskset), the two alternately, the best over "
            f"{1 if args.quick else args.rounds} rounds")

# --- end of the parallel block -----------------------------------------------------------------


def parse_cores(text):
    """'11-14' or '0,2-3' as a sorted list of core numbers."""
    out = set()
    for part in text.split(","):
        first, _, last = part.partition("-")
        out.update(range(int(first), int(last or first) + 1))
    return sorted(out)


def parse_builds(parser, args):
    """The builds to run, in column order: --build-dir NAME=DIR over the presets' defaults."""
    given = {}
    for option in args.build_dir:
        name, sep, directory = option.partition("=")
        if not sep or not name or not directory:
            parser.error(f"--build-dir {option}: expected NAME=DIR")
        if not (Path(directory) / "CMakeCache.txt").exists():
            parser.error(f"--build-dir {option}: {directory} is no configured build directory")
        given[name] = Path(directory)
    names = args.compilers.split(",") if args.compilers else (list(given) or list(PRESETS))
    builds = []
    for name in (n for n in names if n):
        if name in given:
            builds.append(Build(name, given[name], None))
        elif name in PRESETS:
            builds.append(Build(name, ROOT / "build" / PRESETS[name], PRESETS[name]))
        else:
            parser.error(f"unknown compiler {name}: one of {', '.join(PRESETS)} or a "
                         "--build-dir name")
    return builds


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--compilers", default=None,
                        help="comma-separated build names, from: " + ", ".join(PRESETS) +
                        " and those of --build-dir (default: the --build-dir names, or all "
                        "presets)")
    parser.add_argument("--build-dir", action="append", default=[], metavar="NAME=DIR",
                        help="a configured build directory, the column NAME (repeatable); it "
                        "is built with cmake --build DIR, never configured")
    parser.add_argument("--quick", action="store_true",
                        help="tiny sizes and one repetition: a check, not a measurement")
    parser.add_argument("--no-build", action="store_true", help="use the existing builds")
    parser.add_argument("--repetitions", type=int, default=None)
    parser.add_argument("--read-items", type=int, default=None)
    parser.add_argument("--core", type=int, default=None,
                        help="the core that every timed run is pinned to (taskset -c; "
                        "default: the last core of this process's affinity mask)")
    parser.add_argument("--json", type=Path, default=None, metavar="FILE",
                        help="also write the run (heading and rows) to FILE, for "
                        "bench/tables.py")
    parser.add_argument("--no-benchmarks", action="store_true",
                        help="only the whole-process rows")
    parser.add_argument("--reading-limit-only", action="store_true",
                        help="only the reading-limit block's rows (no benchmarks, no build)")
    parser.add_argument("--parallel-only", action="store_true",
                        help="only the parallel::run rows (no other benchmark, no build)")
    parser.add_argument("--parallel-cores", default=None, metavar="LIST",
                        help="the cores of the parallel::run rows' several-core runs (taskset "
                        "-c LIST; default: this process's affinity mask)")
    parser.add_argument("--rounds", type=int, default=3,
                        help="the parallel::run rows: how many times the one-core and the "
                        "several-core runs alternate")
    parser.add_argument("--check-names", action="store_true",
                        help="only check the benchmarks' names and TARGETS (listing, no build, "
                        "no timing)")
    args = parser.parse_args()
    # The commit of the code that is built and timed: taken before anything is built, so that
    # a commit made while the run goes on is not taken for the one it measured.
    args.commit = source_commit()
    builds = parse_builds(parser, args)
    if args.repetitions is None:
        args.repetitions = 1 if args.quick else 5
    if args.read_items is None:
        args.read_items = 100_000 if args.quick else 10_000_000
    if args.check_names:
        names = checked_names(builds, args)
        print(f"{len(names)} benchmarks, every design with its baseline and one target")
        return
    allowed = sorted(os.sched_getaffinity(0))
    if args.core is None:
        args.core = allowed[-1]
    elif args.core not in allowed:
        parser.error(f"--core {args.core}: this process may run only on cores "
                     + ",".join(map(str, allowed)))
    if args.parallel_cores is None:
        args.parallel_cores = allowed
    else:
        args.parallel_cores = parse_cores(args.parallel_cores)
        if not set(args.parallel_cores) <= set(allowed):
            parser.error(f"--parallel-cores {core_text(args.parallel_cores)}: this process may "
                         "run only on cores " + core_text(allowed))
    if args.parallel_only:
        reading_limit_print(builds, args, parallel_rows(builds, args), parallel_pinned(args))
        return
    tmp = tempfile.TemporaryDirectory(prefix="enumproc-compare-")
    if args.reading_limit_only:
        reading_limit_print(builds, args, reading_limit_rows(builds, args, tmp.name))
        return
    dirs = make_data(tmp.name, args.quick)

    if not args.no_build:
        for build in builds:
            build_tree(build)
    # The names are checked before anything is timed; the rows follow their listing order.
    order = [] if args.no_benchmarks else checked_names(builds, args)
    columns = {}
    all_labels = {}
    for build in builds:
        best, labels, errors, json_path = {}, {}, {}, None
        if not args.no_benchmarks:
            for name, read_items, timed in benchmark_binaries(build):
                if not timed:
                    continue
                b, l, e, path = run_benchmarks(build, args, name, read_items)
                best.update(b)
                labels.update(l)
                errors.update(e)
                json_path = json_path or path
        programs = time_programs(build, dirs, args)
        columns[build.name] = (compiler_version(build), best, errors, programs, json_path)
        for name, label in labels.items():
            all_labels.setdefault(name, label)

    rows = []  # (comparison, target, {build name: cell})
    failed = {}  # what failed, once each, in order

    def cell(c, best, errors, names, value):
        """The cell of one build: value(times) of the named benchmarks, or why there is none."""
        for name in names:
            if name in errors:
                failed.setdefault(f"{c}: {name}: {errors[name]}")
                return f"error: {errors[name]}"
        if all(name in best for name in names):
            return value(*(best[name] for name in names))
        return "n/a"

    ran = set().union(*(set(best) | set(errors) for _, best, errors, _, _ in columns.values()))
    unlabelled = []
    for name in (n for n in order if n in ran):
        group, variant, case = split_name(name)
        baseline = f"{group}/baseline/{case}"
        if variant == "baseline":
            continue
        label = all_labels.get(name)
        if label is None:
            unlabelled.append(name)
            label = name
        target = TARGETS[target_keys(f"{group}/{case}")[0]]
        value = lambda d, b: f"{d / b:.2f}x ({fmt_ms(d)} / {fmt_ms(b)})"
        rows.append((label, target, {
            c: cell(c, best, errors, [name, baseline], value)
            for c, (_, best, errors, _, _) in columns.items()}))
    for label in next(iter(columns.values()))[3]:
        cells, target = {}, ""
        for c, (_, _, _, programs, _) in columns.items():
            target, d, b, fd, fb = programs[label]
            cells[c] = f"{d / b:.2f}x ({fmt_ms(d)} / {fmt_ms(b)}; minor faults {fd} / {fb})"
        rows.append((label, target, cells))
    rows.extend(reading_limit_rows(builds, args, tmp.name))
    if not args.no_benchmarks:
        rows.extend(parallel_rows(builds, args))
    print()
    print(f"Times are the best of {args.repetitions}, every run pinned to core {args.core} "
          "(taskset), design and baseline alternately; ratio = design / baseline. The "
          f"parallel::run rows: {parallel_pinned(args)}.")
    for build in builds:
        version, _, _, _, json_path = columns[build.name]
        where = f"; benchmark JSON: {build.shown(json_path)}" if json_path else \
            f" ({build.shown(build.dir)})"
        print(f"- {build.name}: {version}{where}")
    print()
    compilers = [build.name for build in builds]
    header = ["comparison", "target"] + compilers
    print("| " + " | ".join(header) + " |")
    print("|" + "|".join("---" for _ in header) + "|")
    for label, target, cells in rows:
        print("| " + " | ".join([label, target] + [cells.get(c, "") for c in compilers]) + " |")
    problems = list(failed)
    problems += [f"{n}: no label (SetLabel) says what its row compares" for n in unlabelled]
    problems += [f"{n}: its label holds a target, which belongs in TARGETS"
                 for n, label in all_labels.items() if "|" in label]
    if args.json:
        write_json(args.json, builds, columns, rows, args)
    if problems:
        sys.exit("\n".join(problems))


def machine():
    """The processor, the number of cores and the system, as one line."""
    model = platform.processor() or platform.machine()
    try:
        for line in Path("/proc/cpuinfo").read_text().splitlines():
            if line.startswith("model name"):
                model = line.split(":", 1)[1].strip()
                break
    except OSError:
        pass
    return f"{model}, {os.cpu_count()} cores, {platform.system()} {platform.release()}"


def source_commit():
    """The checked-out commit, and whether the tracked files differ from it."""
    def git(*cmd):
        return subprocess.run(["git", *cmd], cwd=ROOT, capture_output=True, text=True,
                              check=False).stdout.strip()
    commit = git("rev-parse", "--short=12", "HEAD") or "unknown"
    if git("status", "--porcelain", "--untracked-files=no"):
        commit += " (with uncommitted changes)"
    return commit


def write_json(path, builds, columns, rows, args):
    """The run as bench/tables.py reads it: the heading's facts and every row in order."""
    run_data = {
        "command": "bench/compare.py " + " ".join(sys.argv[1:]),
        "commit": args.commit,
        "date": datetime.datetime.now(datetime.timezone.utc).strftime("%Y-%m-%d %H:%M UTC"),
        "machine": machine(),
        "core": args.core,
        "repetitions": args.repetitions,
        "parallel_cores": core_text(args.parallel_cores),
        "rounds": args.rounds,
        "quick": args.quick,
        "builds": [{"name": b.name, "compiler": columns[b.name][0]} for b in builds],
        "rows": [{"comparison": label, "target": target, "cells": cells}
                 for label, target, cells in rows],
    }
    Path(path).write_text(json.dumps(run_data, indent=1, ensure_ascii=False) + "\n")
    print(f"the run written to {path}", file=sys.stderr)


if __name__ == "__main__":
    main()
