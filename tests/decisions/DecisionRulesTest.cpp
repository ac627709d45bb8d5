// The rules around the decisions: the locks for a table of years, the funds check with its offer
// of the shortfall, an option read from the model held to the list, the speakers' layout, and
// the window in German with no English text of the catalogue and every text fitting its room.
#include "DecisionFixture.h"

#include "EnglishLeft.h"
#include "TextFit.h"
#include "UserLocale.h"
#include "model/ModelServices.h"
#include "model/TfFunc.h"
#include "platform/DisplayNumbers.h"
#include "platform/ui/Controls.h"
#include "platform/ui/WindowServices.h"
#include "shell/TTranslatorClass.h"
#include "shell/TfMessageDlgQXV.h"
#include "turn/DecisionCatalogue.h"
#include "turn/TfDecision.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QRegularExpression>
#include <QTest>

#include <map>
#include <set>

namespace {

using rules::DecisionKind;
using turn::decision::Catalogue;

// ---- Locks ----

// A game whose turn is 2050, so that the locks can look back over the decades before it.
class LockGame : public DecisionGame {
protected:
    LockGame() { choice.startYear = 2050; }
};

struct LockCase {
    const char* name;
    DecisionKind kind;
    // The history that locks (or does not lock) the choice, written into the years before 2050.
    std::function<void(TfFunc&, int p)> history;
    bool locked;
    const char* lockText;  // the text that names the locked choice ("" when open)
    int year;              // the first year in which the choice is open again (0 when open)
};

void SetFrom(TfFunc& f, int p, int from, const char* key, int value) {
    for (int y = from; y <= 2050; y += 5) f.SetValI(p, y, key, value);
}
void BanFrom(TfFunc& f, int p, int area, int from) {
    for (int y = from; y <= 2050; y += 5) f.SetResearchBan(p, y, area, 1);
}

class Locks : public LockGame, public ::testing::WithParamInterface<LockCase> {};

TEST_P(Locks, NameTheFirstYearTheChoiceIsOpenAgain) {
    const LockCase& c = GetParam();
    ASSERT_EQ(y, 2050);
    c.history(*fFunc, p);
    Screen().RefreshScreen(vd::RefreshMode::Redraw);
    Open(c.kind, [&](TfDecision& d) {
        QString texts = d.bOK->text();
        for (QLabel* l : d.lInfo) texts += QStringLiteral("|") + l->text();
        if (c.locked) {
            EXPECT_TRUE(texts.contains(QString::fromLatin1(c.lockText) + QString::number(c.year)))
                << texts.toStdString();
        } else {
            EXPECT_FALSE(texts.contains(QStringLiteral("You will be able"))) << texts.toStdString();
        }
        const bool research = c.kind == DecisionKind::BanBiotechnology ||
                              c.kind == DecisionKind::LiftBiotechnologyBan || c.kind == DecisionKind::BanNuclear ||
                              c.kind == DecisionKind::LiftNuclearBan;
        if (research) {
            // The research bans keep Cancel and refuse OK; the list's state tells the lock.
            EXPECT_EQ(d.bOK->isEnabled(), !c.locked);
            EXPECT_TRUE(d.bCancel->isVisible());
        } else {
            EXPECT_EQ(d.cbOptions->isEnabled(), !c.locked);
            EXPECT_EQ(d.bCancel->isVisible(), !c.locked);
            if (c.locked) { EXPECT_EQ(d.bOK->width(), 970); }
        }
        EXPECT_EQ(d.cbOptions->isEnabled(), !c.locked);
        CloseWithoutOk(d);
    });
}

INSTANTIATE_TEST_SUITE_P(
    Years, Locks,
    ::testing::Values(
        // A ban changed in 2010 is fixed for 40 years: up to 2050, and open in 2055.
        LockCase{"BiotechBanOf2010", DecisionKind::BanBiotechnology, [](TfFunc& f, int p) { BanFrom(f, p, 0, 2010); },
                 true, "You will be able to impose the ban in ", 2055},
        LockCase{"BiotechBanOf2010Lifting", DecisionKind::LiftBiotechnologyBan,
                 [](TfFunc& f, int p) { BanFrom(f, p, 0, 2010); }, true, "You will be able to lift the ban in ", 2055},
        LockCase{"BiotechBanOf2005IsOpen", DecisionKind::LiftBiotechnologyBan,
                 [](TfFunc& f, int p) { BanFrom(f, p, 0, 2005); }, false, "", 0},
        LockCase{"NuclearBanOf2030", DecisionKind::LiftNuclearBan, [](TfFunc& f, int p) { BanFrom(f, p, 3, 2030); },
                 true, "You will be able to lift the ban in ", 2075},
        LockCase{"NoNuclearBanIsOpen", DecisionKind::BanNuclear, [](TfFunc&, int) {}, false, "", 0},
        // The tax system, the factories and the habitats are fixed for 25 years.
        LockCase{"TaxReformOf2030", DecisionKind::TaxSystem, [](TfFunc& f, int p) { SetFrom(f, p, 2030, "GTR", 1); },
                 true, "You will be able to change the tax system in ", 2060},
        LockCase{"TaxReformOf2025", DecisionKind::TaxSystem, [](TfFunc& f, int p) { SetFrom(f, p, 2025, "GTR", 1); },
                 true, "You will be able to change the tax system in ", 2055},
        LockCase{"TaxReformOf2020IsOpen", DecisionKind::TaxSystem,
                 [](TfFunc& f, int p) { SetFrom(f, p, 2020, "GTR", 1); }, false, "", 0},
        LockCase{"FactoriesOf2045", DecisionKind::FactoriesOnSurplus,
                 [](TfFunc& f, int p) { SetFrom(f, p, 2045, "RunFactoriesWhenEnergyAvailable", 1); }, true,
                 "You will be able to change the heavy industry energy use in ", 2075},
        LockCase{"HabitatsOf2040", DecisionKind::HabitatProtection,
                 [](TfFunc& f, int p) { SetFrom(f, p, 2040, "HabitatProtection", 2); }, true,
                 "You will be able to change the policy in ", 2070},
        LockCase{"HabitatsOf2020AreOpen", DecisionKind::HabitatProtection,
                 [](TfFunc& f, int p) { SetFrom(f, p, 2020, "HabitatProtection", 2); }, false, "", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DecisionGame, AChangeOfGovernmentPendingLocksTheChoiceAndSaysWhatIsUnderWay) {
    TfFunc& f = *fFunc;
    // Martial law chosen under freedom: the next opening names it and leaves OK as the only way.
    f.SetGovtPolicy(p, y, 1);
    f.SetGovtPolicyNew(p, y, 0);
    Open(DecisionKind::GovernmentUnderFreedom, [&](TfDecision& d) {
        EXPECT_EQ(d.bOK->text(), QStringLiteral("Martial Law will be declared"));
        EXPECT_FALSE(d.cbOptions->isEnabled());
        EXPECT_FALSE(d.bCancel->isVisible());
        EXPECT_EQ(d.GetOption(), 0);
        QTest::mouseClick(d.bOK, Qt::LeftButton);
    });
    EXPECT_EQ(f.GetGovtPolicyNew(p, y), 0);
    // A revolution pending under autocracy.
    f.SetGovtPolicy(p, y, 0);
    f.SetGovtPolicyNew(p, y, 1);
    Open(DecisionKind::GovernmentUnderAutocracy, [&](TfDecision& d) {
        EXPECT_EQ(d.bOK->text(), QStringLiteral("Revolution in progress!"));
        EXPECT_FALSE(d.bCancel->isVisible());
        QTest::mouseClick(d.bOK, Qt::LeftButton);
    });
}

TEST_F(DecisionGame, TheTaxReformAsksForTheOutlookItNeedsUnlessTheRegionIsAnAutocracy) {
    TfFunc& f = *fFunc;
    f.Outlook(p, y) = 40;
    f.SetGovtPolicy(p, y, 1);
    Open(DecisionKind::TaxSystem, [&](TfDecision& d) {
        EXPECT_EQ(d.bOK->text(), QStringLiteral("Change requires altruistic outlook (or materialist under autocratic "
                                                "government)."));
        EXPECT_FALSE(d.cbOptions->isEnabled());
        EXPECT_EQ(d.bOK->width(), 970);
        QTest::mouseClick(d.bOK, Qt::LeftButton);
    });
    f.SetGovtPolicy(p, y, 0);
    Open(DecisionKind::TaxSystem, [&](TfDecision& d) {
        EXPECT_TRUE(d.cbOptions->isEnabled());
        EXPECT_TRUE(d.bCancel->isVisible());
        QTest::mouseClick(d.bCancel, Qt::LeftButton);
    });
}

// ---- Money ----

TEST_F(DecisionGame, AShortfallBelowTheLoanLimitIsOfferedAsALoanAndYesBooksExactlyIt) {
    TfFunc& f = *fFunc;
    // Spend everything but 10 of the free money; stability level 1 costs more than that.
    f.SetValI(p, y, "Stability", 0);
    f.AddPointsSpent(1, f.FreeBudget(p, y) - 10);
    Screen().RefreshScreen(vd::RefreshMode::Redraw);
    const int debtBefore = f.GetDebtThisYear(p, y);
    QString question;
    QString yes;
    double shown = 0;
    ModalScript money;
    Open(DecisionKind::Stability, [&](TfDecision& d) {
        d.cbOptions->SetItemIndex(1, true);
        shown = d.GetCost();
        ASSERT_GT(shown, 10) << "the test needs a level that costs more than the money left";
        ASSERT_LT(shown - 10, f.MaxLoan(p, y));
        money.Then(QStringLiteral("TfMessageDlgQXV"), [&](QWidget* box) {
            question = box->findChild<QLabel*>(QStringLiteral("lText"))->text();
            yes = fMessageDlgQXV->bYes->text();
            QTest::mouseClick(fMessageDlgQXV->bYes, Qt::LeftButton);
        });
        QTest::mouseClick(d.bOK, Qt::LeftButton);
    });
    EXPECT_TRUE(question.startsWith(QStringLiteral("Cost "))) << question.toStdString();
    EXPECT_TRUE(question.endsWith(QStringLiteral(". Not enough money."))) << question.toStdString();
    const int shortfall = int(std::nearbyint(shown - 10));
    EXPECT_TRUE(yes.endsWith(QStringLiteral(" [") + QString::number(shortfall) + QStringLiteral("]"))) << yes.toStdString();
    EXPECT_TRUE(yes.startsWith(QStringLiteral("Borrow money from bank"))) << yes.toStdString();
    EXPECT_EQ(f.GetDebtThisYear(p, y) - debtBefore, shortfall);
    EXPECT_EQ(f.GetValI(p, y, "Stability"), 1);
}

// Raising welfare with the money a unit short of the next level: at a level whose step the budget
// books a unit above the nearest unit of the exact difference, the offer still covers it all, and
// the funds end at nothing rather than a unit below.
TEST_F(DecisionGame, TheOfferCoversAWelfareStepToTheUnit) {
    TfFunc& f = *fFunc;
    const double population = f.GetPopulation(p, y);
    auto exact = [&](int level) { return 2.5 * population * std::pow(1.3, level) * (1 - std::exp(-level / 40.0)); };
    int level = 0;
    while (level < 60 && std::nearbyint(exact(level + 1)) - std::nearbyint(exact(level)) <=
                             std::nearbyint(exact(level + 1) - exact(level)))
        ++level;
    ASSERT_LT(level, 60) << "no level whose step the nearest unit of the difference prices low";
    f.Welfare(p, y) = level;
    Screen().RefreshScreen(vd::RefreshMode::Redraw);
    f.AddPointsSpent(1, f.FreeBudget(p, y) - 5);
    Screen().RefreshScreen(vd::RefreshMode::Redraw);
    ASSERT_EQ(f.FreeBudget(p, y), 5);
    const double welfareBefore = f.WelfareCost(p, y);
    const int debtBefore = f.GetDebtThisYear(p, y);
    double cost = 0;
    QString yes;
    ModalScript money;
    Open(DecisionKind::WelfareUp, [&](TfDecision& d) {
        cost = d.GetCost();
        money.Then(QStringLiteral("TfMessageDlgQXV"), [&](QWidget*) {
            yes = fMessageDlgQXV->bYes->text();
            QTest::mouseClick(fMessageDlgQXV->bYes, Qt::LeftButton);
        });
        QTest::mouseClick(d.bOK, Qt::LeftButton);
    });
    EXPECT_EQ(f.GetWelfare(p, y), level + 1);
    EXPECT_EQ(f.WelfareCost(p, y) - welfareBefore, cost) << "the cost shown is what the budget books";
    EXPECT_EQ(yes, QStringLiteral("Borrow money from bank [") + QString::number(cost - 5) + QStringLiteral("]"));
    EXPECT_EQ(f.GetDebtThisYear(p, y) - debtBefore, cost - 5);
    EXPECT_EQ(f.FreeBudget(p, y), 0);
}

TEST_F(DecisionGame, NoAtTheOfferAndACostBeyondTheLoanLimitKeepTheDialogOpen) {
    TfFunc& f = *fFunc;
    f.SetValI(p, y, "Stability", 0);
    f.AddPointsSpent(1, f.FreeBudget(p, y));
    Screen().RefreshScreen(vd::RefreshMode::Redraw);
    const int debtBefore = f.GetDebtThisYear(p, y);
    int asked = 0;
    ModalScript money;
    Open(DecisionKind::Stability, [&](TfDecision& d) {
        d.cbOptions->SetItemIndex(2, true);
        money.Then(QStringLiteral("TfMessageDlgQXV"), [&](QWidget*) {
            ++asked;
            QTest::mouseClick(fMessageDlgQXV->bNo, Qt::LeftButton);
        });
        QTest::mouseClick(d.bOK, Qt::LeftButton);
        // Still open after No: the player goes back to level 0, which needs no money.
        money.Then(QStringLiteral("TfDecision"), [&](QWidget*) {
            EXPECT_TRUE(d.isVisible());
            d.cbOptions->SetItemIndex(0, true);
            QTest::mouseClick(d.bOK, Qt::LeftButton);
        });
    });
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(f.GetDebtThisYear(p, y), debtBefore);
    EXPECT_EQ(f.GetValI(p, y, "Stability"), 0);

    // Beyond what the bank lends there is only the warning.
    f.AddPointsSpent(1, f.MaxLoan(p, y) + 1.0e6);
    QString warning;
    Open(DecisionKind::Stability, [&](TfDecision& d) {
        d.cbOptions->SetItemIndex(2, true);
        money.Message(QStringLiteral("bOK"), &warning);
        QTest::mouseClick(d.bOK, Qt::LeftButton);
        money.Then(QStringLiteral("TfDecision"), [&](QWidget*) { QTest::mouseClick(d.bCancel, Qt::LeftButton); });
    });
    EXPECT_TRUE(warning.endsWith(QStringLiteral(". You cannot afford it."))) << warning.toStdString();
    EXPECT_EQ(f.GetValI(p, y, "Stability"), 0);
}

// Leaving an income policy for a stimulus needs more new money than the stimulus costs; the
// warning names the cost shown on the button, in its own words.
TEST_F(DecisionGame, TheWarningNamesTheCostWhenTheOptionInForceBroughtIncome) {
    TfFunc& f = *fFunc;
    f.LoansAllowed = 0;
    const int offset = f.IncreaseByWealth(0);
    ASSERT_GE(offset, 1) << "the test needs a region whose list starts above level 0";
    f.SetValI(p, y, "GDPGrowthModifier", offset);  // the strongest income policy offered
    const double income = -f.ActionCost(p, y, "GetGDPStimMod" + std::to_string(offset));
    ASSERT_GT(income, 0);
    f.AddPointsSpent(1, f.FreeBudget(p, y) - income);
    Screen().RefreshScreen(vd::RefreshMode::Redraw);
    const double funds = f.FreeBudget(p, y);
    QString warning;
    double cost = 0;
    ModalScript money;
    Open(DecisionKind::Stimulus, [&](TfDecision& d) {
        d.cbOptions->SetItemIndex(6 - offset, true);  // the small stimulus
        cost = d.GetCost();
        money.Message(QStringLiteral("bOK"), &warning);
        QTest::mouseClick(d.bOK, Qt::LeftButton);
        money.Then(QStringLiteral("TfDecision"), [&](QWidget*) { QTest::mouseClick(d.bCancel, Qt::LeftButton); });
    });
    ASSERT_LT(cost, funds) << "the stimulus alone is affordable";
    ASSERT_GT(cost + income, funds);
    EXPECT_EQ(warning, QStringLiteral("Cost ") + QString::fromStdString(plat::FormatFixed(cost, 1)) +
                           QStringLiteral(". You cannot afford it."));
}

// With savings on the bank the offer is to withdraw the shortfall, in the one label whether the
// savings cover it or not: the bank takes the savings first and lends the rest. Yes books it all.
class SavingsOffer : public DecisionGame {
protected:
    void Check(const QString& withdraw) {
        struct Case {
            const char* label;
            double savings;  // as a share of the shortfall
        };
        for (const Case c : {Case{"savings cover it", 3.0}, Case{"savings fall short", 0.25}}) {
            SCOPED_TRACE(c.label);
            TfFunc& f = *fFunc;
            f.SetValI(p, y, "Stability", 0);
            f.AddPointsSpent(1, f.FreeBudget(p, y) - 10);
            double shortfall = 0;
            Open(DecisionKind::Stability, [&](TfDecision& d) {
                d.cbOptions->SetItemIndex(1, true);
                shortfall = std::nearbyint(d.GetCost() - 10);
                QTest::mouseClick(d.bCancel, Qt::LeftButton);
            });
            ASSERT_GT(shortfall, 8);
            const double saved = std::nearbyint(c.savings * shortfall);
            f.Debt(p, y) = -saved - f.GetDebtThisYear(p, y);
            f.AddPointsSpent(1, f.FreeBudget(p, y) - 10);
            Screen().RefreshScreen(vd::RefreshMode::Redraw);
            ASSERT_DOUBLE_EQ(f.GetDebt(p, y), -saved);
            QString yes;
            ModalScript money;
            Open(DecisionKind::Stability, [&](TfDecision& d) {
                d.cbOptions->SetItemIndex(1, true);
                money.Then(QStringLiteral("TfMessageDlgQXV"), [&](QWidget*) {
                    yes = fMessageDlgQXV->bYes->text();
                    QTest::mouseClick(fMessageDlgQXV->bYes, Qt::LeftButton);
                });
                QTest::mouseClick(d.bOK, Qt::LeftButton);
            });
            EXPECT_EQ(yes, withdraw + QStringLiteral(" [") + QString::number(shortfall) + QStringLiteral("]"));
            EXPECT_DOUBLE_EQ(f.GetDebt(p, y), shortfall - saved);
            EXPECT_EQ(f.GetValI(p, y, "Stability"), 1);
        }
    }
};

class GermanSavingsOffer : public SavingsOffer {
protected:
    GermanSavingsOffer() { language = "2"; }
};

TEST_F(SavingsOffer, WithdrawsTheWholeShortfall) { Check(QStringLiteral("Withdraw money from bank")); }

TEST_F(GermanSavingsOffer, WithdrawsTheWholeShortfall) { Check(QStringLiteral("Geld von der Bank abheben")); }

TEST_F(DecisionGame, MedicalProtectionAndAReductionNeverAskForMoney) {
    TfFunc& f = *fFunc;
    f.AddPointsSpent(1, f.FreeBudget(p, y) + 1.0e6);
    Open(DecisionKind::MedicalProtection, [&](TfDecision& d) {
        d.cbOptions->SetItemIndex(4, true);
        QTest::mouseClick(d.bOK, Qt::LeftButton);
    });
    EXPECT_EQ(f.GetValI(p, y, "MedicalPersistentPollutionProtection"), 4);
    f.Geoengineering(p, y) = 1;
    const int result = Open(DecisionKind::GeoengineeringDown, [&](TfDecision& d) {
        EXPECT_LT(d.GetCost(), 0);
        EXPECT_EQ(d.lCaption->text(), QStringLiteral("Stop geoengineering projects"));
        QTest::mouseClick(d.bOK, Qt::LeftButton);
    });
    EXPECT_EQ(result, plat::mrOk);
    EXPECT_EQ(f.GetGeoengineering(p, y), 0);
}

// ---- Options held to the list, the speakers' layout ----

TEST_F(DecisionGame, AnOptionOutsideTheListIsShownAsTheNearestAndPutBackUntouchedOnCancel) {
    TfFunc& f = *fFunc;
    f.SetValI(p, y, "WarOnTerror", 9);
    f.SetPopulationPolicy(-2);
    Open(DecisionKind::SecurityForces, [&](TfDecision& d) {
        EXPECT_EQ(d.GetOption(), 5);
        QTest::mouseClick(d.bCancel, Qt::LeftButton);
    });
    EXPECT_EQ(f.GetValI(p, y, "WarOnTerror"), 9);
    Open(DecisionKind::PopulationPolicy, [&](TfDecision& d) {
        EXPECT_EQ(d.GetOption(), 0);
        QTest::mouseClick(d.bCancel, Qt::LeftButton);
    });
    EXPECT_EQ(f.GetPopulationPolicy(p, y), -2);
}

TEST_F(DecisionGame, TheSpeakersBubblesFollowTheirLines) {
    Open(DecisionKind::WelfareUp, [&](TfDecision& d) {
        // Two pro lines: they start lower, and the short text keeps the bubble at its least width.
        EXPECT_TRUE(d.lA[3]->text().isEmpty());
        EXPECT_EQ(d.lA[0]->y(), 270);
        EXPECT_EQ(d.lA[1]->y(), 291);
        EXPECT_EQ(d.iDialog1->width(), 490);
        // The bubble of the contra side ends at 850, beside its face.
        EXPECT_EQ(d.iDialog2->x() + d.iDialog2->width(), 850);
        EXPECT_EQ(d.lB[0]->x(), d.iDialog2->x() + 14);
        QTest::mouseClick(d.bCancel, Qt::LeftButton);
    });
    Open(DecisionKind::PollutionPersistent, [&](TfDecision& d) {
        EXPECT_FALSE(d.lA[3]->text().isEmpty());
        EXPECT_EQ(d.lA[0]->y(), 260);
        EXPECT_TRUE(d.lA[3]->font().bold());
        EXPECT_GT(d.iDialog2->width(), 510);
        EXPECT_LE(d.iDialog2->width(), 710);
        QTest::mouseClick(d.bCancel, Qt::LeftButton);
    });
}

// ---- Every text in both languages ----

// Every kind and every option, shown and cancelled; `look` runs on each.
void EveryView(DecisionGame& game, int p, int y,
               const std::function<void(TfDecision&, DecisionKind kind, int option)>& look) {
    // The commands that check the region first find something to act on.
    fFunc->SetValI(p, y, "Welfare", 3);
    fFunc->Geoengineering(p, y) = 1;
    for (const auto& k : Catalogue()) {
        int options = 1;
        for (int option = 0; option < options; ++option) {
            game.OpenAs(k.kind, [&](TfDecision& d) {
                if (d.cbOptions->isVisible() && d.cbOptions->isEnabled()) {
                    options = d.cbOptions->count();
                    d.cbOptions->SetItemIndex(option, true);
                }
                look(d, k.kind, option);
                CloseWithoutOk(d);
            });
        }
    }
}

QStringList VisibleTexts(const TfDecision& d) {
    QStringList texts;
    for (const QLabel* l : d.findChildren<QLabel*>())
        if (l->isVisible() && !l->text().isEmpty()) texts << l->text();
    for (const QAbstractButton* b : d.findChildren<QAbstractButton*>())
        if (b->isVisible()) texts << b->text();
    for (int i = 0; i < d.cbOptions->count(); ++i) texts << d.cbOptions->itemText(i);
    return texts;
}

// The mood the picture manifest gives each face (1 glad, 2 earnest, 3 worried, 4 delighted).
std::map<QString, int> FaceMoods() {
    QFile manifest(QStringLiteral(VERDANTH_SOURCE_DIR "/data/pictures.txt"));
    EXPECT_TRUE(manifest.open(QIODevice::ReadOnly));
    std::map<QString, int> moods;
    static const QRegularExpression mood(QStringLiteral("\\bmood=(\\d)"));
    for (const QByteArray& raw : manifest.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (!line.startsWith(QStringLiteral("Face"))) continue;
        const auto m = mood.match(line);
        if (m.hasMatch()) moods[line.section(QRegularExpression(QStringLiteral("\\s+")), 0, 0)] = m.captured(1).toInt();
    }
    return moods;
}

// The inhabitant who argues for a decision with delight or happiness wears a glad face, never
// a worried one.
TEST_F(DecisionGame, ASpeakerWhoPromisesHappinessLooksGlad) {
    const std::map<QString, int> moods = FaceMoods();
    static const QRegularExpression glad(QStringLiteral("love this|\\bhappy\\b|Quality of life will improve|I like|Bon appetit"));
    int seen = 0;
    EveryView(*this, p, y, [&](TfDecision& d, DecisionKind kind, int option) {
        QString pro;
        for (const QLabel* l : d.lA) pro += l->text() + QLatin1Char(' ');
        if (!pro.contains(glad)) return;
        ++seen;
        const auto it = moods.find(d.FaceName(1));
        const int face = it == moods.end() ? 0 : it->second;
        EXPECT_TRUE(face == 1 || face == 4)
            << "kind " << rules::Number(kind) << " option " << option << ": " << d.FaceName(1).toStdString()
            << " has mood " << face << " for: " << pro.toStdString();
    });
    EXPECT_GT(seen, 2);
}

class GermanGame : public DecisionGame {
protected:
    GermanGame() { language = "2"; }

    testsupport::MissedTranslations missed;
};

TEST_F(GermanGame, TheWindowShowsNoEnglishTextOfTheCatalogueAndEveryTextFits) {
    // The unrest texts and a hand-set farming intensity are among the views.
    fFunc->AddContentmentModifier(p, y, "Other", fFunc->UnrestThreshold(p, y) - fFunc->ContentmentTotal(p, y) - 1);
    fFunc->SetAgriculturalPracticesReq(p, y, -1);
    Screen().RefreshScreen(vd::RefreshMode::Redraw);
    QStringList shown;
    QStringList clipped;
    EveryView(*this, p, y, [&](TfDecision& d, DecisionKind kind, int option) {
        const QString where = QStringLiteral("kind %1 option %2: ").arg(rules::Number(kind)).arg(option);
        for (const QString& t : VisibleTexts(d)) shown << where + t;
        for (const QString& c : testsupport::ClippedTexts(&d) + testsupport::OutsideTheScreen(&d)) clipped << where + c;
        for (const QString& e : testsupport::EnglishTexts(&d)) clipped << where + "English " + e;
    });
    EXPECT_TRUE(clipped.isEmpty()) << clipped.join("\n").toStdString();
    EXPECT_EQ(missed.Texts().join('\n').toStdString(), "");

    // Every English text the catalogue used has its German entry, and none stands on the window.
    std::set<std::string> german;
    for (std::size_t i = 0; i < Translator->Table().Count(); ++i) german.insert(Translator->Table().Source(i));
    EXPECT_GT(turn::decision::UsedTexts().size(), 300u);
    QStringList untranslated;
    QStringList english;
    const QRegularExpression letters(QStringLiteral("[A-Za-z]{2,}"));
    for (const std::string& used : turn::decision::UsedTexts()) {
        const QString text = QString::fromStdString(used);
        if (!text.contains(letters)) continue;
        if (!german.count(used)) {
            untranslated << text;
            continue;
        }
        // A text that reads the same in German ("Neutral") is no English left behind.
        if (Translator->Translate(text) == text || text.trimmed().size() < 4) continue;
        for (const QString& s : shown)
            if (s.contains(text.trimmed())) english << s;
    }
    EXPECT_TRUE(untranslated.isEmpty()) << untranslated.join("\n").toStdString();
    EXPECT_TRUE(english.isEmpty()) << english.join("\n").toStdString();
}

// The sea level and the defences' heights as German writes a length ("0,5 m", on a German
// player's machine); English keeps "0.5m".
TEST_F(GermanGame, TheSeaDefencesWriteTheirHeightsInMetresAsGermanDoes) {
    const testsupport::UserDecimalSeparator user(",");
    Open(DecisionKind::SeaDefences, [&](TfDecision& d) {
        d.cbOptions->SetItemIndex(1, true);
        for (int line = 0; line < 3; ++line) {
            const QString text = d.lInfo[std::size_t(line)]->text();
            EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("\\d,\\d m$")))) << text.toStdString();
            EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("\\dm\\b")))) << text.toStdString();
        }
        CloseWithoutOk(d);
    });
    EXPECT_EQ(missed.Texts().join('\n').toStdString(), "");
}

