// Tests of the climate step, the climate file and the quantities derived from the climate.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "EnvironmentTestSupport.h"
#include "HandWorked.h"
#include "platform/Errors.h"
#include "../platform/TempDir.h"

using envtest::EnvModel;
using namespace vd;

namespace {

constexpr double kDepth[6] = {0, 100, 300, 300, 1300, 1800};

class ClimateStep : public EnvModel {
protected:
    // The pre-industrial balance at the year before y: carbon spread evenly through the ocean
    // (10 per metre), land respiration equal to its uptake, no anomaly, the gases at their
    // baselines.
    void SeedEquilibrium(int y) {
        for (int k = 1; k <= 5; ++k) {
            f->OceanC(1799, k) = 10 * kDepth[k];
            f->OceanC(y - 1, k) = 10 * kDepth[k];
        }
        f->CO2UptCT(y - 1) = 8.5 * 2.4 / 0.0105;
        f->CH4Conc(y - 1) = 700;
        f->N2OConc(y - 1) = 270;
    }
};

TEST_F(ClimateStep, ThePreIndustrialBalanceStaysPut) {
    SeedEquilibrium(1800);
    f->ClimateStep(1800);
    EXPECT_DOUBLE_EQ(f->OceanC(1800, 1), 1000);
    for (int k = 2; k <= 5; ++k) EXPECT_NEAR(f->dCU(1800, k), 0, 1e-12) << k;
    EXPECT_NEAR(f->CO2UptO(1800), 0, 1e-9);
    EXPECT_NEAR(f->CO2UptL(1800), 0, 1e-9);
    EXPECT_EQ(f->TotalForcing(1800), 0);
    EXPECT_EQ(f->TempChange(1800), 0);
    EXPECT_NEAR(f->CO2Conc(1801), 277, 1e-12);
}

TEST_F(ClimateStep, DoubledCO2WarmsTheSurfaceAndPushesCarbonAndHeatDownwards) {
    SeedEquilibrium(1800);
    f->CO2Conc(1800) = 554;
    f->TempChange(1799) = 1;
    f->ClimateStep(1800);

    // Worked by hand: forcing 5.3 ln 2 = 3.6736800569677101 W/m2, times 3.2/4 for the
    // temperature; a year is S = 365.24 x 24 x 3600 = 31556736 seconds.
    EXPECT_HAND(f->TotalForcing(1800), 3.6736800569677101);
    EXPECT_HAND(f->TempForcing(1800), 2.9389440455741681);
    EXPECT_DOUBLE_EQ(f->GetTempForcing(1800), f->TempForcing(1800));

    // The surface layer follows the air through the buffer factor; the excess mixes down.
    // Buffer factor b = 3.057 ln 2 + 8.256 = 10.374950930971753; 1000 x 2^(1/b).
    EXPECT_HAND(f->OceanC(1800, 1), 1069.0919921962693);
    EXPECT_GT(f->dCU(1800, 2), 0);
    EXPECT_EQ(f->dCD(1800, 5), 0);
    double deeper = 0;
    for (int k = 2; k <= 5; ++k) deeper += f->OceanC(1800, k) - f->OceanC(1799, k);
    EXPECT_NEAR(deeper, f->dCU(1800, 2), 1e-9);  // nothing is lost between the layers
    EXPECT_NEAR(f->CO2UptO(1800), 1000 * (f->OceanC(1800, 1) - 1000 + f->dCU(1800, 2)), 1e-6);

    // Heat enters the top layer from the air; the surface loses only what flows into layer 2,
    // which is nothing while the ocean below is still at 0.
    // 1.23 x (1 - 0) x S; over the layer's heat capacity 100 x 4186000.
    EXPECT_HAND(f->QUp(1800, 1), 38814785.28);
    EXPECT_HAND(f->Temp(1800, 1), 0.09272523956043956);
    EXPECT_EQ(f->Temp(1800, 2), 0);
    // 1 + (3.6736800569677101 S - 1 x 4/3.2 x S - 0) / 307403096 x 3.2/4, the surface's heat
    // capacity being 307403096.
    EXPECT_HAND(f->TempChange(1800), 1.1990440114661564);

    // A year later the heat reaches layer 2, and the ocean's heat grows by exactly what entered
    // at the top: the bottom layer passes nothing further down.
    f->CO2Conc(1801) = 554;
    f->ClimateStep(1801);
    EXPECT_GT(f->QUp(1801, 2), 0);
    EXPECT_EQ(f->QDown(1801, 5), 0);
    double gained = 0;
    for (int k = 1; k <= 5; ++k) gained += f->QTot(1801, k) - f->QTot(1800, k);
    EXPECT_NEAR(gained, f->QUp(1801, 1), 1e-3);
}

TEST_F(ClimateStep, ConcentrationNeverFallsBelow280After1951) {
    struct Case {
        int year;
        bool floored;
    } cases[] = {{1950, false}, {1951, true}, {1990, true}};
    for (const Case& c : cases) {
        SeedEquilibrium(c.year);
        f->CO2Conc(c.year) = 281;
        f->CO2UptCT(c.year - 1) = 0;  // a young biosphere takes up about 8.7 a year
        f->ClimateStep(c.year);
        if (c.floored)
            EXPECT_EQ(f->CO2Conc(c.year + 1), 280) << c.year;
        else
            EXPECT_LT(f->CO2Conc(c.year + 1), 280) << c.year;
    }
}

// ---- The climate file ----

class ClimateFile : public ClimateStep {
protected:
    void SetUp() override {
        ClimateStep::SetUp();
        std::filesystem::create_directories(dir_.File("Game"));
        Place(*f);
        Place(*g);
    }
    void Place(TfFunc& m) {
        m.GameDir = dir_.Path() + "/";
        m.GameName = "Game";
        m.CurrentYear = 2000;
    }

