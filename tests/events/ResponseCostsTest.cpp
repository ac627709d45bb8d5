// Every response of every event that costs money, chosen on its page as the player chooses it:
// the price its page states is the amount booked, and the change of the free funds the page
// states (the price itself, or the change it names beside the price) is the change of the funds
// line, also when other events of the turn change the economy first.
#include "EventsFixture.h"

#include "model/TfFunc.h"
#include "outcome/events/TfEvents.h"
#include "outcome/events/TfEventsNoMoney.h"
#include "outcome/events/TfrEvent.h"
#include "rules/events/EventCatalogue.h"
#include "shell/TfMessageDlgQXV.h"
#include "turn/TfInputData.h"
#include "platform/ui/Controls.h"
#include "platform/ui/WindowServices.h"

#include <QAbstractItemView>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QRegularExpression>
#include <QTest>

#include <cctype>
#include <cmath>
#include <functional>
#include <ostream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

// Why the free funds may change by another amount than the price, as the rules intend it; the
// page then names the change beside the price.
enum class Difference {
    None,             // the funds change by the price exactly
    PollutionDamage,  // better controls lower the pollution damage of the turn at once
    WallUpkeep,       // higher walls are kept up from this turn on
    FloodAverted,     // walls that hold spare the people and GDP a breach would cost (and their taxes)
    WelfareLevel,     // welfare is paid per head after the turn's losses; it also lowers persistent pollution
};

struct Case {
    const char* label;
    std::vector<std::string> events;  // the turn's events, in the model's order
    const char* event;                // the event answered
    int option;                       // its response
    const char* lead;                 // the text the price follows on the page
    Difference difference;
    double seaDefencesAboveRise = 0;  // the walls set this much above the sea-level rise before the turn
};

// The defences either hold against "Do nothing" (0.6 m above the rise) or fail (0.3 m below).
constexpr double kHold = 0.6;
constexpr double kFail = -0.3;

const char* const kCost = "This will cost us ";
const char* const kWalls = "Upgrade of sea defences will cost ";
const char* const kDonation = "Besides, grateful fossil fuels industry will support you with a donation of ";
const char* const kWelfare = "Funds [";

const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        {"drought", {"Drought"}, "Drought", 1, kCost, Difference::None},
        {"floods", {"FlashFloods"}, "FlashFloods", 1, kCost, Difference::None},
        {"air", {"AirPollution"}, "AirPollution", 1, kCost, Difference::PollutionDamage},
        {"water", {"WaterPollution"}, "WaterPollution", 1, kCost, Difference::PollutionDamage},
        {"persistent", {"PersistentPollution"}, "PersistentPollution", 1, kCost, Difference::PollutionDamage},
        {"walls +0.5", {"SeaLevelRise"}, "SeaLevelRise", 1, kWalls, Difference::WallUpkeep, kHold},
        {"walls +1.0", {"SeaLevelRise"}, "SeaLevelRise", 2, kWalls, Difference::WallUpkeep, kHold},
        {"walls +1.5", {"SeaLevelRise"}, "SeaLevelRise", 3, kWalls, Difference::WallUpkeep, kHold},
        {"walls +2.0", {"SeaLevelRise"}, "SeaLevelRise", 4, kWalls, Difference::WallUpkeep, kHold},
        {"walls +0.5 before a breach", {"SeaLevelRise"}, "SeaLevelRise", 1, kWalls, Difference::FloodAverted, kFail},
        {"walls +1.0 before a breach", {"SeaLevelRise"}, "SeaLevelRise", 2, kWalls, Difference::FloodAverted, kFail},
        {"walls +1.5 before a breach", {"SeaLevelRise"}, "SeaLevelRise", 3, kWalls, Difference::FloodAverted, kFail},
        {"walls +2.0 before a breach", {"SeaLevelRise"}, "SeaLevelRise", 4, kWalls, Difference::FloodAverted, kFail},
        {"abrupt rise, walls held, +0.5", {"AbruptSeaLevelRise"}, "AbruptSeaLevelRise", 1, kWalls,
         Difference::WallUpkeep, kHold},
        {"abrupt rise, walls held, +1.0", {"AbruptSeaLevelRise"}, "AbruptSeaLevelRise", 2, kWalls,
         Difference::WallUpkeep, kHold},
        {"abrupt rise, walls held, +1.5", {"AbruptSeaLevelRise"}, "AbruptSeaLevelRise", 3, kWalls,
         Difference::WallUpkeep, kHold},
        {"abrupt rise, walls held, +2.0", {"AbruptSeaLevelRise"}, "AbruptSeaLevelRise", 4, kWalls,
         Difference::WallUpkeep, kHold},
        {"abrupt rise, walls breached, +2.0", {"AbruptSeaLevelRise"}, "AbruptSeaLevelRise", 2, kWalls,
         Difference::WallUpkeep, kFail},
        {"tax reform donation", {"DemandGTR"}, "DemandGTR", 1, kDonation, Difference::None},
        {"welfare", {"WelfareRiseDemand"}, "WelfareRiseDemand", 1, kWelfare, Difference::WelfareLevel},
        // Events before the answered one change the economy the price is reckoned on: the flood
        // takes 2% of GDP before the walls are raised, the war people and GDP before the controls.
        {"walls after floods", {"FlashFloods", "SeaLevelRise"}, "SeaLevelRise", 2, kWalls, Difference::WallUpkeep,
         kHold},
        {"controls after a war", {"War", "AirPollution"}, "AirPollution", 1, kCost, Difference::PollutionDamage},
        {"welfare before a war", {"WelfareRiseDemand", "War"}, "WelfareRiseDemand", 1, kWelfare,
         Difference::WelfareLevel},
    };
    return cases;
}

