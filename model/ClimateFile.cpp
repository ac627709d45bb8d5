// The climate file: one year of the climate state that the host hands to every other program.
#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "StateFields.h"
#include "TfFunc.h"
#include "platform/Errors.h"
#include "platform/HeldFolder.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"
#include "platform/Translation.h"

using namespace vd;

namespace {

constexpr int kClimateLines = 40;

// The forty values of a year in file order, each with its key. The reader takes them by
// position, so this one list serves both directions.
template <typename F>
void ForEachClimateValue(TfFunc& f, int year, F&& visit) {
    visit("CO2Conc", f.CO2Conc(year));
    for (int k = 1; k <= 5; ++k) visit("OceanC" + std::to_string(k), f.OceanC(year, k));
    for (int k = 1; k <= 5; ++k) visit("dCU" + std::to_string(k), f.dCU(year, k));
    for (int k = 1; k <= 5; ++k) visit("dCD" + std::to_string(k), f.dCD(year, k));
    visit("CO2UptO", f.CO2UptO(year));
    visit("CO2UptL", f.CO2UptL(year));
    visit("CO2UptCT", f.CO2UptCT(year));
    for (int k = 1; k <= 5; ++k) visit("QUp" + std::to_string(k), f.QUp(year, k));
    for (int k = 1; k <= 5; ++k) visit("QDown" + std::to_string(k), f.QDown(year, k));
    for (int k = 1; k <= 5; ++k) visit("QTot" + std::to_string(k), f.QTot(year, k));
    for (int k = 1; k <= 5; ++k) visit("Temp" + std::to_string(k), f.Temp(year, k));
    visit("TempChange", f.TempChange(year));
}

// Fixed notation with seven decimals; a value with more than 20 digits before the point, which
// no climate reaches, is written in exponent notation rather than as a wall of digits.
std::string FormatClimateValue(double x) {
    Finite(x);
    char buf[400];
    std::to_chars_result r;
    if (std::fabs(x) >= 1e20)
        r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific, 19);
    else
        r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed, 7);
    std::string s(buf, r.ptr);
    if (s[0] == '-' && s.find_first_of("123456789") == std::string::npos) s.erase(0, 1);
    return s;
}

}  // namespace

std::string TfFunc::ClimateFileName(int year) const { return plat::JoinPath(GameDir, GameName, ClimateBaseName(year)); }

std::string TfFunc::ClimateBaseName(int year) { return std::to_string(year) + "-Clim.dat"; }

void TfFunc::SaveClimateState(int year) {
    // Without a game there is no folder to write into; a bare name would land wherever the
    // program happens to run.
    if (GameName.empty()) throw plat::FileError("No game folder for the climate file of " + std::to_string(year));
    std::string text;
    text.reserve(kClimateLines * 40);
    ForEachClimateValue(*this, year, [&](const std::string& key, double& v) {
        text += key;
        text += '=';
        text += FormatClimateValue(v);
        text += "\r\n";
    });
    // The host writes the turn's year a second time once every region's end of turn is in; a
    // file that already holds the climate is left as it is.
    plat::WriteFileIfChanged(ClimateFileName(year), text);
}

// All or nothing: a file that is short, holds a line without a value, or a value that is no
// finite number or beyond any climate (kRealLimit, as for the state files) leaves the model as it
// was, and the climate step then computes the year itself. A link under the file's name is
// refused: the host writes a file there, never a link.
std::string TfFunc::UnreadableClimateFile(int year) const {
    const std::string name = ClimateFileName(year);
    int error = 0;
    std::string why;
    switch (plat::WhyUnreadable(name, plat::Links::Refuse, &error)) {
    case plat::Unreadable::Missing: why = Tr("It is missing."); break;
    case plat::Unreadable::Link:
        why = Tr("It is a link, which is never followed in a shared folder: the host's file itself is needed.");
        break;
    case plat::Unreadable::NotAFile: why = Tr("It is not a file."); break;
    case plat::Unreadable::Refused:
        why = Tr("The system does not let it be read.") + (error ? " (" + std::string(std::strerror(error)) + ")" : std::string());
        break;
    case plat::Unreadable::TooLarge:
        why = plat::FillIn(Tr("It is larger than %1 MB, which no file of a game comes near. It is not read."),
                           {std::to_string(plat::kReadLimit >> 20)});
        break;
    case plat::Unreadable::No: why = Tr("It does not hold a climate as the host writes it."); break;
    }
    return Tr("The host's climate file cannot be read") + "\r\r" + name + "\r\r" + why;
}

