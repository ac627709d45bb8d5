// The technology tree's fixed texts.
#include "turn/TechTree.h"

namespace turn::tech {

namespace {

// Button captions of levels 2..21 (index level - 2).
const char* const kCaptions0[20] = {"110% of lvl. 1 yields", "120%", "130%", "140%", "150%", "160%",
                                    "Nitrogen fert.; 200%", "Pesticides; 300%", "New plants; 400%", "420%", "450%",
                                    "Genetic rev.; 550%", "3rd gen. biofuels (algae)", "600%",
                                    "Longevity x1.5; 650%", "Genetic rev.; 800%", "850%", "900%",
                                    "Longevity x2; 950%", "+50%/level"};
// Coal mining, on the same index as the table above, so each of the 20 entries must keep its
// place. "UGC" sits at index 11, which is level 13, the level where Coal() also leaves the cost
// series for its own text.
const char* const kCaptions1[20] = {"80% of lvl. 1 cost", "65%", "50%", "40%", "32%", "25%", "20%",
                                    "17%", "14%", "11%", "8%", "UGC", "6%", "5%", "4%", "3%", "2,5%",
                                    "2,0%", "1,7%", "Cost x0.9/level"};
// Drilling. An entry holds a new technology, a cost figure, or both separated by a semicolon, in
// step with the rows of Drilling(): index 8 is level 10, captioned "Fracking; 14%", and the
// description of level 10 speaks of fracking and 14% too. A change to one table needs the same
// change in the other.
const char* const kCaptions2[20] = {"80% of lvl. 1 cost", "65%", "50%", "1st gen. biofuels; 40%",
                                    "Gas extraction; 32%", "CTL, GTL; 25%", "Geothermal; 20%", "Tar sands; 17%",
                                    "Fracking; 14%", "Deepwater drilling; 11%", "Biogas; 8%", "CCS",
                                    "Geoth. HDR; 6%", "5%", "Advanced drilling; 4%", "3%",
                                    "Synth. feedstock; 2.5%", "2,0%", "1,7%", "Cost x0.9/level"};
// Levels 8..21.
const char* const kCaptions3[14] = {"I gen.",    "II gen.", "Impr.", "III gen.", "III+ gen.",      "Impr.",
                                    "IV gen.",   "Impr.",   "Impr.", "V gen.",   "Impr.",          "Impr.",
                                    "Fusion reactors", "Cost x0.9/level"};
// Renewables. Each "Impr." entry belongs to a level that Renewables() describes with its shared
// general text (2, 4 to 9, 17 and 19); a level given a name here has its own case there.
const char* const kCaptions4[20] = {"Impr.", "Hydro", "Impr.", "Impr.", "Impr.", "Impr.", "Impr.", "Impr.",
                                    "Solar basic", "Hydrogen fuel cells", "Supergrid", "PV breakthrough",
                                    "CSP breakthrough", "Energy storage", "Continental supergrid", "Impr.",
                                    "Advanced wind", "Impr.", "Orbital solar", "Cost x0.9/level"};

// The first piece of the cost rows of coal mining, shared by drilling (index level - 2; 13 has
// its own row).
const char* CostPiece(int level) {
    // Nineteen slots for levels 2 to 20. The empty string at index 11 holds the place of level 13;
    // without it every later level would show the figure of the level after it. The texts end in a
    // comma because the caller's second piece finishes the sentence.
    static const char* const kPieces[19] = {
        "Extraction cost decreased to 80%,", "Extraction cost decreased to 65%,", "Extraction cost decreased to 50%,",
        "Extraction cost decreased to 40%,", "Extraction cost decreased to 32%,", "Extraction cost decreased to 25%,",
        "Extraction cost decreased to 20%,", "Extraction cost decreased to 17%,", "Extraction cost decreased to 14%,",
        "Extraction cost decreased to 11%,", "Extraction cost decreased to 8%,",  "",
        "Extraction cost decreased to 6%,",  "Extraction cost decreased to 5%,",  "Extraction cost decreased to 4%,",
        "Extraction cost decreased to 3%,",  "Extraction cost decreased to 2.5%,", "Extraction cost decreased to 2.0%,",
        "Extraction cost decreased to 1.7%,"};
    // A level outside 2 to 20 gives an empty string instead of reading past the table. Level 5
    // reads index 3, "decreased to 40%,".
    return level >= 2 && level <= 20 ? kPieces[level - 2] : "";
}

using Pieces = std::vector<std::string>;

// Picks the agriculture text by level. The terrorism flag matters at levels 13 and 17 only, where
// it adds a second piece after the unchanged first one; at the other levels the result is the same
// with or without it.
Pieces Biotech(int level, bool terrorism) {
    switch (level) {
        case 2: return {"Agricultural yields increased to 110%."};
        case 3: return {"Agricultural yields increased to 120%."};
        case 4: return {"Agricultural yields increased to 130%."};
        case 5: return {"Agricultural yields increased to 140%."};
        case 6: return {"Agricultural yields increased to 150%."};
        case 7: return {"Agricultural yields increased to 160%."};
        case 8: return {"Nitrogen fertilizers increase agricultural yields to 200%."};
        case 9: return {"Pesticides and herbicides increase agricultural yields to 300%."};
        case 10: return {"New genetically engineered plants increase agricultural yields to 400%."};
        case 11: return {"Agricultural yields increased to 420%."};
        case 12: return {"Agricultural yields increased to 450%."};
        // Without terrorism the list has one piece, with it two, so a caller can't count on a
        // fixed number of pieces for a level.
        case 13:
            if (!terrorism) return {"Genetic eng. breakthrough. Agricultural yields 550%."};
            return {"Genetic eng. breakthrough. Agricultural yields 550%.", "Deadly viruses may be engineered and released."};
        // The one level from 2 to 21 in this area whose text gives no yield figure; its caption,
        // index 12 of the first table, names only the biofuels as well.
        case 14: return {"Commercial 3rd gen. biofuels and food from algae become available."};
        case 15: return {"Agricultural yields increased to 600%."};
        // Two effects of one level are kept as separate pieces, here life expectancy and yields,
        // in that order.
        case 16:
            return {"Advances in nano- and biotech increase life expectancy by 50%.", "Agricultural yields increased to 650%."};
        case 17:
            // The same split as at level 13: the yield sentence is repeated in both returns, so an
            // edit to it has to be made twice.
            if (!terrorism) return {"Genetic eng. breakthrough. Agricultural yields 800%."};
            return {"Genetic eng. breakthrough. Agricultural yields 800%.",
                    "Deadly viruses may be easily engineered and released by individuals."};
        case 18: return {"Agricultural yields increased to 850%."};
        case 19: return {"Agricultural yields increased to 900%."};
        case 20:
            return {"Advances in nano- and biotech double life expectancy.", "Agricultural yields increased to 950%."};
        // Stands for all levels above 20, since DescriptionPieces() lowers a higher level to 21
        // before it calls here.
        case 21: return {"For every next level above 20, agricultural yields will be increased by additional 50%."};
        // Level 1 and anything lower has no agriculture text, and the empty list says so.
        default: return {};
    }
}

// Builds the coal text from the shared cost row and one closing piece, with levels 1, 13 and 21
// answered first by texts of their own.
Pieces Coal(int level) {
    if (level == 1) return {"Technology comes out of the prototyping stage."};
    // Has to be tested before the range check below, which includes 13: there CostPiece(13) would
    // return its empty placeholder and the text would begin with a blank piece.
    if (level == 13)
        return {"Underground Coal Gasification (UGC) technology", "opens additional reserves for exploitation. Pollution halved."};
    if (level == 21) return {"For every next level above 20, extraction cost will be decreased by 10% left."};
    // The first piece changes with the level and the second stays the same. Level 8 gives
    // "Extraction cost decreased to 20%," followed by the words about coal seams.
    if (level >= 2 && level <= 20)
        return {CostPiece(level), "helps offset increasing cost of mining more and more difficult coal seams."};
    // Reached for levels below 1, and for those above 21 if a caller has not lowered them first.
    return {};
}

// Picks the oil and gas text by level. Levels that bring a technology spell out their own
// sentences, and the rest share the cost row with coal mining.
Pieces Drilling(int level) {
    switch (level) {
        case 1: return {"Technology comes out of the prototyping stage."};
        // The levels with nothing to tell but a lower cost. They take the percentage from
        // CostPiece(), so changing that table changes these rows and the coal rows together.
        case 2: case 3: case 4: case 15: case 17: case 19: case 20:
            return {CostPiece(level), "helps offset increasing cost of mining more and more difficult oil fields."};
        // Here the percentage is written into the sentence and not taken from CostPiece(). The 40%
        // equals the shared figure of level 5, and the two have to be kept equal by hand; the same
        // goes for the other cases that spell out a cost.
        case 5:
            return {"1st gen. biofuels available - biomass can be converted to liquids.", "Oil extraction cost decreased to 40%."};
        case 6: return {"Natural gas, a relatively clean fuel is now available.", "Oil extraction cost decreased to 32%."};
        case 7:
            return {"Coal-To-Liquids (CTL) and Gas-To-Liquids (GTL) technologies are now available.",
                    "Oil extraction cost decreased to 25%."};
        case 8:
            return {"Deep drilling allows us to tap the geothermal energy in hot-spots.", "Oil extraction cost decreased to 20%."};
        case 9:
            return {"Tar sands exploitation by surface mining and SAGD technologies open new oil reserves.",
                    "Oil extraction cost decreased to 17%."};
        case 10:
            return {"Horizontal drilling and hydraulic fracking open new oil and gas reserves.",
                    "Oil extraction cost decreased to 14%."};
        case 11: return {"Deepwater drilling opens new oil and gas reserves.", "Oil extraction cost decreased to 11%."};
        case 12: return {"Direct burning of biomass replaced by biogas plants. Air, soil and water pollution reduced."};
        // Both pieces speak of carbon capture. CostPiece() has only its empty placeholder for
        // level 13, so this level can't join the shared cost case.
        case 13: return {"Large-scale Carbon Capture and Sequestration (CCS) is now available.", "80% of CO2 may be captured."};
        case 14:
            return {"Deep drilling, horizontal wells and fracking open vast thermal resources of Hot Dry Rocks.",
                    "Oil extr. cost 6%."};
        case 16:
            return {"Breakthrough in advanced drilling technologies opens new oil and gas reserves.",
                    "Oil extraction cost decreased to 4%."};
        case 18: return {"Nanochemistry and bio-materials substituted for petrochemical feedstocks. Pollution declines."};
        // The closing row for level 21 and, after the lowering in DescriptionPieces(), for
        // everything higher.
        case 21: return {"For every next level above 20, extraction cost will be decreased by 10% left."};
        default: return {};
    }
}

// Picks the reactor text by level, starting at 8 like the nuclear captions. The disaster
// percentages are plain words for the player: the plant dialog gets its figures from the model's
// NuclearAccidentRate(), so editing a number here changes the text and no rule.
Pieces Nuclear(int level, bool terrorism) {
    switch (level) {
        case 8:
            return {"1st gen. nuclear reactors commercially available.", "2GW (1 Mtoe/y) reactor disaster probability 0.5%/y."};
        case 9: return {"2nd gen. nuclear reactors commercially available.", "Disaster probability 0.2%/y."};
        // The proliferation piece is returned whatever the terrorism flag says; only levels 14 and
        // 17 look at the flag.
        case 10: return {"Improved 2nd gen. available. Disaster probability 0.12%/y.", "Nuclear weapons proliferation."};
        case 11: return {"3rd gen. nuclear reactors commercially available.", "Disaster probability 0.08%/y."};
        case 12: return {"3+ gen. nuclear reactors commercially available.", "Disaster probability 0.04%/y."};
        case 13: return {"Improved 3+ gen. nuclear reactors commercially available.", "Disaster probability 0.03%/y."};
        case 14:
            // Without terrorism the sentence about civilian hands is left out and the first piece
            // stands alone.
            if (!terrorism) return {"4th gen. available. Disaster probability 0.012%/y."};
            return {"4th gen. available. Disaster probability 0.012%/y.", "Nuclear technology spreads to civilian hands."};
        case 15: return {"Improved 4th gen. nuclear reactors commercially available.", "Disaster probability 0.008%/y."};
        case 16: return {"Improved 4th gen. nuclear reactors commercially available.", "Disaster probability 0.005%/y."};
        case 17:
            // Drops the second piece in the same way as level 14.
            if (!terrorism) return {"5th gen. available. Disaster probability 0.002%/y."};
            return {"5th gen. available. Disaster probability 0.002%/y.", "Nuclear energy use becomes widespread."};
        case 18: return {"Improved 5th gen. nuclear reactors commercially available.", "Disaster probability 0.0010%/y."};
        case 19: return {"Improved 5th gen. nuclear reactors commercially available.", "Disaster probability 0.0005%/y."};
        case 20:
            return {"Fusion reactors will finally fulfill the dream of unlimited energy source.",
                    "Meltdown physically not possible."};
        case 21: return {"For every next level above 20, cost of reactors will be decreased by 10% left."};
        // Levels below 8 come here and give an empty list, matching the empty captions of those
        // levels.
        default: return {};
    }
}

// Picks the renewables text by level. Most named levels split one sentence over two pieces, so the
// pieces have to be shown in order and together to read properly.
Pieces Renewables(int level) {
    switch (level) {
        // The levels whose button says only "Impr." share this text. Giving one of them its own
        // technology means taking it out of this list and renaming its caption.
        case 2: case 4: case 5: case 6: case 7: case 8: case 9: case 17: case 19:
            return {"General improvements to available renewable energy sources",
                    "allow cheaper construction and higher market penetration."};
        // Hydro comes first and the general improvement second, two full sentences, unlike the
        // shared text, whose first piece runs on into the next.
        case 3:
            return {"Large hydro power plants are commercially available.",
                    "General improvements to available renewable energy sources."};
        case 10: return {"Basic solar heating energy installations available."};
        case 11: return {"Hydrogen fuel cells allow liquid fuels substitution."};
        case 12:
            return {"Supergrid balancing energy demand and supply",
                    "allows to greatly increase market penetration of wind and solar."};
        case 13:
            return {"Breakthrough in cheap and efficient photovoltaic panels",
                    "makes large-scale solar PV plants economically viable."};
        case 14:
            return {"Breakthrough in Concentrated Solar Power plants and HVDC lines",
                    "makes large-scale solar CSP plants economically viable."};
        case 15:
            return {"Breakthrough in energy storage technology", "allows increased market penetration of wind and solar."};
        case 16: return {"Continental supergrid allows to increase market penetration of wind and solar."};
        case 18: return {"Breakthrough in supertensile materials", "allows to build stratospheric windmills."};
        case 20:
            return {"Solar panels in space, sending power to Earth 24 hours a day,",
                    "regardless of weather finally became a reality."};
        case 21: return {"For every next level above 20, cost of renewables will be decreased by 10% left"};
        // Level 1 and lower have no renewables text.
        default: return {};
    }
}

}  // namespace

// Finds the caption by area, where 0 is agriculture, 1 coal, 2 drilling, 3 nuclear and 4
// renewables. The same numbering runs through all the functions below, so the areas can't be
// reordered in one of them alone.
const char* Caption(int area, int level) {
    // This check keeps every index below inside its table: levels 2 to 21 become 0 to 19. A level
    // of 25 gets an empty string here and is not lowered to 21, as it is for descriptions.
    if (level < kFirstTreeLevel || level > kLastTreeLevel) return "";
    switch (area) {
        case 0: return kCaptions0[level - 2];
        case 1: return kCaptions1[level - 2];
        case 2: return kCaptions2[level - 2];
        // The nuclear table is shorter and counts from level 8, so level 8 reads index 0 and level
        // 21 reads index 13. Levels 2 to 7 pass the check above but would give a negative index,
        // hence the second test.
        case 3: return level >= kFirstNuclearLevel ? kCaptions3[level - kFirstNuclearLevel] : "";
        case 4: return kCaptions4[level - 2];
        default: return "";
    }
}

// Sends the request to the function of the area and returns its pieces in reading order. The list
// is empty for an unknown area or a level without text. The flag goes only to agriculture and
// nuclear, the two areas with terrorism pieces.
std::vector<std::string> DescriptionPieces(int area, int level, bool terrorism) {
    // Level 27 therefore reads the row of 21. Low levels are left alone, because coal and drilling
    // have a text for level 1.
    if (level > kLastTreeLevel) level = kLastTreeLevel;
    switch (area) {
        case 0: return Biotech(level, terrorism);
        case 1: return Coal(level);
        case 2: return Drilling(level);
        case 3: return Nuclear(level, terrorism);
        case 4: return Renewables(level);
        // An area outside 0 to 4 gives an empty list, as the other functions give an empty string.
        default: return {};
    }
}

// Returns a pointer to a string literal, which stays valid for the whole run and must not be freed
// by the caller. The same holds for the two functions below.
const char* AreaTitle(int area) {
    static const char* const kTitles[5] = {"Technology: Biotech/Agriculture", "Technology: Coal mining",
                                           "Technology: Drilling/Petrochem.", "Technology: Nuclear",
                                           "Technology: Renewables"};
    // The check covers negative areas as well, so callers may pass any number and get an empty
    // string for one without a title.
    return area >= 0 && area <= 4 ? kTitles[area] : "";
}

const char* AreaIntroduction(int area) {
    // Adjacent literals join into one, so these lines make five texts and only the commas separate
    // them. A lost comma would merge two areas and leave the last entry null.
    static const char* const kTexts[5] = {
        "Development of agricultural technologies increases yields, helping feed the population and allowing to "
        "reduce stress on soils.",
        "Easiest coal deposits are mined first. Then only technology can help mine deeper, smaller and worse "
        "quality seams.",
        "Easiest oil fields are pumped-out first. Then only technology can help develop deeper, smaller and worse "
        "quality fields.",
        "Nuclear is the most powerful source of energy ever developed. Yet it is expensive and fragile. Can "
        "technology improve it?",
        "Renewables powered our civilization until XIXth century, when fossil fuels proved to be better. Can "
        "technology change it?"};
    return area >= 0 && area <= 4 ? kTexts[area] : "";
}

// Area 2 is worded differently here than in AreaTitle(), so one can't be derived from the other by
// cutting off the prefix.
const char* AreaName(int area) {
    static const char* const kNames[5] = {"Biotech/Agriculture", "Coal mining", "Oil/Gas/Petrochem.", "Nuclear",
                                          "Renewables"};
    return area >= 0 && area <= 4 ? kNames[area] : "";
}

}  // namespace turn::tech
