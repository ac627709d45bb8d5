// Pictures of the build dialogs for a person to look at, in English and German, written as PNG
// files into the folder given, each on a 1024x768 screen. Not a test.
#include "PlantsFixture.h"
#include "Shots.h"

#include "turn/TfBuild1.h"
#include "turn/TfBuildBiomass.h"
#include "turn/TfBuildCCS.h"
#include "turn/TfBuildE2L.h"
#include "turn/TfBuildRenewables.h"
#include "turn/TfBuildSpaceForces.h"

namespace {

class Shots : public plantstest::PlantsTest {
public:
    void TestBody() override {}
    void Take(const std::string& out) {
        SetUp();
        TfFunc& f = Game(2000, 2100);
        plat::SetPlayerNameSource([] { return QStringLiteral("Tester"); });
        TfBuild1 build1(f);
        TfBuildRenewables renewables(f);
        TfBuildE2L e2l(f);
        TfBuildCCS ccs(f);
        TfBuildSpaceForces space(f);
        TfBuildBiomass biomass(f);
        shots::InEachLanguage(out, [&](const char* language) { ChooseLanguage(language); },
                              [&](const shots::Saver& save, const std::string&) {
            for (int kind : {1, 4}) {
                build1.Prepare(kind);
                save(&build1, "build1-" + std::to_string(kind));
            }
            // After an accident raised the minimum building standard.
            const int p = f.GetCurrentPlayer(), y = f.GetCurrentYear();
            const int standard = f.GetValI(p, y, "NuclearPolicyStandard");
            f.SetValI(p, y, "NuclearPolicyStandard", 2);
            build1.Prepare(4);
            save(&build1, "build1-4-standard2");
            f.SetValI(p, y, "NuclearPolicyStandard", standard);
            for (int kind : {6, 7}) {
                renewables.Prepare(kind);
                save(&renewables, "renewables-" + std::to_string(kind));
            }
            for (int kind : {10, 13}) {
                e2l.Prepare(kind);
                save(&e2l, "e2l-" + std::to_string(kind));
                e2l.done(2);
            }
            ccs.Prepare();
            save(&ccs, "ccs");
            space.Refresh();
            save(&space, "space");
            biomass.Prepare();
            save(&biomass, "biomass");
            fDecomissionStats->FillGrid();
            save(fDecomissionStats, "statistics");
            // After units were destroyed: the note under the table.
            const int32_t lost = f.CapacityLossNoted;
            f.CapacityLossNoted = 1;
            fDecomissionStats->FillGrid();
            save(fDecomissionStats, "statistics-destroyed");
            f.CapacityLossNoted = lost;
        }, QColor(0x10, 0x18, 0x1D));
        TearDown();
    }
};

}  // namespace

int main(int argc, char** argv) {
    return shots::Main(argc, argv, "plants-shots", [](const std::string& folder) { Shots().Take(folder); });
}
