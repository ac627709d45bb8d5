# Reads the regions' anchor tables and turns them into the decade series of a region data file.
"""Shared by the generator and the checker: parsing of the anchor tables, interpolation, the
model's own target intensities, yields and food demand as the start state computes them."""

import math
import os
import re

DECADES = list(range(1900, 2201, 10))
START_YEARS = (1900, 1950, 1980, 2000, 2015, 2030)
AREAS = "FCONR"
ENERGY_KEYS = ("EnUseC", "EnUseO", "EnUseG", "EnUseN", "EnUseH", "EnUseR", "EnUseB")
EXTRACTION_KEYS = ("ExtrC", "ExtrO", "ExtrG")

# Series of the anchor tables and how the decades between two anchors are filled.
GEOMETRIC = ("Population", "GDPPerHead")
LINEAR = ("Outlook", "Debt", "SoilQuality", "FoodEff", "Deforest", "AirFactor", "WaterFactor",
          "PersistentFactor", "OtherGHG") + ENERGY_KEYS + EXTRACTION_KEYS
STEPPED = ("Medic",)
TECH = tuple("Tech" + a for a in AREAS)
SERIES = GEOMETRIC + LINEAR + STEPPED + TECH
SCALARS = ("Name", "Region", "FertilityMultiplier", "Coal", "Oil", "Gas", "Prot")

# Crop yield multiplier by the level of biotechnology and agriculture (the model's table).
_YIELD = {2: 1.1, 3: 1.2, 4: 1.3, 5: 1.4, 6: 1.5, 7: 1.6, 8: 2.0, 9: 3.0, 10: 4.0, 11: 4.2,
          12: 4.5, 13: 5.5, 14: 5.5, 15: 6.0, 16: 6.5, 17: 8.0, 18: 8.5, 19: 9.0, 20: 9.5}

# Food grown per unit of demand in the start state: a little above the demand, so that weather
# and pollution at the start do not tip a region into hunger.
FOOD_MARGIN = 1.06


class AnchorError(Exception):
    """An anchor table that is missing a key or holds a value the generator cannot use."""


def read_anchors(path):
    """Returns the anchor table of one region: scalars as text, series as sorted (year, value)."""
    table = {}
    with open(path, encoding="utf-8") as f:
        for number, raw in enumerate(f, 1):
            line = raw.strip()
            if not line or line.startswith("#"):
                continue
            if "=" not in line:
                raise AnchorError(f"{path}:{number}: expected 'Key = value'")
            key, value = (part.strip() for part in line.split("=", 1))
            if key in table:
                raise AnchorError(f"{path}:{number}: {key} given twice")
            if key in SERIES:
                points = []
                for item in value.split():
                    m = re.fullmatch(r"(\d{4}):(-?\d+(?:\.\d+)?)", item)
                    if not m:
                        raise AnchorError(f"{path}:{number}: '{item}' is no year:value pair")
                    points.append((int(m.group(1)), float(m.group(2))))
                years = [y for y, _ in points]
                if years != sorted(set(years)) or years[0] != 1900 or years[-1] > 2200:
                    raise AnchorError(f"{path}:{number}: {key} needs rising years from 1900 on")
                table[key] = points
            elif key in SCALARS:
                table[key] = value
            else:
                raise AnchorError(f"{path}:{number}: unknown key {key}")
    missing = [k for k in SCALARS + SERIES if k not in table]
    if missing:
        raise AnchorError(f"{path}: missing {', '.join(missing)}")
    return table


def anchor_files(directory):
    """The eight anchor tables of a folder, ordered by region index."""
    tables = [read_anchors(os.path.join(directory, n))
              for n in sorted(os.listdir(directory)) if n.startswith("anchors-")]
    tables.sort(key=lambda t: int(t["Region"]))
    if [int(t["Region"]) for t in tables] != list(range(8)):
        raise AnchorError(f"{directory}: expected one anchor table for each region 0..7")
    return tables


def interpolate(points, year, geometric=False, stepped=False):
    """The value of a series of anchors in a year; the last anchor holds after its year."""
    if year >= points[-1][0]:
        return points[-1][1]
    for (y0, v0), (y1, v1) in zip(points, points[1:]):
        if y0 <= year < y1:
            if stepped:
                return v0
            t = (year - y0) / (y1 - y0)
            if geometric and v0 > 0 and v1 > 0:
                return v0 * (v1 / v0) ** t
            return v0 + (v1 - v0) * t
    raise AnchorError(f"year {year} before the first anchor")


def tech_dates(points):
    """Year from which each level 1..30 holds: the first turn year (a multiple of 5) at which the
    line through the anchors has reached the level; None for a level never reached by 2200."""
    dates = {}
    for level in range(1, 31):
        for year in range(1900, 2201, 5):
            if interpolate(points, year) + 1e-9 >= level:
                dates[level] = year
                break
    return dates


def tech_level(points, year, area):
    """The level the model holds in a year once the dates are read (nuclear starts at 8)."""
    level = 8 if area == "N" else 0
    for n, d in sorted(tech_dates(points).items()):
        if d <= year and not (area == "N" and n <= 8):
            level = n
    return level


def yield_by_research(level):
    if level <= 1:
        return 1.0
    if level <= 20:
        return _YIELD[level]
    return 9.5 + (level - 20) * 0.5


def soil_factor(soil):
    return (106.25 - 100 * 2 ** (-min(100.0, soil) / 25)) / 100


def outlook_factor(outlook):
    return (outlook - 50) * 0.3 / 100 + 1


