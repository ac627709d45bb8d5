#!/usr/bin/env python3
# Plays every region and the World along history with many seeds and sums up what the games did.
"""Usage: played_games.py [--sim PROGRAM] [--seeds FIRST-LAST] [--jobs N] [--keep DIR [--reuse]]

Plays scenario 5 from 1900 to 2200 with verdanth-sim --player history for each of the eight
regions and the World and each seed (default 1-50, the seeds of the document; a list such as
1-10,31,32 also works), four games at a time, and prints the two tables of "Games played along
history" in docs/calibration.md for those seeds: the world's population, CO2 concentration and
primary energy in 1950, 2000 and 2020 with their deviations from the record, the warming of 2020,
and the played region's people and GDP per head in 2020, its collapses, its lowest GDP per head
2020..2100 against 2020's, its GDP per head in 2100 and the games that ended early. After the
first table it names the seeds whose game misses each aim, after the second each game's GDP per
head in 2020 and the first year of its collapse. Then the figures that the documents name beside
the tables: each range's ends with their seeds, the games that last to 2200 and where they end,
the sea level of 2015 and 2020, the first turn of an abrupt rise of the sea, how many regions
collapse with one seed, and the wars of the played region before 2000 and 2020 with the world's
people they leave. Each game's folder (some 16 MB) is removed once the game is played; its table
and the lines of its turns (verdanth-sim --progress) go to a temporary folder, removed at the end
unless --keep names a folder for them; with --reuse, a game kept there is read, not played again, so
that one folder of games serves the tables of several ranges of seeds."""

import argparse
import collections
import concurrent.futures
import csv
import os
import re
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
# The events screen keeps a region's GDP per head from falling below this, in thousands of dollars;
# a game that ends within a hundredth of it ends at the floor.
FLOOR = 0.3
# The events that strike the played region with a war.
WARS = ("War", "WarNuclear")
# A turn's line of verdanth-sim --progress: the turn, what is short at its end, its events.
TURN_LINE = re.compile(r"^(\d+) -> (\d+)  short of electricity (-?\d+), liquids (-?\d+), food (-?\d+);"
                       r" free funds (-?\d+)(?:  events: (.*))?$")


def parse_seeds(text):
    seeds = []
    for part in text.split(","):
        first, _, last = part.partition("-")
        seeds.extend(range(int(first), int(last or first) + 1))
    return seeds


def play(sim, folder, game, seed, reuse):
    """Plays one game (or, with reuse, reads the one kept in the folder); returns its table as
    {year: {column: value}} and its turns' events as {the turn's last year: [their names]}."""
    name, region = game
    tag = f"{'W' if region == 'world' else 'R' + region}-s{seed}"
    table = os.path.join(folder, tag + ".csv")
    log = os.path.join(folder, tag + ".log")
    if not (reuse and os.path.exists(table) and os.path.exists(log)):
        args = [sim, "--dir", os.path.join(folder, tag), "--scenario", "5", "--start", "1900", "--end", "2200",
                "--seed", str(seed), "--player", "history", "--csv", table, "--progress"]
        args += ["--world"] if region == "world" else ["--region", region]
        # The turns' lines and any error go to the standard error.
        with open(log, "w") as f:
            done = subprocess.run(args, stdout=subprocess.DEVNULL, stderr=f, text=True)
        # 450 games' folders would fill 7 GB; only the table and the turns' lines are read.
        shutil.rmtree(os.path.join(folder, tag), ignore_errors=True)
        if done.returncode != 0:
            with open(log) as f:
                said = f.read().splitlines()[-5:]
            os.remove(log)
            raise RuntimeError(f"{name} seed {seed}: verdanth-sim exited {done.returncode}: " + "\n".join(said))
    with open(log) as f:
        lines = f.read().splitlines()
    with open(table, newline="") as f:
        rows = {int(row["year"]): {k: float(v) for k, v in row.items() if k != "year"} for row in csv.DictReader(f)}
    turns = {}
    for line in lines:
        m = TURN_LINE.match(line)
        if m:
            events = [e.split(":")[0] for e in m.group(7).split("; ")] if m.group(7) else []
            turns[int(m.group(2))] = events
    if not turns:
        raise RuntimeError(f"{name} seed {seed}: verdanth-sim printed no turn")
    return rows, turns


def summarise(played):
    """The figures of one game that the tables and the notes after them show."""
    rows, turns = played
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
    s["per_head_last"] = per_head[max(per_head)]
    s["sea_2015"], s["sea_2020"] = rows[2015]["sea_level"], rows[2020]["sea_level"]
    s["abrupt"] = next((y for y in sorted(turns) if "AbruptSeaLevelRise" in turns[y]), None)
    s["wars"] = [y for y in sorted(turns) if any(w in turns[y] for w in WARS)]
    return s


