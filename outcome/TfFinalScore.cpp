// The final score window: its ending, life histories, contest strip, tab pictures and archive.
#include "outcome/TfFinalScore.h"

#include "model/TfFunc.h"
#include "outcome/OutcomeTexts.h"
#include "outcome/TfMessageHistory.h"
#include "outcome/TfSaveGameFiles.h"
#include "platform/Paths.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Pictures.h"
#include "platform/ui/Skin.h"
#include "platform/ui/WindowBuilders.h"
#include "platform/ui/WindowServices.h"
#include "setup/SafeNames.h"
#include "setup/SessionWidgets.h"
#include "shell/TfUtil.h"

#include <QEvent>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>

#include <algorithm>
#include <cmath>

// Presents a finished game's results and, for a single player's game, gathers the contest package:
// codes, tab pictures and an archive. Prepare has to run first: it copies player, mode and year
// from the model into members that the base class reads back through virtual methods, then fills
// the tabs. In the life histories a panel, its picture key and its story share one number from 1
// to 9. Leaving a tab photographs the whole window and records success in FTabSaved; closing, or
// asking for the archive, first visits the tabs that still lack a picture.
TfFinalScore* fFinalScore = nullptr;

using plat::Tr;

namespace {

const QColor kSelected(255, 255, 174);
const QColor kIdle(216, 217, 193);
// The pitch of the portrait row. A panel itself is two pixels narrower, 106, and nine pitches plus
// 4 make 976, which fits the scroll area's 982.
constexpr int kPanelWidth = 108;
// Story lines are wrapped at this width, short of the 950 pixels their labels have, so a full line
// is not cut off.
constexpr int kStoryWidth = 900;

// The colour shows only because BuildHistoriesTab turns on autoFillBackground for the portrait
// panels; without it the palette change would stay invisible.
void SetGround(QFrame* panel, const QColor& c) {
    QPalette pal = panel->palette();
    pal.setColor(QPalette::Window, c);
    panel->setPalette(pal);
}

}  // namespace

TfFinalScore::TfFinalScore(TfFunc& model, QWidget* parent)
    : outcome::ResultsWindow(model, QStringLiteral("TfFinalScore"), true, parent) {
    // The base class was asked for a histories tab (the true above), so tsHistories exists by now
    // and can take children.
    BuildHistoriesTab();
    namespace c = outcome::contest;
    iCode = new QLabel(this);
    iCode->setObjectName(QStringLiteral("iCode"));
    iCode->setGeometry(c::kStripLeft, c::kStripTop, c::kStripWidth, c::kStripHeight);
    iCode->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    iSaveGameFiles = new QLabel(this);
    iSaveGameFiles->setObjectName(QStringLiteral("iSaveGameFiles"));
    // Bottom left, beside the score items that reach down to the foot of the page.
    iSaveGameFiles->setGeometry(10, 690, 440, 42);
    SetPicture(iSaveGameFiles, QStringLiteral("ButtonBackgroundStandard.jpg"));
    // The button takes its place from the background label, so moving the label moves both.
    bSaveGameFiles = plat::ui::MakeStandardButton(
        this, "bSaveGameFiles", QStringLiteral("Create game save for evaluation"), iSaveGameFiles->geometry());
    connect(bSaveGameFiles, &QPushButton::clicked, this, plat::Guarded([this] { bSaveGameFilesClick(); }));
    connect(bClose, &QToolButton::clicked, this, plat::Guarded([this] { bCloseClick(); }));
    slYear->SetJumpsToPress(true);
}

