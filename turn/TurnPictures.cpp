// The file names and codes of the turn screen's changing pictures.
#include "turn/TurnPictures.h"

#include "model/TfFunc.h"

#include <cmath>

namespace turn {

// Reduces the state of the model to a picture file name and an integer code for each changing
// picture. ChoosePicture reads the model for one player and year, turns the values into small
// indices, partly through the index functions here, and builds name and code from the same indices
// so that both change together. The caller supplies the era, which Era derives from a total
// research level. Nothing is kept between calls. The object names are looked up by slot number, so
// their order must follow the enum, and kPictureSlots is not a valid index.
QString PictureObjectName(PictureSlot slot) {
    static constexpr std::array<const char*, kPictureSlots> kNames = {
        "iSM", "iGovt", "iPopulation", "iWelfare", "iOutlook", "iEM", "iR", "iFM", "iClimate", "iNemesis"};
    return QString::fromLatin1(kNames[std::size_t(slot)]);
}

int Era(int totalResearchLevel) {
    // The higher bound is tested first, and both are exclusive: 70 still gives era 1, 71 gives 2.
    if (totalResearchLevel > 70) return 2;
    if (totalResearchLevel > 38) return 1;
    return 0;
}

int WelfareIndex(int welfare) {
    if (welfare <= 0) return 0;
    // Welfare 50 gives sqrt(75) = 8.66, so 9; from 74 on the root rounds to 11 or more and is
    // capped.
    const int h = int(std::nearbyint(std::sqrt(1.5 * welfare)));
    return h > 10 ? 10 : h;
}

int OutlookIndex(int outlook) {
    int k = 0;
    // The comparison is strict: an outlook of 5 gives 0, 6 gives 1 and 96 gives 10.
    for (int threshold = 5; threshold <= 95; threshold += 10)
        if (outlook > threshold) ++k;
    return k;
}

int NemesisIndex(long long units, long long required) {
    if (required <= 0 || units <= 0) return 0;
    // Multiplying before the integer division keeps the tenths: 3 of 4 units gives 30 / 4 = 7, not
    // 0.
    const long long k = units * 10 / required;
    return k > 10 ? 10 : int(k);
}

QString WindPicture(int era) {
    return era > 0 ? QStringLiteral("Wind-Era1.jpg") : QStringLiteral("Wind-Era0.jpg");
}

namespace {

// The world's CO2 emissions and the natural uptake of the year, in GtCO2.
void WorldCarbon(TfFunc& f, int y, double& emissions, double& uptake) {
    emissions = f.GetEmissions(0, y, "CO2", true) * 3.6666 / 1000;
    uptake = (f.GetCO2UptO(y) + f.GetCO2UptL(y)) * 3.6666 / 1000;
}

QString Digits(std::initializer_list<int> digits) {
    QString s;
    for (int d : digits) s += QString::number(d);
    return s;
}

// Reads the digits as one decimal number, so {5, 2, 1, 0} gives 5210. Leading zeros vanish here
// but stay in Digits: {0, 1, 1} is code 11 but text "011". Codes stay distinct because each slot
// has a fixed number of one-digit values.
int Code(std::initializer_list<int> digits) {
    int code = 0;
    for (int d : digits) code = code * 10 + d;
    return code;
}

}  // namespace

std::optional<PictureChoice> ChoosePicture(PictureSlot slot, TfFunc& f, int p, int y, int e) {
    const QString era = QString::number(e);
    switch (slot) {
        case kSM:
            return PictureChoice{QStringLiteral("I_SM") + era + QStringLiteral(".jpg"), e};
        case kGovt: {
            const int g = f.GetGovtPolicy(p, y);
            // Era 2 with policy 3 gives 203. Other slots use the same formula, so a code
            // identifies a picture only within its slot.
            return PictureChoice{QStringLiteral("Government%1_%2.jpg").arg(e).arg(g), 100 * e + g};
        }
        case kPopulation: {
            const int q = f.GetPopulationPolicy(p, y);
            return PictureChoice{QStringLiteral("Population%1_%2.jpg").arg(e).arg(q), 100 * e + q};
        }
        case kWelfare: {
            const int h = WelfareIndex(f.GetWelfare(p, y));
            return PictureChoice{QStringLiteral("Welfare%1_%2.jpg").arg(e).arg(h), 100 * e + h};
        }
        case kOutlook: {
            const int k = OutlookIndex(f.GetOutlook(p, y));
            return PictureChoice{QStringLiteral("Outlook%1_%2.jpg").arg(e).arg(k), 100 * e + k};
        }
        case kEM: {
            int a = 0;
            // The first match wins, so with both GTL and Gas available the digit is 4.
            if (f.GetResearchLevel(p, y, 2) >= 8) a = 5;
            else if (f.IsAvailable(p, y, "GTL")) a = 4;
            else if (f.IsAvailable(p, y, "Gas")) a = 3;
            else if (f.IsAvailable(p, y, "Biofuels")) a = 2;
            else if (f.IsAvailable(p, y, "Liquids")) a = 1;
            const int b = f.IsAvailable(p, y, "Solar") ? 2 : f.IsAvailable(p, y, "Hydro") ? 1 : 0;
            const int c = f.IsAvailable(p, y, "Nuclear") ? 1 : 0;
            const int d = f.PlayingWorld == 1 ? 0 : 1;
            return PictureChoice{QStringLiteral("I_EM") + Digits({a, b, c, d}) + QStringLiteral(".jpg"),
                                 Code({a, b, c, d})};
        }
        case kR: {
            const int a = e > 0 ? 1 : 0;
            const int b = f.IsAvailable(p, y, "Solar") ? 1 : 0;
            const int c = f.GetResearchLevel(p, y, 2) > 7 ? 1 : 0;
            return PictureChoice{QStringLiteral("IR") + Digits({a, b, c}) + QStringLiteral(".jpg"), Code({a, b, c})};
        }
        case kFM: {
            const int a = f.EventHappens(p, y, "Drought") ? 1 : 0;
            const int b = f.EventHappens(p, y, "FlashFloods") ? 1 : 0;
            const int c = f.PlayingWorld == 1 ? 0 : 1;
            return PictureChoice{QStringLiteral("I_FM") + Digits({a, b, c}) + QStringLiteral(".jpg"), Code({a, b, c})};
        }
        case kClimate: {
            if (!f.IsAvailable(p, y, "Pollution") || !f.IsAvailable(p, y, "Climate")) return std::nullopt;
            double emissions = 0;
            double uptake = 0;
            WorldCarbon(f, y, emissions, uptake);
            const int a = emissions > 0 ? 1 : 0;
            const int b = uptake > 0 ? 1 : 0;
            // Emissions of 40 against an uptake of 22 give 111; with emissions of 20 the last
            // digit drops to 0.
            const int c = emissions - uptake > 0 ? 1 : 0;
            return PictureChoice{QStringLiteral("I_Climate") + Digits({a, b, c}) + QStringLiteral(".jpg"),
                                 Code({a, b, c})};
        }
        case kNemesis: {
            if (f.GetScenario() != 7) return std::nullopt;
            // The total is asked for with 0 instead of p, so the picture does not depend on the
            // player.
            const int k = NemesisIndex(f.SpaceDefencesTotal(0, y, true), f.SpaceDefencesRequired);
            return PictureChoice{QStringLiteral("Nemesis%1.jpg").arg(k), k};
        }
        case kPictureSlots:
            break;
    }
    return std::nullopt;
}

}  // namespace turn
