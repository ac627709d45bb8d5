// The new-game settings dialog.
#include "setup/TfGameSettings.h"

#include "model/TfFunc.h"
#include "platform/Errors.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/SettingsKeys.h"
#include "platform/TextFile.h"
#include "platform/Translation.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Pictures.h"
#include "platform/ui/Skin.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/WindowBuilders.h"
#include "platform/ui/WindowServices.h"
#include "setup/GameFile.h"
#include "setup/SessionWidgets.h"
#include "setup/TfJoinGame.h"
#include "setup/TfSettingsDetails.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolButton>

// Runs the dialog in which a host or a single player sets up a new game. Prepare resets the state,
// SetHostPlayer then supplies the name, and PrepareSession writes the session's definition and
// registers the host through the join dialog. From then on the timer polls for players, and
// RefreshPlayerLists rebuilds the rows, name boxes and panels from joined_. Choosing a scenario
// sets scenario_ and the years; aStartExecute gathers everything into the game file and closes.
// Polling and starting do nothing until prepared_ is set, and Prepare has to come before
// SetHostPlayer because it replaces joined_.
TfGameSettings* fGameSettings = nullptr;

using plat::Tr;
namespace keys = plat::settings;

namespace {

constexpr int kWidth = 787;
constexpr int kDirectoryHeight = 29;
constexpr int kScenarioHeight = 372;
constexpr int kPlayersHeight = 221;
constexpr int kPollMs = 1000;
constexpr QSize kScenarioIcon(64, 40);

// The mode text that selects a single player's game; any other text is treated as a host's game.
const QString kSingle = QStringLiteral("Single");

std::string Settings() { return keys::SettingsFile(); }

}  // namespace

TfGameSettings::TfGameSettings(TfFunc& model, TfJoinGame& join, TfSettingsDetails& details, QWidget* parent)
    : plat::SkinnedWindow(parent, QStringLiteral("TfGameSettings"),
                          QSize(kWidth, plat::ui::kCaptionHeight + 4 + kDirectoryHeight)),
      model_(model),
      join_(join),
      details_(details) {
    plat::ui::StartWindow(this, kWidth, QStringLiteral("Game settings"), QStringLiteral("lCaption"),
                          plat::ui::kCaptionAlone)
        .Into(iToolBar, lCaption, bMinimize, bClose);

    // The actions have to exist before the Build methods, which connect their buttons to them.
    aPrepare = new QAction(QStringLiteral("Prepare"), this);
    aPrepare->setObjectName(QStringLiteral("aPrepare"));
    aStart = new QAction(QStringLiteral("Start"), this);
    aStart->setObjectName(QStringLiteral("aStart"));

    BuildDirectoryRow();
    BuildScenarioPanel();
    BuildPlayersTable();

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(kPollMs);

    connect(bClose, &QToolButton::clicked, this, plat::Guarded([this] { done(plat::mrCancel); }));
    connect(aPrepare, &QAction::triggered, this, plat::Guarded([this] { aPrepareExecute(); }));
    connect(aStart, &QAction::triggered, this, plat::Guarded([this] { aStartExecute(); }));
    connect(Timer1, &QTimer::timeout, this, plat::Guarded([this] { Timer1Timer(); }));

    pScenario->hide();
    pPlayers->hide();
    FitHeight();
}

void TfGameSettings::BuildDirectoryRow() {
    pDirectory = new QFrame(this);
    pDirectory->setObjectName(QStringLiteral("pDirectory"));
    pDirectory->setGeometry(0, plat::ui::kCaptionHeight + 4, kWidth, kDirectoryHeight);
    lGameDir = plat::ui::MakeLabel(pDirectory, "lGameDir", QRect(10, 3, 98, 23), QStringLiteral("Game dir."));
    deDirectory = new vd::ui::DirectoryEdit(pDirectory);
    deDirectory->setObjectName(QStringLiteral("deDirectory"));
    deDirectory->setGeometry(110, 2, 490, 25);
    bPrepare = plat::ui::MakeStandardButton(pDirectory, "bPrepare", QStringLiteral("Prepare"), QRect(610, 1, 170, 27));
    connect(bPrepare, &QPushButton::clicked, aPrepare, &QAction::trigger);
    // textChanged also fires for setText, so a folder picked in the chooser is remembered like a
    // typed one.
    connect(deDirectory, &QLineEdit::textChanged, this, plat::Guarded([this] { deDirectoryChange(); }));
}