TEST_F(DecisionGame, EveryTextFitsInEnglish) {
    QStringList clipped;
    EveryView(*this, p, y, [&](TfDecision& d, DecisionKind kind, int option) {
        for (const QString& c : testsupport::ClippedTexts(&d) + testsupport::OutsideTheScreen(&d))
            clipped << QStringLiteral("kind %1 option %2: ").arg(rules::Number(kind)).arg(option) + c;
    });
    EXPECT_TRUE(clipped.isEmpty()) << clipped.join("\n").toStdString();
}

TEST_F(GermanGame, TheFoodPolicyIsChosenByItsPlaceInTheListWhateverTheLanguage) {
    TfFunc& f = *fFunc;
    f.SetAgriculturalPracticesReq(p, y, 1);
    OpenAs(DecisionKind::FoodPolicy, [&](TfDecision& d) {
        EXPECT_EQ(d.cbOptions->count(), 5);
        EXPECT_EQ(d.cbOptions->itemText(2), QStringLiteral("Nach Bedarf"));
        d.cbOptions->SetItemIndex(2, true);
        EXPECT_EQ(f.GetAgriculturalPracticesReq(p, y), 2);
        // "As required" shows no contentment line.
        EXPECT_TRUE(d.lInfo[2]->text().isEmpty());
        QTest::mouseClick(d.bOK, Qt::LeftButton);
    });
    EXPECT_EQ(f.GetAgriculturalPracticesReq(p, y), 2);
}

