#!/usr/bin/env python3
"""Builds the benchmarks with g++ and clang++ (presets bench, bench-clang), runs them, times
first-repeat as a whole process against the hand-written first-repeat-hand on generated data
files (and interval-search design against interval-search hand), and prints one Markdown table
of ratios (design time / baseline time).

Everything runs pinned to one core (taskset -c CORE, 13 by default): this machine's cores run
at two speeds, so only a design and its baseline timed on the same core compare. The two of a
pair run alternately, and every time is the minimum over the repetitions: on a shared machine
the noise only ever adds time. Run from anywhere inside the repository:

    bench/compare.py                    # both compilers, the full sizes (about 10 minutes)
    bench/compare.py --quick            # tiny sizes: checks that everything builds and runs
    bench/compare.py --compilers g++    # one compiler
    bench/compare.py --reading-limit-only --compilers g++   # the reading-limit rows alone
"""

import argparse
import json
import os
import random
import shutil
import subprocess
import sys
import tempfile
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
PRESETS = {"g++": "bench", "clang++": "bench-clang"}
UNIT_MS = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}


def run(cmd, **kw):
    print("+ " + " ".join(str(c) for c in cmd), file=sys.stderr)
    subprocess.run(cmd, check=True, cwd=ROOT, **kw)


def compiler_version(preset):
    cache = ROOT / "build" / preset / "CMakeCache.txt"
    cxx = "c++"
    for line in cache.read_text().splitlines():
        if line.startswith("CMAKE_CXX_COMPILER:"):
            cxx = line.split("=", 1)[1]
    out = subprocess.run([cxx, "--version"], capture_output=True, text=True).stdout
    return out.splitlines()[0] if out else cxx


# The benchmark binaries of a preset: the project's own, and the user's program built as a
# consumer builds it (bench/user_program.cpp), plain and, under clang++, with the opt-in
# enumproc::devirtualize (under g++ it adds nothing, so it is not run).
def benchmark_binaries(compiler):
    users = ["enumproc_user_bench"]
    if compiler == "clang++":
        users.append("enumproc_user_devirtualize_bench")
    return [("enumproc_bench", True)] + [(u, False) for u in users]