// Builds nine empty panels and eleven empty text lines once; ShowPortraits later fills, moves and
// hides them. Slot 0 of the arrays stays unused so that an index equals the number in the widget's
// name.
void TfFinalScore::BuildHistoriesTab() {
    sbPortraits = new QScrollArea(tsHistories);
    sbPortraits->setObjectName(QStringLiteral("sbPortraits"));
    sbPortraits->setGeometry(6, 6, kWidth - 28, 210);
    auto* holder = new QWidget;
    vd::ui::MakePaperPanel(holder);
    holder->resize(9 * kPanelWidth + 4, 200);
    for (int n = 1; n <= 9; ++n) {
        auto* p = new QFrame(holder);
        p->setObjectName(QStringLiteral("pPortrait%1").arg(n));
        p->setGeometry(1 + (n - 1) * kPanelWidth, 1, kPanelWidth - 2, 196);
        p->setFrameStyle(QFrame::Panel | QFrame::Raised);
        p->setAutoFillBackground(true);
        p->setCursor(Qt::PointingHandCursor);
        auto* img = new QLabel(p);
        img->setObjectName(QStringLiteral("iPortrait%1").arg(n));
        img->setGeometry(3, 3, kPanelWidth - 8, 120);
        img->setScaledContents(true);
        auto* dead = new QLabel(p);
        dead->setObjectName(QStringLiteral("iPortraitD%1").arg(n));
        // With a panel pitch of 108 the mark starts at 75 and ends at 103, flush with the
        // portrait's right edge (3 + 100). It is created after the portrait and so lies on top of
        // it.
        dead->setGeometry(kPanelWidth - 5 - 28, 3, 28, 28);
        dead->setScaledContents(true);
        SetPicture(dead, QStringLiteral("DeathMark.jpg"));
        auto* name = new QLabel(p);
        name->setObjectName(QStringLiteral("lPortrait%1").arg(n));
        name->setGeometry(3, 126, kPanelWidth - 8, 66);
        name->setWordWrap(true);
        name->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        name->setFont(plat::skin::PixelFace(12, false));
        vd::ui::SetTextColour(name, vd::ui::kBlackText);
        // The labels cover most of the panel and would receive the press themselves, so they are
        // watched along with it.
        for (QObject* o : std::initializer_list<QObject*>{p, img, dead, name}) o->installEventFilter(this);
        pPortrait[std::size_t(n)] = p;
        iPortrait[std::size_t(n)] = img;
        iPortraitD[std::size_t(n)] = dead;
        lPortrait[std::size_t(n)] = name;
    }
    sbPortraits->setWidget(holder);

    auto* story = new QFrame(tsHistories);
    story->setObjectName(QStringLiteral("pStory"));
    story->setGeometry(6, 224, kWidth - 28, 388);
    story->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    vd::ui::MakePaperPanel(story);
    // The eleventh line starts at 10 + 10 * 30 = 310 and ends at 338, within the frame's 388.
    // SelectPortrait does not show story lines beyond the eleventh.
    for (int k = 1; k <= 11; ++k) {
        auto* l = new QLabel(story);
        l->setObjectName(QStringLiteral("lT%1").arg(k));
        l->setGeometry(16, 10 + (k - 1) * 30, kWidth - 60, 28);
        l->setFont(plat::skin::PixelFace(16, false));
        l->setTextFormat(Qt::PlainText);
        vd::ui::SetTextColour(l, vd::ui::kBlackText);
        lT[std::size_t(k)] = l;
    }
    // Never shown: it only carries the font in which BuildLifeStory measures its lines.
    lTest = new QLabel(tsHistories);
    lTest->setObjectName(QStringLiteral("lTest"));
    lTest->setFont(plat::skin::PixelFace(16, true));
    lTest->hide();
}

// Turns a press on a portrait panel, or on a direct child of one, into a selection and consumes
// it. Other events go on to the base class, which has a filter of its own.
bool TfFinalScore::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        for (int n = 1; n <= 9; ++n) {
            QFrame* p = pPortrait[std::size_t(n)];
            if (watched == p || (watched->isWidgetType() && static_cast<QWidget*>(watched)->parentWidget() == p)) {
                // The panel's number ends its name: pPortrait7 is portrait 7.
                plat::RunGuarded([&] { SelectPortrait(p->objectName().right(1).toInt()); });
                return true;
            }
        }
    }
    return outcome::ResultsWindow::eventFilter(watched, event);
}