    // Distinct values that survive seven decimals exactly, one negative.
    static void FillYear(TfFunc& m, int y) {
        m.CO2Conc(y) = 280.125;
        for (int k = 1; k <= 5; ++k) {
            m.OceanC(y, k) = 1000 + k;
            m.dCU(y, k) = k * 0.5;
            m.dCD(y, k) = -k * 0.25;
            m.QUp(y, k) = 1e9 + k;
            m.QDown(y, k) = 2e9 + k;
            m.QTot(y, k) = 3e9 + k;
            m.Temp(y, k) = k / 8.0;
        }
        m.CO2UptO(y) = 1.5;
        m.CO2UptL(y) = -2.75;
        m.CO2UptCT(y) = 100.0625;
        m.TempChange(y) = 1.0000001;
    }

    static bool SameYear(TfFunc& a, TfFunc& b, int y) {
        bool same = a.CO2Conc(y) == b.CO2Conc(y) && a.CO2UptO(y) == b.CO2UptO(y) &&
                    a.CO2UptL(y) == b.CO2UptL(y) && a.CO2UptCT(y) == b.CO2UptCT(y) &&
                    a.TempChange(y) == b.TempChange(y);
        for (int k = 1; k <= 5; ++k)
            same = same && a.OceanC(y, k) == b.OceanC(y, k) && a.dCU(y, k) == b.dCU(y, k) &&
                   a.dCD(y, k) == b.dCD(y, k) && a.QUp(y, k) == b.QUp(y, k) &&
                   a.QDown(y, k) == b.QDown(y, k) && a.QTot(y, k) == b.QTot(y, k) &&
                   a.Temp(y, k) == b.Temp(y, k);
        return same;
    }

    std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    void Write(const std::string& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }

    TempDir dir_;
    std::unique_ptr<TfFunc> g = std::make_unique<TfFunc>();
};

TEST_F(ClimateFile, AJoiningProgramReadsBackExactlyWhatTheHostWrote) {
    FillYear(*f, 2000);
    f->SaveClimateState(2000);
    const std::string path = f->ClimateFileName(2000);
    EXPECT_EQ(path, dir_.File("Game/2000-Clim.dat"));

    const std::string text = Read(path);
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = text.find("\r\n", at);
        ASSERT_NE(end, std::string::npos) << "every line ends with CR LF";
        lines.push_back(text.substr(at, end - at));
        at = end + 2;
    }
    ASSERT_EQ(lines.size(), 40u);
    EXPECT_EQ(lines[0], "CO2Conc=280.1250000");
    EXPECT_EQ(lines[1], "OceanC1=1001.0000000");
    EXPECT_EQ(lines[11], "dCD1=-0.2500000");
    EXPECT_EQ(lines[16], "CO2UptO=1.5000000");
    EXPECT_EQ(lines[29], "QTot1=3000000001.0000000");
    EXPECT_EQ(lines[38], "Temp5=0.6250000");
    EXPECT_EQ(lines[39], "TempChange=1.0000001");

    EXPECT_TRUE(g->LoadClimateState(2000));
    EXPECT_TRUE(SameYear(*f, *g, 2000));
}

