#!/usr/bin/env python3
# Checks the eight region data files for completeness and for the balances a game starts from.
"""Usage: check_regiondata.py DATADEFS_DIR

Reads R0.txt .. R7.txt and reports every problem found, one per line; exits 1 when there is one.
Checked: every key that building a game reads is present and an integer (dates may be empty);
population, GDP and energy use are positive; technology dates rise with the level and lie in
1900..2200 or are empty; protection dates rise; each region's extraction from 1900 to 2200 stays
within its reserves, and up to 2020 the reserves its cost of new oil and gas capacity counts (what was
extracted and thirty years more at the year's rate) stay within the first three grades; in every decade the world extracts at least as much coal, oil and gas as it
uses (the World played as one region has no trade to close a gap); at every start year of the
scenario catalogue each region's energy supply covers its demand and its fields feed it."""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import regionmodel as rm  # noqa: E402

DECADE_SECTIONS = ("Population", "GDP", "Outlook", "Debt", "Soil Quality", "FieldsBase", "FoodEff",
                   "Pollution Air", "Pollution Water", "Pollution Persistent",
                   "Pollution OtherGHG", "Medic") + rm.ENERGY_KEYS + rm.EXTRACTION_KEYS + ("Deforest",)
RESOURCE_KEYS = [f"Res{f}{g}" for f in "COG" for g in "EMHU"]
# Tiers 13..29 each hold t/58 of the U grade; tier 30 is the model's own bottomless tier.
U_SHARE = sum(range(13, 30)) / 58
# The last year up to which a region's new oil and gas capacity is priced within the grades E, M
# and H (tiers 1..12): the cost rises by 38% a tier, and one region priced deep in its grade U
# lifts the world price, which is the mean of the regions' costs, many times over.
PRICED_WITHIN_H_UNTIL = 2020


def read_ini(path):
    """Sections of an INI file as {section: {key: text}}; accepts CRLF, LF and CR."""
    sections, current = {}, None
    with open(path, encoding="utf-8", newline="") as f:
        text = f.read()
    for line in text.replace("\r\n", "\n").replace("\r", "\n").split("\n"):
        line = line.strip()
        if not line or line.startswith(";"):
            continue
        if line.startswith("[") and line.endswith("]"):
            current = sections.setdefault(line[1:-1], {})
        elif "=" in line and current is not None:
            key, value = line.split("=", 1)
            current[key.strip()] = value.strip()
    return sections


class Checker:
    def __init__(self):
        self.problems = []

    def fail(self, where, text):
        self.problems.append(f"{where}: {text}")

    def integer(self, where, sections, section, key, optional=False):
        value = sections.get(section, {}).get(key)
        if value is None or (value == "" and not optional):
            self.fail(where, f"[{section}] {key} is missing")
            return None
        if value == "" and optional:
            return None
        try:
            return int(value, 10)
        except ValueError:
            self.fail(where, f"[{section}] {key}={value} is no integer")
            return None


def yearly(decades, year):
    """The model's straight line between two decade values."""
    if year % 10 == 0:
        return decades[year]
    i = year // 10 * 10
    return (decades[i + 10] - decades[i]) * (year - i) / 10 + decades[i]


