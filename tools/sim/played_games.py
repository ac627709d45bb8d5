#!/usr/bin/env python3
# Plays every region and the World along history with many seeds and sums up what the games did.
"""Usage: played_games.py [--sim PROGRAM] [--seeds FIRST-LAST] [--jobs N] [--keep DIR]

Plays scenario 5 from 1900 to 2200 with verdanth-sim --player history for each of the eight
regions and the World and each seed (default 1-50, the seeds of the document; a list such as
1-10,31,32 also works), four games at a time, and prints the two tables of "Games played along
history" in docs/calibration.md for those seeds: the world's population, CO2 concentration and
primary energy in 1950, 2000 and 2020 with their deviations from the record, the warming of 2020,
and the played region's people and GDP per head in 2020, its collapses, its lowest GDP per head
2020..2100 against 2020's, its GDP per head in 2100 and the games that ended early. After the
first table it names the seeds whose game misses each aim, after the second each game's GDP per
head in 2020 and the first year of its collapse. Each game's folder (some 16 MB) is removed once
the game is played; its table goes to a temporary folder, removed at the end unless --keep names
a folder for the tables."""

import argparse
import concurrent.futures
import csv
import os
import shutil
import subprocess
import sys
import tempfile

GAMES = [("Europe", "0"), ("North America", "1"), ("China", "2"), ("India & SE Asia", "3"),
         ("Middle East", "4"), ("Russia", "5"), ("Latin America", "6"), ("Africa", "7"),
         ("World", "world")]
YEARS = (1950, 2000, 2020)
# Each world figure of the table: its record by year and the largest share by which a game may miss it.
RECORD = {
    "population": ({1950: 2536, 2000: 6149, 2020: 7841}, 0.10),
    "co2_ppm": ({1950: 311.3, 2000: 369.7, 2020: 412.4}, 0.04),
    "energy": ({1950: 2500, 2000: 10000, 2020: 14400}, 0.25),
}
WARMING_AIM = (1.0, 1.4)
# The record's GDP per head of 2020, thousands of 2011 dollars.
RECORD_PER_HEAD_2020 = {"Europe": 34.0, "North America": 49.7, "China": 14.5, "India & SE Asia": 7.4,
                        "Middle East": 19.0, "Russia": 18.0, "Latin America": 13.5, "Africa": 3.4,
                        "World": 14.7}


def parse_seeds(text):
    seeds = []
    for part in text.split(","):
        first, _, last = part.partition("-")
        seeds.extend(range(int(first), int(last or first) + 1))
    return seeds