// Sets the window up anew for the game in the model. The player, mode and year fields come first
// because the fillers below read them, directly or through StatsPlayer, Players and
// LastSliderYear.
void TfFinalScore::Prepare() {
    TfFunc& f = model_;
    FPlayer = f.GetCurrentPlayer();
    FPlayers = f.GetGameMode();
    FYear = f.GetCurrentYear();
    // The results end one five-year step before the current year: in 2100 the slider reaches 2095.
    FLastYear = FYear - 5;
    f.CatchUpYears();
    FTabSaved = {};
    // A session has no archive to offer, so it counts as done from the start and bCloseClick
    // closes at once.
    FArchiveDone = FPlayers != 1;
    bSaveGameFiles->setVisible(FPlayers == 1);
    iSaveGameFiles->setVisible(FPlayers == 1);
    {
        // The flag marks this move of the slider as the program's own; the year label is therefore
        // set by hand just after.
        plat::FlagGuard guard(yearChanging_);
        slYear->setValue(FLastYear);
    }
    lCurrentYear->setText(QString::number(FLastYear));
    // Each collection gives its own report of trouble: the results are shown all the same.
    plat::RunGuarded([&] { CollectContestCodes(); });
    ShowScores();
    plat::RunGuarded([&] { ShowStats(); });
    ShowContentmentGraphs();
    ShowPortraits(FPlayer);
    // The second switch leaves the Final tab in front when the window opens.
    pGClick(pG_Score);
    pGClick(pG_Final);
    pScores->setVisible(FPlayers > 1);
}

void TfFinalScore::FormShow() {
    std::string name;
    model_.GetPlayerName(model_.GetCurrentPlayer(), false, name);
    lCaption->setText(Tr("Verdanth; ") + QString::fromStdString(name));
}

// Chooses the ending from the scenario first and the warming second. In scenario 6 a warming of 7
// degrees is the player's success, in scenario 7 only the space defences count, and elsewhere 7
// degrees or more is a defeat whatever the score.
void TfFinalScore::AfterScores() {
    TfFunc& f = model_;
    const int scenario = f.GetScenario();
    const double t = f.GetTempChange(FYear);
    QString picture, cong, info;
    std::string text;
    if (scenario == 6) {
        picture = t >= 7.0 ? QStringLiteral("DeadEarth.jpg") : QStringLiteral("Earth.jpg");
        cong = t >= 7.0 ? Tr("You have succeeded in your evil plans!") : Tr("You have failed in your evil plans");
    } else if (scenario == 7) {
        const bool saved = f.SpaceDefencesTotal(0, FYear, true) >= f.SpaceDefencesRequired;
        picture = saved ? QStringLiteral("Earth.jpg") : QStringLiteral("AsteroideImpact.jpg");
        cong = saved ? Tr("You have destroyed the Nemesis!") : Tr("Nemesis kills the life on Earth!");
    } else if (t >= 7.0) {
        picture = QStringLiteral("DeadEarth.jpg");
        cong = Tr("You have destroyed the life on Earth!");
        info = Tr("Earth has warmed by over 7°C initiating runaway greenhouse effect.");
    } else {
        picture = QStringLiteral("MainSplashF.jpg");
        cong = f.ComputeScore(FPlayer, text) > 0 ? Tr("Congratulations!") : Tr("You have had a tough ride");
        // The score computed here is the player's own: the items listed stay hers.
    }
    if (picture == QLatin1String("DeadEarth.jpg"))
        SetPicture(i1, QStringLiteral("DeadEarth.jpg"));
    else if (picture == QLatin1String("Earth.jpg"))
        SetPicture(i1, QStringLiteral("Earth.jpg"));
    else if (picture == QLatin1String("AsteroideImpact.jpg"))
        SetPicture(i1, QStringLiteral("AsteroideImpact.jpg"));
    else
        SetPicture(i1, QStringLiteral("MainSplashF.jpg"));
    // Keeps the chosen name readable on the label, since a pixmap does not tell which file it came
    // from.
    i1->setProperty("picture", picture);
    lCong->setText(cong);
    lInfoC->setText(info);
}

// ---- life histories ----------------------------------------------------------------------------