void TfGameSettings::BuildScenarioPanel() {
    pScenario = new QFrame(this);
    pScenario->setObjectName(QStringLiteral("pScenario"));
    pScenario->setGeometry(0, 0, kWidth, kScenarioHeight);
    vd::ui::MakePaperPanel(pScenario);
    lSelectScenario =
        plat::ui::MakeLabel(pScenario, "lSelectScenario", QRect(10, 6, 200, 22), QStringLiteral("Select Scenario"));

    // These members must stand in the order of kScenarioButtonOrder: 1, 2, 3, 5, 7, 6. Out of
    // step, a member would point at another scenario's button and ScenarioButton would return the
    // wrong one.
    QPushButton** buttons[] = {&bScenario1, &bScenario2, &bScenario3, &bScenario5, &bScenario7, &bScenario6};
    for (std::size_t i = 0; i < vd::kScenarioButtonOrder.size(); ++i) {
        const int number = vd::kScenarioButtonOrder[i];
        const vd::ScenarioEntry* entry = vd::FindScenario(number);
        auto* b = new plat::WrappingButton(pScenario);
        b->setObjectName(QStringLiteral("bScenario") + QString::number(number));
        // Steps of 56 put the first button at y 32 and the sixth at 312, ending at 364 within the
        // panel's 372.
        b->setGeometry(10, 32 + int(i) * 56, 200, 52);
        std::string name;
        model_.ScenarioName(number, false, name);
        b->setText(QString::fromStdString(name));
        b->setIconSize(kScenarioIcon);
        // A number missing from the catalogue still gets its button, without a picture, and
        // bScenarioClick ignores its clicks.
        if (entry) {
            // The catalogue names the pictures: Images/<picture>_S.jpg on the button.
            const QString small = QString::fromLatin1(entry->picture) + QStringLiteral("_S.jpg");
            b->setIcon(QIcon(plat::LoadPicture(small, kScenarioIcon)));
        }
        b->setCursor(Qt::PointingHandCursor);
        vd::ui::SetTextColour(b, vd::ui::kGreyText);
        connect(b, &QPushButton::clicked, this, plat::Guarded([this, number] { bScenarioClick(number); }));
        *buttons[i] = b;
    }

    lChooseScenario =
        plat::ui::MakeLabel(pScenario, "lChooseScenario", QRect(230, 150, 540, 30), QStringLiteral("Choose scenario"));
    vd::ui::SetTextColour(lChooseScenario, vd::ui::kObjectiveRed);
    QFont big = lChooseScenario->font();
    big.setPointSize(16);
    big.setBold(true);
    lChooseScenario->setFont(big);

    // This frame covers the same area as the heading above. Prepare shows the heading and hides
    // the frame, and bScenarioClick does the reverse.
    pSelectedScenario = new QFrame(pScenario);
    pSelectedScenario->setObjectName(QStringLiteral("pSelectedScenario"));
    pSelectedScenario->setGeometry(220, 0, kWidth - 220, kScenarioHeight);
    QWidget* p = pSelectedScenario;
    const int w = p->width() - 16;
    lSelectedScenario = plat::ui::MakeLabel(p, "lSelectedScenario", QRect(8, 4, w, 24));
    QFont bold = lSelectedScenario->font();
    bold.setBold(true);
    bold.setPointSize(13);
    lSelectedScenario->setFont(bold);
    for (int i = 0; i < 4; ++i)
        lDescr[std::size_t(i)] =
            plat::ui::MakeLabel(p, ("lDescr" + std::to_string(i + 1)).c_str(), QRect(8, 32 + i * 20, w, 20));
    for (int i = 0; i < 3; ++i)
        lObjective[std::size_t(i)] =
            plat::ui::MakeLabel(p, ("lObjective" + std::to_string(i + 1)).c_str(), QRect(8, 118 + i * 20, w, 20));
    iScenario = new QLabel(p);
    iScenario->setObjectName(QStringLiteral("iScenario"));
    iScenario->setGeometry(8, 186, 240, 160);
    iScenario->setScaledContents(true);
    lOptionalSettings =
        plat::ui::MakeLabel(p, "lOptionalSettings", QRect(262, 186, 200, 22), QStringLiteral("Optional Settings"));
    bSettingsDet = new QPushButton(QStringLiteral("Standard settings"), p);
    bSettingsDet->setObjectName(QStringLiteral("bSettingsDet"));
    bSettingsDet->setGeometry(262, 210, 160, 26);
    cbSubScenarioTime = new plat::ComboBox(p);
    cbSubScenarioTime->setObjectName(QStringLiteral("cbSubScenarioTime"));
    cbSubScenarioTime->setGeometry(262, 240, w - 254, 26);
    lRegion = plat::ui::MakeLabel(p, "lRegion", QRect(262, 270, 200, 20), QStringLiteral("Region"));
    cbRegion = new plat::ComboBox(p);
    cbRegion->setObjectName(QStringLiteral("cbRegion"));
    cbRegion->setGeometry(262, 290, w - 254, 26);
    bStart1 = plat::ui::MakeStandardButton(p, "bStart1", QStringLiteral("Start"), QRect(262, 324, w - 254, 40));

    connect(bSettingsDet, &QPushButton::clicked, this, plat::Guarded([this] { bSettingsDetClick(); }));
    connect(cbSubScenarioTime, &plat::ComboBox::Changed, this, plat::Guarded([this] { cbSubScenarioTimeChange(); }));
    connect(bStart1, &QPushButton::clicked, aStart, &QAction::trigger);
}