def check_region(c, n, sections):
    where = f"R{n}.txt"
    d = {}
    for key in RESOURCE_KEYS:
        value = c.integer(where, sections, "Resources", key)
        if value is not None and value < 0:
            c.fail(where, f"[Resources] {key} is negative")
        d[key] = value or 0
    fert = c.integer(where, sections, "Population", "FertilityMultiplier")
    if fert is not None and not 30 <= fert <= 200:
        c.fail(where, f"FertilityMultiplier {fert} outside 30..200")
    for section in DECADE_SECTIONS:
        d[section] = {}
        for y in rm.DECADES:
            d[section][y] = c.integer(where, sections, section, str(y))
    if any(v is None for s in DECADE_SECTIONS for v in d[s].values()):
        return None
    for y in rm.DECADES:
        if d["Population"][y] <= 0 or d["GDP"][y] <= 0:
            c.fail(where, f"population and GDP must be positive in {y}")
        if sum(d[k][y] for k in rm.ENERGY_KEYS) <= 0:
            c.fail(where, f"no energy use in {y}")
        for k in rm.ENERGY_KEYS + rm.EXTRACTION_KEYS + ("FieldsBase", "FoodEff"):
            if d[k][y] < 0:
                c.fail(where, f"[{k}] {y} is negative")
        if not 0 <= d["Outlook"][y] <= 100:
            c.fail(where, f"outlook {d['Outlook'][y]} outside 0..100 in {y}")
        if not 0 <= d["Medic"][y] <= 4:
            c.fail(where, f"medical protection {d['Medic'][y]} outside 0..4 in {y}")
        if not 0 < d["Soil Quality"][y] <= 100:
            c.fail(where, f"soil quality {d['Soil Quality'][y]} outside 1..100 in {y}")
        for k in ("Pollution Air", "Pollution Water", "Pollution Persistent", "Pollution OtherGHG"):
            if not 1 <= d[k][y] <= 300:
                c.fail(where, f"[{k}] {y} outside 1..300 hundredths")

    d["levels"] = {}
    for area in rm.AREAS:
        last_date, levels = 0, {}
        for level in range(9 if area == "N" else 1, 31):
            date = c.integer(where, sections, "Technology", f"Tech{area}_{level}_Date", optional=True)
            if date is None:
                last_date = 9999
                continue
            if not 1900 <= date <= 2200:
                c.fail(where, f"Tech{area}_{level}_Date {date} outside 1900..2200")
            if date < last_date:
                c.fail(where, f"Tech{area}_{level}_Date {date} comes before a lower level's date")
            last_date = date
            levels[level] = date
        d["levels"][area] = levels
    for level in range(1, 9):
        if c.integer(where, sections, "Technology", f"TechN_{level}_Date", optional=True) is not None:
            c.fail(where, f"TechN_{level}_Date would lower nuclear below its start level 8")
    last = 0
    for level in range(1, 21):
        date = c.integer(where, sections, "Prot", f"Prot{level}Date", optional=True)
        if date is None:
            last = 9999
        elif date < last or not 1900 <= date <= 2200:
            c.fail(where, f"Prot{level}Date {date} out of order or outside 1900..2200")
        else:
            last = date
    c.integer(where, sections, "Prot", "ProtHabitatsDate", optional=True)
    if "ProtHabitatsDate" not in sections.get("Prot", {}):
        c.fail(where, "[Prot] ProtHabitatsDate is missing")

    for fuel, key in (("C", "ExtrC"), ("O", "ExtrO"), ("G", "ExtrG")):
        reserves = sum(d[f"Res{fuel}{g}"] for g in "EMH") + d[f"Res{fuel}U"] * U_SHARE
        used = sum(yearly(d[key], y) for y in range(1900, 2201))
        if used > reserves:
            c.fail(where, f"{key} from 1900 to 2200 ({used:.0f}) exceeds the reserves ({reserves:.0f})")
    for fuel, key in (("O", "ExtrO"), ("G", "ExtrG")):
        within = sum(d[f"Res{fuel}{g}"] for g in "EMH")
        for year in range(1900, PRICED_WITHIN_H_UNTIL + 1, 5):
            # A computer-run region's extraction counted by the cost of new capacity: five
            # years for every turn year up to this one, thirty more at this year's rate, and
            # the fifty of one unit.
            rate = lambda t: round(yearly(d[key], t))  # noqa: E731
            counted = 30 * rate(year) + sum(5 * rate(t) for t in range(1900, year + 1, 5)) + 50
            if counted > within:
                c.fail(where, f"{key} in {year}: new capacity is priced past the grades E, M and H "
                              f"({counted:.0f} counted, {within} in them)")
                break
    return d


def level_at(levels, area, year):
    level = 8 if area == "N" else 0
    for n, date in sorted(levels[area].items()):
        if date <= year:
            level = n
    return level


def check_start_years(c, regions):
    for n, d in enumerate(regions):
        where = f"R{n}.txt"
        for start in rm.START_YEARS:
            def at(key):
                return yearly(d[key], start)
            outlook = at("Outlook")
            gdp, pop = at("GDP"), at("Population")
            if gdp <= 0 or pop <= 0:
                continue  # reported with the decades
            use = sum(at(k) for k in rm.ENERGY_KEYS)
            # Intensities up to 2010 are divided by the outlook factor when a game is built, so
            # demand equals the data's use; from 2011 on the factor stays in the demand.
            demand = use if start <= 2010 else use * rm.outlook_factor(outlook)
            if demand > use + 2:
                c.fail(where, f"start {start}: energy demand {demand:.0f} above the supply {use:.0f}"
                       " (outlook above 50)")
            food = rm.food_demand(pop, gdp, at("FoodEff") / 100, outlook)
            grown = at("FieldsBase") * 1.2 * rm.yield_by_research(level_at(d["levels"], "F", start)) \
                * rm.soil_factor(at("Soil Quality"))
            if grown < food:
                c.fail(where, f"start {start}: fields grow {grown:.0f} of a food demand of {food:.0f}")
            if gdp / pop > 200 or gdp / pop < 0.2:
                c.fail(where, f"start {start}: GDP per head {gdp / pop:.2f} implausible")


def check_world(c, regions):
    for y in rm.DECADES:
        for use_key, extr_key in (("EnUseC", "ExtrC"), ("EnUseO", "ExtrO"), ("EnUseG", "ExtrG")):
            use = sum(d[use_key][y] for d in regions)
            extracted = sum(d[extr_key][y] for d in regions)
            if extracted < use:
                c.fail("world", f"{y}: {extr_key} sums to {extracted}, below the {use} of {use_key}")
            elif use > 50 and extracted > 1.08 * use:
                c.fail("world", f"{y}: {extr_key} sums to {extracted}, far above the {use} used")


def main(argv):
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    c = Checker()
    regions = []
    for n in range(8):
        path = os.path.join(argv[1], f"R{n}.txt")
        if not os.path.exists(path):
            c.fail(f"R{n}.txt", "missing")
            continue
        d = check_region(c, n, read_ini(path))
        if d is not None:
            regions.append(d)
    if len(regions) == 8:
        check_start_years(c, regions)
        check_world(c, regions)
    for p in c.problems:
        print(p)
    print(f"region data: {len(c.problems)} problem(s)" if c.problems else "region data: sound")
    return 1 if c.problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
