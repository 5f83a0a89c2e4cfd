#!/usr/bin/env python3
"""Checks the claims of README.md and docs/*.md that running something can settle, against
the source tree and one build (test docs.claims):

- every relative link points to a file that exists, and every #anchor to a heading of it;
- every path of the tree written in backticks (`bench/compare.py`, `enumproc/ranges.hpp`)
  exists, and every header named (`enumproc/x.hpp`, `enumproc/trace/x.hpp`) is one;
- every CTest test named in backticks (`perf.readLoopResolved`) is registered, in this
  build or, for a test of another compiler's or build type's build, by a CMakeLists.txt of tests/;
- every perf guard of this build is named in the docs (exactly, or by a pattern with *);
- every preset named (`--preset NAME`) exists in CMakePresets.json;
- every ENUMPROC_ name (an option, a macro, a variable of the scripts) exists in the build's
  files, and every option of CMakeLists.txt is in the table of docs/building.md;
- every list of enumproc::devirtualize's flags is the list that cmake/enumprocDevirtualize.cmake
  gives it;
- the counts given of the fuzz targets, of CI's parts and of the tracing headers hold.

    docs_claims.py --source DIR --build-dir DIR [--ctest CTEST]   # lists the build's tests
    docs_claims.py --source DIR --tests FILE   # FILE: the output of ctest -N for the build
"""

import argparse
import json
import re
import subprocess
import sys
from fnmatch import fnmatchcase
from pathlib import Path

TREE = r"(?:app|bench|cmake|docs|examples|fuzz|include|man|tests|\.ci)/"
TEST = r"(?:perf|docs|repo|bench|fuzz|consumer|headers|compileFail|valgrind)\.[\w.]+"


def prose(text):
    """The text without its fenced blocks (their lines blanked, so line numbers hold)."""
    out, fence = [], False
    for line in text.splitlines():
        if line.startswith("```"):
            fence = not fence
            out.append("")
            continue
        out.append("" if fence else line)
    return "\n".join(out)


def spans(text):
    """(line, content) of each backtick span, which may run over a line end."""
    for m in re.finditer(r"(?<!`)`([^`]+)`(?!`)", text):
        yield text.count("\n", 0, m.start()) + 1, " ".join(m.group(1).split())


def slug(heading):
    """The anchor of a heading, as the Markdown renderers of the hosting sites make it."""
    text = re.sub(r"[`*_]|<[^>]*>", "", heading.strip().lower())
    return re.sub(r"[^\w\- ]", "", text).replace(" ", "-")


def anchors(path):
    return {slug(line.lstrip("#")) for line in prose(path.read_text()).splitlines()
            if re.match(r"^#{1,6} ", line)}