def run_benchmarks(preset, args, name="enumproc_bench", read_items=True):
    binary = ROOT / "build" / preset / "bench" / name
    out = ROOT / "build" / preset / ("bench-results.json" if name == "enumproc_bench"
                                     else f"{name}-results.json")
    cmd = ["taskset", "-c", str(args.core), binary, f"--benchmark_out={out}", "--benchmark_out_format=json",
           f"--benchmark_repetitions={args.repetitions}",
           "--benchmark_enable_random_interleaving=true"]
    if read_items:
        cmd.append(f"--read_items={args.read_items}")
    if args.quick:
        cmd.append("--benchmark_min_time=0.01")
    run(cmd, stdout=subprocess.DEVNULL)
    data = json.loads(out.read_text())
    best, labels = {}, {}
    for b in data["benchmarks"]:
        if b.get("run_type") != "iteration" or b.get("error_occurred"):
            continue
        name = b.get("run_name", b["name"])
        ms = b["real_time"] * UNIT_MS[b["time_unit"]]
        best[name] = min(ms, best.get(name, ms))
        if b.get("label"):
            labels[name] = b["label"]
    return best, labels, out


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
# (None: one to twelve), what the design is compared with: the hand program on the same file,
# or the design itself on another file).
def process_cases(quick):
    scale = 100 if quick else 1
    big, huge = 5_000_000 // scale, 10_000_000 // scale
    early = 10_000 // scale
    return [
        (f"first-repeat process, {20000 // scale} distinct numbers, vs first-repeat-hand",
         "1.5x", "d20k", 20000 // scale, None, None, "hand"),
        (f"first-repeat process, {100000 // scale} distinct numbers, vs first-repeat-hand",
         "1.5x", "d100k", 100000 // scale, None, None, "hand"),
        (f"first-repeat process, {100000 // scale} numbers, repeat at index "
         f"{50000 // scale}, vs first-repeat-hand", "1.6x", "m100k", 100000 // scale,
         50000 // scale, None, "hand"),
        (f"first-repeat process, {big} numbers one per line, repeat at index 1, "
         "vs first-repeat-hand", "1.4x", "one", big, 1, 1, "hand"),
        (f"first-repeat process, {big} numbers ten per line, repeat at index 1, "
         "vs first-repeat-hand", "1.15x", "ten", big, 1, 10, "hand"),
        (f"first-repeat process, {huge} numbers one per line: repeat at index {early} "
         "vs repeat at index 1", "1.3x", "early", huge, early, 1, "huge1"),
    ]


def make_data(tmp, quick):
    huge = 10_000_000 // (100 if quick else 1)
    dirs = {}
    for _, _, name, n, r, per, _ in process_cases(quick):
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


def time_programs(preset, dirs, args):
    build = ROOT / "build" / preset
    design = build / "app" / "first-repeat"
    hand = build / "bench" / "first-repeat-hand"
    results = {}
    for label, target, name, *_, against in process_cases(args.quick):
        if against == "hand":
            d, b, fd, fb, outs = time_pair(([design], dirs[name]), ([hand], dirs[name]),
                                           args.repetitions, args.core)
            if outs["design"] != outs["baseline"]:
                sys.exit(f"first-repeat and first-repeat-hand disagree on {name}")
        else:
            d, b, fd, fb, _ = time_pair(([design], dirs[name]), ([design], dirs[against]),
                                        args.repetitions, args.core)
        results[label] = (target, d, b, fd, fb)
    search = build / "bench" / "interval-search"
    n, rounds = (100_000, 100) if args.quick else (100_000, 10_000)
    d, b, fd, fb, outs = time_pair(([search, "design", n, rounds], ROOT),
                                   ([search, "hand", n, rounds], ROOT), args.repetitions,
                                   args.core)
    if outs["design"] != outs["baseline"]:
        sys.exit("interval-search design and hand disagree")
    results[f"interval-search process: LinSearch over an interval, n = {n}, {rounds} "
            "searches, vs for loop"] = ("1.1x", d, b, fd, fb)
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


def reading_limit_command(preset, name):
    if name == "python-set":
        return [sys.executable, "-c", PYTHON_SET]
    build = ROOT / "build" / preset
    where = {"first-repeat": build / "app" / "first-repeat"}
    return [where.get(name, build / "bench" / name)]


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


def reading_limit_rows(compilers, args, tmp):
    """The rows of the block: (comparison, target, {compiler: cell})."""
    cases = reading_limit_cases(args.quick)
    dirs = reading_limit_data(tmp, args.quick)
    rows = []
    for label, target, design, baseline, *shapes in cases:
        design_dir = dirs[shapes[0]]
        baseline_dir = dirs[shapes[-1]]
        cells = {}
        for c in compilers:
            preset = PRESETS[c]
            pair = ((reading_limit_command(preset, design), design_dir),
                    (reading_limit_command(preset, baseline), baseline_dir))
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

def reading_limit_print(compilers, args, rows):
    """The block's rows alone, as main() prints the whole table."""
    print(f"\nTimes are the best of {args.repetitions}, every run pinned to core {args.core} "
          "(taskset), design and baseline alternately; ratio = design / baseline.")
    for c in compilers:
        print(f"- {c}: {compiler_version(PRESETS[c])}")
    header = ["comparison", "target"] + compilers
    print("\n| " + " | ".join(header) + " |")
    print("|" + "|".join("---" for _ in header) + "|")
    for label, target, cells in rows:
        print("| " + " | ".join([label, target] + [cells.get(c, "") for c in compilers]) + " |")

# --- end of the reading-limit block -----------------------------------------------------------


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--compilers", default="g++,clang++",
                        help="comma-separated, from: " + ", ".join(PRESETS))
    parser.add_argument("--quick", action="store_true",
                        help="tiny sizes and one repetition: a check, not a measurement")
    parser.add_argument("--no-build", action="store_true", help="use the existing builds")
    parser.add_argument("--repetitions", type=int, default=None)
    parser.add_argument("--read-items", type=int, default=None)
    parser.add_argument("--core", type=int, default=13,
                        help="the core that every timed run is pinned to (taskset -c)")
    parser.add_argument("--no-benchmarks", action="store_true",
                        help="only the whole-process rows")
    parser.add_argument("--reading-limit-only", action="store_true",
                        help="only the reading-limit block's rows (no benchmarks, no build)")
    args = parser.parse_args()
    compilers = [c for c in args.compilers.split(",") if c]
    allowed = sorted(os.sched_getaffinity(0))
    if args.core not in allowed:
        # A machine with fewer cores (or a restricted run): pin to one that exists.
        print(f"core {args.core} is not available here; pinning to core {allowed[-1]}",
              file=sys.stderr)
        args.core = allowed[-1]
    for c in compilers:
        if c not in PRESETS:
            parser.error(f"unknown compiler {c}")
    if args.repetitions is None:
        args.repetitions = 1 if args.quick else 5
    if args.read_items is None:
        args.read_items = 100_000 if args.quick else 10_000_000
    tmp = tempfile.TemporaryDirectory(prefix="enumproc-compare-")
    if args.reading_limit_only:
        reading_limit_print(compilers, args, reading_limit_rows(compilers, args, tmp.name))
        return
    dirs = make_data(tmp.name, args.quick)

    columns = {}
    all_labels = {}
    for c in compilers:
        preset = PRESETS[c]
        if not args.no_build:
            run(["cmake", "--preset", preset], stdout=subprocess.DEVNULL)
            run(["cmake", "--build", "--preset", preset], stdout=subprocess.DEVNULL)
        if args.no_benchmarks:
            best, labels, json_path = {}, {}, None
        else:
            best, labels, json_path = {}, {}, None
            for name, read_items in benchmark_binaries(c):
                b, l, path = run_benchmarks(preset, args, name, read_items)
                best.update(b)
                labels.update(l)
                json_path = json_path or path
        programs = time_programs(preset, dirs, args)
        columns[c] = (compiler_version(preset), best, programs, json_path)
        all_labels.update(labels)

    rows = []  # (comparison, target, {compiler: cell})

    def ratio_row(label, target, design, baseline):
        cells = {}
        for c, (_, best, _, _) in columns.items():
            if design in best and baseline in best:
                d, b = best[design], best[baseline]
                cells[c] = f"{d / b:.2f}x ({fmt_ms(d)} / {fmt_ms(b)})"
            else:
                cells[c] = "n/a"
        rows.append((label, target, cells))

    names = set().union(*(best.keys() for _, best, _, _ in columns.values()))
    cases = sorted({n.split("/", 2)[2] for n in names if n.startswith("search/design/")},
                   key=lambda s: (["none", "early", "middle", "end"].index(s.split(":")[-1]),
                                  int(s.split("/")[0][2:])))
    for case in cases:
        n = case.split("/")[0][2:]
        where = case.split(":")[-1]
        label = f"nested search, n = {n}, " + ("no repeat" if where == "none"
                                               else f"repeat {where}") + ", vs double loop"
        ratio_row(label, "",
                  f"search/design/{case}", f"search/hand/{case}")
    for n in sorted({int(x.split(":")[1].split("/")[0]) for x in names
                     if x.startswith("search/copies/")}):
        cells = {}
        for c, (_, best, _, _) in columns.items():
            hand, copies = f"search/hand/n:{n}/repeat:none", f"search/copies/n:{n}/repeat:none"
            if hand in best and copies in best:
                cells[c] = f"{(best[hand] + best[copies]) / best[hand]:.2f}x " \
                           f"(copies {fmt_ms(best[copies])})"
        rows.append((f"floor at n = {n}: (double loop + the design's copies) / double loop",
                     "", cells))
    for n in sorted({int(x.split(":")[1]) for x in names if x.startswith("linsearch/design/")}):
        ratio_row(f"LinSearch over an interval, n = {n}, vs for loop", "1.1x",
                  f"linsearch/design/n:{n}", f"linsearch/hand/n:{n}")
    # Every other pair: a benchmark GROUP/design/CASE beside GROUP/baseline/CASE. The design
    # benchmark's label (SetLabel) names the row as "comparison|target".
    for name in sorted(n for n in names if n.split("/")[1:2] == ["design"]):
        group, _, case = name.split("/", 2)
        baseline = f"{group}/baseline/{case}"
        if baseline in names:
            label, _, target = all_labels.get(name, name).partition("|")
            ratio_row(label, target, name, baseline)
    read = f"items:{args.read_items}"
    ratio_row(f"reading {args.read_items} integers, vs `>>` loop", "1.15x",
              f"read/design/{read}", f"read/stream/{read}")
    ratio_row(f"reading {args.read_items} integers, vs whole file + from_chars", "",
              f"read/design/{read}", f"read/from_chars/{read}")
    for label in next(iter(columns.values()))[2]:
        cells, target = {}, ""
        for c, (_, _, programs, _) in columns.items():
            target, d, b, fd, fb = programs[label]
            cells[c] = f"{d / b:.2f}x ({fmt_ms(d)} / {fmt_ms(b)}; minor faults {fd} / {fb})"
        rows.append((label, target, cells))
    rows.extend(reading_limit_rows(compilers, args, tmp.name))
    print()
    print(f"Times are the best of {args.repetitions}, every run pinned to core {args.core} "
          "(taskset), design and baseline alternately; ratio = design / baseline.")
    for c, (version, _, _, json_path) in columns.items():
        where = f"; benchmark JSON: {json_path.relative_to(ROOT)}" if json_path else ""
        print(f"- {c}: {version}{where}")
    print()
    header = ["comparison", "target"] + compilers
    print("| " + " | ".join(header) + " |")
    print("|" + "|".join("---" for _ in header) + "|")
    for label, target, cells in rows:
        print("| " + " | ".join([label, target] + [cells.get(c, "") for c in compilers]) + " |")

if __name__ == "__main__":
    main()
