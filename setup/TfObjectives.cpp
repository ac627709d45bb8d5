// The objectives box.
#include "setup/TfObjectives.h"

#include "model/TfFunc.h"
#include "platform/IniFile.h"
#include "platform/Translation.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Skin.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/WindowBuilders.h"
#include "platform/ui/WindowServices.h"
#include "setup/GameFile.h"
#include "setup/SessionSettings.h"
#include "setup/SessionWidgets.h"

#include <QFrame>
#include <QLabel>
#include <QToolButton>

// Shows the current scenario's title, picture, four description lines and three objectives. The
// constructor lays out empty labels; FormShow fills them at each showing, taking the texts and
// colour codes from the game file, and the title and picture from the scenario number held by the
// model. FitTexts stacks the lines of each panel within its height. OK and close only end the box,
// and nothing is written back.
TfObjectives* fObjectives = nullptr;

namespace {

constexpr int kWidth = 760;
constexpr int kHeight = 402;

// The descriptions and objectives wrap within their panel.
const plat::ui::LabelLook kLine = plat::ui::LabelLook().Wrapped();

}  // namespace

TfObjectives::TfObjectives(TfFunc& model, QWidget* parent)
    : plat::SkinnedWindow(parent, QStringLiteral("TfObjectives"), QSize(kWidth, kHeight)), model_(model) {
    SetDragLimit(0);
    plat::ui::StartWindow(this, kWidth, QString(), QStringLiteral("lTitle")).Into(iToolBar, lTitle, bMinimize, bClose);

    lCaption = new QLabel(this);
    lCaption->setObjectName(QStringLiteral("lCaption"));
    lCaption->setGeometry(12, 36, kWidth - 24, 26);
    plat::skin::StyleTitleLabel(lCaption);

    iScenario = new QLabel(this);
    iScenario->setObjectName(QStringLiteral("iScenario"));
    iScenario->setGeometry(12, 68, 240, 160);
    iScenario->setScaledContents(true);

    pDescr = new QFrame(this);
    pDescr->setObjectName(QStringLiteral("pDescr"));
    // The panel starts 12 past the picture (12 + 240 + 12 = 264) and ends 12 short of the window's
    // edge: 264 + 484 = 748 of 760.
    pDescr->setGeometry(264, 68, kWidth - 276, 160);
    pDescr->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    vd::ui::MakePaperPanel(pDescr);
    // Four rows of 38 from y = 4 end at 156 in a panel 160 high. FitTexts hands the same area, 160
    // - 8 = 152 high, to plat::StackLabels, so a change of the inset belongs in both places.
    lDescr1 = plat::ui::MakeLabel(pDescr, "lDescr1", QRect(8, 4, pDescr->width() - 16, 38), {}, kLine);
    lDescr2 = plat::ui::MakeLabel(pDescr, "lDescr2", QRect(8, 42, pDescr->width() - 16, 38), {}, kLine);
    lDescr3 = plat::ui::MakeLabel(pDescr, "lDescr3", QRect(8, 80, pDescr->width() - 16, 38), {}, kLine);
    lDescr4 = plat::ui::MakeLabel(pDescr, "lDescr4", QRect(8, 118, pDescr->width() - 16, 38), {}, kLine);

    pObjectives = new QFrame(this);
    pObjectives->setObjectName(QStringLiteral("pObjectives"));
    pObjectives->setGeometry(12, 236, kWidth - 24, 104);
    pObjectives->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    vd::ui::MakePaperPanel(pObjectives);
    lObjective1 =
        plat::ui::MakeLabel(pObjectives, "lObjective1", QRect(8, 4, pObjectives->width() - 16, 32), {}, kLine);
    lObjective2 =
        plat::ui::MakeLabel(pObjectives, "lObjective2", QRect(8, 36, pObjectives->width() - 16, 32), {}, kLine);
    lObjective3 =
        plat::ui::MakeLabel(pObjectives, "lObjective3", QRect(8, 68, pObjectives->width() - 16, 32), {}, kLine);

    bOK = plat::ui::MakeOkButton(this, "bOK", QStringLiteral("Let's continue"), QRect(12, 350, kWidth - 24, 44));

    connect(bOK, &QPushButton::clicked, this, plat::Guarded([this] { done(plat::mrOk); }));
    connect(bClose, &QToolButton::clicked, this, plat::Guarded([this] { done(plat::mrCancel); }));
}

// Scenario numbers start at 1 and the table at 0, so scenario 7 takes entry 6. The table, the
// bound here and the one in FormShow go together: a longer table alone would leave its new entries
// out of reach.
QString TfObjectives::ScenarioPicture(int scenario) {
    static const char* const kPictures[] = {"Sc_IndustrialBoom.jpg", "Sc_OilCrisis.jpg",      "Sc_EnergyCrisis.jpg",
                                            "Sc_ClimateCrisis.jpg",  "Sc_ReziVaVarErivu.jpg", "Sc_DrApocalypse.jpg",
                                            "Sc_Asteroide.jpg"};
    if (scenario < 1 || scenario > 7) return {};
    return QString::fromLatin1(kPictures[scenario - 1]);
}

void TfObjectives::FitTexts() {
    // The lines of each framed area stand one under the other in one font, set smaller together
    // when one of them needs it.
    plat::StackLabels({lDescr1, lDescr2, lDescr3, lDescr4}, QRect(8, 4, pDescr->width() - 16, pDescr->height() - 8));
    plat::StackLabels({lObjective1, lObjective2, lObjective3},
                      QRect(8, 4, pObjectives->width() - 16, pObjectives->height() - 8), 0, 2);
}

void TfObjectives::FormShow() {
    const int scenario = model_.GetScenario();
    // Built anew at each showing, so the texts follow the model's present GameDir and GameName.
    const std::string gameFile = vd::GameFilePath(model_.GameDir, model_.GameName);
    auto read = [&](const std::string& key) { return plat::ReadIni(gameFile, "Game", key); };

    // The file keeps the lines as the host read them: English ones read in this program's
    // language, a line in another language has no entry and shows as it stands.
    auto line = [&](const std::string& key) {
        return QString::fromStdString(vd::TranslateScenarioLine(read(key), plat::Translate));
    };
    QLabel* const descr[] = {lDescr1, lDescr2, lDescr3, lDescr4};
    // Keys in the file count from 1 and the array from 0: i = 0 reads "Descr 1" into lDescr1.
    for (int i = 0; i < 4; ++i) descr[i]->setText(line("Descr " + std::to_string(i + 1)));
    QLabel* const objectives[] = {lObjective1, lObjective2, lObjective3};
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i + 1);
        objectives[i]->setText(line("Objective " + n));
        // Each objective has its colour under a key of its own, such as "Objective 2 Color". Code
        // "0" gives red and "2" green; any other text, an empty one included, gives
        // ObjectiveOther.
        const std::string code = read("Objective " + n + " Color");
        vd::ui::SetTextColour(objectives[i], vd::ui::ObjectiveTextColour(code == "0"   ? vd::ObjectiveRed
                                                                     : code == "2" ? vd::ObjectiveGreen
                                                                                   : vd::ObjectiveOther));
    }

    lTitle->setText(plat::Tr("Verdanth; ") + plat::PlayerName());
    std::string title;
    // Outside 1..7 the model is not asked and the caption is set to an empty text, which also
    // clears a title left from an earlier showing.
    if (scenario >= 1 && scenario <= 7) model_.ScenarioName(scenario, true, title);
    lCaption->setText(QString::fromStdString(title));
    const QString picture = ScenarioPicture(scenario);
    if (!picture.isEmpty()) SetPicture(iScenario, picture);
}
