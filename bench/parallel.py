#!/usr/bin/env python3
"""Times enumproc_parallel_bench (bench/parallel_bench.cpp) and prints one Markdown table of
parallel::run against the sequential run of the same problem and against the standard parallel
algorithm. The one-core rows (sequential, hand, threads:1) run pinned to the first core of
--cores, the several-core rows (threads:2, threads:4, std_par) pinned to all of them; every
time is the minimum over --repetitions runs. The two groups alternate, --rounds times, and the
minimum over the rounds is kept: on a shared machine the noise only ever adds time.

    bench/parallel.py --build-dir build/bench --cores 11-14
    bench/parallel.py --build-dir build/bench --cores 11-14 --n 1000000 --repetitions 2
"""

import argparse
import json
import subprocess
import sys
from pathlib import Path

ONE_CORE = ("sequential", "hand", "threads:1")
MANY_CORES = ("threads:2", "threads:4", "std_par")
OPERATIONS = ("sum", "count", "max", "linsearch_end", "linsearch_start")


def cores(text):
    """'11-14' or '11,12' as a list of core numbers."""
    out = []
    for part in text.split(","):
        first, _, last = part.partition("-")
        out.extend(range(int(first), int(last or first) + 1))
    return out


def run(binary, core_list, variants, args):
    """The minimum real time (ms) of each parallel/OP/VARIANT over the repetitions."""
    pattern = "/(" + "|".join(v.replace(":", ".") for v in variants) + ")/"
    command = ["taskset", "-c", ",".join(map(str, core_list)), str(binary),
               f"--n={args.n}", f"--benchmark_filter={pattern}",
               f"--benchmark_repetitions={args.repetitions}", "--benchmark_format=json"]
    result = subprocess.run(command, check=True, capture_output=True, text=True)
    times = {}
    for bench in json.loads(result.stdout)["benchmarks"]:
        if bench.get("error_occurred"):
            sys.exit(f"{bench['name']}: {bench.get('error_message')}")
        # With one repetition there is no aggregate: the run itself is the minimum.
        if bench.get("aggregate_name") == "min" or (
                args.repetitions == 1 and bench.get("run_type") == "iteration"):
            name = bench["run_name"].removeprefix("parallel/").removesuffix("/real_time")
            times[name] = bench["real_time"]
    return times


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--build-dir", type=Path, default=Path("build/bench"))
    parser.add_argument("--cores", default="11-14")
    parser.add_argument("--n", type=int, default=100_000_000)
    parser.add_argument("--repetitions", type=int, default=5)
    parser.add_argument("--rounds", type=int, default=3)
    args = parser.parse_args()
    binary = args.build_dir / "bench" / "enumproc_parallel_bench"
    core_list = cores(args.cores)
    best = {}
    for _ in range(args.rounds):
        for group, pinned in ((ONE_CORE, core_list[:1]), (MANY_CORES, core_list)):
            for name, ms in run(binary, pinned, group, args).items():
                best[name] = min(ms, best.get(name, ms))
    many = len(core_list)
    print(f"n = {args.n} ints; one core: {core_list[0]}, {many} cores: {args.cores}; "
          f"minimum of {args.rounds} x {args.repetitions} runs, in ms\n")
    print("| operation | sequential | hand loop | 1 thread | 2 threads | 4 threads | std par "
          "| 1 thread / sequential | sequential / 4 threads | 4 threads / std par |")
    print("|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|")
    for op in OPERATIONS:
        t = {v: best[f"{op}/{v}"] for v in ONE_CORE + MANY_CORES}
        times = " | ".join(f"{t[v]:.4g}" for v in ONE_CORE + MANY_CORES)
        print(f"| {op} | {times} "
              f"| {t['threads:1'] / t['sequential']:.2f}x "
              f"| {t['sequential'] / t['threads:4']:.3g}x "
              f"| {t['threads:4'] / t['std_par']:.3g}x |")

if __name__ == "__main__":
    main()