void PrintTo(const Case& c, std::ostream* os) { *os << c.label; }

// The state of the turn that a case changes, read after each application.
struct Reading {
    double funds = 0;
    double spent = 0;         // the turn's bookings of every category
    double damage = 0;        // the pollution damage of the turn
    double upkeep = 0;        // the walls' upkeep of the turn
    double welfare = 0;       // the welfare paid in the turn
};

// The figures a page states: the price and, when named, the change of the free funds.
struct Stated {
    std::optional<double> price;
    std::optional<double> change;
};

class ResponseCostsTest : public EventsTest, public ::testing::WithParamInterface<Case> {
protected:
    Reading Read() {
        TfFunc& f = F();
        Reading r;
        r.funds = f.FreeBudget(P(), Y());
        for (int c = 1; c <= 10; ++c) r.spent += f.GetPointsSpent(P(), Y(), c);
        r.damage = f.AirPollution(P(), Y(), 2) + f.WaterPollution(P(), Y(), 2) + f.PersistentPollution(P(), Y(), 2, true);
        r.upkeep = f.ActionCost(P(), Y(), "SeaDefencesMaintenance");
        r.welfare = f.WelfareCost(P(), Y());
        return r;
    }
    Stated ReadPage(const std::string& event, const char* lead) {
        // Whole numbers with an optional sign, as the page writes them.
        static const QRegularExpression number(QStringLiteral("^([+-]?[0-9]+)"));
        const QString leadText = plat::Tr(lead);
        const QString changeText = plat::Tr("; available funds change by ");
        Stated s;
        for (QLabel* line : fEvents->frEvent1->PageOf(event).lines) {
            const QString text = line->text();
            const int at = text.indexOf(leadText);
            if (at < 0) continue;
            const auto price = number.match(text.mid(at + leadText.size()));
            if (price.hasMatch()) s.price = price.captured(1).toDouble();
            const int c = text.indexOf(changeText);
            if (c >= 0) {
                const auto change = number.match(text.mid(c + changeText.size()));
                if (change.hasMatch()) s.change = change.captured(1).toDouble();
            }
        }
        return s;
    }
};

