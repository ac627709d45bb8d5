// Pictures of the end of turn's windows for a person to look at: the turn summary, a warning and
// the wait box, in English and German, each on a 1024x768 screen, written as PNG files into the
// folder given. Not a test.
#include "TurnFixture.h"
#include "Shots.h"

#include "model/TurnSequence.h"
#include "platform/DisplayNumbers.h"
#include "platform/Translation.h"

namespace {

QString Fixed(double x) { return QString::fromStdString(plat::FormatFixed(x, 1)); }

// The fixture is used here outside the test runner: main builds one, and Take calls SetUp and
// TearDown itself, as the runner would otherwise do.
class Shots : public turntest::TurnTest {
public:
    // testing::Test leaves this pure virtual, so without a body here Shots could not be built.
    void TestBody() override {}
    // Returns void because ASSERT_NO_THROW leaves the function with a plain return. If closing
    // either turn throws, no picture is made.
    void Take(const std::string& out) {
        SetUp();
        auto f = SinglePlayerGame(1900, 1950);
        // A turn played, so that every row has a figure before and after.
        f->SetValI(1, 1900, "DefaultOnDebt", 1);
        ASSERT_NO_THROW(vd::TurnSequence::CloseTurn(*f, {}, {}));
        // Written after the turn is closed, so that the closing cannot overwrite it, and before
        // PrepareSummary is called for the same 1905.
        f->PollutionPersistentIntensityChange_Turn(1, 1905) = 1;
        // Built once, before a language is chosen, so the callback below calls PrepareSummary
        // again at each run; worldSummary is built afresh inside the callback.
        fEconomyStats = new TfEconomyStats(*f);
        plat::SetPlayerNameSource([] { return QStringLiteral("Tester"); });
        auto world = SinglePlayerGame(1900, 1950, true, "World-1");
        ASSERT_NO_THROW(vd::TurnSequence::CloseTurn(*world, {}, {}));
        // The first callback chooses the language, the second fills and saves the windows. The
        // texts pass through plat::Tr when the second runs, so they have to be put together inside
        // it, not once beforehand.
        shots::InEachLanguage(out, [&](const char* language) { ChooseLanguage(language); },
                              [&](const shots::Saver& save, const std::string&) {
            fEconomyStats->PrepareSummary(1, 1905);
            save(fEconomyStats, "summary");
            TfEconomyStats worldSummary(*world);
            worldSummary.PrepareSummary(1, 1905);
            save(&worldSummary, "summary-world");
            save(fWait, "waitbox");
            fMessageDlgQXV->SetYesNoCaptions(plat::Tr("Introduce Martial Law"), plat::Tr("I'd rather try something else"));
            // Sample figures, not read from either game: contentment of -12.3 lies below the
            // revolt level of -10, the case this warning speaks of.
            fMessageDlgQXV->Prepare(plat::Tr("Society is going to revolt.") + "\n\r" +
                                        plat::Tr("Current contentment level: ") + Fixed(-12.3) + "\n\r" +
                                        plat::Tr("Current revolt level: ") + Fixed(-10) + "\n\r" +
                                        plat::Tr("Your score will be reduced by 50 points") + "\n\r" +
                                        plat::Tr("Order must be maintained at every cost, even at the expense of people freedoms."),
                                    0, 3);
            save(fMessageDlgQXV, "warning-revolt");
            fMessageDlgQXV->SetYesNoCaptions(plat::Tr("Let it be this way"), plat::Tr("I'll try to improve the situation"));
            fMessageDlgQXV->Prepare(
                plat::Tr("Forecasted growth of GDP may not be sufficient to prevent the financial crisis.") + "\n\r" +
                    plat::Tr("Required growth: ") + Fixed(15.0) + "%",
                0, 3);
            save(fMessageDlgQXV, "warning-crisis");
            // No captions are set for this message, and its last argument is 4, where the messages
            // given two captions pass 3.
            fMessageDlgQXV->Prepare(plat::Tr("Cost ") + Fixed(92) + plat::Tr(". You cannot afford it."), 0, 4);
            save(fMessageDlgQXV, "warning-cannot-afford");
            // The decision dialog's offer to a region with savings.
            fMessageDlgQXV->SetYesNoCaptions(plat::Tr("Withdraw money from bank") + QStringLiteral(" [5722]"),
                                             QStringLiteral("I will try something else"));
            fMessageDlgQXV->Prepare(plat::Tr("Cost ") + Fixed(19497) + plat::Tr(". Not enough money."), 0, 3);
            save(fMessageDlgQXV, "offer-withdraw");
            fMessageDlgQXV->SetYesNoCaptions(plat::Tr("Declare default on debt"), plat::Tr("I'll try to improve the situation"));
            fMessageDlgQXV->Prepare(plat::Tr("Your debt is more than twice your GDP.") + "\n\r" +
                                        plat::Tr("To end the turn you must declare a default on your debt."),
                                    2, 3);
            save(fMessageDlgQXV, "warning-default");
        }, QColor(0x10, 0x18, 0x1D));
        TearDown();
    }
};

}  // namespace

int main(int argc, char** argv) {
    // The temporary Shots lives until Take returns.
    return shots::Main(argc, argv, "turn-shots", [](const std::string& folder) { Shots().Take(folder); });
}