def play(sim, folder, game, seed):
    """Plays one game; returns its table as {year: {column: value}}."""
    name, region = game
    tag = f"{'W' if region == 'world' else 'R' + region}-s{seed}"
    table = os.path.join(folder, tag + ".csv")
    args = [sim, "--dir", os.path.join(folder, tag), "--scenario", "5", "--start", "1900", "--end", "2200",
            "--seed", str(seed), "--player", "history", "--csv", table]
    args += ["--world"] if region == "world" else ["--region", region]
    done = subprocess.run(args, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    # 450 games' folders would fill 7 GB; only the table is read.
    shutil.rmtree(os.path.join(folder, tag), ignore_errors=True)
    if done.returncode != 0:
        raise RuntimeError(f"{name} seed {seed}: verdanth-sim exited {done.returncode}: {done.stderr.strip()}")
    with open(table, newline="") as f:
        return {int(row["year"]): {k: float(v) for k, v in row.items() if k != "year"} for row in csv.DictReader(f)}


def summarise(rows):
    """The figures of one game that the tables show."""
    s = {}
    for column in RECORD:
        for year in YEARS:
            s[column, year] = rows[year][column]
    s["warming"] = rows[2020]["temperature"]
    per_head = {y: r["gdp_1"] / r["population_1"] for y, r in rows.items() if r["population_1"] > 0}
    s["people"] = rows[2020]["population_1"]
    s["per_head"] = per_head[2020]
    span = [y for y in sorted(per_head) if 2020 <= y <= 2100]
    s["collapse"] = next((y for y in span if per_head[y] < 0.5 * per_head[2020]), None)
    s["lowest"] = min(per_head[y] for y in span) / per_head[2020]
    s["per_head_2100"] = per_head.get(2100)
    last = max(rows)
    s["ended"] = last if last < 2200 else None
    return s


def thousands(x):
    return f"{x:,.0f}"


def span_text(values, fmt):
    lo, hi = fmt(min(values)), fmt(max(values))
    return lo if lo == hi else f"{lo} to {hi}"


def deviation(x, record, decimals):
    d = (x / record - 1) * 100
    text = f"{d:+.{decimals}f}%"
    return text.replace("+0%", "0%").replace("-0%", "0%").replace("+0.0%", "0.0%").replace("-0.0%", "0.0%")


def world_cell(games, column, year):
    records, aim = RECORD[column]
    record = records[year]
    values = [g[column, year] for g in games.values()]
    fmt = (lambda x: f"{x:.1f}") if column == "co2_ppm" else thousands
    decimals = 1 if column == "co2_ppm" else 0
    outside = [s for s, g in games.items() if abs(g[column, year] / record - 1) > aim]
    text = f"{span_text(values, fmt)} ({span_text(values, lambda x: deviation(x, record, decimals))}"
    return text + (f" ✗ {len(outside)})" if outside else ")"), outside


def seed_list(outside, seeds, figure):
    """The seeds that miss an aim, each with its figure; the few that meet it where most miss it."""
    if len(outside) * 2 <= len(seeds):
        return ", ".join(f"{s} ({figure(s)})" for s in outside)
    within = [s for s in seeds if s not in outside]
    return f"{len(outside)} of {len(seeds)}" + (", all but " + ", ".join(map(str, within)) if within else "")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--sim", default=os.path.join(here, "..", "..", "build", "Verdanth", "verdanth-sim"))
    parser.add_argument("--seeds", default="1-50")
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--keep", help="folder that keeps the games' tables")
    a = parser.parse_args()
    seeds = parse_seeds(a.seeds)

    with tempfile.TemporaryDirectory(prefix="played-games-") as scratch:
        folder = a.keep or scratch
        os.makedirs(folder, exist_ok=True)
        with concurrent.futures.ThreadPoolExecutor(a.jobs) as pool:
            futures = {(g[0], s): pool.submit(play, a.sim, folder, g, s) for g in GAMES for s in seeds}
            results = {k: summarise(f.result()) for k, f in futures.items()}

    print(f"Seeds {a.seeds}: {len(seeds)} games of each region and the World.\n")
    print("| game | 1950 population / ppm / energy | 2000 population / ppm / energy "
          "| 2020 population / ppm / energy | warming 2020 |")
    print("|---|---|---|---|---|")
    misses = []
    for name, _ in GAMES:
        games = {s: results[name, s] for s in seeds}
        cells = []
        for year in YEARS:
            parts = []
            for column in RECORD:
                text, outside = world_cell(games, column, year)
                parts.append(text)
                record, decimals = RECORD[column][0][year], 1 if column == "co2_ppm" else 0
                if outside:
                    misses.append(f"{name}, {column} {year}: " + seed_list(
                        outside, seeds, lambda s: deviation(games[s][column, year], record, decimals)))
            cells.append(" / ".join(parts))
        warm = [g["warming"] for g in games.values()]
        outside = [s for s, g in games.items() if not WARMING_AIM[0] <= g["warming"] <= WARMING_AIM[1]]
        if outside:
            misses.append(f"{name}, warming 2020: " + seed_list(outside, seeds, lambda s: f"{games[s]['warming']:.2f}"))
        cells.append(span_text(warm, lambda x: f"{x:.2f}") + (f" ✗ {len(outside)}" if outside else ""))
        print(f"| {name} | " + " | ".join(cells) + " |")
    print("\nSeeds outside the aim:")
    for m in misses:
        print("  " + m)

    print("\n| game | 2020 people; GDP per head | collapses, first year "
          "| lowest GDP per head 2020..2100 / 2020 | GDP per head 2100 | ended early |")
    print("|---|---|---|---|---|---|")
    details = []
    for name, _ in GAMES:
        games = {s: results[name, s] for s in seeds}
        people = span_text([g["people"] for g in games.values()], thousands)
        head = span_text([g["per_head"] for g in games.values()], lambda x: f"{x:.1f}")
        collapsed = {s: g["collapse"] for s, g in games.items() if g["collapse"] is not None}
        collapse = (f"{len(collapsed)} ✗, {span_text(list(collapsed.values()), str)}" if collapsed else "0")
        lowest = span_text([g["lowest"] for g in games.values()], lambda x: f"{x:.2f}")
        end = [g["per_head_2100"] for g in games.values() if g["per_head_2100"] is not None]
        late = span_text(end, lambda x: f"{x:.1f}") if end else "-"
        ended = {s: g["ended"] for s, g in games.items() if g["ended"] is not None}
        early = f"{len(ended)} ({span_text(list(ended.values()), str)})" if ended else "0"
        print(f"| {name} | {people}; {head} ({RECORD_PER_HEAD_2020[name]}) | {collapse} | {lowest} | {late} | {early} |")
        details.append(f"{name}: 2020 GDP per head by seed: "
                       + ", ".join(f"{s} {g['per_head']:.2f}" for s, g in games.items()))
        details.append(f"{name}: collapses by seed: "
                       + (", ".join(f"{s} {y}" for s, y in collapsed.items()) or "none"))
    print()
    for d in details:
        print(d)
    return 0


if __name__ == "__main__":
    sys.exit(main())