def ends_text(values, fmt):
    """The lowest and the highest of {seed: value}, each with its seeds: "0.3 (1, 4) to 9.4 (36)"."""
    def at(v):
        seeds = [s for s, x in values.items() if fmt(x) == fmt(v)]
        shown = ", ".join(map(str, seeds[:5])) + (f" and {len(seeds) - 5} more" if len(seeds) > 5 else "")
        return f"{fmt(v)} ({shown})"
    lo, hi = min(values.values()), max(values.values())
    return at(lo) if fmt(lo) == fmt(hi) else f"{at(lo)} to {at(hi)}"


def further_figures(results, seeds):
    """The figures that the tables lack and the notes name, each with the seeds that give it."""
    regions = [name for name, region in GAMES if region != "world"]
    one = lambda x: f"{x:.1f}"
    two = lambda x: f"{x:.2f}"
    print("\nEach range's ends, with the seeds that give them:")
    for name, _ in GAMES:
        games = {s: results[name, s] for s in seeds}
        late = {s: g["per_head_2100"] for s, g in games.items() if g["per_head_2100"] is not None}
        print(f"  {name}: 2020 people {ends_text({s: g['people'] for s, g in games.items()}, thousands)}; "
              f"GDP per head {ends_text({s: g['per_head'] for s, g in games.items()}, one)}; "
              f"lowest 2020..2100 {ends_text({s: g['lowest'] for s, g in games.items()}, two)}; "
              f"2100 {ends_text(late, one) if late else '-'}")
        collapsed = {s: g["collapse"] for s, g in games.items() if g["collapse"] is not None}
        ended = {s: g["ended"] for s, g in games.items() if g["ended"] is not None}
        kept = {s: g["per_head_last"] for s, g in games.items() if g["ended"] is None}
        above = {s: x for s, x in kept.items() if x > FLOOR + 0.01}
        print(f"    collapses from {ends_text(collapsed, str) if collapsed else '-'}; "
              f"not with {len(games) - len(collapsed)} seeds"
              + (f": {', '.join(str(s) for s in games if s not in collapsed)}" if len(games) - len(collapsed) <= 10 else ""))
        print(f"    ends early {len(ended)}" + (f", {ends_text(ended, str)}" if ended else "")
              + f"; lasts to 2200 {len(kept)}, {len(kept) - len(above)} of them at the floor of {FLOOR}"
              + (f", above it: {', '.join(f'{s} {x:.2f}' for s, x in above.items())}" if above else ""))
    regional = {(n, s): results[n, s] for n in regions for s in seeds}
    print("\nSea level in the games of a region, metres: 2015 "
          + span_text([g["sea_2015"] for g in regional.values()], two)
          + ", 2020 " + span_text([g["sea_2020"] for g in regional.values()], two))
    print("First turn with an abrupt rise of the sea (the turn to that year), per region:")
    for name in regions:
        first = {s: results[name, s]["abrupt"] for s in seeds if results[name, s]["abrupt"]}
        years = collections.Counter(first.values())
        print(f"  {name}: {len(first)} of {len(seeds)} games, from {ends_text(first, str) if first else '-'}; by turn: "
              + ", ".join(f"{y} {years[y]}" for y in sorted(years)))
    counts = collections.Counter(sum(results[n, s]["collapse"] is not None for n in regions) for s in seeds)
    print("Regions that collapse with one seed: "
          + ", ".join(f"{k} with {counts[k]} seeds" for k in sorted(counts)))
    print("Wars of the played region in the turns to 2000 and to 2020 (the World's to 1950), and the world's"
          " people then:")
    for name, _ in GAMES:
        for year in (2000, 2020) if name in regions else (1950,):
            games = {s: results[name, s] for s in seeds}
            record = RECORD["population"][0][year]
            dev = lambda gs: span_text([g["population", year] for g in gs], lambda x: deviation(x, record, 1))
            war = [s for s, g in games.items() if any(y <= year for y in g["wars"])]
            peace = [s for s in games if s not in war]
            def group(kind, chosen):
                if not chosen:
                    return f"0 {kind}"
                named = f": {', '.join(map(str, chosen))}" if len(chosen) <= 20 else ""
                return f"{len(chosen)} {kind} ({dev([games[s] for s in chosen])}{named})"
            print(f"  {name} to {year}: {group('with a war', war)}, {group('without', peace)}")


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
    parser.add_argument("--keep", help="folder that keeps the games' tables and turns' lines")
    parser.add_argument("--reuse", action="store_true",
                        help="read the games already kept in the --keep folder instead of playing them again")
    a = parser.parse_args()
    seeds = parse_seeds(a.seeds)

    with tempfile.TemporaryDirectory(prefix="played-games-") as scratch:
        folder = a.keep or scratch
        os.makedirs(folder, exist_ok=True)
        with concurrent.futures.ThreadPoolExecutor(a.jobs) as pool:
            futures = {(g[0], s): pool.submit(play, a.sim, folder, g, s, a.reuse and a.keep) for g in GAMES for s in seeds}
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
    further_figures(results, seeds)
    return 0


if __name__ == "__main__":
    sys.exit(main())