void TfGameSettings::BuildPlayersTable() {
    pPlayers = new QFrame(this);
    pPlayers->setObjectName(QStringLiteral("pPlayers"));
    pPlayers->setGeometry(0, 0, kWidth, kPlayersHeight);
    vd::ui::MakePaperPanel(pPlayers);
    // The regions' long names take the widest column; the names of players are short.
    lRegionHeading = plat::ui::MakeLabel(pPlayers, "lRegionHeading", QRect(40, 2, 270, 18), QStringLiteral("Region"));
    lPlayerHeading = plat::ui::MakeLabel(pPlayers, "lPlayerHeading", QRect(320, 2, 200, 18), QStringLiteral("Player"));
    lUnassigned =
        plat::ui::MakeLabel(pPlayers, "lUnassigned", QRect(530, 2, 250, 18), QStringLiteral("Unassigned players"));
    for (int n = 1; n <= vd::kSessionPlayers; ++n) {
        const std::string k = std::to_string(n);
        // Row 1 starts at y 22 and row 8 at 22 + 7 * 21 = 169, ending at 189, just above the Start
        // button at 192.
        const int y = 22 + (n - 1) * 21;
        lRow[n] = plat::ui::MakeLabel(pPlayers, ("lRow" + k).c_str(), QRect(10, y, 24, 20), QString::number(n));
        cbPlayerRegion[n] = new plat::ComboBox(pPlayers);
        cbPlayerRegion[n]->setObjectName(QString::fromStdString("cbPlayerRegion" + k));
        cbPlayerRegion[n]->setGeometry(40, y, 270, 20);
        for (const char* region : vd::kRowRegionNames) cbPlayerRegion[n]->addItem(QString::fromUtf8(region));
        cbPlayerRegion[n]->SetItemIndex(n - 1);
        cbPlayer[n] = new plat::ComboBox(pPlayers);
        cbPlayer[n]->setObjectName(QString::fromStdString("cbPlayer" + k));
        cbPlayer[n]->setGeometry(320, y, 200, 20);
        // The item shows the translated word but carries kComputerPlayer as its data, so
        // comparisons do not depend on the language.
        cbPlayer[n]->addItem(Tr(vd::kComputerPlayer), QString::fromLatin1(vd::kComputerPlayer));
        ePlayer[n] = new QLineEdit(pPlayers);
        ePlayer[n]->setObjectName(QString::fromStdString("ePlayer" + k));
        ePlayer[n]->setGeometry(530, y, 247, 20);
        ePlayer[n]->setReadOnly(true);
        ePlayer[n]->hide();
        connect(cbPlayer[n], &plat::ComboBox::Changed, this, plat::Guarded([this, n] { cbPlayerChange(n); }));
    }
    bStart2 = plat::ui::MakeStandardButton(pPlayers, "bStart2", QStringLiteral("Start"), QRect(320, 192, 200, 27));
    connect(bStart2, &QPushButton::clicked, aStart, &QAction::trigger);
}

