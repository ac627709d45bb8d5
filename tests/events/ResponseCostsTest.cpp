// Every response of every event that costs money, chosen on its page as the player chooses it:
// the price its page states is the amount booked, also when other events of the turn change the
// economy first, and the page states the price alone.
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

struct Case {
    const char* label;
    std::vector<std::string> events;  // the turn's events, in the model's order
    const char* event;                // the event answered
    int option;                       // its response
    const char* lead;                 // the text the price follows on the page (none: the page states no price)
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
        {"drought", {"Drought"}, "Drought", 1, kCost},
        {"floods", {"FlashFloods"}, "FlashFloods", 1, kCost},
        {"air", {"AirPollution"}, "AirPollution", 1, kCost},
        {"water", {"WaterPollution"}, "WaterPollution", 1, kCost},
        {"persistent", {"PersistentPollution"}, "PersistentPollution", 1, kCost},
        {"walls +0.5", {"SeaLevelRise"}, "SeaLevelRise", 1, kWalls, kHold},
        {"walls +1.0", {"SeaLevelRise"}, "SeaLevelRise", 2, kWalls, kHold},
        {"walls +1.5", {"SeaLevelRise"}, "SeaLevelRise", 3, kWalls, kHold},
        {"walls +2.0", {"SeaLevelRise"}, "SeaLevelRise", 4, kWalls, kHold},
        {"walls +0.5 before a breach", {"SeaLevelRise"}, "SeaLevelRise", 1, kWalls, kFail},
        {"walls +1.0 before a breach", {"SeaLevelRise"}, "SeaLevelRise", 2, kWalls, kFail},
        {"walls +1.5 before a breach", {"SeaLevelRise"}, "SeaLevelRise", 3, kWalls, kFail},
        {"walls +2.0 before a breach", {"SeaLevelRise"}, "SeaLevelRise", 4, kWalls, kFail},
        {"abrupt rise, walls held, +0.5", {"AbruptSeaLevelRise"}, "AbruptSeaLevelRise", 1, kWalls, kHold},
        {"abrupt rise, walls held, +1.0", {"AbruptSeaLevelRise"}, "AbruptSeaLevelRise", 2, kWalls, kHold},
        {"abrupt rise, walls held, +1.5", {"AbruptSeaLevelRise"}, "AbruptSeaLevelRise", 3, kWalls, kHold},
        {"abrupt rise, walls held, +2.0", {"AbruptSeaLevelRise"}, "AbruptSeaLevelRise", 4, kWalls, kHold},
        // Walls raised after the breach come too late for it: the page tells of the breach alone,
        // and the walls are built and paid for all the same.
        {"abrupt rise, walls breached, +2.0", {"AbruptSeaLevelRise"}, "AbruptSeaLevelRise", 2, nullptr, kFail},
        {"tax reform donation", {"DemandGTR"}, "DemandGTR", 1, kDonation},
        {"welfare", {"WelfareRiseDemand"}, "WelfareRiseDemand", 1, kWelfare},
        // Events before the answered one change the economy the price is reckoned on: the flood
        // takes 2% of GDP before the walls are raised, the war people and GDP before the controls.
        {"walls after floods", {"FlashFloods", "SeaLevelRise"}, "SeaLevelRise", 2, kWalls, kHold},
        {"controls after a war", {"War", "AirPollution"}, "AirPollution", 1, kCost},
        {"welfare before a war", {"WelfareRiseDemand", "War"}, "WelfareRiseDemand", 1, kWelfare},
    };
    return cases;
}

void PrintTo(const Case& c, std::ostream* os) { *os << c.label; }

// The turn's bookings of every category, and the welfare paid in the turn.
struct Reading {
    double spent = 0;
    double welfare = 0;
};

class ResponseCostsTest : public EventsTest, public ::testing::WithParamInterface<Case> {
protected:
    Reading Read() {
        TfFunc& f = F();
        Reading r;
        for (int c = 1; c <= 10; ++c) r.spent += f.GetPointsSpent(P(), Y(), c);
        r.welfare = f.WelfareCost(P(), Y());
        return r;
    }
    // The page's lines that name a price, and the price the lead introduces.
    std::optional<double> ReadPage(const std::string& event, const char* lead, QStringList* lines) {
        // A whole number, as the page writes it, up to the end of its line.
        static const QRegularExpression number(QStringLiteral("^([0-9]+)(\\]|$)"));
        std::optional<double> price;
        for (QLabel* line : fEvents->frEvent1->PageOf(event).lines) {
            const QString text = line->text();
            for (const char* l : {kCost, kWalls, kDonation, kWelfare})
                if (text.contains(plat::Tr(l))) *lines << text;
            if (!lead) continue;
            const QString leadText = plat::Tr(lead);
            const int at = text.indexOf(leadText);
            if (at < 0) continue;
            const auto m = number.match(text.mid(at + leadText.size()));
            EXPECT_TRUE(m.hasMatch()) << "more than the price: " << text.toStdString();
            if (m.hasMatch()) price = m.captured(1).toDouble();
        }
        return price;
    }
};

TEST_P(ResponseCostsTest, ThePageStatesThePriceThatIsBooked) {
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
    QStringList lines;
    const std::optional<double> stated = ReadPage(c.event, c.lead, &lines);

    if (!c.lead) {
        // No price on the page; the walls are booked at their price on the turn's state.
        EXPECT_TRUE(lines.isEmpty()) << lines.join(" / ").toStdString();
        EXPECT_DOUBLE_EQ(after.spent - before.spent, f.ActionCost(P(), 2201, "SeaDefencesUpgr20"));
        return;
    }
    ASSERT_TRUE(stated) << "no price on the page";
    EXPECT_EQ(lines.size(), 1) << lines.join(" / ").toStdString();
    const double price = c.lead == kDonation ? -*stated : *stated;
    if (c.lead == kWelfare) {
        // Welfare is a running cost: it books nothing, one level more costs the price.
        EXPECT_DOUBLE_EQ(after.spent, before.spent);
        EXPECT_NEAR(after.welfare - before.welfare, price, 1.0 + (c.events.size() > 1 ? std::fabs(price) : 0));
    } else {
        EXPECT_DOUBLE_EQ(after.spent - before.spent, price);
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