void TfFinalScore::ShowPortraits(int player) {
    TfFunc& f = model_;
    const vd::LetterHistory& h = f.LetterWriters();
    for (QString& key : FPortraitKey) key.clear();
    int x = 0, m = 0;
    std::vector<int> cultures;
    if (f.PlayingWorld)
        cultures = {0, 1, 2, 3, 4, 5, 6, 7};
    else
        cultures = {std::clamp(int(f.PRegion(player)), 0, 7)};
    int first = f.GetStartYear();
    // Greeting years are compared for equality, so the scan has to step on multiples of five: a
    // start in 2023 becomes 2025, while 2025 stays.
    if (first % 5 != 0) first += 5 - first % 5;
    for (int y = first; y <= f.GetEndYear() - 5 && m < 9; y += 5)
        for (int c : cultures)
            for (int i = 0; i < 10 && m < 9; ++i) {
                if (h.GreetingYear(c, i) != y) continue;
                ++m;
                QFrame* p = pPortrait[std::size_t(m)];
                // Panels are closed up by their real width of 106, so the first stands at 1 and
                // the second at 107.
                p->move(x + 1, p->y());
                p->show();
                x += p->width();
                FPortraitKey[std::size_t(m)] = TfMessageHistory::PortraitKey(c, i);
                ShowGreyPortrait(m);
                iPortraitD[std::size_t(m)]->setVisible(h.Status(c, i) != ".");
                const QString name = fMessageHistory ? fMessageHistory->GetCharacterName(c, i, 1)
                                                     : Tr(TfMessageHistory::FirstName(c, i));
                const QString period = outcome::PeriodText(y);
                lPortrait[std::size_t(m)]->setText(period.isEmpty() ? name : name + QStringLiteral(", ") + period);
                BuildLifeStory(player, c, i, m);
            }
    // Panels left over from an earlier filling are hidden and lose their stories, so nothing of a
    // previous game remains behind them.
    for (int n = m + 1; n <= 9; ++n) {
        pPortrait[std::size_t(n)]->hide();
        FStory[std::size_t(n)].clear();
    }
    if (QWidget* holder = sbPortraits->widget()) holder->resize(std::max(x + 2, sbPortraits->width() - 4), holder->height());
    // Forgets the old selection before the first portrait is chosen; otherwise SelectPortrait
    // would redraw a panel whose key may now be empty.
    FSelectedPortrait = 0;
    if (m > 0)
        SelectPortrait(1);
    else
        for (int k = 1; k <= 11; ++k) lT[std::size_t(k)]->clear();
}

// Falls back to a common grey picture when the character has none, which also covers an empty key.
void TfFinalScore::ShowGreyPortrait(int n) {
    const QString grey = FPortraitKey[std::size_t(n)] + QStringLiteral("g.jpg");
    if (QFileInfo::exists(plat::ImagesDir() + QLatin1Char('/') + grey))
        SetPicture(iPortrait[std::size_t(n)], grey);
    else
        SetPicture(iPortrait[std::size_t(n)], QStringLiteral("Hg.jpg"));
}

// Writes the story into slot 0, which no portrait uses, and copies it to the portrait's slot at
// the end. Economy and prosperity come first, then hardships, events and the manner of death.
void TfFinalScore::BuildLifeStory(int player, int culture, int index, int portrait) {
    TfFunc& f = model_;
    const vd::LetterHistory& h = f.LetterWriters();
    QStringList& story = FStory[0];
    story.clear();
    const QString name = fMessageHistory ? fMessageHistory->GetCharacterName(culture, index, 1)
                                         : Tr(TfMessageHistory::FirstName(culture, index));
    const int s = h.GreetingYear(culture, index);
    // A greeting year ending in 30 gets five years more: both 2030 and 2035 lead to 2065.
    const int span = s % 100 == 30 ? 35 : 30;
    int e = std::min({s + span, f.GetEndYear() - 5, f.GetCurrentYear()});
    // A recorded death year replaces the limits of game end and current year: greeted in 2030 and
    // dead in 2048, the story ends in 2048. Zero means no death is recorded.
    if (h.DeathYear(culture, index) > 0) e = std::min(s + span, int(h.DeathYear(culture, index)));
    story << name + Tr(outcome::EconomyText(f.GetGDP(player, s, true), f.GetGDP(player, e, true), true));
    story << Tr(outcome::ProsperityText(f.GetWelfare(player, s), f.GetWelfare(player, e), f.GDPPerCapita(player, s),
                                        f.GDPPerCapita(player, e)));
    const outcome::LivedYears lived = outcome::ReadLivedYears(f, player, s, e, outcome::Catastrophes::Shown);
    const QString d = QString::fromStdString(h.Status(culture, index));
    const QFontMetrics metrics(lTest->font());
    auto width = [&](const QString& t) { return metrics.horizontalAdvance(t); };
    story << outcome::WrapItems(outcome::HardshipItems(lived, outcome::Voice::Herself), kStoryWidth, width);
    const QStringList events = outcome::EventItems(lived, d, outcome::Voice::Herself, name);
    story << outcome::WrapItems(events, kStoryWidth, width);
    bool death = true;
    if (d == QLatin1String("F"))
        story << name + QStringLiteral(" ") + Tr("has died from hunger.");
    else if (d == QLatin1String("V"))
        story << name + Tr(" has been killed in a plague, caused by a genetically created deadly virus.");
    else if (d == QLatin1String("W"))
        story << name + Tr(" has been killed in a bombed city.");
    else if (d == QLatin1String("N"))
        story << name + Tr(" has been killed by a nuclear explosion.");
    else if (d == QLatin1String("T"))
        story << name + Tr(" has been killed, when terrorists detonated a nuclear bomb.");
    else if (d == QLatin1String("S"))
        story << name + Tr(" has been killed in a giant flood caused be sea walls failure.");
    else
        death = false;
    // The reassuring ending appears only if the three sources of misfortune are all empty; a
    // single hardship, event or death sentence suppresses it.
    if (!lived.AnyHardship() && events.isEmpty() && !death)
        story << Tr("Fortunately ") + name + Tr(" didn't has to face wars, famines, plagues or any serious environmental problems.")
              << Tr("Her life was quite good, peaceful and healthy.");
    FStory[std::size_t(portrait)] = story;
}