// There is no button for scenario 4, nor for 0, which stands for no choice. Loops over
// kScenarioButtonOrder may use the result unchecked; other callers test for null or pass a
// scenario_ that bScenarioClick has accepted.
QPushButton* TfGameSettings::ScenarioButton(int scenario) const {
    switch (scenario) {
        case 1: return bScenario1;
        case 2: return bScenario2;
        case 3: return bScenario3;
        case 5: return bScenario5;
        case 6: return bScenario6;
        case 7: return bScenario7;
        default: return nullptr;
    }
}

bool TfGameSettings::IsSingle() const { return mode_ == kSingle; }

QString TfGameSettings::RowPlayer(int row) const {
    // The data is asked first because the text of the computer's item is translated; an item
    // without data falls back to its text.
    const QVariant name = cbPlayer[row]->currentData();
    return name.isValid() ? name.toString() : cbPlayer[row]->currentText();
}

void TfGameSettings::FitHeight() {
    int y = plat::ui::kCaptionHeight + 4;
    // isHidden tells a panel's own state, so the sum is right even while the dialog is off screen,
    // when isVisible would be false for each panel. After a host has prepared, the scenario panel
    // and the table add 372 + 221 to the caption height and 4.
    for (QFrame* panel : {pDirectory, pScenario, pPlayers}) {
        if (panel->isHidden()) continue;
        panel->move(0, y);
        y += panel->height();
    }
    // An unchanged height returns early, so a refresh after a poll does not move a dialog the user
    // has placed elsewhere.
    if (height() == y) return;
    setFixedSize(kWidth, y);
    // Centred on the screen again; a hidden dialog is centred when it is shown.
    if (isVisible()) Place();
}

void TfGameSettings::SetSummaryCaption() {
    bSettingsDet->setText(Tr(details_.Details().IsStandard() ? "Standard settings" : "Custom settings"));
}

void TfGameSettings::FillRegionLists() {
    {
        // The list is rebuilt from the English names before each translation, with signals blocked
        // so that clearing and refilling do not count as a choice. The rows' lists were filled
        // once in BuildPlayersTable and are just translated again below.
        const QSignalBlocker block(cbRegion);
        cbRegion->clear();
        for (const char* region : vd::kRegionNames) cbRegion->addItem(QString::fromUtf8(region));
    }
    cbRegion->SetItemIndex(0);
    QString hint;
    for (const char* line : vd::kRegionHints) hint += Tr(line) + QLatin1Char('\n');
    cbRegion->setToolTip(hint);
    vd::ui::TranslateCombo(cbRegion);
    for (int n = 1; n <= vd::kSessionPlayers; ++n) {
        cbPlayerRegion[n]->setToolTip(hint);
        vd::ui::TranslateCombo(cbPlayerRegion[n]);
    }
}

void TfGameSettings::Prepare(const QString& mode) {
    // 1. A new game: new session id, the last directory, the games folder at hand.
    prepared_ = false;
    Timer1->stop();
    sessionId_ = QString::fromStdString(vd::NewSessionId());
    sessionDir_.clear();
    refused_.clear();
    deDirectory->setText(vd::ui::LastScenarioDir());
    try {
        plat::MakeFolders(plat::ProgramPath("GamesDir/RST"));
    } catch (const plat::FileError&) {
        // The session is then prepared in the program folder itself.
    }

    // 2. The host or single player alone has joined (the name follows), every row on its default
    // region, no scenario.
    joined_ = vd::JoinedPlayers();
    joined_.count = 1;
    for (int n = 1; n <= vd::kSessionPlayers; ++n) cbPlayerRegion[n]->SetItemIndex(n - 1);
    scenario_ = 0;
    startYear_ = endYear_ = 0;

    // 3. Only the directory row until the session is prepared.
    pDirectory->show();
    // Needed because PrepareSession of an earlier game disabled the field and hid the row.
    pDirectory->setEnabled(true);
    deDirectory->setEnabled(true);
    pScenario->hide();
    pSelectedScenario->hide();
    lChooseScenario->show();
    pPlayers->hide();
    // A single player's game before hid the heading; a host's table needs it.
    lUnassigned->show();
    for (int number : vd::kScenarioButtonOrder) vd::ui::SetTextColour(ScenarioButton(number), vd::ui::kGreyText);
    mode_ = mode;

    // 4. A single player's session lives in the program's games folder and is prepared at once.
    if (IsSingle()) {
        pDirectory->hide();
        const std::string games = plat::ProgramPath("GamesDir");
        deDirectory->setText(QString::fromStdString(plat::DirectoryExists(games) ? games : plat::ProgramDir()));
        PrepareSession();
        // Polls at once instead of waiting for the first tick; after a failed PrepareSession the
        // call returns without effect.
        Timer1Timer();
    }

    // 5. Window height and the region lists with their hints.
    FitHeight();
    FillRegionLists();

    // 6. The settings details as last chosen; 7. their summary.
    details_.SetDetails(vd::LoadSettingsDetails(Settings()));
    SetSummaryCaption();
}

