// Pictures of the decision dialog for a person to look at: a choice of kinds and options, the
// longest texts among them, over the turn screen at 1024 x 768, in English and German, written as
// PNG files into the folder given. Not a test.
#include "DecisionFixture.h"
#include "Shots.h"

#include "platform/ui/Controls.h"
#include "platform/ui/WindowServices.h"
#include "shell/TfMessageDlgQXV.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QTest>

#include <utility>
#include <vector>

namespace {

// Runs the test fixture outside a test: main makes one object per language, and Take calls SetUp,
// arranges the region's year, opens one decision after another and calls TearDown at the end.
// While a dialog is open, its callback paints the turn screen and then the dialog, centred, on one
// black canvas, saves it and closes the dialog without OK, so one view does not decide anything
// for the next. After the views comes a picture with three layers, the message box on top. The
// file name carries the kind's number, the option and the language.
class Shots : public DecisionGame {
public:
    explicit Shots(const char* lang) { language = lang; }
    void TestBody() override {}
    void Take(const std::string& out, const std::string& suffix) {
        SetUp();
        plat::SetPlayerNameSource([] { return QStringLiteral("Tester"); });
        TfFunc& f = *fFunc;
        // Policy -1 is the farming intensity set by hand, the value behind option 0 of FoodPolicy,
        // which two of the views below show.
        f.SetAgriculturalPracticesReq(p, y, -1);
        f.Outlook(p, y) = 40;
        f.Geoengineering(p, y) = 1;
        // Brings the contentment total to one point below the unrest threshold: with a threshold
        // of 10 and a total of 25 the modifier is -16 and the new total 9.
        f.AddContentmentModifier(p, y, "Other", f.UnrestThreshold(p, y) - f.ContentmentTotal(p, y) - 1);
        Screen().RefreshScreen(vd::RefreshMode::Redraw);
        using K = rules::DecisionKind;
        const std::vector<std::pair<rules::DecisionKind, int>> views = {
            {K::OutlookGreen, 0},
            {K::WelfareUp, 0},
            {K::Stimulus, 2},
            {K::FoodPolicy, 0},
            {K::FoodPolicy, 1},
            {K::PopulationPolicy, 3},
            {K::GovernmentUnderAutocracy, 1},
            {K::GovernmentUnderFreedom, 0},
            {K::Stimulus, 4},
            {K::PollutionPersistent, 0},
            {K::MedicalProtection, 4},
            {K::Default, 0},
            {K::Stability, 2},
            {K::BanBiotechnology, 0},
            {K::ReduceMethane, 0},
            {K::ReduceIndustrialGases, 0},
            {K::GeoengineeringDown, 0},
            {K::SeaDefences, 4},
            {K::HabitatProtection, 1},
            {K::HabitatProtection, 2},
            {K::TaxSystem, 0},
            {K::FactoriesOnSurplus, 1},
            {K::SecurityForces, 3},
            {K::DroughtPreparation, 0}};
        for (const auto& view : views) {
            const auto kind = view.first;
            const int option = view.second;
            OpenAs(kind, [&](TfDecision& d) {
                // Kinds without a usable list stay as they opened; their option then serves as
                // part of the file name alone.
                if (d.cbOptions->isVisible() && d.cbOptions->isEnabled()) d.cbOptions->SetItemIndex(option, true);
                QApplication::processEvents();
                QPixmap canvas(1024, 768);
                canvas.fill(Qt::black);
                QPainter painter(&canvas);
                painter.drawPixmap(0, 0, Screen().grab());
                // Half of what the dialog leaves free goes to either side: a dialog 600 wide
                // starts at x = 212.
                painter.drawPixmap((1024 - d.width()) / 2, (768 - d.height()) / 2, d.grab());
                painter.end();
                canvas.save(QString::fromStdString(out + "/decision-" + std::to_string(rules::Number(kind)) + "-" +
                                                   std::to_string(option) + "-" + suffix + ".png"));
                CloseWithoutOk(d);
            });
        }
        // The offer to cover a shortfall, over the dialog, to a region with savings.
        f.Debt(p, y) = -3000 - f.GetDebtThisYear(p, y);
        Screen().RefreshScreen(vd::RefreshMode::Redraw);
        // Negative debt is savings, so the region now has 3000 saved but, after this spending, 5
        // free: with 120 free, 115 are spent.
        f.AddPointsSpent(1, f.FreeBudget(p, y) - 5);
        Screen().RefreshScreen(vd::RefreshMode::Redraw);
        ModalScript money;
        OpenAs(K::WelfareUp, [&](TfDecision& d) {
            // The step for the message box is queued before OK is clicked, because that click
            // raises the box. The answer is No, and the next step closes the decision dialog left
            // open under it.
            money.Then(QStringLiteral("TfMessageDlgQXV"), [&](QWidget* box) {
                QApplication::processEvents();
                QPixmap canvas(1024, 768);
                canvas.fill(Qt::black);
                QPainter painter(&canvas);
                painter.drawPixmap(0, 0, Screen().grab());
                painter.drawPixmap((1024 - d.width()) / 2, (768 - d.height()) / 2, d.grab());
                painter.drawPixmap((1024 - box->width()) / 2, (768 - box->height()) / 2, box->grab());
                painter.end();
                canvas.save(QString::fromStdString(out + "/decision-offer-" + suffix + ".png"));
                QTest::mouseClick(fMessageDlgQXV->bNo, Qt::LeftButton);
            });
            QTest::mouseClick(d.bOK, Qt::LeftButton);
            money.Then(QStringLiteral("TfDecision"), [&](QWidget*) { CloseWithoutOk(d); });
        });
        TearDown();
    }
};

}  // namespace

int main(int argc, char** argv) {
    return shots::Main(argc, argv, "decision-shots", [](const std::string& folder) {
        for (const char* language : {"1", "2"}) Shots(language).Take(folder, std::string(language) == "1" ? "en" : "de");
    });
}