// Shows one portrait in colour with its story and returns the others to the idle look. Numbers
// outside 1..9 are ignored.
void TfFinalScore::SelectPortrait(int n) {
    if (n < 1 || n > 9) return;
    QFrame* p = pPortrait[std::size_t(n)];
    p->setFrameShadow(QFrame::Sunken);
    SetGround(p, kSelected);
    // The old portrait turns grey before the new one gets its colour. In the reverse order,
    // choosing the selected portrait again would leave it grey.
    if (FSelectedPortrait > 0) ShowGreyPortrait(FSelectedPortrait);
    const QString colour = FPortraitKey[std::size_t(n)] + QStringLiteral(".jpg");
    // A colour picture that fails to load leaves the grey one standing, and the story is still
    // shown.
    plat::RunGuardedSilently([&] {
        iPortrait[std::size_t(n)]->setPixmap(plat::LoadPicture(colour, iPortrait[std::size_t(n)]->size()));
    });
    for (int k = 1; k <= 9; ++k) {
        if (k == n) continue;
        pPortrait[std::size_t(k)]->setFrameShadow(QFrame::Raised);
        SetGround(pPortrait[std::size_t(k)], kIdle);
    }
    const QStringList& story = FStory[std::size_t(n)];
    for (int k = 1; k <= 11; ++k) lT[std::size_t(k)]->setText(k <= story.size() ? story[k - 1] : QString());
    FSelectedPortrait = n;
}

// ---- contest package and tab pictures ----------------------------------------------------------

void TfFinalScore::CollectContestCodes() {
    TfFunc& f = model_;
    if (!vd::IsSafeName(f.GameName)) return;
    FContestCode = outcome::contest::CollectCodes(f.GameName, f.GameFolder());
    // Only a single player's game has a contest package; the game file of a session is shared
    // by every player's program, which would all write it at once.
    if (FPlayers == 1) outcome::contest::WriteCodes(plat::JoinPath(f.GameDir, f.GameName + ".qxv"), FContestCode);
}

static_assert(outcome::contest::kWindowHeight == outcome::ResultsWindow::kHeight,
              "the contest strip lies along the final score window's bottom edge");

void TfFinalScore::DrawContestCode() {
    std::string text;
    const int32_t score = model_.ComputeScore(FPlayer, text);
    QImage strip = outcome::contest::DrawStrip(FContestCode, score, palette().color(QPalette::Window));
    // On a scaled screen each pixel of the strip is drawn as a block of the screen's pixels of its
    // exact grey, which the check reads in the picture taken at that ratio.
    const qreal ratio = devicePixelRatioF();
    if (ratio != 1) {
        // Rounding up keeps a fractional ratio from cutting the last pixels: at 1.5 a side of 101
        // becomes 152. The ratio set afterwards makes the label show the strip at its original
        // logical size.
        strip = strip.scaled(int(std::ceil(strip.width() * ratio)), int(std::ceil(strip.height() * ratio)),
                             Qt::IgnoreAspectRatio, Qt::FastTransformation);
        strip.setDevicePixelRatio(ratio);
    }
    iCode->setPixmap(QPixmap::fromImage(strip));
    // The items on the Final tab stay those of the player whose score heads it.
    ListScoreItems();
}