void TfGameSettings::SetHostPlayer(const QString& typed) {
    // The session files keep a name without the blanks around it, so the lists show it so too.
    joined_.names[1] = vd::TrimmedPlayerName(typed.toStdString());
    if (!IsSingle()) return;
    // The refresh adds the name to the lists but, while no row shows it, also puts it in the first
    // name box. Selecting it in row 1 therefore has to be followed by hiding that box, since
    // aStartExecute takes a box that is not hidden for an unassigned player.
    RefreshPlayerLists();
    const int index = cbPlayer[1]->findData(QString::fromStdString(joined_.names[1]));
    if (index >= 0) cbPlayer[1]->SetItemIndex(index);
    lUnassigned->hide();
    ePlayer[1]->hide();
}

bool TfGameSettings::HostNameUsable() {
    const vd::NameProblem problem = vd::CheckPlayerName(joined_.names[1]);
    if (problem == vd::NameProblem::None) return true;
    vd::ui::ShowMessage(vd::ui::NameProblemMessage(problem), 0);
    return false;
}

void TfGameSettings::aPrepareExecute() {
    // A host registers its name while preparing, so it is checked now; a single player's name is
    // checked in aStartExecute.
    if (!IsSingle() && !HostNameUsable()) return;
    PrepareSession();
}

bool TfGameSettings::PrepareSession() {
    const QString dir = deDirectory->text();
    const vd::SessionDirectory session(dir.toStdString());
    // A missing directory skips the search for an unused id and is reported by WriteDefinition
    // below.
    if (session.Exists()) sessionId_ = QString::fromStdString(session.UnusedSessionId(sessionId_.toStdString()));
    switch (session.WriteDefinition(sessionId_.toStdString(), model_.VersionText, 1)) {
        case vd::SessionDirectory::PrepareStatus::DirectoryMissing:
            vd::ui::ShowMessage(QStringLiteral("Game directory doesn't exist"), 1);
            return false;
        case vd::SessionDirectory::PrepareStatus::CannotWrite:
            vd::ui::ShowMessage(QStringLiteral("Cannot write to game directory"), 1);
            return false;
        case vd::SessionDirectory::PrepareStatus::LinkedFolder:
            vd::ui::ShowMessage(vd::ui::kLinkedFolderMessage, 1);
            return false;
        case vd::SessionDirectory::PrepareStatus::Prepared:
            break;
    }
    // The host joins its own session as player 1 through the join dialog, unseen.
    join_.SetPlayerName(QString::fromStdString(joined_.names[1]));
    join_.deDirectory->setText(dir);
    if (!join_.bStartClick()) {
        vd::ui::ShowMessage(QStringLiteral("Cannot write to game directory"), 1);
        return false;
    }
    // Polling and starting use this copy rather than the edit field, so the session's folder stays
    // fixed from here on.
    sessionDir_ = dir;
    Timer1->start();
    prepared_ = true;
    deDirectory->setEnabled(false);
    pScenario->show();
    pDirectory->hide();
    // Comes last because the refresh shows a host's players table only when prepared_ is set, and
    // then fits the height to the panels.
    RefreshPlayerLists();
    return true;
}