TEST_P(ResponseCostsTest, ThePageStatesWhatIsBookedAndHowTheFundsChange) {
    const Case& c = GetParam();
    StartGame(2030);
    TfFunc& f = F();
    const double rise = f.SeaLevelRise(Y());
    f.SetValD(P(), Y(), "SeaDefences", std::max(0.0, rise + c.seaDefencesAboveRise));
    f.Welfare(P(), Y()) = 3;
    ASSERT_TRUE(MakeHappen(c.events));
    ClickRow(c.event);
    Choose(c.event, 0);
    const Reading before = Read();
    Choose(c.event, c.option);
    const Reading after = Read();
    const Stated stated = ReadPage(c.event, c.lead);
    ASSERT_TRUE(stated.price) << "no price on the page";
    const double price = c.lead == kDonation ? -*stated.price : *stated.price;
    const double change = after.funds - before.funds;

    // The price stated is the price booked (welfare is a running cost and books nothing).
    if (c.difference != Difference::WelfareLevel) { EXPECT_DOUBLE_EQ(after.spent - before.spent, price); }
    // The change of the funds line is the one the page states.
    EXPECT_DOUBLE_EQ(change, stated.change.value_or(-price));

    // Where it is not the price, the rules' own reasons make up the difference.
    switch (c.difference) {
    case Difference::None:
        EXPECT_FALSE(stated.change) << "a change named beside a price that is all of it";
        break;
    case Difference::PollutionDamage:
        ASSERT_TRUE(stated.change);
        EXPECT_LT(after.damage, before.damage);
        EXPECT_NEAR(change, -price + (before.damage - after.damage), 1.0);
        break;
    case Difference::WallUpkeep:
        ASSERT_TRUE(stated.change);
        EXPECT_GT(after.upkeep, before.upkeep);
        EXPECT_NEAR(change, -price - (after.upkeep - before.upkeep), 1.0);
        break;
    case Difference::FloodAverted:
        ASSERT_TRUE(stated.change);
        // Without the walls the breach costs people and GDP, whose taxes and damages the
        // walls keep; the upkeep of the higher walls is paid all the same.
        EXPECT_GT(change, -price - (after.upkeep - before.upkeep));
        break;
    case Difference::WelfareLevel:
        EXPECT_NEAR(after.welfare - before.welfare, price, 1.0 + (c.events.size() > 1 ? std::fabs(price) : 0));
        EXPECT_LE(after.damage, before.damage);
        EXPECT_NEAR(change, -(after.welfare - before.welfare) + (before.damage - after.damage), 1.0);
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryResponseThatCostsMoney, ResponseCostsTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             std::string name;
                             for (const char* p = info.param.label; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

// The table above holds every response that has a price, for walls that hold and for walls that
// fail (the abrupt rise offers other responses then): a response priced later joins the table.
TEST_F(EventsTest, TheTableHoldsEveryResponseThatHasAPrice) {
    StartGame(2030);
    TfFunc& f = F();
    for (double above : {kHold, kFail}) {
        f.SetValD(P(), Y(), "SeaDefences", std::max(0.0, f.SeaLevelRise(Y()) + above));
        const vd::events::ResponsePrices prices = vd::events::PricesOf(f, P(), Y());
        for (const vd::events::EventInfo& e : vd::events::Catalogue()) {
            vd::events::PageChoice c = vd::events::StartChoice(f, e, P(), Y());
            for (int i = 0; i < int(c.options.size()); ++i) {
                c.selected = i;
                if (!vd::events::PriceOf(prices, e.name, c)) continue;
                const bool walls = c.Option().find("sea defences") != std::string::npos;
                bool listed = false;
                for (const Case& k : Cases())
                    listed = listed || (k.event == std::string(e.name) && k.option == i &&
                                        (!walls || (k.seaDefencesAboveRise > 0) == (above > 0)));
                EXPECT_TRUE(listed) << e.name << ": " << c.Option() << (above > 0 ? " (walls hold)" : " (walls fail)");
            }
        }
    }
}

// What the turn books shows in the budget column, whose lines add up to the funds available:
// carbon capture built on the turn screen and sea walls raised in answer to an event are booked
// to the environment, and its line shows them.
TEST_F(EventsTest, TheBudgetColumnAddsUpToTheFundsAfterCarbonCaptureAndSeaWalls) {
    StartGame(2030);
    TfFunc& f = F();
    f.SetValD(P(), Y(), "SeaDefences", std::max(0.0, f.SeaLevelRise(Y()) + kHold));
    auto line = [this](const QString& name) {
        const auto* label = Screen().findChild<QLabel*>(name);
        EXPECT_NE(label, nullptr) << name.toStdString();
        return label ? label->text().toDouble() : 0.0;
    };
    auto column = [&] {
        double sum = line(QStringLiteral("lBudget"));
        for (int k = 1; k <= 9; ++k) sum += line(QStringLiteral("lFundsSpendCat%1").arg(k));
        return sum;
    };
    const double environment = line(QStringLiteral("lFundsSpendCat6"));

    const double capture = 50 * f.CCSUnitCost(P(), Y());
    f.OrderCCS(50, capture);
    ASSERT_TRUE(MakeHappen({"SeaLevelRise"}));
    ClickRow("SeaLevelRise");
    Choose("SeaLevelRise", 2);
    const double walls = f.GetPointsSpent(P(), Y(), vd::SpendEnvironment) - capture;
    ASSERT_GT(capture, 100);
    ASSERT_GT(walls, 100);
    Screen().RefreshScreen(vd::RefreshMode::Redraw);
    // Each line is rounded on its own: eleven figures may differ by a few units from the total's.
    EXPECT_NEAR(column(), line(QStringLiteral("lAvailableFunds")), 5.5);
    // The higher walls' upkeep comes on top of what was booked.
    EXPECT_LE(line(QStringLiteral("lFundsSpendCat6")), environment - capture - walls + 1);
}

}  // namespace

// Not a test: the pages that state costs, on a 1024x768 screen, for a person to look at. Run with
// --gtest_also_run_disabled_tests, VERDANTH_SHOT_DIR set to a folder of your own and, for German,
// VERDANTH_SHOT_GERMAN set.
class CostsShot : public EventsTest {
protected:
    void SetUp() override { StartTest::SetUp(); }
};

TEST_F(CostsShot, DISABLED_EnglishAndGerman) {
    const QByteArray out = qgetenv("VERDANTH_SHOT_DIR");
    if (out.isEmpty()) GTEST_SKIP() << "VERDANTH_SHOT_DIR is not set";
    const char* language = qEnvironmentVariableIsSet("VERDANTH_SHOT_GERMAN") ? "2" : "1";
    StartUp(language);
    StartGame(2030);
    F().SetValD(P(), Y(), "SeaDefences", std::max(0.0, F().SeaLevelRise(Y()) - 0.3));
    const std::vector<std::pair<std::string, int>> answers = {
        {"FlashFloods", 1}, {"WaterPollution", 1}, {"SeaLevelRise", 2}};
    std::vector<std::string> events;
    for (const auto& [e, option] : answers) events.push_back(e);
    // Carbon capture bought this turn, which the budget column shows beside the walls below.
    F().OrderCCS(50, 50 * F().CCSUnitCost(P(), Y()));
    ASSERT_TRUE(MakeHappen(events));
    fEvents->show();
    const QString prefix = QString::fromUtf8(out) + "/costs-" + (language[0] == '2' ? "de" : "en") + "-";
    auto save = [&](QWidget* w, const QString& name) {
        QTest::qWait(5);
        QImage screen(1024, 768, QImage::Format_RGB32);
        screen.fill(QColor(0x10, 0x18, 0x1D));
        QPainter painter(&screen);
        const QPixmap window = w->grab();
        painter.drawPixmap((1024 - window.width()) / 2, (768 - window.height()) / 2, window);
        painter.end();
        EXPECT_TRUE(screen.save(prefix + name + ".png"));
    };
    for (const auto& [e, option] : answers) {
        ClickRow(e);
        Choose(e, option);
        save(fEvents, QString::fromStdString(e));
    }
    fEvents->hide();
    // The turn screen with its budget column after the capture and the walls.
    Screen().RefreshScreen(vd::RefreshMode::Redraw);
    save(&Screen(), QStringLiteral("turn-screen"));
    // The money-shortage dialog with every line, then after security and stability are set to none.
    TfFunc& f = F();
    f.Welfare(P(), Y()) = 3;
    f.IsTrackPollutionPersistent = 1;
    for (int year : {Y(), 2201}) {
        f.SetValI(P(), year, "WarOnTerror", 2);
        f.SetValI(P(), year, "Stability", 1);
        f.SetValI(P(), year, "MedicalPersistentPollutionProtection", 1);
    }
    f.AddDebtThisYear(-250);
    fEventsNoMoney->UpdateBudget(true);
    fEventsNoMoney->show();
    save(fEventsNoMoney, QStringLiteral("money"));
    fEventsNoMoney->cbSecurity->SetItemIndex(0, true);
    save(fEventsNoMoney, QStringLiteral("money-no-security"));
    fEventsNoMoney->cbStability->SetItemIndex(0, true);
    save(fEventsNoMoney, QStringLiteral("money-no-stability"));
    // The medical list dropped down, drawn over the dialog where it opens.
    plat::ComboBox* medical = fEventsNoMoney->cbMedical;
    medical->showPopup();
    QTest::qWait(5);
    QPixmap dialog = fEventsNoMoney->grab();
    {
        QWidget* popup = medical->view()->window();
        QPainter painter(&dialog);
        painter.drawPixmap(popup->mapToGlobal(QPoint(0, 0)) - fEventsNoMoney->mapToGlobal(QPoint(0, 0)), popup->grab());
    }
    medical->hidePopup();
    QImage screen(1024, 768, QImage::Format_RGB32);
    screen.fill(QColor(0x10, 0x18, 0x1D));
    QPainter painter(&screen);
    painter.drawPixmap((1024 - dialog.width()) / 2, (768 - dialog.height()) / 2, dialog);
    painter.end();
    EXPECT_TRUE(screen.save(prefix + "money-medical-list.png"));
    fEventsNoMoney->hide();
    // A crisis that came of the economy's fall, and an accident a collapse made certain.
    f.StartYear = Y() - 10;
    f.GDP(P(), Y() - 5) = 3 * f.GDP(P(), Y());
    ASSERT_TRUE(MakeHappen({"FinancialCrisisStarts", "NuclearAccident"}));
    fEvents->show();
    for (const char* e : {"FinancialCrisisStarts", "NuclearAccident"}) {
        ClickRow(e);
        save(fEvents, QString::fromLatin1(e));
    }
    fEvents->hide();
    // The question when the money is short, as the confirm button asks it.
    fMessageDlgQXV->SetYesNoCaptions(plat::Tr("Minimize spendings and proceed"), plat::Tr("Free funds for current actions"));
    fMessageDlgQXV->Prepare(plat::Tr("You have not enough funds!") + "\n\r" +
                                plat::Tr("Drought protections will not be upgraded") + "\n\r",
                            0, 3);
    fMessageDlgQXV->show();
    save(fMessageDlgQXV, QStringLiteral("question"));
    fMessageDlgQXV->hide();
}
