// The display rules of the turn screen's figures: from the model's state of one player and year
// to the texts, colours, visibility and positions of the controls, in a fixed order in which a
// later rule overrides an earlier one.
#include "turn/FigureControls.h"
#include "turn/TurnFigures.h"

#include "model/TfFunc.h"
#include "platform/DisplayNumbers.h"
#include "platform/ui/Pictures.h"
#include "platform/ui/WindowServices.h"
#include "rules/BuildRules.h"
#include "shell/TfUtil.h"

#include <QAction>
#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QStackedWidget>
#include <QTabWidget>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace turn {

namespace {

// Display texts. A value that is no finite number (a division by zero on the way) shows the
// neutral "-", never "inf" or "nan".
QString Fixed(double x, int decimals) {
    // Every helper below ends in this test or makes its own before doing arithmetic, so a NaN from
    // Figure can be passed on as it is and still prints as one dash.
    if (!std::isfinite(x)) return QStringLiteral("-");
    return QString::fromStdString(plat::FormatFixed(x, decimals));
}
// Takes 64 bits because several callers add up model figures widened to int64_t, and the space
// defence totals are int64_t too.
QString Int(long long n) { return QString::number(n); }
// Taken to the nearest integer (halves to even) before printing.
QString Nearest(double x) { return std::isfinite(x) ? Fixed(vd::RoundHalfEven(x), 0) : QStringLiteral("-"); }
QString Adaptive(double x) { return std::isfinite(x) ? TfUtil::FormatAdaptive(x) : QStringLiteral("-"); }
QString Tr(const char* text) { return plat::Tr(text); }
// A growth in percent a year: "+" above 0.05.
QString Growth(double percent) {
    // Tested before the sign is chosen: an infinite percentage is above 0.05 and would otherwise
    // get a plus and a unit around the dash. The threshold matches the one decimal shown: 0.3
    // gives "+0.3%/y", while 0.04 rounds to zero and gets no plus. Negative values bring their own
    // minus.
    if (!std::isfinite(percent)) return QStringLiteral("-");
    return (percent > 0.05 ? QStringLiteral("+") : QString()) + Fixed(percent, 1) + plat::Tr("%/y");
}

// A model figure whose computation divides by zero on the way (a region without GDP, say) gives
// NaN, which the display helpers show as the neutral "-". Any other model error is a real fault.
template <typename F>
double Figure(F&& compute) {
    // Runs the computation once and converts its result to double. The error is recognised by its
    // exact message, so rewording that message in the model would let it escape from here and stop
    // the whole display pass.
    try {
        return double(compute());
    } catch (const vd::ModelError& e) {
        if (std::string_view(e.what()) != "division by zero") throw;
        return std::nan("");
    }
}

// The rows of the policies on the Society sheet.
constexpr int kFirstPolicyTop = 66;
// Distance from one shown policy to the next. With the first at 66, the second shown stands at 112
// and the third at 158, whichever policies they are.
constexpr int kPolicyPitch = 46;

// Applies the rules for one player and one year. It holds only references and those two numbers,
// so it must not outlive the screen or the model. What has to survive between passes, such as a
// label's first font size, is kept in properties of the controls themselves.
class Rules {
public:
    Rules(QWidget& screen, TfFunc& model, int p, int y) : screen_(screen), m_(model), p_(p), y_(y) {}

    void Society();
    void Energy();
    void Food();
    void Pollution();
    void WorldTrade();
    void Forecasts();
    void Budget();
    void SpaceDefences();

private:
    // Searches all descendants of the screen by object name and never returns null. A misspelt or
    // removed control therefore ends the pass with an exception that names it, and the rules can
    // use the result without a test.
    QWidget* W(const QString& name) const {
        auto* w = screen_.findChild<QWidget*>(name);
        if (!w) throw std::logic_error("the turn screen has no control " + name.toStdString());
        return w;
    }
    QLabel* L(const QString& name) const {
        // A control of the right name but the wrong class is refused as well, so renaming or
        // retyping a control on the form has to be matched here.
        auto* l = qobject_cast<QLabel*>(W(name));
        if (!l) throw std::logic_error(name.toStdString() + " is no label");
        return l;
    }
    FigureButton* B(const QString& name) const {
        auto* b = qobject_cast<FigureButton*>(W(name));
        if (!b) throw std::logic_error(name.toStdString() + " is no figure button");
        return b;
    }
    // The rules use the returned action directly, without testing it for null.
    QAction* A(const QString& name) const { return FindAction(screen_, name); }

    // Leaves the colour as the last pass set it. A label whose colour depends on the state
    // therefore needs the overload with a colour in every case, the neutral one included.
    void Text(const QString& name, const QString& text) { L(name)->setText(text); }
    void Text(const QString& name, const QString& text, const QColor& colour) {
        QLabel* l = L(name);
        l->setText(text);
        SetTextColour(l, colour);
    }
    void Colour(const QString& name, const QColor& colour) { SetTextColour(W(name), colour); }
    // A panel's state lines keep to their one line each and share one face: a long name with
    // large figures sets them a little smaller, down to 9 px (a world's five-digit figures beside a
    // German name), and shorter texts get the first face back.
    void OneLine(std::initializer_list<const char*> names) {
        // The size each label had on the first pass is stored on the label, because this method
        // overwrites the font itself. Without the stored value a size once reduced could never
        // grow back.
        const char* kFirst = "firstPixelSize";
        std::vector<QLabel*> shown;
        int pixels = 0;
        for (const char* n : names) {
            QLabel* l = L(QString::fromLatin1(n));
            if (!l->property(kFirst).isValid()) l->setProperty(kFirst, l->font().pixelSize());
            // The search starts from the largest first size in the group, and hidden labels count
            // for this.
            pixels = std::max(pixels, l->property(kFirst).toInt());
            // A hidden label does not force the others to shrink, but it still receives the common
            // size at the end.
            if (!l->isHidden()) shown.push_back(l);
        }
        // True when every shown text fits its label at this size, and also when no label is shown.
        // The loop below goes down one pixel at a time: from 12, with a text that first fits at
        // 10, the whole group gets 10. At 9 it stops even if a text is still too wide.
        auto fits = [&](int size) {
            for (QLabel* l : shown) {
                QFont f = l->font();
                f.setPixelSize(size);
                if (QFontMetrics(f).horizontalAdvance(l->text()) > l->contentsRect().width()) return false;
            }
            return true;
        };
        while (pixels > 9 && !fits(pixels)) --pixels;
        for (const char* n : names) {
            QLabel* l = L(QString::fromLatin1(n));
            QFont f = l->font();
            f.setPixelSize(pixels);
            l->setFont(f);
        }
    }
    // A button keeps the rule apart from its action's own state.
    void Visible(const QString& name, bool visible) {
        QWidget* w = W(name);
        if (auto* b = qobject_cast<FigureButton*>(w))
            b->SetRuleVisible(visible);
        else
            w->setVisible(visible);
    }
    void Visible(std::initializer_list<const char*> names, bool visible) {
        for (const char* n : names) Visible(QString::fromLatin1(n), visible);
    }
    void Enabled(const QString& name, bool enabled) {
        QWidget* w = W(name);
        if (auto* b = qobject_cast<FigureButton*>(w))
            b->SetRuleEnabled(enabled);
        else
            w->setEnabled(enabled);
    }
    // Moves a control with the picture behind it (its strip or background).
    void Move(const QString& name, int left, int top, const QString& behind) {
        QWidget* w = W(name);
        // The shift has to be taken before the control moves. The picture behind gets the same
        // shift and so keeps its offset: from (345, 100) to (337, 298) both move by (-8, +198). A
        // repeated call to the same place shifts by zero, so passes do not add up. A missing
        // picture is tolerated, unlike a missing control.
        const QPoint shift = QPoint(left, top) - w->pos();
        w->move(left, top);
        if (QWidget* back = screen_.findChild<QWidget*>(behind)) back->move(back->pos() + shift);
    }
    // A sheet of the detail area: hidden with its tab; shown again only as a page to switch to.
    void ShowSheet(const QString& name, bool visible) {
        QWidget* sheet = W(name);
        // The pages of a QTabWidget sit in an inner stack, so the tab widget is not the sheet's
        // direct parent and has to be looked for further up. An outer tab widget that merely
        // contains the sheet somewhere answers -1 for it, and the search goes on.
        for (QWidget* up = sheet->parentWidget(); up; up = up->parentWidget()) {
            if (auto* tabs = qobject_cast<QTabWidget*>(up)) {
                const int index = tabs->indexOf(sheet);
                if (index >= 0) {
                    tabs->setTabVisible(index, visible);
                    return;
                }
            }
        }
        // Reached only when no tab widget holds the sheet as a page. In a plain stack just the
        // current page may be shown; making another one visible would lay it over the page the
        // player is looking at.
        if (auto* stack = qobject_cast<QStackedWidget*>(sheet->parentWidget()))
            sheet->setVisible(visible && stack->currentWidget() == sheet);
        else
            sheet->setVisible(visible);
    }