def food_demand(population, gdp, food_intensity, outlook):
    """Food demand of a region whose start year this is (the outlook of the start holds)."""
    effective = food_intensity * outlook_factor(outlook)
    need = population * 0.85 * effective
    demand = population * math.log(gdp / population + 3) * 0.7214 * effective
    return need + 1 if need >= demand else demand


def drift_target(gdp_per_head, research_sum, floor):
    """The intensity towards which the model pulls a pollution or greenhouse factor."""
    s = 5 * gdp_per_head + research_sum
    return 0.65 * math.exp(-s / 20) + floor + 0.05 * math.exp(-s / 250)


class Region:
    """The decade values of one region, computed from its anchor table."""

    def __init__(self, table):
        self.table = table
        self.index = int(table["Region"])
        self.name = table["Name"]
        self.values = {}  # key -> {year: int}
        self.tech = {a: tech_dates(table["Tech" + a]) for a in AREAS}
        self._build()

    def anchor(self, key, year):
        return interpolate(self.table[key], year, geometric=key in GEOMETRIC,
                           stepped=key in STEPPED)

    def level(self, area, year):
        return tech_level(self.table["Tech" + area], year, area)

    def _build(self):
        v = self.values
        for key in ("Population", "Outlook", "Debt", "SoilQuality", "FoodEff", "Medic") \
                + ENERGY_KEYS + EXTRACTION_KEYS + ("Deforest",):
            v[key] = {y: round(self.anchor(key, y)) for y in DECADES}
        v["GDP"] = {y: round(self.anchor("Population", y) * self.anchor("GDPPerHead", y))
                    for y in DECADES}
        air, water, persistent, ghg, fields = {}, {}, {}, {}, {}
        for y in DECADES:
            g = v["GDP"][y] / v["Population"][y]
            research = sum(self.level(a, y) for a in AREAS)
            air[y] = round(100 * drift_target(g, research, 0.03) * self.anchor("AirFactor", y) / 100)
            water[y] = round(100 * drift_target(g, research, 0.05)
                             * self.anchor("WaterFactor", y) / 100)
            persistent[y] = round(100 * drift_target(g, research, 0.05)
                                  * self.anchor("PersistentFactor", y) / 100)
            ghg[y] = round(self.anchor("OtherGHG", y))
            # The fields of a decade also serve the turn years five years either side, which
            # take the mean of two decades but may stand at another research level.
            need = max(self._fields_needed(t) for t in (y - 5, y, y + 5) if 1900 <= t <= 2200)
            fields[y] = math.ceil(FOOD_MARGIN * need)
        v["Pollution Air"], v["Pollution Water"] = air, water
        v["Pollution Persistent"], v["Pollution OtherGHG"], v["FieldsBase"] = persistent, ghg, fields

    def _fields_needed(self, year):
        """Fields base that grows exactly the food demand of a game starting in that year."""
        population = self.anchor("Population", year)
        gdp = population * self.anchor("GDPPerHead", year)
        demand = food_demand(population, gdp, self.anchor("FoodEff", year) / 100,
                             self.anchor("Outlook", year))
        grown_per_base = 1.2 * yield_by_research(self.level("F", year)) \
            * soil_factor(self.anchor("SoilQuality", year))
        return demand / grown_per_base

    def grades(self, fuel):
        """The four grade amounts E, M, H, U of coal, oil or gas."""
        parts = self.table[fuel].split()
        if len(parts) != 4:
            raise AnchorError(f"{self.name}: {fuel} needs four grade amounts")
        return [int(p) for p in parts]

    def protection_dates(self):
        return [int(d) for d in self.table["Prot"].split()]

    def ini_text(self):
        """The region data file: every key the initial state reads, each value an integer."""
        out = [f"; Region data of {self.name} (region {self.index}), written by"
               " tools/regiondata/make_regiondata.py from data/regions; do not edit by hand."]

        def section(name, pairs):
            out.append("")
            out.append(f"[{name}]")
            out.extend(f"{k}={val}" for k, val in pairs)

        res = []
        for letter, fuel in (("C", "Coal"), ("O", "Oil"), ("G", "Gas")):
            res += [(f"Res{letter}{grade}", amount)
                    for grade, amount in zip("EMHU", self.grades(fuel))]
        section("Resources", res)
        decade_sections = (("Population", "Population"), ("GDP", "GDP"), ("Outlook", "Outlook"),
                           ("Debt", "Debt"), ("Soil Quality", "SoilQuality"),
                           ("FieldsBase", "FieldsBase"), ("FoodEff", "FoodEff"),
                           ("Pollution Air", "Pollution Air"),
                           ("Pollution Water", "Pollution Water"),
                           ("Pollution Persistent", "Pollution Persistent"),
                           ("Pollution OtherGHG", "Pollution OtherGHG"), ("Medic", "Medic"))
        for name, key in decade_sections:
            pairs = [(y, self.values[key][y]) for y in DECADES]
            if name == "Population":
                pairs = [("FertilityMultiplier", int(self.table["FertilityMultiplier"]))] + pairs
            section(name, pairs)
        for key in ENERGY_KEYS + EXTRACTION_KEYS + ("Deforest",):
            section(key, [(y, self.values[key][y]) for y in DECADES])
        tech = []
        for area in AREAS:
            for level in range(1, 31):
                date = self.tech[area].get(level)
                if area == "N" and level <= 8:
                    date = None  # nuclear starts at level 8 in every region
                tech.append((f"Tech{area}_{level}_Date", "" if date is None else date))
        section("Technology", tech)
        dates = self.protection_dates()
        prot = [(f"Prot{n}Date", dates[n - 1] if n <= len(dates) else "") for n in range(1, 21)]
        prot.append(("ProtHabitatsDate", ""))
        section("Prot", prot)
        return "\n".join(out) + "\n"
