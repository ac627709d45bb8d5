#!/usr/bin/env python3
# Writes the region data files R0.txt .. R7.txt from the anchor tables of data/regions.
"""Usage: make_regiondata.py [--compare] ANCHOR_DIR OUTPUT_DIR

Reads the eight anchor tables and writes one region data file per region into OUTPUT_DIR.
A file is rewritten only when its text changes. With --compare nothing is written: the exit
status is 1 when a file in OUTPUT_DIR is missing or differs from what the anchors give."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import regionmodel  # noqa: E402


def main(argv):
    compare = len(argv) > 1 and argv[1] == "--compare"
    if compare:
        argv = argv[:1] + argv[2:]
    if len(argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    anchors, output = argv[1], argv[2]
    try:
        regions = [regionmodel.Region(t) for t in regionmodel.anchor_files(anchors)]
    except regionmodel.AnchorError as e:
        print(f"make_regiondata: {e}", file=sys.stderr)
        return 1
    if not compare:
        os.makedirs(output, exist_ok=True)
    stale = []
    for region in regions:
        path = os.path.join(output, f"R{region.index}.txt")
        text = region.ini_text()
        old = None
        if os.path.exists(path):
            with open(path, encoding="utf-8", newline="") as f:
                old = f.read()
        if old != text and compare:
            stale.append(path)
        elif old != text:
            with open(path, "w", encoding="utf-8", newline="\n") as f:
                f.write(text)
    for path in stale:
        print(f"{path} does not match the anchors: run tools/regiondata/make_regiondata.py",
              file=sys.stderr)
    return 1 if stale else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
