// Pictures of the bank, trade and research dialogs and the research message for a person to
// look at, in English and German, each on a 1024x768 screen: bank-shots <folder>. Not a test.
#include "BankFixture.h"
#include "Shots.h"

#include "platform/ui/Controls.h"
#include "turn/TfLoansDialog.h"
#include "turn/TfMessageResearch.h"
#include "turn/TfResearch.h"
#include "turn/TfTradeDialog.h"

namespace {

class Shots : public DialogTest {
public:
    void TestBody() override {}
    void Take(const std::string& out) {
        SetUp();
        TfFunc& f = *game;
        // Research far enough for the ban, the penalties and a coloured tree.
        for (int level = 0; level < 11; ++level) f.InvestInResearch(0, f.PointsToNextLevel(0), false);
        for (int level = 0; level < 6; ++level) f.InvestInResearch(1, f.PointsToNextLevel(1), false);
        f.SetGovtPolicy(p, y, 0);
        TfLoansDialog loans(f);
        TfTradeDialog trade(f);
        TfResearch research(f);
        TfMessageResearch message(f);
        shots::InEachLanguage(
            out, [&](const char* language) { ChooseLanguage(language); },
            [&](const shots::Saver& save, const std::string&) {
            loans.Prepare(1, f.GetDebt(p, y), f.GetGDP(p, y, true));
            save(&loans, "bank-borrow");
            loans.Prepare(4, -100, f.GetGDP(p, y, true));
            save(&loans, "bank-withdraw");
            trade.Prepare(1, 1);
            save(&trade, "trade-buy-coal");
            trade.eTrade->setText(QString::number(trade.Maximum()));
            save(&trade, "trade-deficit");
            trade.Prepare(2, 0);
            save(&trade, "trade-sell-food");
            research.PrepareResearch(1);
            save(&research, "research");
            research.bTechLegendClick();
            research.treeButtons.at({0, 13})->click();
            save(&research, "research-tree");
            research.bTechLegendClick();
            message.PrepareMessage(3, 20, true);
            save(&message, "message-nuclear");
            message.PrepareMessage(0, 8, true);
            save(&message, "message-biotech");
            message.PrepareMessage(2, 11, false);
            save(&message, "message-decline");
            },
            QColor(0x10, 0x18, 0x1D));
        TearDown();
    }
};

}  // namespace

int main(int argc, char** argv) {
    return shots::Main(argc, argv, "bank-shots", [](const std::string& folder) { Shots().Take(folder); });
}
