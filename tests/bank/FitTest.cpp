// Every text of the bank, trade and research dialogs and of the research message fits its
// control and stands out from its ground, and every control lies on a screen of 1024 x 768, in
// English and German; in German none is left in English.
#include "BankFixture.h"

#include "EnglishLeft.h"
#include "TextFit.h"
#include "turn/TfLoansDialog.h"
#include "turn/TfMessageResearch.h"
#include "turn/TfResearch.h"
#include "turn/TfTradeDialog.h"

#include <QApplication>

namespace {

using FitTest = DialogTest;

TEST_F(FitTest, EveryTextFitsAndIsLegibleInEnglishAndGerman) {
    TfFunc& f = *game;
    // Far enough on for the ban button, the penalties and long tree captions.
    for (int i = 0; i < 11; ++i) f.InvestInResearch(0, f.PointsToNextLevel(0), false);
    f.SetGovtPolicy(p, y, 0);
    TfLoansDialog loans(f);
    TfTradeDialog trade(f);
    TfResearch research(f);
    TfMessageResearch message(f);
    for (const char* language : {"1", "2"}) {
        const bool german = language[0] == '2';
        testsupport::MissedTranslations missed;
        ChooseLanguage(language);
        auto check = [&](QWidget* w, const QString& what) {
            w->show();
            QApplication::processEvents();
            const QStringList clipped = testsupport::ClippedTexts(w);
            const QStringList faint = testsupport::FaintTexts(w);
            const QStringList outside = testsupport::OutsideTheScreen(w);
            EXPECT_TRUE(outside.isEmpty()) << language << " " << what.toStdString() << "\n" << outside.join('\n').toStdString();
            EXPECT_TRUE(clipped.isEmpty()) << language << " " << what.toStdString() << "\n" << clipped.join('\n').toStdString();
            EXPECT_TRUE(faint.isEmpty()) << language << " " << what.toStdString() << "\n" << faint.join('\n').toStdString();
            if (german) {
                EXPECT_EQ(testsupport::EnglishTexts(w).join('\n').toStdString(), "") << what.toStdString();
            }
            w->hide();
        };
        for (int mode = 1; mode <= 4; ++mode) {
            loans.Prepare(mode, mode == 4 ? -100 : f.GetDebt(p, y), f.GetGDP(p, y, true));
            check(&loans, QStringLiteral("bank %1").arg(mode));
        }
        for (int direction = 1; direction <= 2; ++direction)
            for (int good = 0; good <= 3; ++good) {
                trade.Prepare(direction, good);
                check(&trade, QStringLiteral("trade %1 %2").arg(direction).arg(good));
            }
        research.PrepareResearch(0);
        if (!research.TreeShown()) research.bTechLegendClick();
        research.bTechDetailsClick(2, 14);
        check(&research, QStringLiteral("research"));
        research.AreaIntroductionClick(4);
        check(&research, QStringLiteral("research introduction"));
        for (int area = 0; area <= 4; ++area)
            for (int level : {8, 13, 14, 20, 21}) {
                message.PrepareMessage(area, level, level != 13);
                check(&message, QStringLiteral("message %1 %2").arg(area).arg(level));
            }
        if (german) { EXPECT_EQ(missed.Texts().join('\n').toStdString(), ""); }
    }
}

}  // namespace