void TfGameSettings::Timer1Timer() {
    if (!prepared_) return;
    const vd::SessionDirectory session(sessionDir_.toStdString());
    const vd::PollResult poll = session.PollPlayers(sessionId_.toStdString(), joined_);
    for (int n : poll.refused) {
        // The pair of number and name goes into refused_ before the message opens, so a tick
        // during the message stays quiet. A different name under the same number makes a new pair
        // and is reported again.
        const std::string name = session.RegisteredName(sessionId_.toStdString(), n);
        // Each refused registration is reported once, though the poll sees it every second.
        if (!refused_.insert({n, name}).second) continue;
        vd::ui::ShowMessage(Tr("A player cannot join with this name: ") + QString::fromStdString(name), 0);
    }
    if (poll.changed) RefreshPlayerLists();
}

void TfGameSettings::bScenarioClick(int scenario) {
    const vd::ScenarioEntry* entry = vd::FindScenario(scenario);
    QPushButton* button = ScenarioButton(scenario);
    // Returns before touching any state, so a non-zero scenario_ has both a catalogue entry and a
    // button.
    if (!entry || !button) return;
    // 1.
    scenario_ = scenario;
    const bool funded = plat::ReadIni(Settings(), keys::kGeneral, keys::kVT) == "1";
    // 2.
    for (int number : vd::kScenarioButtonOrder) vd::ui::SetTextColour(ScenarioButton(number), vd::ui::kGreyText);
    vd::ui::SetTextColour(button, vd::ui::kBlackText);
    lChooseScenario->hide();
    pSelectedScenario->show();
    {
        // Clearing and refilling stay silent; cbSubScenarioTimeChange is called directly, below,
        // when the list is complete.
        const QSignalBlocker block(cbSubScenarioTime);
        cbSubScenarioTime->clear();
    }
    for (QLabel* line : lDescr) line->clear();
    for (QLabel* line : lObjective) line->clear();
    lSelectedScenario->setText(button->text());
    // 3.
    const QString large = QString::fromLatin1(entry->picture) + QStringLiteral(".jpg");
    SetPicture(iScenario, large);
    {
        const QSignalBlocker block(cbSubScenarioTime);
        for (const vd::TimeOption& option : entry->options) cbSubScenarioTime->addItem(QString::fromUtf8(option.text));
    }
    cbSubScenarioTime->SetItemIndex(entry->defaultOption);
    // The scenario's resource choices replace those in the details dialog, while budget and
    // switches are left alone. The caption is refreshed further down because this can turn
    // standard details into custom ones, for example with a choice of 3 instead of 2.
    details_.cbSubScenarioFFReserves->SetItemIndex(entry->ffReservesChoice);
    details_.cbSubScenarioOilReserves->SetItemIndex(entry->oilReservesChoice);
    // 4. and 5. The lines in the chosen language, the objectives in their colours; a line the
    // scenario leaves empty keeps its colour.
    const vd::ScenarioLines lines = vd::LinesOfScenario(*entry, funded, plat::Translate);
    for (std::size_t i = 0; i < lDescr.size(); ++i) lDescr[i]->setText(QString::fromStdString(lines.descr[i]));
    for (std::size_t i = 0; i < lObjective.size(); ++i) {
        lObjective[i]->setText(QString::fromStdString(lines.objectives[i]));
        if (lines.objectives[i].empty()) continue;
        vd::ui::SetTextColour(lObjective[i], vd::ui::ObjectiveTextColour(lines.colours[i]));
    }
    vd::ui::TranslateCombo(cbSubScenarioTime);
    // 6.
    cbSubScenarioTimeChange();
    SetSummaryCaption();
    RefreshPlayerLists();
    // Has to follow the final texts, since the wrapping depends on them.
    FitTexts();
}

void TfGameSettings::FitTexts() {
    // The lines of a scenario flow down to its picture, wrapped, the objectives a little apart
    // from the description; a language that needs more room gets a smaller font.
    std::vector<QLabel*> lines(lDescr.begin(), lDescr.end());
    lines.insert(lines.end(), lObjective.begin(), lObjective.end());
    // With the title at y 4 and 24 high, bottom() is 27 and top is 31. The lines then get 186 - 6
    // - 31 = 149 in height above the picture. The last index of the description, 3, marks where
    // the extra 6 goes.
    const int top = lSelectedScenario->geometry().bottom() + 4;
    plat::StackLabels(lines, QRect(8, top, pSelectedScenario->width() - 16, iScenario->y() - 6 - top),
                      int(lDescr.size()) - 1, 6);
}