def devirtualize_flags(root):
    """The flags that cmake/enumprocDevirtualize.cmake gives enumproc::devirtualize, in order."""
    path = root / "cmake" / "enumprocDevirtualize.cmake"
    block = re.search(r"set\(ENUMPROC_DEVIRTUALIZE_OPTIONS(.*?)\)\n", path.read_text(), re.S)
    if not block:
        sys.exit(f"{path}: no set(ENUMPROC_DEVIRTUALIZE_OPTIONS ...)")
    flags = []
    for arg in re.findall(r'"([^"]*)"|(\S+)', block.group(1)):
        flags += (arg[0] or arg[1]).split()
    return flags


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--source", type=Path, required=True)
    parser.add_argument("--tests", type=Path, help="the output of ctest -N")
    parser.add_argument("--build-dir", type=Path, help="the build whose tests ctest -N lists")
    parser.add_argument("--ctest", default="ctest")
    args = parser.parse_args()
    if args.tests:
        listing = args.tests.read_text()
    elif args.build_dir:
        listing = subprocess.run([args.ctest, "--test-dir", str(args.build_dir), "-N"],
                                 capture_output=True, text=True, check=True).stdout
    else:
        parser.error("give --tests or --build-dir")
    root = args.source.resolve()
    docs = [root / "README.md"] + sorted((root / "docs").glob("*.md"))
    registered = set(re.findall(r"^\s*Test\s+#\d+: (\S+)", listing, re.M))
    # The names that the CMakeLists.txt of tests/ and its folders register in some build, ${...}
    # standing for a word: a test of another compiler's or build type's build is named there.
    listed = "\n".join(p.read_text() for p in sorted((root / "tests").rglob("CMakeLists.txt")))
    templates = [re.compile(r"[\w.-]+".join(re.escape(part) for part in
                                          re.split(r"\$\{[^}]*\}", name)))
                 for name in re.findall(r"add_test\(NAME (\S+)", listed)
                 if re.search(r"\w", re.sub(r"\$\{[^}]*\}", "", name))]
    presets = json.loads((root / "CMakePresets.json").read_text())
    preset_names = {p["name"] for kind, items in presets.items() if kind.endswith("Presets")
                    for p in items}
    cmake_text = "\n".join(p.read_text() for p in [root / "CMakeLists.txt",
                                                    *sorted((root / "tests").rglob("CMakeLists.txt")),
                                                    *sorted((root / "cmake").glob("*.cmake")),
                                                    *sorted((root / "cmake").glob("*.in")),
                                                    *sorted((root / ".ci").iterdir()),
                                                    *sorted((root / "include").rglob("*.hpp"))])
    options = set(re.findall(r"\b(ENUMPROC_\w+)\b", cmake_text))
    flags = " ".join(devirtualize_flags(root))

    problems, named_tests = [], set()
    for doc in docs:
        name = doc.relative_to(root)
        text = prose(doc.read_text())
        for m in re.finditer(r"\]\(([^)\s]+)\)", text):
            line = text.count("\n", 0, m.start()) + 1
            target = m.group(1)
            if re.match(r"^[a-z]+:", target):
                continue
            path, _, anchor = target.partition("#")
            file = (doc.parent / path).resolve() if path else doc
            if not file.exists():
                problems.append(f"{name}:{line}: the link {target} points to no file")
            elif anchor and file.suffix == ".md" and anchor not in anchors(file):
                problems.append(f"{name}:{line}: {file.name} has no heading #{anchor}")
        for line, span in spans(text):
            word = span.split()[0] if span.split() else ""
            if re.fullmatch(TREE + r"[\w./-]+", word) and not (root / word).exists():
                problems.append(f"{name}:{line}: `{word}` is no file of the tree")
            header = re.fullmatch(r"enumproc/(?:\w+/)?\w+\.hpp", span)
            if header and not ((root / "include" / span).exists()
                               or (root / "cmake" / (Path(span).name + ".in")).exists()):
                problems.append(f"{name}:{line}: `{span}` is no header of the library")
            if re.fullmatch(TEST, span):
                named_tests.add(span)
                if span not in registered and not any(t.fullmatch(span) for t in templates):
                    problems.append(f"{name}:{line}: `{span}` is no registered test")
            elif re.fullmatch(r"perf\.[\w.*]+", span):
                named_tests.add(span)
            if "-fstrict-vtable-pointers" in span and "-mllvm" in span:
                shown = re.search(r"-fstrict-vtable-pointers.*", span).group(0)
                if shown != flags:
                    problems.append(f"{name}:{line}: `{shown}` is not enumproc::devirtualize's "
                                    f"flags, `{flags}`")
        for m in re.finditer(r"--preset[ =](\w[\w-]*)", text):
            if m.group(1) not in preset_names:
                line = text.count("\n", 0, m.start()) + 1
                problems.append(f"{name}:{line}: no preset {m.group(1)} in CMakePresets.json")
        for m in re.finditer(r"\b(ENUMPROC_[A-Z_]+[A-Z])\b", text):
            if m.group(1) not in options:
                line = text.count("\n", 0, m.start()) + 1
                problems.append(f"{name}:{line}: {m.group(1)} is no option of the build")
    # The counts that the docs give of things the tree holds: each (document, phrase with the
    # number, the count).
    words = {w: n for n, w in enumerate("zero one two three four five six seven eight nine "
                                        "ten".split())}
    number = "|".join(words) + r"|\d+"
    ci_parts = re.search(r"^parts=\((.*?)^\)", (root / ".ci" / "run").read_text(), re.M | re.S)
    counts = [
        ("docs/building.md", rf"\b({number}) libFuzzer targets\b",
         len(list((root / "fuzz").glob("*_fuzz.cpp")))),
        ("docs/building.md", rf"\bruns ({number}) workflows at once\b",
         len(re.findall(r"^\s*(\w[\w-]*)", ci_parts.group(1), re.M)) if ci_parts else -1),
        ("docs/library.md", rf"\b({number}) headers show what a run does\b",
         len(re.findall(r"`(\w+\.hpp)`", re.search(
             r"headers show what a run does, call by call \((.*?)\)",
             " ".join((root / "docs" / "library.md").read_text().split())).group(1)))),
    ]
    for doc, phrase, count in counts:
        text = " ".join((root / doc).read_text().split())
        for m in re.finditer(phrase, text, re.I):
            said = words.get(m.group(1).lower(), int(m.group(1)) if m.group(1).isdigit() else -1)
            if said != count:
                problems.append(f"{doc}: \"{m.group(0)}\", but there are {count}")
    for test in sorted(t for t in registered if t.startswith("perf.")):
        if not any(fnmatchcase(test, n) for n in named_tests):
            problems.append(f"the perf guard {test} is named nowhere in README.md or docs/")
    building = (root / "docs" / "building.md").read_text()
    for option in re.findall(r"^option\((ENUMPROC_\w+)", (root / "CMakeLists.txt").read_text(),
                             re.M):
        if f"| `{option}` |" not in building:
            problems.append(f"docs/building.md: the option {option} is not in its table")
    for p in problems:
        print(p)
    if problems:
        sys.exit(1)
    print(f"{len(docs)} documents: every link, path, test, preset, option, flag list and count "
          "holds")


if __name__ == "__main__":
    main()
