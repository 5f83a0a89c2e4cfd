#!/usr/bin/env python3
"""Writes the measured tables of docs/performance.md from one run of bench/compare.py kept in
bench/results.json (compare.py --json bench/results.json), between the page's markers:

    <!-- begin: bench/tables.py -->
    ... the run's heading and its table, every row of the run in its order ...
    <!-- end: bench/tables.py -->

Nothing else of the page is touched, and nothing of the table is kept from before: a row that
compare.py gains appears at the next run and regeneration, a row it loses goes. With --check
the page is only compared with what would be written, and a difference (a table edited by
hand, or a results file committed without regenerating) fails, naming the first line that
differs; the test docs.performanceTables runs that.

    bench/tables.py            # rewrite docs/performance.md from bench/results.json
    bench/tables.py --check    # fail when the page is not what the results give
"""

import argparse
import difflib
import json
import re
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
BEGIN = "<!-- begin: bench/tables.py -->"
END = "<!-- end: bench/tables.py -->"


def cell(text):
    """A table cell: a | in the text would end the cell."""
    return str(text).replace("|", "\\|")


def render(run):
    """The lines between the markers: the run's heading, then its one table."""
    builds = [b["name"] for b in run["builds"]]
    lines = [
        "",
        f"Measured with `{run['command']}` at commit `{run['commit']}`, {run['date']}, on "
        f"{run['machine']}; every run pinned to core {run['core']} (taskset), design and "
        f"baseline alternately, each time the best of {run['repetitions']}; ratio = design "
        "time / baseline time." + parallel_heading(run) + " The compilers:",
        "",
    ]
    lines += [f"- {b['name']}: {b['compiler']}" for b in run["builds"]]
    lines += ["", "| comparison | target | " + " | ".join(builds) + " |",
              "|" + "---|" * (2 + len(builds))]
    for row in run["rows"]:
        cells = [row["comparison"], row["target"]] + [row["cells"].get(b, "") for b in builds]
        lines.append("| " + " | ".join(cell(c) for c in cells) + " |")
    lines += [""] + targets(run, builds) + [""]
    return lines


def parallel_heading(run):
    """What the parallel::run rows were pinned to, for a run that has them: their several-core
    runs on every core of the mask that compare.py ran under."""
    if "parallel_cores" not in run:
        return ""
    return (f" The parallel::run rows ran their one-core side on core {run['core']} and their "
            f"several-core side on cores {run['parallel_cores']}, the two alternately, each time "
            f"the best of {run['rounds']} rounds of {run['repetitions']}.")


def targets(run, builds):
    """The sentence that says which cells meet their row's target (ratio at most the target);
    a cell that the build does not run ("n/a", or none) is left out."""
    met, missed = 0, []
    for row in run["rows"]:
        target = re.fullmatch(r"([0-9.]+)x", row["target"])
        if not target:
            continue
        for b in builds:
            if row["cells"].get(b, "n/a").startswith("n/a"):
                continue
            ratio = re.match(r"([0-9.]+)x", row["cells"][b])
            if ratio and float(ratio.group(1)) <= float(target.group(1)):
                met += 1
            else:
                missed.append(f"{row['comparison']} ({b}: {row['cells'].get(b, 'no cell')}, "
                              f"target {row['target']})")
    if not missed:
        return [f"Every one of the {met} cells with a target meets it."]
    return [f"{met} of the {met + len(missed)} cells with a target meet it; these do not:", ""] + \
        [f"- {cell(m)}" for m in missed]


def rewritten(page, run):
    """The page with the lines between its markers replaced; exits when a marker is missing."""
    lines = page.splitlines()
    try:
        begin, end = lines.index(BEGIN), lines.index(END)
    except ValueError:
        sys.exit(f"the page lacks the line {BEGIN!r} or {END!r}")
    if end < begin:
        sys.exit(f"{END!r} comes before {BEGIN!r}")
    return "\n".join(lines[:begin + 1] + render(run) + lines[end:]) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--results", type=Path, default=ROOT / "bench" / "results.json")
    parser.add_argument("--page", type=Path, default=ROOT / "docs" / "performance.md")
    parser.add_argument("--check", action="store_true",
                        help="only compare the page with what the results give")
    args = parser.parse_args()
    run = json.loads(args.results.read_text())
    if run.get("quick"):
        sys.exit(f"{args.results}: a --quick run, which measures nothing")
    page = args.page.read_text()
    want = rewritten(page, run)
    if not args.check:
        if want != page:
            args.page.write_text(want)
        return
    if want != page:
        diff = difflib.unified_diff(page.splitlines(), want.splitlines(), str(args.page),
                                    f"{args.page} as {args.results.name} gives it", lineterm="",
                                    n=0)
        sys.exit("the generated tables differ from the results (regenerate with "
                 "bench/tables.py; never edit them by hand):\n" + "\n".join(list(diff)[:20]))
    print(f"{args.page.name}: the tables are those of {args.results.name}")


if __name__ == "__main__":
    main()