void TfGameSettings::cbSubScenarioTimeChange() {
    const vd::ScenarioEntry* entry = vd::FindScenario(scenario_);
    const int index = cbSubScenarioTime->ItemIndex();
    if (!entry || index < 0 || index >= int(entry->options.size())) return;
    const vd::TimeOption& option = entry->options[std::size_t(index)];
    startYear_ = option.startYear;
    endYear_ = option.endYear;
    // The title is built from the button's text each time, so a second choice replaces the years
    // instead of appending more. Years 2000 and 2050 would add " [2000-2050]".
    lSelectedScenario->setText(ScenarioButton(scenario_)->text() + QStringLiteral(" [") + QString::number(startYear_) +
                               QLatin1Char('-') + QString::number(endYear_) + QLatin1Char(']'));
}

void TfGameSettings::RefreshPlayerLists() {
    // 1. "AI" and every joined name in entry order. Each item holds the name it stands for; the
    // computer's item reads in the player's language.
    QStringList names{QString::fromLatin1(vd::kComputerPlayer)};
    for (int n = 1; n <= vd::kSessionPlayers; ++n)
        if (!joined_.names[std::size_t(n)].empty()) names << QString::fromStdString(joined_.names[std::size_t(n)]);
    // 2. Each row keeps its name while the list holds it.
    QStringList shown;
    for (int n = 1; n <= vd::kSessionPlayers; ++n) {
        // Read before the list is cleared, because the selection is the row's own record of its
        // player.
        const QString was = RowPlayer(n);
        {
            const QSignalBlocker block(cbPlayer[n]);
            cbPlayer[n]->clear();
            for (int i = 0; i < names.size(); ++i) cbPlayer[n]->addItem(i == 0 ? Tr(vd::kComputerPlayer) : names[i], names[i]);
        }
        const int index = names.indexOf(was);
        // A name that has gone from joined_ turns its row back to the computer.
        cbPlayer[n]->SetItemIndex(index >= 0 ? index : 0);
        shown << RowPlayer(n);
    }
    // 3. The names no row shows wait in the name boxes.
    int box = 1;
    // Boxes fill from the top without gaps: if players 3 and 5 have no row, they stand in boxes 1
    // and 2. The rest are hidden below, and that state is what aStartExecute checks.
    for (int n = 1; n <= vd::kSessionPlayers; ++n) {
        const QString name = QString::fromStdString(joined_.names[std::size_t(n)]);
        if (name.isEmpty() || shown.contains(name)) continue;
        ePlayer[box]->setText(name);
        ePlayer[box]->show();
        ++box;
    }
    for (; box <= vd::kSessionPlayers; ++box) {
        ePlayer[box]->clear();
        ePlayer[box]->hide();
    }
    // 4. Which Start button, and the region list of a single player.
    const bool chosen = scenario_ != 0;
    if (IsSingle()) {
        pPlayers->hide();
        // In world play there is no region to choose; aStartExecute sees the hidden list and
        // leaves the rows as they are.
        const bool region = model_.PlayingWorld == 0;
        cbRegion->setVisible(region);
        lRegion->setVisible(region);
        bStart1->setVisible(chosen);
        bStart2->hide();
    } else {
        pPlayers->setVisible(prepared_);
        bStart1->hide();
        cbRegion->hide();
        lRegion->hide();
        bStart2->setVisible(chosen);
    }
    // 5.
    FitHeight();
}

void TfGameSettings::cbPlayerChange(int row) {
    if (row < 1 || row > vd::kSessionPlayers) return;
    const QString name = RowPlayer(row);
    if (name != QLatin1String(vd::kComputerPlayer)) {
        // A human stands in one row at most.
        for (int n = 1; n <= vd::kSessionPlayers; ++n) {
            if (n == row || RowPlayer(n) != name) continue;
            const QSignalBlocker block(cbPlayer[n]);
            cbPlayer[n]->removeItem(cbPlayer[n]->currentIndex());
            cbPlayer[n]->setCurrentIndex(0);
        }
    }
    RefreshPlayerLists();
}