TEST_F(ClimateFile, AMissingOrDamagedFileLeavesTheModelAsItWas) {
    FillYear(*f, 2000);
    f->SaveClimateState(2000);
    const std::string path = f->ClimateFileName(2000);
    const std::string good = Read(path);
    auto replaceLine = [&](int index, const std::string& line) {
        std::string t = good;
        std::size_t at = 0;
        for (int i = 0; i < index; ++i) at = t.find("\r\n", at) + 2;
        return t.replace(at, t.find("\r\n", at) - at, line);
    };
    struct Case {
        const char* what;
        std::string text;
    } cases[] = {
        {"short", good.substr(0, good.rfind("TempChange="))},
        {"empty", ""},
        {"no number", replaceLine(4, "OceanC4=abc")},
        {"no key", replaceLine(2, "1002.0000000")},
        {"infinite", replaceLine(39, "TempChange=inf")},
        {"not a number", replaceLine(39, "TempChange=nan")},
        {"decimal comma", replaceLine(0, "CO2Conc=280,125")},
        {"beyond any climate", replaceLine(20, "QUp2=-1e13")},
    };
    for (const Case& c : cases) {
        FillYear(*g, 2000);
        g->CO2Conc(2000) = 7;
        g->TempChange(2000) = 8;
        Write(path, c.text);
        EXPECT_FALSE(g->LoadClimateState(2000)) << c.what;
        EXPECT_EQ(g->CO2Conc(2000), 7) << c.what;
        EXPECT_EQ(g->OceanC(2000, 1), 1001) << c.what;
        EXPECT_EQ(g->TempChange(2000), 8) << c.what;
    }
    // The turn that needs the file stops with a message that names it and says what is wrong.
    auto stopsSaying = [&](const std::string& what) {
        try {
            g->TakeHostClimate(2000);
            ADD_FAILURE() << "taken: " << what;
        } catch (const plat::FileError& e) {
            EXPECT_EQ(std::string(e.what()), "The host's climate file cannot be read\r\r" + path + "\r\r" + what);
        }
    };
    stopsSaying("It does not hold a climate as the host writes it.");
    // A link in the host's place is not followed, even to a sound file.
    Write(path + ".elsewhere", good);
    std::filesystem::remove(path);
    std::filesystem::create_symlink(path + ".elsewhere", path);
    EXPECT_FALSE(g->LoadClimateState(2000));
    EXPECT_EQ(g->CO2Conc(2000), 7);
    stopsSaying("It is a link, which is never followed in a shared folder: the host's file itself is needed.");
    std::filesystem::remove(path);
    EXPECT_FALSE(g->LoadClimateState(2000));
    stopsSaying("It is missing.");
    g->GameName.clear();
    EXPECT_FALSE(g->LoadClimateState(2000));
    EXPECT_THROW(g->SaveClimateState(2000), std::exception);
}

TEST_F(ClimateFile, APastYearTakesTheHostsClimateAndTheNextConcentrationFromOwnEmissions) {
    SeedEquilibrium(1850);
    f->CO2Conc(1850) = 300;
    f->CO2UptO(1850) = 1000;
    f->CO2UptL(1850) = 2000;
    f->TempChange(1850) = 0.7;
    f->SaveClimateState(1850);
    f->CO2Conc(1850) = 277;
    f->TempChange(1850) = 0;
    f->GHG_CO2_Em(1, 1850) = 5000;  // this machine's emissions of the year

    f->ClimateStep(1850);
    EXPECT_EQ(f->TempChange(1850), 0.7);
    EXPECT_EQ(f->CO2Conc(1850), 300);
    EXPECT_EQ(f->GHG_CO2_Em(0, 1850), 5000);
    EXPECT_DOUBLE_EQ(f->CO2Conc(1851), 300 + (5000.0 - 3000) / 2130);

    // The current year is always computed, file or not.
    f->CurrentYear = 1850;
    f->ClimateStep(1850);
    EXPECT_EQ(f->CO2Conc(1850), 300);  // the step does not set its own year's concentration
    // 5.3 ln(300/277) x S / 307403096 x 3.2/4.
    EXPECT_HAND(f->TempChange(1850), 0.034718575184960833);
}

// ---- What is derived from the climate ----

using ClimateDerived = EnvModel;

