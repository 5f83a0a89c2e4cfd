#!/usr/bin/env python3
"""Renders the diagrams that hostile_diagram writes and checks what they show.

Each diagram must show exactly the run's messages, in order, and its lane titles, as literal
text: nothing hidden, added, merged, read as math, markup or an option. A text shows as
MermaidTrace writes it: a control character as a blank, and a text longer than 200 bytes cut
there, before a character, and ended in "...". The diagram over hostile texts must also keep
the style of the one over plain texts (a directive would change the theme or add CSS).

The renderer is the Mermaid command-line renderer, named by ENUMPROC_MMDC, with the puppeteer
configuration of ENUMPROC_PUPPETEER_CONFIG (.ci/check-diagrams installs it, sets both and runs
this test). Without them the test is skipped (exit status 77), unless
ENUMPROC_REQUIRE_RENDERER is set, when it fails.
"""

import argparse
import os
import subprocess
import sys
import xml.etree.ElementTree as ET

SKIP = 77
MAX_TEXT = 200
SVG = "{http://www.w3.org/2000/svg}"


def shown(text: bytes) -> str:
    """What MermaidTrace promises a text shows as."""
    text = bytes(b if b >= 0x20 and b != 0x7F else 0x20 for b in text)
    cut = len(text) > MAX_TEXT
    if cut:
        size = MAX_TEXT
        while size > 0 and text[size] & 0xC0 == 0x80:
            size -= 1
        text = text[:size]
    return text.decode("utf-8") + ("..." if cut else "")


def texts(path: str) -> list:
    """A line's texts: one, or a call and its answer, each cut on its own."""
    with open(path, encoding="ascii") as f:
        return [" = ".join(shown(bytes.fromhex(part)) for part in line.rstrip("\n").split(" "))
                for line in f]


def render(mmdc: str, config: str, base: str) -> ET.Element:
    svg = base + ".svg"
    run = subprocess.run([mmdc, "--quiet", "-p", config, "-i", base + ".mmd", "-o", svg],
                         capture_output=True, text=True, check=False)
    if run.returncode != 0:
        sys.exit(f"{base}.mmd does not render:\n{run.stdout}{run.stderr}")
    return ET.parse(svg).getroot()


def text_of(element: ET.Element) -> str:
    # An empty message is drawn as a zero-width space.
    return "".join(element.itertext()).replace("\u200b", "")


def classes(element: ET.Element) -> set:
    return set((element.get("class") or "").split())


def check(mmdc: str, config: str, base: str) -> tuple:
    """The failures of one diagram; its style, for the comparison."""
    root = render(mmdc, config, base)
    failures = []
    messages = [text_of(e) for e in root.iter(SVG + "text") if "messageText" in classes(e)]
    expected = texts(base + ".messages")
    if messages != expected:
        failures.append(f"{base}.svg: the messages are\n  {messages!r}\nnot\n  {expected!r}")
    # Each lane's title is drawn twice, at the top and at the bottom.
    titles = sorted(text_of(e) for e in root.iter(SVG + "text") if "actor" in classes(e))
    expected_titles = sorted(texts(base + ".titles") * 2)
    if titles != expected_titles:
        failures.append(f"{base}.svg: the lane titles are\n  {titles!r}\nnot\n  {expected_titles!r}")
    if any(True for _ in root.iter(SVG + "foreignObject")):
        failures.append(f"{base}.svg: holds a foreignObject (math or HTML drawn as such)")
    style = "".join("".join(e.itertext()) for e in root.iter(SVG + "style"))
    return failures, style


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", required=True, help="the hostile_diagram executable")
    parser.add_argument("--work-dir", required=True, help="where the diagrams are written")
    args = parser.parse_args()

    mmdc = os.environ.get("ENUMPROC_MMDC", "")
    config = os.environ.get("ENUMPROC_PUPPETEER_CONFIG", "")
    if not (os.access(mmdc, os.X_OK) and os.path.isfile(config)):
        message = "no Mermaid renderer: ENUMPROC_MMDC and ENUMPROC_PUPPETEER_CONFIG not set"
        if os.environ.get("ENUMPROC_REQUIRE_RENDERER"):
            sys.exit(message)
        print(f"skipped: {message} (.ci/check-diagrams runs this test with them)")
        return SKIP

    os.makedirs(args.work_dir, exist_ok=True)
    subprocess.run([args.program, args.work_dir], check=True)
    failures, hostile_style = check(mmdc, config, os.path.join(args.work_dir, "hostile"))
    plain_failures, plain_style = check(mmdc, config, os.path.join(args.work_dir, "plain"))
    failures += plain_failures
    if hostile_style != plain_style:
        failures.append("the diagram over hostile texts has another style than the plain one")
    for failure in failures:
        print(failure, file=sys.stderr)
    if failures:
        return 1
    print("both diagrams show exactly their run's messages and lane titles")
    return 0


if __name__ == "__main__":
    sys.exit(main())