void TfGameSettings::bSettingsDetClick() {
    details_.exec();
    SetSummaryCaption();
}

void TfGameSettings::aStartExecute() {
    if (!prepared_) return;
    // A host's name was already checked before its session was prepared.
    if (IsSingle() && !HostNameUsable()) return;
    // 1.
    if (scenario_ == 0) {
        vd::ui::ShowMessage(QStringLiteral("Scenario not selected"), 0);
        return;
    }
    // 2.
    const vd::SettingsDetails details = details_.Details();
    // Stored before the players are checked, so the choices are remembered even if the start is
    // refused below.
    vd::StoreSettingsDetails(Settings(), details);

    std::array<vd::PlayerRow, 9> rows;
    for (int n = 1; n <= vd::kSessionPlayers; ++n) {
        rows[std::size_t(n)].region = cbPlayerRegion[n]->ItemIndex();
        rows[std::size_t(n)].player = RowPlayer(n).toStdString();
    }
    // 3. The single player plays the chosen region in slot 1.
    if (IsSingle() && !cbRegion->isHidden()) {
        vd::PlaceSinglePlayerRegion(rows, cbRegion->ItemIndex());
        for (int n = 1; n <= vd::kSessionPlayers; ++n) cbPlayerRegion[n]->SetItemIndex(rows[std::size_t(n)].region);
    }
    // 4. and 5. Every joined player needs a row.
    bool waiting = false;
    for (int n = 1; n <= vd::kSessionPlayers; ++n) waiting = waiting || !ePlayer[n]->isHidden();
    vd::GameFileSettings game;
    // AssignSlots checks the rows against joined_ and fills the slots. Whatever it has filled
    // before failing is dropped together with game.
    if (waiting || !vd::AssignSlots(joined_, rows, game.regions, game.players)) {
        for (int n = 1; n <= vd::kSessionPlayers; ++n) vd::ui::SetGroundColour(ePlayer[n], vd::ui::kUnassignedBox);
        vd::ui::ShowMessage(QStringLiteral("Some players have not been assigned."), 0);
        return;
    }
    // 6. and 7. The reload counters of the game start here, then the game file.
    game.version = model_.VersionText;
    game.sessionId = sessionId_.toStdString();
    game.playersNo = joined_.count;
    game.worldPlay = model_.PlayingWorld == 1;
    game.scenario = scenario_;
    game.startYear = startYear_;
    game.endYear = endYear_;
    game.isTerrorism = details.isTerrorism;
    game.isTrackPollutionPersistent = details.isTrackPollutionPersistent;
    game.budget = details.budget;
    game.ffReserves = details.ffReserves;
    game.oilReserves = details.oilReserves;
    // The lines as the host reads them, in the host's language.
    for (std::size_t i = 0; i < lDescr.size(); ++i) game.descr[i] = lDescr[i]->text().toStdString();
    for (std::size_t i = 0; i < lObjective.size(); ++i) {
        game.objectives[i] = lObjective[i]->text().toStdString();
        game.objectiveColours[i] = vd::ui::ObjectiveCode(vd::ui::TextColour(lObjective[i]));
    }
    // Closing comes after the write: if StartGameFile throws, the dialog stays open and the
    // session keeps polling.
    vd::StartGameFile(Settings(), vd::SessionDirectory(sessionDir_.toStdString()).GameFile(game.sessionId), game);
    // 8.
    Timer1->stop();
    done(plat::mrOk);
}

void TfGameSettings::FormShow() { details_.TranslateLists(); }

// The close button, reject and a successful start all end here, so the timer stops on each of
// these ways. A closed dialog would otherwise go on polling and could still open a refusal
// message.
void TfGameSettings::done(int result) {
    // Closing keeps the session's definition and the players' registrations; only the poll ends.
    Timer1->stop();
    plat::SkinnedWindow::done(result);
}

// Qt calls this for the Escape key; it gives the same result as the close button.
void TfGameSettings::reject() { done(plat::mrCancel); }

void TfGameSettings::deDirectoryChange() { vd::ui::RememberScenarioDir(deDirectory->text()); }