TEST_F(ClimateDerived, SeaLevelSumsTheYearsAnomaliesAndStopsAtSeventy) {
    EXPECT_EQ(f->SeaLevelRise(1899), 0);
    EXPECT_EQ(f->SeaLevelRise(2000), 0);
    f->TempChange(1950) = -1;  // a cooling counts as it is, without the exponent
    EXPECT_DOUBLE_EQ(f->SeaLevelRise(2000), -0.01);
    f->TempChange(1950) = 2;
    EXPECT_DOUBLE_EQ(f->SeaLevelRise(2000), 0.01 * std::pow(2.0, 1.06));
    EXPECT_EQ(f->SeaLevelRise(1949), 0);
    f->SeaLevelAbruptRise(1960) = 1;
    EXPECT_DOUBLE_EQ(f->SeaLevelRise(2000), 0.01 * std::pow(2.0, 1.06) + 1);
    for (int y = 1900; y <= 2000; ++y) f->TempChange(y) = 100;
    EXPECT_EQ(f->SeaLevelRise(2000), 70);
}

TEST_F(ClimateDerived, OceanChemistryIsUnchangedAtThePreIndustrialLevel) {
    EXPECT_EQ(f->OceanPHChange(2000), 0);
    EXPECT_EQ(f->OceanAcidityPercent(2000), 0);
    f->CO2Conc(2000) = 400;  // about a tenth of a pH unit and a quarter more acid
    EXPECT_NEAR(f->OceanPHChange(2000), -0.12, 0.01);
    EXPECT_NEAR(f->OceanAcidityPercent(2000), 24.4, 0.5);
    // Every program must reach the same bits: the powers of C come before their coefficients
    // (at 300.5 ppm the other order differs in the last place).
    auto pH = [](double c) {
        const double c2 = c * c;
        const double c3 = c * c * c;
        return 8.5541 - 0.00173 * c + 1.3264e-6 * c2 - 4.4943e-10 * c3;
    };
    f->CO2Conc(2000) = 300.5;
    EXPECT_EQ(f->OceanPHChange(2000), pH(300.5) - pH(277));
}

TEST_F(ClimateDerived, WarmingDamagesOnlyBeyondAQuarterDegree) {
    f->GDP(1, 2000) = 1000;
    struct Case {
        double anomaly;
        int measure;
        double damage;
    } cases[] = {
        {0.2, 1, 0}, {-0.2, 3, 0}, {0.25, 1, 0},
        {1.25, 1, 300}, {-1.25, 1, 300}, {1.25, 3, 0.5},
        {1.25, 0, 0}, {1.25, 4, 0},
        {2.25, 3, 0.5 * std::pow(2.0, 1.55)},
    };
    for (const Case& c : cases) {
        f->TempChange(2000) = c.anomaly;
        EXPECT_DOUBLE_EQ(f->ClimateImpact(1, 2000, c.measure), c.damage) << c.anomaly << " " << c.measure;
    }
    f->TempChange(2000) = 1.25;
    const double tax = f->TaxIncome(1, 2000);
    EXPECT_DOUBLE_EQ(f->ClimateImpact(1, 2000, 2), tax * (1.0 / 25) / (1.0 / 25 + 1.5));
    // Before 1965 the climate counts only once the anomaly exceeds half a degree.
    f->TempChange(1950) = 0.4;
    EXPECT_EQ(f->ClimateImpact(1, 1950, 1), 0);
    f->TempChange(1950) = 0.6;
    EXPECT_DOUBLE_EQ(f->ClimateImpact(1, 1950, 1), 300 * std::pow(0.35, 1.55));
}

TEST_F(ClimateDerived, AerosolsAndGeoengineeringCoolByTheTurnYearsValues) {
    f->Geoengineering(1, 2000) = 2;
    f->Geoengineering(2, 2000) = 3;
    EXPECT_DOUBLE_EQ(f->GeoengineeringForcing(2003), -1.25);
    f->EnergyOther(1, 2000, 1) = 1000;  // coal at weight 3
    f->PollutionIntensity_Air(1, 2000) = 2;
    EXPECT_DOUBLE_EQ(f->AerosolForcing(2003), -(3000 * 0.0001 * 2));
    f->PlayingWorld = 1;
    EXPECT_DOUBLE_EQ(f->GeoengineeringForcing(2003), -0.5);
}

TEST_F(ClimateDerived, LandUptakeOutsideTheSeriesIsZero) {
    f->CO2UptL(1799) = 5;
    EXPECT_EQ(f->GetCO2UptL(1799), 5);
    EXPECT_EQ(f->GetCO2UptL(1798), 0);
    EXPECT_EQ(f->GetCO2UptL(2203), 0);
    EXPECT_THROW(f->GetTempChange(1798), ModelError);
    EXPECT_THROW(f->GetCO2UptO(2203), ModelError);
}

}  // namespace