bool TfFunc::LoadClimateState(int year) { return ReadClimateFile(year).taken; }

TfFunc::ClimateRead TfFunc::ReadClimateFile(int year) {
    ClimateRead result;
    if (heldClimateYear_ != 0 && year == heldClimateYear_) {
        int i = 0;
        ForEachClimateValue(*this, year,
                            [&](const std::string&, double& v) { v = heldClimate_[std::size_t(i++)]; });
        result.taken = result.read = true;
        return result;
    }
    if (GameName.empty()) return result;
    const std::optional<std::string> read = plat::ReadFileBytes(ClimateFileName(year), plat::Links::Refuse);
    // A name that cannot be read is as good as missing: no look at it beforehand.
    if (!read) return result;
    result.read = true;
    const std::vector<std::string_view> lines = plat::SplitLineViews(*read);
    if (lines.size() < std::size_t(kClimateLines)) {
        result.stage = 'L';
        result.line = int(lines.size()) + 1;
        return result;
    }

    std::array<double, kClimateLines> values{};
    for (int i = 0; i < kClimateLines; ++i) {
        const std::string_view line = lines[std::size_t(i)];
        const auto eq = line.find('=');
        double& v = values[std::size_t(i)];
        if (eq == std::string_view::npos || !ParseFileReal(line.substr(eq + 1), v) ||
            std::fabs(v) > state::kRealLimit) {
            result.stage = 'V';
            result.line = i + 1;
            return result;
        }
    }
    int i = 0;
    ForEachClimateValue(*this, year, [&](const std::string&, double& v) { v = values[std::size_t(i++)]; });
    result.taken = true;
    return result;
}

void TfFunc::KeepTurnClimate() {
    int i = 0;
    ForEachClimateValue(*this, CurrentYear, [&](const std::string&, double& v) { turnClimate_[std::size_t(i++)] = v; });
    for (int p = 1; p <= 8; ++p) {
        turnGases_[std::size_t(2 * (p - 1))] = GHG_CFC_Em(p, CurrentYear);
        turnGases_[std::size_t(2 * (p - 1) + 1)] = GHG_Oth_Em(p, CurrentYear);
    }
    turnClimateYear_ = CurrentYear;
}

bool TfFunc::RestoreTurnClimate(int year) {
    if (turnClimateYear_ != year) return false;
    int i = 0;
    ForEachClimateValue(*this, year, [&](const std::string&, double& v) { v = turnClimate_[std::size_t(i++)]; });
    for (int p = 1; p <= 8; ++p) {
        GHG_CFC_Em(p, year) = turnGases_[std::size_t(2 * (p - 1))];
        GHG_Oth_Em(p, year) = turnGases_[std::size_t(2 * (p - 1) + 1)];
    }
    return true;
}

std::array<double, 40> TfFunc::ClimateAsFiled(int year) {
    std::array<double, kClimateLines> values{};
    int i = 0;
    ForEachClimateValue(*this, year, [&](const std::string&, double& v) {
        double& out = values[std::size_t(i++)];
        if (!ParseFileReal(FormatClimateValue(v), out))
            throw ModelError("a climate value of " + std::to_string(year) + " does not read back from its file");
    });
    return values;
}

void TfFunc::HoldClimateFile(int year, const std::array<double, 40>& values) {
    heldClimate_ = values;
    heldClimateYear_ = year;
}
