#!/usr/bin/env python3
# Spoils copies of the shipped region data files one way at a time and expects the checker to object.
import os
import re
import shutil
import subprocess
import sys
import tempfile

TOOLS, DATADEFS = sys.argv[1], sys.argv[2]
CHECKER = os.path.join(TOOLS, "check_regiondata.py")


def run(directory):
    r = subprocess.run([sys.executable, CHECKER, directory], capture_output=True, text=True)
    return r.returncode, r.stdout


def set_value(text, section, key, value):
    """The file's text with one key of one section set to value (None drops the line)."""
    start = text.index(f"[{section}]\n")
    end = text.find("\n[", start + 1)
    end = len(text) if end < 0 else end
    body, n = re.subn(rf"^{re.escape(key)}=.*$", "" if value is None else f"{key}={value}",
                      text[start:end], count=1, flags=re.M)
    assert n == 1, (section, key)
    return text[:start] + body + text[end:]


def spoiled(region, *edits):
    """Runs the checker on a copy of the files with the edits made in R<region>.txt."""
    with tempfile.TemporaryDirectory() as tmp:
        for n in range(8):
            shutil.copy(os.path.join(DATADEFS, f"R{n}.txt"), tmp)
        path = os.path.join(tmp, f"R{region}.txt")
        with open(path, encoding="utf-8") as f:
            text = f.read()
        for section, key, value in edits:
            text = set_value(text, section, key, value)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
        return run(tmp)


CASES = [
    # (what is spoiled, region, edits, text the report must hold)
    ("a missing key", 0, [("GDP", "1900", None)], "[GDP] 1900 is missing"),
    ("a value that is no integer", 0, [("Debt", "1900", "50.5")], "is no integer"),
    ("no population", 2, [("Population", "1950", "0")], "must be positive in 1950"),
    ("a falling technology date", 0, [("Technology", "TechC_6_Date", "1901")], "TechC_6_Date"),
    ("a nuclear level below the start", 0, [("Technology", "TechN_5_Date", "1950")],
     "TechN_5_Date"),
    ("extraction beyond the reserves", 5, [("Resources", "ResGE", "0"), ("Resources", "ResGM", "0")],
     "ExtrG from 1900 to 2200"),
    ("too few fields at the start", 7, [("FieldsBase", "1950", "10")], "start 1950: fields grow"),
    ("a consumerist outlook at a start after 2010", 1, [("Outlook", "2030", "80")],
     "start 2030: energy demand"),
    ("a world that uses more oil than it extracts", 4, [("ExtrO", "2000", "1")],
     "world: 2000: ExtrO"),
]

failures = 0
rc, out = run(DATADEFS)
if rc != 0:
    print("the shipped files fail the checker:\n" + out)
    failures += 1
for what, region, edits, expected in CASES:
    rc, out = spoiled(region, *edits)
    if rc == 0 or expected not in out:
        print(f"{what}: the checker did not report '{expected}'\n{out}")
        failures += 1
sys.exit(1 if failures else 0)
