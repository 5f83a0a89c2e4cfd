#!/usr/bin/env python3
"""Builds the benchmarks with g++ and clang++ (presets bench, bench-clang), runs them, times
first-repeat as a whole process against the hand-written first-repeat-hand on generated data
files, and prints one Markdown table of ratios (design time / baseline time).

Every time is the minimum over the repetitions: on a shared machine the noise only ever adds
time. Run from anywhere inside the repository:

    bench/compare.py                    # both compilers, the full sizes (about 10 minutes)
    bench/compare.py --quick            # tiny sizes: checks that everything builds and runs
    bench/compare.py --compilers g++    # one compiler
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


def run_benchmarks(preset, args):
    binary = ROOT / "build" / preset / "bench" / "enumproc_bench"
    out = ROOT / "build" / preset / "bench-results.json"
    cmd = [binary, f"--benchmark_out={out}", "--benchmark_out_format=json",
           f"--benchmark_repetitions={args.repetitions}",
           "--benchmark_enable_random_interleaving=true", f"--read_items={args.read_items}"]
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


def data_file(directory, n, seed):
    """n distinct integers, shuffled, one to twelve a line, an empty line now and then."""
    rng = random.Random(seed)
    values = list(range(-(n // 2), n - n // 2))
    rng.shuffle(values)
    lines, i = [], 0
    while i < n:
        k = rng.randint(1, 12)
        lines.append(" ".join(map(str, values[i:i + k])))
        i += k
        if rng.randint(0, 7) == 0:
            lines.append("")
    (directory / "adatok.txt").write_text("\n".join(lines) + "\n")


def time_process(binary, directory):
    """Wall time in ms, minor page faults and standard output of one run."""
    start = time.perf_counter()
    p = subprocess.Popen([binary], cwd=directory, stdout=subprocess.PIPE)
    out = p.stdout.read()
    _, status, usage = os.wait4(p.pid, 0)
    elapsed = (time.perf_counter() - start) * 1e3
    p.returncode = os.waitstatus_to_exitcode(status)
    if p.returncode != 0:
        sys.exit(f"{binary} failed with status {p.returncode}")
    return elapsed, usage.ru_minflt, out


def time_programs(preset, sizes, repetitions):
    design = ROOT / "build" / preset / "app" / "first-repeat"
    hand = ROOT / "build" / preset / "bench" / "first-repeat-hand"
    results = {}
    with tempfile.TemporaryDirectory(prefix="enumproc-compare-") as tmp:
        for n in sizes:
            directory = Path(tmp) / str(n)
            directory.mkdir()
            data_file(directory, n, seed=n)
            best = {"design": None, "hand": None}
            faults = {}
            outputs = set()
            for _ in range(repetitions):
                for variant, binary in (("design", design), ("hand", hand)):
                    ms, minflt, out = time_process(binary, directory)
                    outputs.add(out)
                    if best[variant] is None or ms < best[variant]:
                        best[variant] = ms
                    faults[variant] = minflt
            if len(outputs) != 1:
                sys.exit(f"first-repeat and first-repeat-hand disagree on n = {n}")
            results[n] = (best["design"], best["hand"], faults["design"], faults["hand"])
    return results


def fmt_ms(ms):
    return f"{ms:.3g} ms" if ms < 1000 else f"{ms / 1000:.3g} s"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--compilers", default="g++,clang++",
                        help="comma-separated, from: " + ", ".join(PRESETS))
    parser.add_argument("--quick", action="store_true",
                        help="tiny sizes and one repetition: a check, not a measurement")
    parser.add_argument("--no-build", action="store_true", help="use the existing builds")
    parser.add_argument("--repetitions", type=int, default=None)
    parser.add_argument("--read-items", type=int, default=None)
    args = parser.parse_args()
    compilers = [c for c in args.compilers.split(",") if c]
    for c in compilers:
        if c not in PRESETS:
            parser.error(f"unknown compiler {c}")
    if args.repetitions is None:
        args.repetitions = 1 if args.quick else 5
    if args.read_items is None:
        args.read_items = 100_000 if args.quick else 10_000_000
    process_sizes = [2000, 5000] if args.quick else [20000, 50000]

    columns = {}
    all_labels = {}
    for c in compilers:
        preset = PRESETS[c]
        if not args.no_build:
            run(["cmake", "--preset", preset], stdout=subprocess.DEVNULL)
            run(["cmake", "--build", "--preset", preset], stdout=subprocess.DEVNULL)
        best, labels, json_path = run_benchmarks(preset, args)
        programs = time_programs(preset, process_sizes, args.repetitions)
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
        ratio_row(label, "2x" if case == "n:20000/repeat:none" else "",
                  f"search/design/{case}", f"search/hand/{case}")
    for n in sorted({int(x.split(":")[1].split("/")[0]) for x in names
                     if x.startswith("search/copies/")}):
        cells = {}
        for c, (_, best, _, _) in columns.items():
            hand, copies = f"search/hand/n:{n}/repeat:none", f"search/copies/n:{n}/repeat:none"
            if hand in best and copies in best:
                cells[c] = f"{(best[hand] + best[copies]) / best[hand]:.2f}x " \
                           f"(copies {fmt_ms(best[copies])})"
        rows.append((f"floor at n = {n}: (double loop + the design's n-1 copies) / double loop",
                     "", cells))
    for n in sorted({int(x.split(":")[1]) for x in names if x.startswith("linsearch/design/")}):
        ratio_row(f"LinSearch over an interval, n = {n}, vs for loop", "1.5x",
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
    for n in process_sizes:
        cells = {}
        for c, (_, _, programs, _) in columns.items():
            d, h, fd, fh = programs[n]
            cells[c] = f"{d / h:.2f}x ({fmt_ms(d)} / {fmt_ms(h)}; minor faults {fd} / {fh})"
        rows.append((f"first-repeat process, {n} distinct numbers, vs first-repeat-hand",
                     "as benchmark", cells))

    print()
    print(f"Times are the best of {args.repetitions}; ratio = design / baseline.")
    for c, (version, _, _, json_path) in columns.items():
        print(f"- {c}: {version}; benchmark JSON: {json_path.relative_to(ROOT)}")
    print()
    header = ["comparison", "target"] + compilers
    print("| " + " | ".join(header) + " |")
    print("|" + "|".join("---" for _ in header) + "|")
    for label, target, cells in rows:
        print("| " + " | ".join([label, target] + [cells.get(c, "") for c in compilers]) + " |")


if __name__ == "__main__":
    main()