TEST_F(DecisionGame, WithSavingsTheOfferIsToWithdrawTheShortfall) {
    TfFunc& f = *fFunc;
    f.SetValI(p, y, "Stability", 0);
    f.SetValD(p, y, "Debt", -1000);
    Screen().RefreshScreen(vd::RefreshMode::Redraw);
    f.AddPointsSpent(1, f.FreeBudget(p, y) - 10);
    Screen().RefreshScreen(vd::RefreshMode::Redraw);
    QString yes;
    ModalScript money;
    Open(DecisionKind::Stability, [&](TfDecision& d) {
        d.cbOptions->SetItemIndex(1, true);
        money.Then(QStringLiteral("TfMessageDlgQXV"), [&](QWidget*) {
            yes = fMessageDlgQXV->bYes->text();
            QTest::mouseClick(fMessageDlgQXV->bNo, Qt::LeftButton);
        });
        QTest::mouseClick(d.bOK, Qt::LeftButton);
        money.Then(QStringLiteral("TfDecision"), [&](QWidget*) { CloseWithoutOk(d); });
    });
    EXPECT_TRUE(yes.startsWith(QStringLiteral("Withdraw money from bank ["))) << yes.toStdString();
    EXPECT_EQ(f.GetValI(p, y, "Stability"), 0);
}