    // Where a rule uses both questions, this one decides whether a control is shown and the
    // research one below whether it can be used.
    bool Available(const char* name) { return m_.IsAvailable(p_, y_, name); }
    bool Researched(const char* name) { return m_.AvailableByResearch(p_, y_, name); }
    int Level(int area) { return m_.GetResearchLevel(p_, y_, area); }
    int32_t ValI(const char* key) { return m_.GetValI(p_, y_, key); }
    double ValD(const char* key) { return m_.GetValD(p_, y_, key); }

    // "Trade balance: " with its sign and colour, or "No trade".
    void TradeBalance(const QString& name, double t) {
        // A positive amount is money coming in. The callers pass the negated product of traded
        // quantity and price, since a positive quantity is a purchase: 20 bought at 1.5 arrives as
        // -30 and shows in red. Amounts within 0.001 of zero count as no trade, which absorbs
        // rounding left over from summing.
        if (t > 0.001)
            Text(name, Tr("Trade balance: ") + QStringLiteral("+") + Fixed(t, 0), colour::kDarkGreen);
        else if (t < -0.001)
            Text(name, Tr("Trade balance: ") + Fixed(t, 0), colour::kWarningRed);
        else
            Text(name, Tr("No trade"), colour::kDarkBlue);
    }

    QWidget& screen_;
    TfFunc& m_;
    const int p_;
    const int y_;
};

// ---- Government, economy and society ----

void Rules::Society() {
    // A value other than 0 or 1 leaves the icon and tooltip of the last pass in place.
    const int g = m_.GetGovtPolicy(p_, y_);
    FigureButton* govt = B(QStringLiteral("bGovtPolicy"));
    if (g == 0) {
        govt->setToolTip(Tr("Despotism"));
        govt->setIcon(QIcon(plat::LoadGlyph(QStringLiteral("Despotism.bmp"), QSize(20, 20))));
    } else if (g == 1) {
        govt->setToolTip(Tr("Freedom"));
        govt->setIcon(QIcon(plat::LoadGlyph(QStringLiteral("Democracy.bmp"), QSize(20, 20))));
    }
    // Shown while the policy chosen for the future differs from the one in force.
    Visible(QStringLiteral("iRevolutionGun"), m_.GetGovtPolicyNew(p_, y_) != g);

    Text(QStringLiteral("lGDP"), Adaptive(m_.GetGDP(p_, y_, true)));
    Text(QStringLiteral("lGDP_per_capita"), Fixed(m_.GDPPerCapita(p_, y_) * 1000, 0));
    Text(QStringLiteral("lPopulation"), Adaptive(m_.GetPopulation(p_, y_)));
    static const char* const kPopulationPolicies[] = {"Pro-natalist", "Neutral", "Small families", "One child policy"};
    const int q = m_.GetPopulationPolicy(p_, y_);
    // The test keeps the index inside the table; with a value outside it, the label keeps its
    // former text. The other tables in these rules are guarded in the same way.
    if (q >= 0 && q <= 3) Text(QStringLiteral("lPopulationPolicy"), Tr(kPopulationPolicies[q]));

    const int w = m_.GetWelfare(p_, y_);
    Text(QStringLiteral("lQualityOfLife"), Tr("Quality of Life [") + Int(w) + QStringLiteral("]"));
    // Lowering needs a level to give up and is also blocked while a forced rise is recorded.
    A(QStringLiteral("aWelfareDown"))->setEnabled(w >= 1 && ValI("WelfareForcedRise") == 0);

    const int o = m_.GetOutlook(p_, y_);
    std::string outlook;
    m_.OutlookClassName(o, outlook);
    Text(QStringLiteral("lOutlookTitle"), Tr("Outlook ") + QStringLiteral(": ") + QString::fromStdString(outlook));
    // The two directions lock at opposite ends: at 100 only the green action can be enabled, at 0
    // only the consumerist one. A recorded change in one direction also disables the action for
    // the other.
    A(QStringLiteral("aOutlookConsumerism"))->setEnabled(o <= 99 && ValI("OutlookChangeGreen_Turn") == 0);
    A(QStringLiteral("aOutlookGreen"))->setEnabled(o >= 1 && ValI("OutlookChangeConsumerist_Turn") == 0);

    static const char* const kModifiers[] = {
        "Income +50% GDP, GDP growth -7.5%/y", "Income +40% GDP, GDP growth -6.0%/y",
        "Income +30% GDP, GDP growth -4.5%/y", "Income +20% GDP, GDP growth -3.0%/y",
        "Income +10% GDP, GDP growth -1.5%/y", "Strive for balanced GDP growth",
        "GDP growth +1.0%/y, cost 10% GDP",    "GDP growth +1.8%/y, cost 20% GDP",
        "GDP growth +2.5%/y, cost 30% GDP",    "GDP growth +3.1%/y, cost 40% GDP",
        "GDP growth +3.5%/y, cost 50% GDP"};
    // Ranges from 0 to 10, with 5 as the balanced middle. Budget appends the same number to a cost
    // key, so the order of these texts has to stay in step with the model's costs.
    const int modifier = ValI("GDPGrowthModifier");
    if (modifier >= 0 && modifier <= 10) Text(QStringLiteral("lGDPGrowthModifier"), Tr(kModifiers[modifier]));

    // Hiding the button is what marks a policy as not in play: the stacking at the end of this
    // method reads that state, so these visibility rules have to run before it.
    Visible(QStringLiteral("bGTR"), y_ >= 1960);
    if (y_ >= 1960) {
        const int gtr = ValI("GTR");
        if (gtr == 0) Text(QStringLiteral("lGTR"), Tr("Labour and profits"));
        if (gtr == 1) Text(QStringLiteral("lGTR"), Tr("Resources and pollution"));
    }
    Visible(QStringLiteral("bRunFactoriesWhenEnergyAvailable"), y_ >= 1980);
    if (y_ >= 1980) {
        const int run = ValI("RunFactoriesWhenEnergyAvailable");
        if (run == 0) Text(QStringLiteral("lRunFactoriesWhenEnergyAvailable"), Tr("All the time"));
        if (run == 1) Text(QStringLiteral("lRunFactoriesWhenEnergyAvailable"), Tr("Only when energy available"));
    }
    static const char* const kStability[] = {"No additional actions", "Moderate actions", "Decisive actions"};
    const int stability = ValI("Stability");
    if (stability >= 0 && stability <= 2) Text(QStringLiteral("lStability"), Tr(kStability[stability]));

    Visible(QStringLiteral("bWarOnTerror"), m_.IsTerrorism != 0 && (Level(0) >= 11 || Level(3) >= 12));
    // The text is composed afresh each time, so the probabilities are never appended twice.
    const int v = ValI("WarOnTerror");
    // With level 2 and probabilities of 0.05 and 0.12 the untranslated text reads "Lv.:2 [5%,
    // 12%]", the nuclear event first and the virus second.
    const QString level = v > 0 ? Tr("Lv.:") + Int(v) : Tr("No security");
    Text(QStringLiteral("lWarOnTerror"),
         level + QStringLiteral(" [") + Fixed(m_.EventProbability(p_, y_, "TerrNuclear", 1) * 100, 0) +
             QStringLiteral("%, ") + Fixed(m_.EventProbability(p_, y_, "DeadlyVirus", 1) * 100, 0) +
             QStringLiteral("%]"));

    // Debt and savings; a negative debt is savings.
    const double debt = m_.GetDebt(p_, y_);
    // The rounded value chooses the words, colours and actions, so they agree with the whole
    // number on display; the exact one goes into interest and the share of GDP. A debt of 0.4
    // rounds to 0 and is treated as no debt at all.
    const double d = vd::RoundHalfEven(debt);
    FigureButton* borrow = B(QStringLiteral("bBorrow"));
    FigureButton* repay = B(QStringLiteral("bRepay"));
    QString caption = Tr("Debt");
    QString captionG = Tr("Debt");
    QColor debtColour = colour::kText;
    if (d < 0) {
        caption = Tr("Savings");
        captionG = Tr("Sav.");
        debtColour = colour::kGreen;
        // One button serves both purposes. Its action and its colour are set in either branch,
        // because both would otherwise stay from a pass in which the sign was different.
        borrow->SetAction(A(QStringLiteral("aWithdraw")));
        SetTextColour(borrow, colour::kWithdrawGreen);
    } else {
        if (d > 0) debtColour = colour::kWarningRed;
        borrow->SetAction(A(QStringLiteral("aBorrow")));
        SetTextColour(borrow, colour::kText);
        A(QStringLiteral("aBorrow"))->setVisible(m_.MaxLoan(p_, y_) > 0);
    }
    // The model's rate is already in percent; multiplying and dividing by 100 rounds it to two
    // decimals, so 4.567 becomes 457 and then 4.57. A division by zero in the model shows as a
    // dash here instead of ending the pass.
    const double rate = vd::RoundHalfEven(Figure([&] { return m_.LoanInterestRate(p_, y_, debt); }) * 100) / 100;
    const QString interest =
        d == 0 ? QStringLiteral("0") : Fixed(-Figure([&] { return m_.LoanInterest(p_, y_, debt); }), 0);
    Text(QStringLiteral("lInterest"), Tr("Yearly interest") + QStringLiteral(" (") + Fixed(rate, 2) +
                                          QStringLiteral("%)") + QStringLiteral(":   ") + interest);
    // With no debt left, that is at zero or with savings, the same button offers saving in place
    // of repaying.
    repay->SetAction(A(d > 0 ? QStringLiteral("aRepay") : QStringLiteral("aSave")));
    repay->SetRuleVisible(true);
    Visible(QStringLiteral("lInterest"), d != 0);
    // The sign is turned for display: a debt of 250 shows as -250 in red, savings held as -80 show
    // as 80 in green.
    Text(QStringLiteral("lDebt"), caption + QStringLiteral(":   ") + Fixed(-d, 0), debtColour);
    Text(QStringLiteral("lDebtSavings_G"), captionG + Tr(" [%GDP]"), TextColour(L(QStringLiteral("lDebtSavings"))));
    // The share below is taken without its sign, since colour and caption already tell debt from
    // savings. A debt of 50 at a GDP of 400 is 12.5%, which Nearest prints as "12%" because halves
    // go to the even number.
    const double gdp = m_.GetGDP(p_, y_, true);
    // Without GDP there is no share of it to show.
    Text(QStringLiteral("lDebt_G"),
         gdp == 0 ? QStringLiteral("-") : Nearest(std::fabs(debt * 100 / gdp)) + QStringLiteral("%"), debtColour);
    A(QStringLiteral("aDefault"))->setVisible(m_.DebtOverLimit());
    Visible(QStringLiteral("iFinancialCrisis"), Available("FinancialCrisis"));

    // The policies in force stand one under the other, without the gaps of those not yet in play.
    struct Policy {
        // The names of the remaining two parts of a row, the strip behind the caption and the
        // picture behind the button, are derived from the caption and button names in the loop.
        // The label's strip is listed in full because its name does not always follow that
        // pattern: one begins with a capital I.
        const char* caption;
        const char* label;
        const char* labelStrip;
        const char* button;
    };
    const Policy policies[] = {
        {"lGDPGrowthModifierT", "lGDPGrowthModifier", "iX_GDPGrowthModifier", "bGDPGrowthModifier"},
        {"lGTRT", "lGTR", "IX_GTR", "bGTR"},
        {"lRunFactoriesWhenEnergyAvailableT1", "lRunFactoriesWhenEnergyAvailable", "iX_RunFactoriesWhenEnergyAvailable",
         "bRunFactoriesWhenEnergyAvailable"},
        {"lStabilityT", "lStability", "iX_Stability", "bStability"},
        {"lWarOnTerrorT", "lWarOnTerror", "iX_WarOnTerror", "bWarOnTerror"}};
    int top = kFirstPolicyTop;
    for (const Policy& k : policies) {
        const QString caption = QString::fromLatin1(k.caption);
        QWidget* captionWidget = W(caption);
        // isHidden asks for the button's own flag. isVisible would also be false while the whole
        // sheet is out of view, and then no row would be placed.
        if (W(QString::fromLatin1(k.button))->isHidden()) continue;
        // Measured from where the caption stands now, so running the rules again moves nothing
        // that is already in place. If the second policy is hidden, the third takes the slot at
        // 112.
        const int dy = top - captionWidget->y();
        // The six controls of a row move by the same distance and keep their arrangement.
        // Replacing the first letter gives the derived names: "lGTRT" leads to "iX_GTRT" and
        // "bGTR" to "iGTR".
        for (const QString& name : {caption, QStringLiteral("iX_") + caption.mid(1), QString::fromLatin1(k.label),
                                    QString::fromLatin1(k.labelStrip), QString::fromLatin1(k.button),
                                    QStringLiteral("i") + QString::fromLatin1(k.button).mid(1)}) {
            QWidget* w = W(name);
            w->move(w->x(), w->y() + dy);
        }
        top += kPolicyPitch;
    }
}

// ---- Energy ----

void Rules::Energy() {
    Visible(QStringLiteral("iHydrogen"), Available("Hydrogen"));
    Visible(QStringLiteral("iAlgae"), Available("Algae"));
    for (int k = 1; k <= 4; ++k) A(QStringLiteral("aResearch%1").arg(k))->setText(Int(Level(k)));
    // Kind 5 is left out because its action shows the farming intensity in percent, not a unit
    // cost.
    for (int k : {1, 2, 3, 4, 6, 7})
        A(QStringLiteral("aBuild%1").arg(k))
            ->setText(QStringLiteral("[") + Fixed(m_.GetPlantUnitCost(p_, y_, k), 1) + QStringLiteral("]"));
    A(QStringLiteral("aBuild5"))->setText(Fixed(m_.GetAgriculturalPractices(p_, y_), 0) + QStringLiteral("%"));
    for (int k = 1; k <= 4; ++k) Text(QStringLiteral("l%1Extraction").arg(k), Int(m_.GetExtraction(p_, y_, k)));
    Text(QStringLiteral("l5Extraction"), Int(int64_t(m_.GetEnergyAgriculture(p_, y_)) + m_.BiomassPlantations(p_, y_)));
    Text(QStringLiteral("l6Extraction"), Int(m_.GetExtraction(p_, y_, 6)));
    // Kinds 7, 8 and 9 share one row here and in the power column. Widening the first operand
    // makes the whole sum run in 64 bits, so three large figures cannot overflow an int.
    Text(QStringLiteral("l7Extraction"), Int(int64_t(m_.GetExtraction(p_, y_, 7)) + m_.GetExtraction(p_, y_, 8) +
                                             m_.GetExtraction(p_, y_, 9)));
    for (int k = 1; k <= 3; ++k) {
        Text(QStringLiteral("l%1Trade").arg(k), Int(m_.GetTraded(p_, y_, k)));
        B(QStringLiteral("jab%1EnergyTrade").arg(k))
            ->SetOwnCaption(QStringLiteral("[") + Fixed(m_.GetCurrentPrice(y_, k), 1) + QStringLiteral("]"));
    }
    // The position in this list is the model's number less one. The labels for 4 and 6 end in
    // letters, so their names cannot be composed from the number like the others.
    const char* liquids[] = {"lLiquids1", "lLiquids2", "lLiquids3", "lLiquidsH", "lLiquids5", "lLiquidsA"};
    for (int k = 1; k <= 6; ++k) Text(QString::fromLatin1(liquids[k - 1]), Int(m_.GetEnergyLiquids(p_, y_, k)));
    for (int k = 1; k <= 5; ++k) Text(QStringLiteral("l%1Power").arg(k), Int(m_.GetEnergyOther(p_, y_, k)));

    // Hydropower follows the year's floods and droughts; each event is asked once, floods first.
    const bool floods = m_.EventHappens(p_, y_, "FlashFloods");
    const bool drought = m_.EventHappens(p_, y_, "Drought");
    // Both events together, or neither, leave the plain colour and an empty hint. The empty hint
    // is set all the same, which removes the tooltip of an earlier year.
    QString hint;
    QColor hydro = colour::kText;
    if (floods && !drought) {
        hydro = colour::kDarkBlue;
        hint = Tr("Floods increase hydropower production");
    } else if (drought && !floods) {
        hydro = colour::kWarningRed;
        hint = Tr("Drought decreases hydropower production");
    }
    Text(QStringLiteral("l6Power"), Int(m_.GetEnergyOther(p_, y_, 6)), hydro);
    L(QStringLiteral("l6Power"))->setToolTip(hint);
    W(QStringLiteral("iX_6Power"))->setToolTip(hint);
    Text(QStringLiteral("l7Power"), Int(int64_t(m_.GetEnergyOther(p_, y_, 7)) + m_.GetEnergyOther(p_, y_, 8) +
                                        m_.GetEnergyOther(p_, y_, 9)));

    // The warning starts hidden on each pass. A shortage of liquid fuels or of electricity below
    // can only switch it on, so neither check cancels the other.
    Visible(QStringLiteral("lFoodEnergyInfo_G"), false);

    // Liquid fuels.
    const bool liquidsInPlay = rules::BuildKindInPlay(m_, p_, y_, 2);
    // Both stay zero while liquid fuels are not in play, which makes the shortage test further
    // down false without a condition of its own.
    int supply = 0, demand = 0;
    if (liquidsInPlay) {
        // The lookup key has a doubled ampersand, so the replacement must be applied to the
        // translated text and not to the key.
        Text(QStringLiteral("lEnergyHeatElectricity"), Tr("Heat && Electricity").replace(QStringLiteral("&&"), QStringLiteral("&")));
        demand = m_.LiquidsDemand(p_, y_);
        supply = m_.LiquidsSupply(p_, y_);
        Text(QStringLiteral("lReqLiquids"), Int(demand));
        Text(QStringLiteral("lTotLiquids"), Int(supply));
        QString state = Tr("Oil balanced");
        QColor c = colour::kDarkBlue;
        if (supply < demand) {
            state = Tr("Oil shortage");
            c = colour::kWarningRed;
        } else if (supply > demand) {
            state = Tr("Oil surplus");
            c = colour::kDarkGreen;
        }
        Text(QStringLiteral("lLiquidsInfo_G"), state + QStringLiteral(": ") + Int(supply) + QStringLiteral("/") + Int(demand), c);
        for (const char* n : {"lTotLiquids", "lLiqSlash", "lReqLiquids"}) Colour(QString::fromLatin1(n), c);
    } else {
        Text(QStringLiteral("lEnergyHeatElectricity"), Tr("Total energy"));
    }
    if (supply < demand) Visible(QStringLiteral("lFoodEnergyInfo_G"), true);
    // The trade controls may be shown here even in world play; WorldTrade hides them again and
    // therefore has to run later.
    Visible({"sE_Oil", "lE_Oil", "bTech2Pts", "iTech2Pts", "lLiquids_C1", "lLiquids_C3", "lLiquids_C4", "lTotLiquids",
             "lLiqSlash", "lReqLiquids", "bReduceLiquids", "jab2EnergyTrade", "l2Trade", "bBuild2", "l2Extraction",
             "l2Power", "lLiquids2", "lLiquidsInfo_G"},
            liquidsInPlay);

    // The conversion routes.
    struct Route {
        int kind;  // the build kind
        const char* action;
        const char* caption;
        double cost;
        const char* output;
    };
    // All five costs are fetched when the table is built, including those of routes not yet in
    // play, whose captions are also written but stay hidden with their actions.
    const Route routes[] = {{10, "aLiquidsCTLBuild", "CTL", m_.CostByResearch2a(p_, y_), "lLiquids1"},
                            {11, "aLiquidsGTLBuild", "GTL", m_.CostByResearch0b(p_, y_), "lLiquids3"},
                            {14, "aLiquidsHydrogenBuild", "Hydrogen", m_.CostByResearch4(p_, y_), "lLiquidsH"},
                            {12, "aLiquidsBiofuelBuild", "Biofuels", m_.CostByResearch2b(p_, y_), "lLiquids5"},
                            {13, "aLiquidsAlgaeBuild", "Algae Biof.", m_.CostByResearch0(p_, y_), "lLiquidsA"}};
    for (const Route& r : routes) {
        // A route appears once it is in play and can be used only once it is researched, so it may
        // be visible but disabled. At a cost of 2.5 the first one reads "CTL [2.5]".
        const bool inPlay = rules::BuildKindInPlay(m_, p_, y_, r.kind);
        QAction* a = A(QString::fromLatin1(r.action));
        a->setVisible(inPlay);
        a->setEnabled(rules::BuildKindResearched(m_, p_, y_, r.kind));
        a->setText(Tr(r.caption) + QStringLiteral(" [") + Fixed(r.cost, 1) + QStringLiteral("]"));
        Visible(QString::fromLatin1(r.output), inPlay);
    }

    // Heat and electricity.
    const int need = m_.ElectricityDemand(p_, y_);
    const int made = m_.ElectricitySupply(p_, y_);
    Text(QStringLiteral("lReqPower"), Int(need));
    Text(QStringLiteral("lTotPower"), Int(made));
    QString state = Tr("En. balanced");
    QColor c = colour::kDarkBlue;
    // One unit too much still counts as balanced: against a need of 100, a supply of 101 is
    // balanced, 102 is a surplus and 99 a shortage. The comparison for the surplus is widened so
    // that adding one cannot overflow.
    if (made < need) {
        state = Tr("En. shortage");
        c = colour::kWarningRed;
    } else if (int64_t(made) > int64_t(need) + 1) {
        state = Tr("En. surplus");
        c = colour::kDarkGreen;
    }
    Text(QStringLiteral("lEnergyInfo_G"), state + QStringLiteral(": ") + Int(made) + QStringLiteral("/") + Int(need), c);
    // Must come after both texts are written and after the visibility of the liquids line is
    // settled, since it measures the current texts of the labels that are not hidden.
    OneLine({"lEnergyInfo_G", "lLiquidsInfo_G"});
    for (const char* n : {"lTotPower", "lEnSlash", "lReqPower"}) Colour(QString::fromLatin1(n), c);
    if (made < need) Visible(QStringLiteral("lFoodEnergyInfo_G"), true);

    // The three traded energy carriers are summed at this year's prices. In world play the label
    // keeps its old text, as WorldTrade hides it.
    if (m_.PlayingWorld == 0) {
        double t = 0;
        for (int k = 1; k <= 3; ++k) t += m_.GetTraded(p_, y_, k) * m_.GetCurrentPrice(y_, k);
        TradeBalance(QStringLiteral("lEnergyImpExp_G"), -t);
    }

    // Gas, nuclear and hydro.
    const bool gas = rules::BuildKindInPlay(m_, p_, y_, 3);
    Visible(QStringLiteral("bBuild3"), gas);
    Enabled(QStringLiteral("bBuild3"), rules::BuildKindResearched(m_, p_, y_, 3));
    Visible({"l3Extraction", "l3Trade", "l3Power", "jab3EnergyTrade", "sE_Gas", "lE_Gas"}, gas);
    const bool nuclear = rules::BuildKindInPlay(m_, p_, y_, 4);
    Visible(QStringLiteral("bBuild4"), nuclear);
    Enabled(QStringLiteral("bBuild4"), rules::BuildKindResearched(m_, p_, y_, 4));
    Visible({"bTech3Pts", "l4Extraction", "l4Power", "sE_Nuclear", "lE_Nuclear"}, nuclear);
    const bool hydroInPlay = rules::BuildKindInPlay(m_, p_, y_, 6);
    Visible(QStringLiteral("bBuild6"), hydroInPlay);
    Enabled(QStringLiteral("bBuild6"), rules::BuildKindResearched(m_, p_, y_, 6));
    Visible({"l6Extraction", "l6Power", "sE_Hydro", "lE_Hydro"}, hydroInPlay);

    // With gas in play the oil-and-gas research stands between the oil and gas rows; with hydro
    // the renewables research between the hydro and wind rows.
    if (gas)
        Move(QStringLiteral("bTech2Pts"), 337, 298, QStringLiteral("iTech2Pts"));
    else
        Move(QStringLiteral("bTech2Pts"), 345, W(QStringLiteral("bBuild2"))->y(), QStringLiteral("iTech2Pts"));
    // Only the height changes; the button keeps its column. Without hydro it stands level with the
    // build button of kind 7.
    QWidget* tech4 = W(QStringLiteral("bTech4Pts"));
    Move(QStringLiteral("bTech4Pts"), tech4->x(), hydroInPlay ? 77 : W(QStringLiteral("bBuild7"))->y(),
         QStringLiteral("iTech4Pts"));

    A(QStringLiteral("aResearch0"))->setText(Int(Level(0)));
}

// ---- Food ----

void Rules::Food() {
    if (m_.PlayingWorld == 0) {
        Text(QStringLiteral("l0Trade"), Int(m_.GetTraded(p_, y_, 0)));
        B(QStringLiteral("jab0EnergyTrade"))
            ->SetOwnCaption(QStringLiteral("[") + Fixed(m_.GetCurrentPrice(y_, 0), 1) + QStringLiteral("]"));
        Text(QStringLiteral("lFoodImpExp_G"), QString());
        TradeBalance(QStringLiteral("lFoodImpExp_G"), -m_.GetTraded(p_, y_, 0) * m_.GetCurrentPrice(y_, 0));
    }

    // The total includes trade and the part that the last flag adds, whereas the production label
    // below leaves out both. Total and demand are rounded before they are compared, so the verdict
    // matches the printed numbers: 99.6 against 100.4 prints as 100/100 and counts as met.
    const double total = vd::RoundHalfEven(m_.GetTraded(p_, y_, 0) + m_.FoodProduction(p_, y_, "F", true, true, true));
    const double demand = vd::RoundHalfEven(m_.FoodDemand(p_, y_));
    const double need = m_.FoodNeed(p_, y_);
    Text(QStringLiteral("lFoodProduction"), Nearest(m_.FoodProduction(p_, y_, "F", true, true, false)));
    Text(QStringLiteral("lTotFood"), Fixed(total, 0));
    Text(QStringLiteral("lReqFood"), Fixed(demand, 0));

    const bool hydroponics = rules::BuildKindInPlay(m_, p_, y_, 15);
    QAction* build = A(QStringLiteral("aBuildHydroponics"));
    build->setVisible(hydroponics);
    build->setEnabled(rules::BuildKindResearched(m_, p_, y_, 15));
    build->setText(Tr("Hydroponics") + QStringLiteral(" [") + Fixed(m_.CostByResearch0x3(p_, y_), 1) + QStringLiteral("]"));
    Visible({"iHydroponics", "lFoodH", "iFoodH"}, hydroponics);
    Text(QStringLiteral("lFoodH"), Int(m_.GetExtraction(p_, y_, 10)));

    QString state = Tr("Demand met");
    QColor c = colour::kDarkBlue;
    if (total < demand) {
        state = Tr("Shortage");
        c = colour::kWarningRed;
    } else if (total > demand) {
        state = Tr("Surplus");
        c = colour::kDarkGreen;
    }
    // The states are tested from mild to severe, each overriding the one before. With a demand of
    // 100 and a need of 80, a total of 90 is a shortage, 70 is hunger and 39 is starvation, as
    // twice 39 is below 80; at exactly 40 it is still hunger. Moving these tests above the
    // comparison with demand would let "Shortage" replace the graver words.
    if (total < need) {
        state = Tr("Hunger");
        c = colour::kWarningRed;
    }
    if (2 * total < need) {
        state = Tr("Starvation");
        c = colour::kWarningRed;
    }
    Text(QStringLiteral("lFoodInfo_G"), state + QStringLiteral(": ") + Fixed(total, 0) + QStringLiteral("/") + Fixed(demand, 0), c);
    for (const char* n : {"lTotFood", "lFoodSlash", "lReqFood"}) Colour(QString::fromLatin1(n), c);

    // Rounded before the limits are applied, so that the colour agrees with the printed
    // percentage: 99 to 101 is neutral, 98 is green and 102 is red.
    const double a = vd::RoundHalfEven(m_.GetAgriculturalPractices(p_, y_));
    QColor farming = colour::kDarkBlue;
    if (a < 99) farming = colour::kDarkGreen;
    if (a > 101) farming = colour::kWarningRed;
    Text(QStringLiteral("lFarmingIntensity_G"), Tr("Farming intensity") + QStringLiteral(": ") + Fixed(a, 0) + QStringLiteral("%"),
         farming);
    for (const char* n : {"bManageAgriculture", "bBuild5"}) {
        FigureButton* b = B(QString::fromLatin1(n));
        b->SetOwnCaption(Fixed(a, 0) + QStringLiteral("%"));
        SetTextColour(b, farming);
    }

    // The caption gives the protection first and then the event's probability in brackets; a
    // probability of 0.2 reads "[20.0%]".
    B(QStringLiteral("bProtectionDrought"))
        ->SetOwnCaption(Tr("Drought: ") + Fixed(m_.GetProtectionDrought(p_, y_, true), 1) + QStringLiteral("  [") +
                        Fixed(m_.EventProbability(p_, y_, "Drought", 1) * 100, 1) + QStringLiteral("%]"));
    B(QStringLiteral("bProtectionFlashFloods"))
        ->SetOwnCaption(Tr("Flash floods: ") + Fixed(m_.GetProtectionFlashFloods(p_, y_, true), 1) + QStringLiteral("  [") +
                        Fixed(m_.EventProbability(p_, y_, "FlashFloods", 1) * 100, 1) + QStringLiteral("%]"));
}

// ---- Pollution and climate ----

void Rules::Pollution() {
    const bool pollution = Available("Pollution");
    ShowSheet(QStringLiteral("tsPollution"), pollution);
    Visible(QStringLiteral("pG_Pollution"), pollution);
    // Nothing below runs while pollution is out of play, so the climate and carbon capture
    // controls also keep the state of the last full pass.
    if (!pollution) return;

    // The number passed last picks the effect. Effect 2 is the money cost, used again in the sum
    // below and in the budget; effect 3 is the social one, shown with its sign turned. For
    // persistent pollution the number is followed by a further flag.
    Text(QStringLiteral("lPollutionWaterCost"), Nearest(m_.WaterPollution(p_, y_, 2)));
    Text(QStringLiteral("lPollutionWaterCostSocial"), Fixed(-m_.WaterPollution(p_, y_, 3), 1));
    Text(QStringLiteral("lPollutionAirCost"), Nearest(m_.AirPollution(p_, y_, 2)));
    Text(QStringLiteral("lPollutionAirCostSocial"), Fixed(-m_.AirPollution(p_, y_, 3), 1));
    Text(QStringLiteral("lPollutionPersistentCost"), Nearest(m_.PersistentPollution(p_, y_, 2, true)));
    Text(QStringLiteral("lPollutionPersistentCostSocial"), Fixed(-m_.PersistentPollution(p_, y_, 3, true), 1));
    // The effect is turned into a divisor and then shown as a loss: 2000 gives 2, and -(1 - 1/2)
    // prints as -0.5. A divisor of zero is caught below before the division.
    const double fertility = m_.PersistentPollution(p_, y_, 1, true) / 2000 + 1;
    Text(QStringLiteral("lPollutionPersistentFertility"),
         fertility == 0 ? QStringLiteral("-") : Fixed(-(1 - 1 / fertility), 1));
    Text(QStringLiteral("lExtinctSpeciesLocal"), Nearest(ValD("ExtinctSpecies")) + QStringLiteral("%"));
    Text(QStringLiteral("lEnvironmentServicesLossCost"), Nearest(m_.ExtinctSpeciesEffect(p_, y_, 2)));
    Text(QStringLiteral("lEnvironmentServicesLossSocial"), Fixed(-m_.ExtinctSpeciesEffect(p_, y_, 3), 1));
    // Five damages make up this total, and Budget puts the same five into its environment
    // category. A new kind of damage has to be added in both places to keep them in line.
    Text(QStringLiteral("lPollutionCost_G"),
         Nearest(m_.WaterPollution(p_, y_, 2) + m_.AirPollution(p_, y_, 2) + m_.PersistentPollution(p_, y_, 2, true) +
                 m_.ClimateImpact(p_, y_, 2) + m_.ExtinctSpeciesEffect(p_, y_, 2)));
    Text(QStringLiteral("lPollutionCostSocial_G"), Fixed(m_.ContentmentPollution(p_, y_), 1));
    B(QStringLiteral("bPollutionPersistent"))->SetOwnCaption(Tr("Control"));
    // These labels were filled above whether or not persistent pollution is in play; here they are
    // only shown or hidden.
    Visible({"bPollutionPersistent", "iPollutionPersistentB", "lPollutionPersistent", "lPollutionPersistentC",
             "lPollutionPersistentS", "lPollutionPersistentT", "lPollutionPersistentCost", "lPollutionPersistentCostSocial",
             "lPollutionPersistentF", "lPollutionPersistentFertility", "bPollutionPersistentMed"},
            Available("PollutionPersistent"));
    static const char* const kHabitats[] = {"No protection", "Some protection", "Good protection"};
    const int habitat = ValI("HabitatProtection");
    if (habitat >= 0 && habitat <= 2) B(QStringLiteral("bHabitatProtection"))->SetOwnCaption(Tr(kHabitats[habitat]));

    const bool climate = Available("Climate");
    Visible(QStringLiteral("bSeaDefences"), climate);
    if (climate) {
        constexpr double kCO2 = 3.6666;
        // Player 0 asks the model for the world total, players 1 to 8 for the rows of the table.
        const double emitted = m_.GetEmissions(0, y_, "CO2", true);
        const double uptake = m_.GetCO2UptO(y_) + m_.GetCO2UptL(y_);
        const double e = emitted * kCO2 / 1000;
        const double u = uptake * kCO2 / 1000;
        // Number of decimals for the whole column, chosen once from the world total so that the
        // rows line up: 10999.8 is shown with one decimal, anything below 10000 with two.
        const int g = e >= 10000 ? 1 : 2;
        Text(QStringLiteral("lPollutionClimateCost"), Nearest(m_.ClimateImpact(p_, y_, 2)));
        Text(QStringLiteral("lPollutionClimateCostSocial"), Fixed(-m_.ClimateImpact(p_, y_, 3), 1));
        Text(QStringLiteral("lTot_CO2_Em"), Fixed(e, g), e > 0 ? colour::kWarningRed : colour::kGreen);
        if (m_.PlayingWorld == 0) {
            for (int n = 1; n <= 8; ++n) {
                const QString row = QStringLiteral("lPlayer%1_CO2").arg(n);
                const QString value = QStringLiteral("l%1_CO2_Em").arg(n);
                // The row takes its name from the player's existing label, which must therefore be
                // filled before the rules run. The row of the current player is set off in dark
                // blue.
                Text(row, L(QStringLiteral("lPlayer%1").arg(n))->text());
                Text(value, Fixed(m_.GetEmissions(n, y_, "CO2", true) * kCO2 / 1000, g));
                const QColor rowColour = n == p_ ? colour::kDarkBlue : colour::kText;
                Colour(row, rowColour);
                Colour(value, rowColour);
            }
        }
        B(QStringLiteral("bReduceCO2"))
            ->SetOwnCaption(Tr("CCS") + QStringLiteral(" [") + Fixed(m_.CCSUnitCost(p_, y_), 1) + QStringLiteral("]"));
        Text(QStringLiteral("lUptLandOcean_CO2_Em"), Fixed(u, g), u >= 0 ? colour::kGreen : colour::kWarningRed);
        const double methane = m_.GetValD(0, y_, "CH4_CO2");
        Text(QStringLiteral("lCH4_CO2"), Fixed(methane * kCO2 / 1000, g));
        // Net gain of the air; a positive one shows in red. Emissions of 10000 and methane of 300
        // less an uptake of 5300 leave 5000, which the factor turns into 18333 and the label
        // prints as 18.33.
        const double atmosphere = (emitted + methane - uptake) * kCO2;
        Text(QStringLiteral("lAtmosphere_CO2_Em"), Fixed(atmosphere / 1000, g),
             atmosphere > 0 ? colour::kWarningRed : colour::kGreen);
        // Takes the factor out again before scaling to a yearly change. The net 5000 from the
        // example above becomes about 2.35 and prints as "(+2.3/y)" after the concentration.
        const double perYear = atmosphere / 3.66666 / 2130;
        Text(QStringLiteral("lAtmosphere_CO2_ppm"), Fixed(m_.GetConcentration(y_, "CO2"), 0) + QStringLiteral("[ppm]") +
                                                        QStringLiteral(" (") + (perYear > 0 ? QStringLiteral("+") : QString()) +
                                                        Fixed(perYear, 1) + Tr("/y") + QStringLiteral(")"));
        const double co2 = m_.GasForcing(y_, "CO2"), ch4 = m_.GasForcing(y_, "CH4"), n2o = m_.GasForcing(y_, "N2O");
        const double other = m_.GasForcing(y_, "CFC") + m_.GasForcing(y_, "Oth");
        const double aerosols = m_.AerosolForcing(y_);
        const double geo = m_.GeoengineeringForcing(y_);
        Text(QStringLiteral("lClimate_CO2Forcing"), QStringLiteral("+") + Fixed(co2, 2));
        Text(QStringLiteral("lClimate_CH4Forcing"), QStringLiteral("+") + Fixed(ch4, 2));
        Text(QStringLiteral("lClimate_N2OForcing"), QStringLiteral("+") + Fixed(n2o, 2));
        Text(QStringLiteral("lClimate_OtherGHGForcing"), QStringLiteral("+") + Fixed(other, 2));
        Text(QStringLiteral("lClimate_AerosolsForcing"), Fixed(aerosols, 2));
        // Only a cooling, that is a negative value, is printed as a figure. The total below adds
        // the unrounded parts, so it can differ in the last digit from the sum of the printed
        // ones.
        Text(QStringLiteral("lClimate_AerosolsGeoengineeringForcing"), geo >= 0 ? QStringLiteral("0") : Fixed(geo, 2));
        const double forcing = co2 + ch4 + n2o + other + aerosols + geo;
        Text(QStringLiteral("lClimate_TotalForcing"), Fixed(forcing, 2), forcing > 0 ? colour::kWarningRed : colour::kGreen);
        Text(QStringLiteral("lClimate_TempForcing"), Fixed(m_.GetTempForcing(y_), 2) + QStringLiteral("°C"));
        Text(QStringLiteral("lClimate_TempObserved"), Fixed(m_.GetTempChange(y_), 2) + QStringLiteral("°C"));
        const double sea = m_.SeaLevelRise(y_);
        Text(QStringLiteral("lSeaLevelH"), (sea > 0 ? QStringLiteral("+") : QString()) + Fixed(sea, 2) + QStringLiteral(" [m]"));
        QLabel* defences = L(QStringLiteral("lSeaLevelDT"));
        QFont font = defences->font();
        // Giving up the coast hides the sea defences button that was shown at the start of this
        // block, so this has to come after it. Bold type is set in both branches, because the font
        // stays on the label from one pass to the next.
        if (ValI("EvacuateCoast") != 0) {
            Text(QStringLiteral("lSeaLevelDT"), Tr("Coast abandoned"), colour::kWarningRed);
            font.setBold(true);
            Text(QStringLiteral("lSeaLevelD"), QString());
            Visible(QStringLiteral("bSeaDefences"), false);
        } else {
            Text(QStringLiteral("lSeaLevelDT"), Tr("Sea defences"), colour::kText);
            font.setBold(false);
            Text(QStringLiteral("lSeaLevelD"), QStringLiteral("+") + Fixed(ValD("SeaDefences"), 2) + QStringLiteral(" [m]"));
        }
        defences->setFont(font);
        Text(QStringLiteral("lpHChange"), Fixed(m_.OceanAcidityPercent(y_), 0) + QStringLiteral("%"));
    }

    // Copies the finished text and so must follow the block that writes it. Without climate in
    // play the copy may be old, but both labels are hidden right below.
    Text(QStringLiteral("lTempChangeVal_G"), L(QStringLiteral("lClimate_TempObserved"))->text());
    Visible({"lTempChange_G", "lTempChangeVal_G", "lClimateChange", "lPollutionClimateC", "lPollutionClimateS",
             "lPollutionClimateT", "lPollutionClimateCost", "lPollutionClimateCostSocial", "lClimC1", "lClimC2", "lClimC3",
             "lClimC4", "lClimC5", "lClimC6", "lClimC7", "lClimC8", "lClimC9", "lClimC10", "lClimC11", "lClimC12",
             "lClimC13", "lClimC14", "lClimC15", "lClimC16", "lClimC17", "lSeaLevelHT", "lpHChangeC", "sC2",
             "lTot_CO2_Em", "lUptLandOcean_CO2_Em", "lCH4_CO2", "lAtmosphere_CO2_Em", "lAtmosphere_CO2_ppm",
             "lClimate_CO2Forcing", "lClimate_CH4Forcing", "lClimate_N2OForcing", "lClimate_OtherGHGForcing",
             "lClimate_AerosolsForcing", "lClimate_AerosolsGeoengineeringForcing", "lClimate_TotalForcing",
             "lClimate_TempForcing", "lClimate_TempObserved", "lSeaLevelH", "lSeaLevelDT", "lSeaLevelD", "lpHChange",
             "iClimate"},
            climate);

    // Carbon capture needs the climate rules in play as well as its own availability. Research
    // then decides only whether the visible button can be pressed.
    const bool ccs = climate && Available("CCSAvailable");
    Visible(QStringLiteral("bReduceCO2"), ccs);
    Enabled(QStringLiteral("bReduceCO2"), Researched("CCSAvailable"));
    Text(QStringLiteral("lCCS"), Int(m_.CCSCapacity(p_, y_, false)));

    Visible({"bReduceCH4", "bReduceN2O", "bReduceOtherGHG", "bGeoengineeringUp"}, climate);
    Visible(QStringLiteral("bGeoengineeringDown"), m_.GetGeoengineering(p_, y_) > 0);

    // One player for the whole world has no rows per region: the captions move down to the total.
    const bool world = m_.PlayingWorld != 0;
    for (int n = 1; n <= 8; ++n) {
        Visible(QStringLiteral("lPlayer%1_CO2").arg(n), !world && climate);
        Visible(QStringLiteral("l%1_CO2_Em").arg(n), !world && climate);
    }
    Visible({"lClimTotEm", "lClim__"}, !world && climate);
    // Both captions move by 128 between the two layouts and stay 16 apart. The positions are
    // absolute, so switching between regional and world play restores either one exactly.
    Move(QStringLiteral("lClimC1"), 452, world ? 185 : 57, QStringLiteral("iX_ClimC1"));
    Move(QStringLiteral("lClimC2"), 464, world ? 201 : 73, QStringLiteral("iX_ClimC2"));
}

// ---- Trade in world play ----

void Rules::WorldTrade() {
    const bool trade = m_.PlayingWorld == 0;
    Visible({"lTrade", "lTradeFood", "lEnergyImpExp_G", "lFoodImpExp_G", "jab0EnergyTrade", "l0Trade", "jab1EnergyTrade",
             "l1Trade"},
            trade);
    // Only ever hides. With regional trade the oil and gas controls are left as Energy set them,
    // since showing them here would bring them up before those fuels are in play.
    if (!trade) Visible({"jab2EnergyTrade", "l2Trade", "jab3EnergyTrade", "l3Trade"}, false);
}

// ---- Growth forecasts ----

void Rules::Forecasts() {
    // The model gives growth as yearly factors, so 1.03 means three percent. Growth per head is
    // the quotient of the two: 1.03 over 1.01 is about 1.0198 and shows as "+2.0%/y". A population
    // factor of zero is caught before that division.
    const double gdp = m_.GetGDPGrowth(p_, y_);
    const double people = m_.GetPopulationGrowth(p_, y_);
    Text(QStringLiteral("lForecastGDPGrowth"), Growth((gdp - 1) * 100));
    Text(QStringLiteral("lForecastPopGrowth"), Growth((people - 1) * 100));
    Text(QStringLiteral("lForecastGDPCGrowth"), people == 0 ? QStringLiteral("-") : Growth((gdp / people - 1) * 100));
}

// ---- Budget column ----

void Rules::Budget() {
    Text(QStringLiteral("lBudget"), Fixed(m_.TaxIncome(p_, y_), 0));
    auto cost = [this](const char* key) { return double(m_.ActionCost(p_, y_, key)); };
    // Index 0 stays unused so that the others match the numbers in the label names. Costs are
    // stored as negative amounts and income as positive ones.
    double spent[10] = {};
    spent[1] = -m_.WelfareCost(p_, y_);
    for (int k = 2; k <= 5; ++k) spent[k] = -m_.GetPointsSpent(p_, y_, k);
    // The environment's running costs and damage, and what the turn spent on it: pollution
    // controls, carbon capture and the sea walls raised in answer to events. Without that spending
    // the column would not add up to the funds it ends in.
    spent[6] = -(cost("MedicalPersistentPollutionProtection") + cost("Geoengineering") + cost("SeaDefencesMaintenance00") +
                 m_.WaterPollution(p_, y_, 2) + m_.AirPollution(p_, y_, 2) + m_.ClimateImpact(p_, y_, 2) +
                 m_.ExtinctSpeciesEffect(p_, y_, 2) + m_.PersistentPollution(p_, y_, 2, true) +
                 m_.GetPointsSpent(p_, y_, vd::SpendEnvironment));
    // Enters with the model's own sign, unlike the costs around it, so money borrowed this year
    // can stand in the column as a gain.
    spent[7] = m_.GetDebtThisYear(p_, y_);
    // The key is completed with the number of the growth policy in force, so a setting of 3 asks
    // for the cost of "GetGDPStimMod3".
    const std::string stimulus = "GetGDPStimMod" + std::to_string(ValI("GDPGrowthModifier"));
    // Asks for this player's own share of the space defences; the status panel in SpaceDefences
    // asks for player 0 instead.
    spent[8] = -(double(m_.SpaceDefencesTotal(p_, y_, false)) + cost(stimulus.c_str()) + m_.GetPointsSpent(p_, y_, 8));
    spent[9] = -(cost("WarOnTerror") + cost("Stability") + cost("Revolution") + m_.GetPointsSpent(p_, y_, 9));
    for (int k = 1; k <= 9; ++k) {
        // The printed text takes part in the choice of colour: an amount slightly below zero that
        // prints as "0" is shown in green and not as a cost.
        const QString text = Fixed(spent[k], 0);
        Text(QStringLiteral("lFundsSpendCat%1").arg(k), text,
             spent[k] >= 0 || text == QStringLiteral("0") ? colour::kBudgetGreen : colour::kBudgetRed);
    }
    // Comes from the model and is not the sum of the amounts above. A cost newly charged there has
    // to be entered in one of the categories too, or the column no longer leads to this figure.
    const double free = m_.FreeBudget(p_, y_);
    Text(QStringLiteral("lAvailableFunds"), Fixed(free, 0), free >= 0 ? colour::kBudgetGreen : colour::kWarningRed);
}

// ---- Space defences ----

void Rules::SpaceDefences() {
    // The stage of the picture below is counted in tenths and rounded down: 37 of 60 gives 370 /
    // 60 = 6 and loads "Nemesis6.jpg". More than the requirement stops at 10. A requirement of
    // zero or less counts as ready, yet takes picture 0, which also avoids dividing by zero.
    const int64_t n = m_.SpaceDefencesTotal(0, y_, true);
    const int64_t required = m_.SpaceDefencesRequired;
    Text(QStringLiteral("lSpaceDefencesV"), Int(n) + QStringLiteral("/") + Fixed(double(required), 0));
    if (n < required) {
        Text(QStringLiteral("lSpaceDefencesS"), Tr("Status: Not ready"), colour::kWarningRed);
        Visible(QStringLiteral("bSpaceDefencesA"), true);
    } else {
        Text(QStringLiteral("lSpaceDefencesS"), Tr("Ready for action"), colour::kDarkGreen);
        Visible(QStringLiteral("bSpaceDefencesA"), false);
    }
    // Without a requirement there is no share of it to show: the picture of no progress.
    const int64_t k = required > 0 ? std::min<int64_t>(10, n * 10 / required) : 0;
    QLabel* nemesis = L(QStringLiteral("iNemesis"));
    // The number of the picture on display is kept on the label, so the file is loaded only when
    // the stage changes. The picture is loaded for the label's size at that moment; a later resize
    // alone does not load it again.
    const QVariant shown = nemesis->property("pictureCode");
    if (!shown.isValid() || shown.toLongLong() != k) {
        nemesis->setPixmap(plat::LoadPicture(QStringLiteral("Nemesis") + Int(k) + QStringLiteral(".jpg"), nemesis->size()));
        nemesis->setProperty("pictureCode", QVariant::fromValue<qlonglong>(k));
    }
}

}  // namespace

// Brings the whole turn screen up to date except for the space defences, which have their own
// entry point. WorldTrade must stay after Energy, whose trade controls it hides in world play. A
// missing control or a model error other than a division by zero leaves through here as an
// exception, with the earlier rules already applied.
void ShowFigures(QWidget& screen, TfFunc& model, int p, int y) {
    Rules rules(screen, model, p, y);
    rules.Society();
    rules.Energy();
    rules.Food();
    rules.Pollution();
    rules.WorldTrade();
    rules.Forecasts();
    rules.Budget();
}

void ShowSpaceDefences(QWidget& screen, TfFunc& model, int /*p*/, int y) {
    // The panel shows the joint effort of all players, so the player passed in is not used and 0
    // takes its place.
    Rules(screen, model, 0, y).SpaceDefences();
}

}  // namespace turn
