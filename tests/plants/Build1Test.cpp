// The fossil and nuclear plant dialog: its OK tests, what it leaves in the model, the proposal,
// the security level the model's costs read, and the build statistics behind "Details".
#include "PlantsFixture.h"

#include "model/Numeric.h"
#include "platform/ui/Pictures.h"
#include "rules/BuildRules.h"
#include "shell/GameWindows.h"
#include "shell/ProgramServices.h"
#include "turn/TfBuild1.h"

#include <QLabel>

namespace plantstest {
namespace {

class Build1Test : public PlantsTest {
protected:
    void SetUp() override {
        PlantsTest::SetUp();
        Game();
        dialog = std::make_unique<TfBuild1>(*game);
    }
    void TearDown() override {
        dialog.reset();
        PlantsTest::TearDown();
    }
    // Prepares and shows the dialog as the dispatcher does (but without its own event loop).
    TfBuild1& Open(int kind) {
        dialog->Prepare(kind);
        dialog->show();
        return *dialog;
    }
    std::unique_ptr<TfBuild1> dialog;
};

TEST_F(Build1Test, OpeningLeavesTheModelAsItWasAndCancelOrdersNothing) {
    for (int kind = 1; kind <= 4; ++kind) {
        SCOPED_TRACE(kind);
        const uint64_t before = Hash();
        TfBuild1& d = Open(kind);
        EXPECT_EQ(Hash(), before);
        EXPECT_GE(d.Maximum(), 1);
        EXPECT_GE(d.GetNumberToBuild(), 0);
        EXPECT_LE(d.GetNumberToBuild(), d.Maximum());
        EXPECT_EQ(d.lMax->text(), QString::number(d.Maximum()));
        d.slNumberBuild->setValue(d.Maximum());
        EXPECT_EQ(d.eNumberBuild->Value(), d.Maximum());
        d.bCancel->click();
        EXPECT_EQ(d.result(), plat::mrCancel);
        EXPECT_EQ(Hash(), before);
    }
}

struct OkCase {
    const char* name;
    int kind;
    const char* typed;  // "max" types the maximum
    bool cutFunds;      // the funds fall below the total after the amount was chosen
    bool accepted;
    const char* message;
};

class Build1OkTest : public Build1Test, public ::testing::WithParamInterface<OkCase> {};

TEST_P(Build1OkTest, OkTestsTheAmountAndTheFundsAtOk) {
    const OkCase c = GetParam();
    turntest::Answerer answers({}, true);
    TfBuild1& d = Open(c.kind);
    const QString typed = QString::fromLatin1(c.typed) == "max" ? QString::number(d.Maximum()) : c.typed;
    Type(d.eNumberBuild, typed);
    if (c.cutFunds) game->AddPointsSpent(2, game->FreeBudget(d.Player(), d.Year()) - d.GetTotalCost() / 2);
    d.bOK->click();
    EXPECT_EQ(!d.isVisible(), c.accepted);
    EXPECT_EQ(d.result() == plat::mrOk, c.accepted);
    if (c.message) {
        ASSERT_EQ(answers.texts.size(), 1u);
        EXPECT_EQ(answers.texts[0], QString::fromLatin1(c.message));
    } else {
        EXPECT_TRUE(answers.texts.empty());
    }
    if (c.accepted) { EXPECT_LE(d.GetTotalCost(), game->FreeBudget(d.Player(), d.Year())); }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Build1OkTest,
    ::testing::Values(OkCase{"zero", 1, "0", false, true, nullptr}, OkCase{"negative", 4, "-3", false, false, "Must be >0"},
                      OkCase{"maximumCoal", 1, "max", false, true, nullptr},
                      OkCase{"maximumNuclear", 4, "max", false, true, nullptr},
                      OkCase{"fundsGone", 2, "max", true, false, "Not enough money"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Build1Test, ANegativeAmountIsNotFollowedByTheSlider) {
    turntest::Answerer answers({true});
    TfBuild1& d = Open(3);
    d.slNumberBuild->setValue(0);
    Type(d.eNumberBuild, QStringLiteral("-3"));
    EXPECT_EQ(d.slNumberBuild->value(), 0);
    EXPECT_EQ(d.eNumberBuild->Value(), -3);
}

TEST_F(Build1Test, ATypedAmountBeyondTheMaximumIsHeldToItAndPriced) {
    TfBuild1& d = Open(1);
    d.slNumberBuild->setValue(d.Maximum());
    const double priced = d.GetTotalCost();
    Type(d.eNumberBuild, QString::number(d.Maximum() + 500));
    d.bOK->click();
    EXPECT_EQ(d.result(), plat::mrOk);
    EXPECT_EQ(d.GetNumberToBuild(), d.Maximum());
    EXPECT_EQ(d.GetTotalCost(), priced);
}

// What the dispatcher does with the dialog's outcome, and the same order given directly to an
// identical game, end in the same world.
TEST_F(Build1Test, TheStateAfterOkEqualsADirectOrder) {
    for (const int kind : {1, 4}) {
        SCOPED_TRACE(kind);
        TfFunc& direct = *game;
        TfBuild1& d = Open(kind);
        const int n = std::max(1, d.Maximum() / 2);
        d.slNumberBuild->setValue(n);
        d.bOK->click();
        ASSERT_EQ(d.result(), plat::mrOk);
        const double cost = d.GetTotalCost();
        if (kind == 4) {
            EXPECT_DOUBLE_EQ(cost, n * game->PlantCostByResearch(d.Player(), d.Year(), d.GetSecurityLevel()));
        }
        game->OrderUnits(kind, n, cost);
        game->Recalculate(d.Player(), d.Year(), true);
        const uint64_t viaDialog = Hash();

        auto other = std::move(game);
        dialog.reset();
        delete fDecomissionStats;
        fDecomissionStats = nullptr;
        Game();
        dialog = std::make_unique<TfBuild1>(*game);
        (void)direct;
        game->OrderUnits(kind, n, cost);
        game->Recalculate(game->GetCurrentPlayer(), game->GetCurrentYear(), true);
        EXPECT_EQ(Hash(), viaDialog);
        other.reset();
        game.reset();
        delete fDecomissionStats;
        fDecomissionStats = nullptr;
        Game();
        dialog = std::make_unique<TfBuild1>(*game);
    }
}

// The amount is dragged: a press jumps the thumb, which then follows the mouse until released,
// and the edit, the plant total and the price follow it all the way.
TEST_F(Build1Test, TheAmountSliderIsDraggedAndTheEditAndTotalsFollow) {
    TfBuild1& d = Open(1);
    plat::Slider* s = d.slNumberBuild;
    ASSERT_GE(d.Maximum(), 20);
    const int row = s->height() / 2;
    const int32_t running = game->GetExtraction(d.Player(), d.Year(), 1);
    auto follows = [&](int x) {
        SCOPED_TRACE(x);
        const int n = s->ValueAt(x);
        EXPECT_EQ(s->value(), n);
        EXPECT_EQ(d.eNumberBuild->Value(), n);
        EXPECT_EQ(d.lExtraction->text(), plat::Tr("Total") + ": " + QString::number(running + n));
        EXPECT_TRUE(d.bOK->text().endsWith(turn::Fixed(d.GetTotalCost(), 1)));
    };
    const int start = s->width() * 3 / 4;
    QTest::mousePress(s, Qt::LeftButton, {}, QPoint(start, row));
    follows(start);
    const int first = s->value();
    for (const int x : {start - 40, start - 170, s->width() / 5}) {
        QTest::mouseMove(s, QPoint(x, row));
        follows(x);
    }
    EXPECT_LT(s->value(), first);
    QTest::mouseRelease(s, Qt::LeftButton, {}, QPoint(s->width() / 5, row));
    follows(s->width() / 5);
    const int chosen = s->value();
    d.bOK->click();
    ASSERT_EQ(d.result(), plat::mrOk);
    EXPECT_EQ(d.GetNumberToBuild(), chosen);
}

// The amount and the security level are drawn from the game's ruler and thumb pictures.
TEST_F(Build1Test, TheSlidersDrawTheGamesRulerAndThumb) {
    plat::ClearMissingPictures();
    TfBuild1& d = Open(4);
    const QImage ruler = plat::LoadPicture(QStringLiteral("Pasek_Ruler.bmp"), QSize(1, 1)).toImage();
    const QImage thumb = plat::LoadPicture(QStringLiteral("Pasek_Thumb.bmp"), QSize(1, 1)).toImage();
    ASSERT_TRUE(plat::MissingPictures().isEmpty()) << plat::MissingPictures().join(", ").toStdString();
    for (plat::Slider* s : {d.slNumberBuild, d.slSecurityLevel}) {
        SCOPED_TRACE(s->objectName().toStdString());
        const QImage shot = s->grab().toImage();
        const int middle = s->height() / 2;
        const int centre = s->ThumbCentre();
        EXPECT_EQ(shot.pixelColor(centre, middle), thumb.pixelColor(thumb.width() / 2, thumb.height() / 2));
        EXPECT_EQ(shot.pixelColor(centre - 4, middle - 9), thumb.pixelColor(1, 1));
        const int free = centre < s->width() / 2 ? s->width() - 20 : 20;
        EXPECT_EQ(shot.pixelColor(free, middle), ruler.pixelColor(ruler.width() / 2, ruler.height() / 2));
        EXPECT_EQ(shot.pixelColor(free, middle - ruler.height() / 2), ruler.pixelColor(ruler.width() / 2, 0));
    }
}

// A security level that lowers the maximum below the amount shown takes the amount down to it:
// the edit, the slider, the plant total and the price all show the amount that OK orders.
TEST_F(Build1Test, ALoweredMaximumTakesTheAmountShownDownWithIt) {
    TfBuild1& d = Open(4);
    const int p = d.Player();
    const int y = d.Year();
    d.slSecurityLevel->setValue(1);
    Type(d.eNumberBuild, QString::number(d.Maximum()));
    const int before = d.Maximum();
    d.slSecurityLevel->setValue(5);
    ASSERT_LT(d.Maximum(), before) << "the safer reactors cost more";
    const int n = d.Maximum();
    EXPECT_EQ(d.eNumberBuild->Value(), n);
    EXPECT_EQ(d.slNumberBuild->value(), n);
    EXPECT_EQ(d.lExtraction->text(), plat::Tr("Total") + ": " + QString::number(game->GetExtraction(p, y, 4) + n));
    const double cost = n * game->PlantCostByResearch(p, y, 5);
    EXPECT_DOUBLE_EQ(d.GetTotalCost(), cost);
    EXPECT_TRUE(d.bOK->text().endsWith(turn::Fixed(cost, 1)));
    d.bOK->click();
    ASSERT_EQ(d.result(), plat::mrOk);
    EXPECT_EQ(d.GetNumberToBuild(), n);
    EXPECT_DOUBLE_EQ(d.GetTotalCost(), cost);
}

// The model prices reactors at the slider's last position, held to the levels its table has.
TEST_F(Build1Test, TheModelsReactorCostFollowsTheSecuritySlider) {
    shell::ProgramModelServices services;
    game->SetServices(&services);
    shell::RegisteredGameWindows().nuclearSecurityLevel = [this] { return dialog->GetSecurityLevel(); };
    const int p = game->GetCurrentPlayer();
    const int y = game->GetCurrentYear();
    game->SetValI(p, y, "NuclearPolicyStandard", 2);
    TfBuild1& d = Open(4);
    d.slSecurityLevel->setValue(3);
    d.slSecurityLevel->setValue(1);
    EXPECT_EQ(d.GetSecurityLevel(), 2);
    d.slSecurityLevel->setValue(4);
    EXPECT_EQ(d.GetSecurityLevel(), 4);
    game->Recalculate(p, y, true);
    EXPECT_EQ(game->GetPlantUnitCost(p, y, 4), game->PlantCostByResearch(p, y, 4));
    // A standard beyond the table's five levels still prices at a level the table has.
    game->SetValI(p, y, "NuclearPolicyStandard", 9);
    d.slSecurityLevel->setValue(3);
    EXPECT_EQ(d.GetSecurityLevel(), 5);
    game->SetServices(nullptr);
}

// A standard raised between two openings (the answer to an accident) lifts the slider to it at
// once: the level shown, its price and what an untouched OK orders are the standard's.
TEST_F(Build1Test, ARaisedStandardLiftsTheSliderBeforeAnythingIsShownOrOrdered) {
    const int p = game->GetCurrentPlayer();
    const int y = game->GetCurrentYear();
    Open(4).hide();
    ASSERT_EQ(dialog->GetSecurityLevel(), 1);
    game->SetValI(p, y, "NuclearPolicyStandard", 2);
    TfBuild1& d = Open(4);
    EXPECT_EQ(d.slSecurityLevel->value(), 2);
    EXPECT_EQ(d.GetSecurityLevel(), 2);
    const double unit = game->PlantCostByResearch(p, y, 2);
    EXPECT_NE(unit, game->PlantCostByResearch(p, y, 1));
    EXPECT_TRUE(d.lCost1->text().endsWith(turn::Fixed(unit, 1))) << d.lCost1->text().toStdString();
    d.slNumberBuild->setValue(1);
    d.bOK->click();
    ASSERT_EQ(d.result(), plat::mrOk);
    EXPECT_DOUBLE_EQ(d.GetTotalCost(), unit);
}

// The chance of a disaster among all the region's reactors counts an order with the reactors
// recorded in its turn, exactly as if it were built, and leaves the model as it found it: the
// rules read the records, the dialog shows their figure.
TEST_F(Build1Test, TheDisasterChanceCountsTheOrderWithoutWritingIt) {
    TfFunc& f = *game;
    const int p = f.GetCurrentPlayer();
    const int y = f.GetCurrentYear();
    struct Record {
        int year, level, security, units;
    };
    struct Case {
        const char* name;
        std::vector<Record> records;
        int level, security, units;
    };
    const std::vector<Case> cases = {
        {"no reactors and none ordered", {}, 10, 1, 0},
        {"an order alone", {}, 10, 3, 4},
        {"an order beside reactors of its own kind", {{0, 10, 3, 2}}, 10, 3, 4},
        {"reactors 50 years old count, older ones and odd years do not",
         {{-50, 12, 1, 3}, {-55, 12, 1, 9}, {-3, 12, 1, 9}}, 9, 2, 1},
        {"a reactor of level 20 is safe", {{-10, 11, 2, 1}}, 20, 1, 6},
    };
    // A region that built no reactors in the last 50 years.
    for (int t = y - 60; t <= y; ++t)
        for (int level = 8; level <= 30; ++level)
            for (int s = 1; s <= 5; ++s) f.NuclearSecurity(p, t, level, s) = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int32_t> kept;
        for (const Record& r : c.records) {
            kept.push_back(f.NuclearSecurity(p, y + r.year, r.level, r.security));
            f.NuclearSecurity(p, y + r.year, r.level, r.security) = r.units;
        }
        const uint64_t before = Hash();
        const double chance = rules::NuclearDisasterChance(f, p, y, c.level, c.security, c.units);
        EXPECT_EQ(Hash(), before);
        // The same order written into the records gives the same chance to the last bit.
        int32_t& built = f.NuclearSecurity(p, y, std::min(c.level, 30), c.security);
        const int32_t was = built;
        built += c.units;
        EXPECT_EQ(chance, rules::NuclearDisasterChance(f, p, y, c.level, c.security, 0));
        built = was;
        if (c.units == 0 && c.records.empty()) { EXPECT_EQ(chance, 0); }
        if (c.level >= 20 && c.records.size() == 1) {
            EXPECT_DOUBLE_EQ(chance, 1 - (1 - 5 * f.NuclearAccidentRate(11, 2)));
        }
        if (c.records.empty() && c.units > 0) {
            EXPECT_DOUBLE_EQ(chance, 1 - vd::Pow(1 - 5 * f.NuclearAccidentRate(c.level, c.security), c.units));
        }
        for (std::size_t i = 0; i < c.records.size(); ++i) {
            const Record& r = c.records[i];
            f.NuclearSecurity(p, y + r.year, r.level, r.security) = kept[i];
        }
    }

    // The dialog shows the chance of the amount chosen and leaves the shared world untouched.
    f.NuclearSecurity(p, y - 20, 10, 1) = 5;
    const uint64_t before = Hash();
    TfBuild1& d = Open(4);
    d.slNumberBuild->setValue(std::min(3, d.Maximum()));
    const double chance = rules::NuclearDisasterChance(f, p, y, f.GetResearchLevel(p, y, 3), d.GetSecurityLevel(),
                                                      d.GetNumberToBuild());
    EXPECT_GT(chance, 0);
    EXPECT_EQ(d.lDistasterProbability2->text(), plat::Tr("All:") + " " + turn::Fixed(100 * chance, 1) + "%" + plat::Tr("/turn"));
    EXPECT_EQ(Hash(), before);
}

}  // namespace
}  // namespace plantstest