TEST_F(DecisionGame, CancelRedrawsTheScreenOnlyWhenThePreviewChangedTheModel) {
    fFunc->SetValI(p, y, "Stability", 0);
    Screen().RefreshScreen(vd::RefreshMode::Redraw);
    const int before = Screen().Redraws();
    Open(DecisionKind::Stability, [&](TfDecision& d) { CloseWithoutOk(d); });
    EXPECT_EQ(Screen().Redraws(), before);
    // The preview redraws once, and the remembered level put back once more.
    Open(DecisionKind::Stability, [&](TfDecision& d) {
        d.cbOptions->SetItemIndex(2, true);
        CloseWithoutOk(d);
    });
    EXPECT_EQ(Screen().Redraws(), before + 2);
    EXPECT_EQ(fFunc->GetValI(p, y, "Stability"), 0);
}

// The sea and the walls are written with one decimal, also where they differ by a few
// centimetres only.
TEST_F(DecisionGame, SeaDefencesShowTheSeaAndTheWallsWithOneDecimal) {
    TfFunc& f = *fFunc;
    const double sea = f.SeaLevelRise(y);
    f.SetValD(p, y, "SeaDefences", sea + 0.001);
    Open(DecisionKind::SeaDefences, [&](TfDecision& d) {
        const QString height = QString::fromStdString(vd::FormatDisplayReal(sea, 1)) + "m";
        ASSERT_EQ(vd::FormatDisplayReal(sea + 0.001, 1), vd::FormatDisplayReal(sea, 1));
        EXPECT_EQ(d.lInfo[0]->text(), plat::Tr("Current sea level: ") + height);
        EXPECT_EQ(d.lInfo[1]->text(), plat::Tr("Current sea defences: ") + height);
        CloseWithoutOk(d);
    });
}

TEST_F(DecisionGame, SeaDefencesSwitchedBackToNoUpgradeCostAndChangeNothing) {
    TfFunc& f = *fFunc;
    const double defences = f.GetValD(p, y, "SeaDefences");
    const double booked = f.GetPointsSpent(p, y, 9);
    Open(DecisionKind::SeaDefences, [&](TfDecision& d) {
        d.cbOptions->SetItemIndex(2, true);
        EXPECT_EQ(d.GetCost(), f.ActionCost(p, y, "SeaDefencesUpgr10"));
        EXPECT_TRUE(d.lInfo[2]->text().contains(QRegularExpression(QStringLiteral("\\d\\.\\dm$")))) << d.lInfo[2]->text().toStdString();
        d.cbOptions->SetItemIndex(0, true);
        EXPECT_EQ(d.GetCost(), 0);
        EXPECT_EQ(d.bOK->text(), QStringLiteral("Proceed with policy"));
        QTest::mouseClick(d.bOK, Qt::LeftButton);
    });
    EXPECT_EQ(f.GetValD(p, y, "SeaDefences"), defences);
    EXPECT_EQ(f.GetPointsSpent(p, y, 9), booked);
}

}  // namespace