// Maps a page to its number in FTabSaved and in the picture's name; a page that is none of the
// first three counts as the statistics, 4.
int TfFinalScore::TabIndex(QWidget* pageWidget) const {
    if (pageWidget == tsFinal) return 1;
    if (pageWidget == tsHistories) return 2;
    if (pageWidget == tsScore) return 3;
    return 4;
}

// Gives S1 to S4 in the game's folder, without an extension; the format is passed to SaveFormImage
// separately.
QString TfFinalScore::TabPicture(int k) const {
    return QString::fromStdString(plat::JoinPath(model_.GameFolder(), "S" + std::to_string(k)));
}

// Photographs the window as it stands, so tab k must be in front. It uses fUtil unchecked;
// LeavingTab, its caller, has tested it.
bool TfFinalScore::SaveTab(int k) {
    // A picture that could not be written is reported and not counted as saved: the next leave
    // of the tab, or the close, tries again.
    if (!vd::IsSafeName(model_.GameName)) return false;
    // The pictures belong to a single player's contest package; a session's folder is shared.
    if (FPlayers != 1) return false;
    const bool saved = plat::RunGuarded([&] { fUtil->SaveFormImage(this, TabPicture(k), QStringLiteral("png")); });
    FTabSaved[std::size_t(k)] = saved;
    return saved;
}

// Has to run while the page is still showing. In a session SaveTab refuses, the flag stays false,
// and each leave of the Final tab collects the codes and draws the strip again.
void TfFinalScore::LeavingTab(QWidget* page) {
    const int k = TabIndex(page);
    if (FTabSaved[std::size_t(k)] || !fUtil) return;
    if (k == 1) {
        plat::RunGuarded([&] { CollectContestCodes(); });
        // The strip must be on the window before SaveTab takes the picture that is to contain it.
        DrawContestCode();
    }
    SaveTab(k);
}

void TfFinalScore::AfterTabSwitch(QWidget* page) {
    const bool yearTabs = page == tsScore || page == tsStats;
    bSaveGameFiles->setVisible(!yearTabs && FPlayers == 1);
    iSaveGameFiles->setVisible(!yearTabs && FPlayers == 1);
    iCode->setVisible(page == tsFinal);
}

// Brings each tab without a picture to the front and photographs it. Tabs already saved are
// skipped, so a second call repeats only what failed, and the last tab visited stays in front.
void TfFinalScore::SaveScreenshots() {
    QFrame* buttons[5] = {nullptr, pG_Final, pG_Histories, pG_Score, pG_Stats};
    QWidget* pages[5] = {nullptr, tsFinal, tsHistories, tsScore, tsStats};
    for (int k = 1; k <= 4; ++k) {
        if (!FTabSaved[std::size_t(k)]) pGClick(buttons[k]);
        // Still not saved: the tab is the one shown now, photographed as it is left (the Final
        // tab with its strip drawn first).
        if (!FTabSaved[std::size_t(k)]) LeavingTab(pages[k]);
    }
}

// The window closes whatever the archive dialog answers; declining the archive does not keep it
// open.
void TfFinalScore::bCloseClick() {
    if (!FArchiveDone) {
        SaveScreenshots();
        ShowSaveGameFiles();
    }
    done(plat::mrCancel);
}

void TfFinalScore::bSaveGameFilesClick() {
    // Remembered because SaveScreenshots switches tabs; the player is then returned to the page
    // the button was pressed on.
    QWidget* active = pcFinalScore->currentWidget();
    SaveScreenshots();
    pGClick(TabButtonOf(active));
    ShowSaveGameFiles();
}

void TfFinalScore::ShowSaveGameFiles() {
    // The dialog is created on first use and kept for later calls.
    if (!fSaveGameFiles) fSaveGameFiles = new TfSaveGameFiles(model_);
    // Only an accepted dialog marks the archive as done, after which closing no longer offers it;
    // a cancelled one is offered again at the close.
    if (fSaveGameFiles->exec() == plat::mrOk) FArchiveDone = true;
}
