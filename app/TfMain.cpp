// The start screen window: its components, menus, showing, manuals, language and chrome.
#include "app/TfMain.h"

#include "model/TfFunc.h"
#include "platform/Paths.h"
#include "platform/SettingsKeys.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Pictures.h"
#include "platform/ui/Skin.h"
#include "platform/ui/WindowBuilders.h"
#include "platform/ui/WindowServices.h"
#include "shell/ProgramServices.h"
#include "shell/TTranslatorClass.h"
#include "shell/TfSetLanguage.h"
#include "shell/TfUtil.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QToolButton>

#include <array>

// Builds the start screen and runs it as a modal window, inside which the program's games take
// place. The four menu buttons have no fixed meaning: each is bound to an action, and changing the
// menu mode rebinds them and copies the actions' captions and states onto them. The language step
// has to come before the showing, because it starts the translator that the texts set on showing
// go through. Settings read through fUtil decide which entries are enabled, whether the language
// picker appears and whether the manuals open by themselves. Closing the window ends the modal
// loop, and with it the program.
TfMain* fMain = nullptr;

namespace keys = plat::settings;
using plat::Tr;

namespace {

// The fixed layout below is measured against this size. The menu column starts at 309 and is 360
// wide, so it ends at 669 and leaves 978 - 669 = 309 on the right: it is centred.
constexpr QSize kSize(978, 670);
constexpr int kHintMilliseconds = 60000;
// Name of the dynamic property that holds a menu button's current action. Bind writes it; the
// click handler and RefreshBoundButtons read it.
constexpr const char* kBoundAction = "boundAction";

// The credited roles and who fills them, in the order of the credit lines.
struct Credit {
    const char* role;
    const char* names;
};
// FormShow writes entry i into the label lPer(i+1), passing role and names through Tr separately.
// The five entries fill lPer1 to lPer5 and lPer6 is the translator's line, so another entry here
// needs another label there too.
constexpr std::array<Credit, 5> kCredits = {{
    {"Author", "The Verdanth team"},
    {"Production", "The Verdanth team"},
    {"Game art", "The Verdanth team"},
    {"Computer model and programming", "The Verdanth team"},
    {"Testing", "The Verdanth team"},
}};
// Shown only in a language whose translation credits its translator.
constexpr const char* kTranslatorCredit = "English translation: The Verdanth team";

// The name field comes preset with the prompt "Your name" in the player's language. While it
// holds the prompt, any way into the field (the menu giving it the focus, a tab, a click) selects
// the prompt, so that the first key typed replaces it rather than joining it.
class NameField : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    // The base class runs first, since it handles the cursor and selection itself on gaining
    // focus; selecting afterwards makes the whole prompt the final selection.
    void focusInEvent(QFocusEvent* event) override {
        QLineEdit::focusInEvent(event);
        if (HoldsPrompt()) selectAll();
    }
    // While the prompt is held, a left press does not reach QLineEdit, which would put the cursor
    // at the clicked place and drop the selection. The focus therefore has to be taken here by
    // hand.
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && HoldsPrompt()) {
            if (!hasFocus()) setFocus(Qt::MouseFocusReason);
            selectAll();
            event->accept();
            return;
        }
        QLineEdit::mousePressEvent(event);
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        // A press that selected the prompt does not start a selection of part of it.
        if (HoldsPrompt() && hasSelectedText()) return;
        QLineEdit::mouseMoveEvent(event);
    }

private:
    // Compares with the prompt in the language now in use, so the field's text must be set again
    // once the translator has started, as ChooseLanguageAndTranslate does. A player who types
    // exactly the prompt is treated as not having typed a name.
    bool HoldsPrompt() const { return text() == Tr("Your name"); }
};

// Makes one of the small buttons at the top right. The window is its parent and so deletes it.
// Callers place the buttons 32 pixels apart; at a width of 28 that leaves gaps of 4.
QToolButton* MakeChromeButton(TfMain* window, const char* name, int left, const QString& glyph) {
    auto* button = new QToolButton(window);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(left, 6, 28, 28);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    window->SetGlyph(button, glyph);
    return button;
}

}  // namespace

// Widgets come first, then the actions, then the connections, and SetMenuMode last, because it
// binds the actions to the buttons and shows or hides the name field and bOK. Captions are set in
// English here and translated later.
TfMain::TfMain(QWidget* parent) : plat::SkinnedWindow(parent, QStringLiteral("TfMain"), kSize) {
    SetTitle(QStringLiteral("Verdanth"));
    // Every hint of the program stays up for a minute, long enough to read the longest.
    plat::SetHintDisplayTime(kHintMilliseconds);
    plat::skin::ApplyWindowColours(this);

    // Made before the other children: Qt stacks later siblings on top, so the picture that fills
    // the window stays behind them all.
    i1 = plat::ui::MakeLabel(this, "i1", QRect(QPoint(0, 0), kSize));
    SetPicture(i1, QStringLiteral("MainSplash.jpg"));

    // The subtitle under the title of the picture, in the player's language.
    lSubtitle = plat::ui::MakeLabel(this, "lSubtitle", QRect(0, 181, kSize.width(), 34));
    lSubtitle->setText(QStringLiteral("The world from 1900 to 2200"));
    lSubtitle->setAlignment(Qt::AlignCenter);
    {
        QFont font(QString::fromLatin1(plat::kScreenFamily));
        font.setPixelSize(23);
        lSubtitle->setFont(font);
        QPalette pal = lSubtitle->palette();
        pal.setColor(QPalette::WindowText, QColor(0xDC, 0xE6, 0xDF));
        lSubtitle->setPalette(pal);
    }

    const QPixmap menuButton = plat::LoadPicture(QStringLiteral("MainMenuButton.jpg"), QSize(360, 48));
    // Addresses of the members, so that the loop can fill b1 to b4. The rows start at 250, 310,
    // 370 and 430, with 12 pixels between buttons 48 high.
    std::array<plat::PictureButton**, 4> menu = {&b1, &b2, &b3, &b4};
    for (int i = 0; i < 4; ++i) {
        auto* button = new plat::PictureButton(this);
        button->setObjectName(QStringLiteral("b%1").arg(i + 1));
        button->setGeometry(309, 250 + i * 60, 360, 48);
        button->SetBackground(menuButton);
        button->setCursor(Qt::PointingHandCursor);
        plat::skin::StyleButtonFont(button);
        // The action is looked up at the moment of the click, so rebinding a button changes what
        // it does without reconnecting anything.
        connect(button, &QPushButton::clicked, this, plat::Guarded([button] {
                    if (auto* action = qobject_cast<QAction*>(button->property(kBoundAction).value<QObject*>()))
                        action->trigger();
                }));
        *menu[std::size_t(i)] = button;
    }

    // The field and bOK together span the menu column: 309 to 609, a gap of 10, then 619 to 669.
    // They overlap the second menu row, which is why name entry hides the menu buttons.
    eName = new NameField(QStringLiteral("Your name"), this);
    eName->setObjectName(QStringLiteral("eName"));
    eName->setGeometry(309, 300, 300, 44);
    eName->setAlignment(Qt::AlignCenter);
    eName->setMaxLength(50);
    plat::skin::StyleButtonFont(eName);

    bOK = new plat::PictureButton(this);
    bOK->setObjectName(QStringLiteral("bOK"));
    bOK->setGeometry(619, 300, 50, 44);
    bOK->SetBackground(plat::LoadPicture(QStringLiteral("ButtonBackgroundOK.jpg"), bOK->size()));
    SetGlyph(bOK, QStringLiteral("ButtonGlyphOK.bmp"));
    bOK->setCursor(Qt::PointingHandCursor);

    // The four corner buttons start at 850, 882, 914 and 946, counted back from the right edge.
    bSetLanguage = MakeChromeButton(this, "bSetLanguage", kSize.width() - 4 * 32, QStringLiteral("Lang.bmp"));
    bSetLanguage->setToolTip(QStringLiteral("Change language"));
    bHelp = MakeChromeButton(this, "bHelp", kSize.width() - 3 * 32, QStringLiteral("Tutorial-pdf.bmp"));
    bHelp->setToolTip(QStringLiteral("Open manual"));
    bMinimize = MakeChromeButton(this, "bMinimize", kSize.width() - 2 * 32, QStringLiteral("Minimize.bmp"));
    bClose = MakeChromeButton(this, "bClose", kSize.width() - 32, QStringLiteral("Close.bmp"));

    lVersion = plat::ui::MakeLabel(this, "lVersion", QRect(kSize.width() - 220, kSize.height() - 28, 208, 20));
    lVersion->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    std::array<QLabel**, 6> credits = {&lPer1, &lPer2, &lPer3, &lPer4, &lPer5, &lPer6};
    for (int i = 0; i < 6; ++i) {
        const QByteArray name = "lPer" + QByteArray::number(i + 1);
        *credits[std::size_t(i)] = plat::ui::MakeLabel(this, name.constData(), QRect(16, 536 + i * 20, 600, 20));
    }
    iVantor = plat::ui::MakeLabel(this, "iVantor", QRect(kSize.width() - 136, kSize.height() - 110, 120, 48));
    SetPicture(iVantor, QStringLiteral("FundingLogo.jpg"));
    lVantor = plat::ui::MakeLabel(this, "lVantor", QRect(kSize.width() - 480, kSize.height() - 56, 468, 20));
    lVantor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lVantor->setText(QStringLiteral("This edition is funded for use in schools."));
    // Starts hidden. ShowProgress changes its text and repaints it, but does not make it visible.
    lFile = plat::ui::MakeLabel(this, "lFile", QRect(16, 500, kSize.width() - 32, 24));
    lFile->setAlignment(Qt::AlignCenter);
    lFile->setAttribute(Qt::WA_TranslucentBackground);
    lFile->hide();
    for (QLabel* label : {lVersion, lPer1, lPer2, lPer3, lPer4, lPer5, lPer6, lVantor, lFile})
        plat::skin::StyleBodyLabel(label);

    aSinglePlayer = MakeAction("aSinglePlayer", QStringLiteral("Single Player"), &TfMain::aSinglePlayerExecute);
    aHostMultiplayer =
        MakeAction("aHostMultiplayer", QStringLiteral("Host multiplayer game"), &TfMain::aHostMultiplayerExecute);
    aJoinMultiplayer =
        MakeAction("aJoinMultiplayer", QStringLiteral("Join multiplayer game"), &TfMain::aJoinMultiplayerExecute);
    aGameMonitoring = MakeAction("aGameMonitoring", QStringLiteral("Game monitoring"), &TfMain::aGameMonitoringExecute);
    aNewSingle = MakeAction("aNewSingle", QStringLiteral("New game"), &TfMain::aNewSingleExecute);
    aContinue = MakeAction("aContinue", QStringLiteral("Continue"), &TfMain::aContinueExecute);
    aLoadSingle = MakeAction("aLoadSingle", QStringLiteral("Load game"), &TfMain::aLoadSingleExecute);
    aEmpty = MakeAction("aEmpty", QString(), &TfMain::aEmptyExecute);
    // RefreshBoundButtons copies the visibility, so a button bound to this action disappears. The
    // change signalled here finds no button bound yet and has no effect.
    aEmpty->setVisible(false);
    aOK = MakeAction("aOK", QString(), &TfMain::aOKExecute);

    // Enter belongs to the name field alone: no button of the window takes it as a default
    // after the field has run its flow.
    for (QPushButton* button : {static_cast<QPushButton*>(b1), static_cast<QPushButton*>(b2),
                                static_cast<QPushButton*>(b3), static_cast<QPushButton*>(b4),
                                static_cast<QPushButton*>(bOK)}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    // The button and the Enter key trigger the same action, so a name is handled by one path
    // however it is confirmed.
    connect(bOK, &QPushButton::clicked, aOK, &QAction::trigger);
    connect(eName, &QLineEdit::returnPressed, aOK, &QAction::trigger);
    connect(bHelp, &QToolButton::clicked, this, plat::Guarded([this] { bHelpClick(); }));
    connect(bSetLanguage, &QToolButton::clicked, this, plat::Guarded([this] { bLangClick(); }));
    connect(bMinimize, &QToolButton::clicked, this, plat::Guarded([this] { bMinimizeClick(); }));
    connect(bClose, &QToolButton::clicked, this, plat::Guarded([this] { bCloseClick(); }));

    // CreateFirstWindows makes this window before fUtil, so on that path the saved games cannot be
    // looked up yet; FormShow sets the mode again when they can.
    SetMenuMode(0);
}

// Creates an action owned by the window that runs the given method when triggered. Any change to
// it, such as setEnabled on aContinue, refreshes the menu buttons at once through the changed
// signal.
QAction* TfMain::MakeAction(const char* name, const QString& caption, void (TfMain::*execute)()) {
    auto* action = new QAction(caption, this);
    action->setObjectName(QString::fromLatin1(name));
    connect(action, &QAction::triggered, this, plat::Guarded([this, execute] { (this->*execute)(); }));
    connect(action, &QAction::changed, this, [this] { RefreshBoundButtons(); });
    return action;
}

// Stores the action as a QObject pointer, the type the readers ask for before casting back. The
// button's look does not change until RefreshBoundButtons runs.
void TfMain::Bind(plat::PictureButton* button, QAction* action) {
    button->setProperty(kBoundAction, QVariant::fromValue<QObject*>(action));
}

// A menu button shows the caption, the enabled state and the visibility of its action.
void TfMain::RefreshBoundButtons() {
    for (plat::PictureButton* button : {b1, b2, b3, b4}) {
        if (!button) continue;
        auto* action = qobject_cast<QAction*>(button->property(kBoundAction).value<QObject*>());
        // Nothing is bound while the constructor is still making actions, and their change signals
        // already arrive here.
        if (!action) continue;
        button->setText(action->text());
        button->setEnabled(action->isEnabled());
        button->setVisible(action->isVisible());
    }
}

// Uses its own event loop, ended by the finished signal that done() sends. Hiding the window does
// not end it, whereas hiding a dialog ends QDialog::exec, so the start screen can be hidden while
// a game runs. The result is cleared first so that one from an earlier showing is not returned.
int TfMain::ShowModal() {
    setWindowModality(Qt::ApplicationModal);
    setResult(0);
    show();
    QEventLoop loop;
    connect(this, &QDialog::finished, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::DialogExec);
    return result();
}

// Mode 0 is the main menu, 1 the single player menu and 2 the name entry. The order matters: bind
// the buttons, set the actions' states, translate, then refresh the buttons from the actions.
void TfMain::SetMenuMode(int mode) {
    using Row = std::array<QAction*, 4>;
    Row row;
    switch (mode) {
        case 0: row = {aSinglePlayer, aHostMultiplayer, aJoinMultiplayer, aGameMonitoring}; break;
        case 1: row = {aNewSingle, aContinue, aLoadSingle, aEmpty}; break;
        default: row = {aEmpty, aEmpty, aEmpty, aEmpty}; break;
    }
    menuMode_ = mode;
    // Back at the main menu no game is at hand, so no player either.
    if (mode == 0) playerName_.clear();
    Bind(b1, row[0]);
    Bind(b2, row[1]);
    Bind(b3, row[2]);
    Bind(b4, row[3]);

    // Null when the constructor calls this before fUtil has been made; the enabled states then
    // stay as they are.
    if (fUtil) {
        const QString settings = fUtil->SettingsFile();
        auto slot = [&](int n) {
            return fUtil->ReadIni(settings, keys::kGames, QString::fromStdString(keys::SlotFileKey(n)));
        };
        // Slot 0 decides Continue alone; Load looks at slots 1 to kSaveSlots, so a game in slot 0
        // does not enable it. The search stops reading once one is found: with slot 3 the first
        // one filled, slots 1, 2 and 3 are read and no more.
        aContinue->setEnabled(!slot(0).isEmpty());
        bool anySlot = false;
        for (int n = 1; n <= keys::kSaveSlots; ++n) anySlot = anySlot || !slot(n).isEmpty();
        aLoadSingle->setEnabled(anySlot);
    }

    const bool nameEntry = mode == 2;
    eName->setVisible(nameEntry);
    bOK->setVisible(nameEntry);
    // Comes after the field is made visible, since a hidden widget cannot take the focus. Gaining
    // it also selects the prompt.
    if (nameEntry) eName->setFocus();
    plat::TranslateWindow(this);
    // The translation also rewrote the buttons' own captions; the bound actions' texts count.
    RefreshBoundButtons();
}

// Used to take the corner buttons away while the language picker is open, so that neither a second
// picker nor the manuals can be started from them.
void TfMain::ShowChrome(bool show) {
    for (QToolButton* button : {bMinimize, bClose, bSetLanguage, bHelp}) button->setVisible(show);
}

void TfMain::FormShow() {
    const QString settings = fUtil->SettingsFile();

    // A "1" left behind means an earlier start died while the fonts were being added.
    if (fUtil->ReadIni(settings, keys::kGeneral, keys::kSkipSetFonts) != QLatin1String("1")) {
        // Written before the fonts are loaded and set back to 0 after. If the program dies in
        // between, the 1 remains and later starts skip this whole block, including the line that
        // would reset it.
        fUtil->WriteIni(settings, keys::kGeneral, keys::kSkipSetFonts, QStringLiteral("1"));
        // Fonts added to this program stay for its whole run, so they are added only once.
        static bool fontsAdded = false;
        if (!fontsAdded) {
            plat::LoadFontFilesFromAdd();
            fontsAdded = true;
        }
        fUtil->WriteIni(settings, keys::kGeneral, keys::kSkipSetFonts, QStringLiteral("0"));
    }

    const QString version = fUtil->GetVersionText(QCoreApplication::applicationFilePath());
    if (fFunc) fFunc->VersionText = version.toStdString();
    lVersion->setText(version);

    std::array<QLabel*, 5> lines = {lPer1, lPer2, lPer3, lPer4, lPer5};
    for (std::size_t i = 0; i < kCredits.size(); ++i)
        lines[i]->setText(Tr(kCredits[i].role) + QStringLiteral(": ") + Tr(kCredits[i].names));
    const QString translatorCredit = Tr(kTranslatorCredit);
    lPer6->setText(translatorCredit);
    lPer6->setVisible(translatorCredit != QLatin1String(kTranslatorCredit));

    // The logo and its line appear for the value "1" alone; an empty or different setting hides
    // both.
    const bool funded = fUtil->ReadIni(settings, keys::kGeneral, keys::kVT) == QLatin1String("1");
    iVantor->setVisible(funded);
    lVantor->setVisible(funded);

    // Each showing begins at the main menu, with Continue and Load judged from the slots as they
    // are now and the player's name cleared.
    SetMenuMode(0);

    // On the first start the manuals open unasked. bHelpClick stores the mark that keeps this from
    // happening again.
    if (fUtil->ReadIni(settings, keys::kGeneral, keys::kHelpDisplayed).isEmpty()) bHelpClick();
}

// Runs after fUtil exists and before the remaining windows are made. An empty language or "0"
// counts as not chosen and brings up the picker; otherwise the translator starts straight away
// from the stored setting.
void TfMain::ChooseLanguageAndTranslate() {
    const QString settings = fUtil->SettingsFile();
    const QString language = fUtil->ReadIni(settings, keys::kGeneral, keys::kLanguage);
    QString unstored;
    if (language.isEmpty() || language == QLatin1String("0")) {
        ShowChrome(false);
        {
            TfSetLanguage picker(nullptr);
            // No language is stored yet to fall back on, so the picker is shown without its close
            // button, unlike in bLangClick.
            picker.bClose->hide();
            picker.exec();
            // Taken before the picker is destroyed at the end of the block. It stays empty when no
            // picker was needed.
            unstored = picker.UnstoredChoice();
        }
        ShowChrome(true);
    }
    fUtil->StartTranslator(unstored);
    if (Translator) Translator->TranslateForm(this);
    // Set after the translator has started, so that the text equals what HoldsPrompt compares
    // with.
    eName->setText(Tr("Your name"));
    // A translation file with faults still translates the rest; the player is told which lines
    // are left out, so that the file can be mended.
    if (const QString problem = Translator ? Translator->LoadProblem() : QString(); !problem.isEmpty())
        fUtil->MessageBox(problem, 0, 4, 0);
}

// Opens up to two manuals for the current language, under the suffixes a and b. A manual with no
// entry is skipped silently. Failures are gathered in the loop and reported afterwards: if a is
// missing and b opens, one message names the path of a.
void TfMain::bHelpClick() {
    const QString settings = fUtil->SettingsFile();
    const QString language = fUtil->ReadIni(settings, keys::kGeneral, keys::kLanguage);
    QStringList missing;
    bool unread = false;
    for (const char suffix : {'a', 'b'}) {
        const QString manual = fUtil->ReadIni(
            settings, keys::kLanguageVersions, QString::fromStdString(keys::ManualKey(language.toStdString(), suffix)));
        if (manual.isEmpty()) continue;
        const QString path = QString::fromStdString(plat::JoinPath(plat::ProgramDir(), manual.toStdString()));
        if (!QFileInfo::exists(path))
            missing << QDir::toNativeSeparators(path);
        else if (!shell::OpenDocument(path))
            unread = true;
    }
    // Stored whatever the outcome, and before any message, so a missing manual or reader does not
    // bring this up again at the next start.
    fUtil->WriteIni(settings, keys::kGeneral, keys::kHelpDisplayed, QStringLiteral("1"));
    // Without a reader the button would do nothing at all: say so, and where the manuals lie, so
    // that they can be opened by hand; a missing file is named.
    if (unread)
        fUtil->MessageBox(Tr("The manuals are PDF files, and no program to show them was found. They lie in the "
                             "program folder:") +
                              QStringLiteral("\n") + QDir::toNativeSeparators(QString::fromStdString(plat::ProgramDir())),
                          0, 4, 0);
    if (!missing.isEmpty())
        fUtil->MessageBox(Tr(missing.size() == 1 ? "The manual cannot be opened:" : "The manuals cannot be opened:") +
                              QStringLiteral("\n") + missing.join(QLatin1Char('\n')),
                          1, 4, 0);
}

void TfMain::bLangClick() {
    int result = plat::mrCancel;
    ShowChrome(false);
    {
        TfSetLanguage picker(this);
        result = picker.exec();
    }
    // The new language takes effect through a fresh start: another copy of the program is launched
    // and this one closes. Any other result leaves the window as it was.
    if (result == plat::mrOk) {
        shell::StartProgramCopy();
        done(plat::mrCancel);
    }
    ShowChrome(true);
}

void TfMain::bMinimizeClick() { plat::MinimiseApplication(); }

void TfMain::bCloseClick() { done(plat::mrCancel); }

// A plain Escape is kept from the base class, because QDialog would take it as reject and so end
// the program. It leads from the single player menu or name entry back to the main menu, and does
// nothing in the main menu itself.
void TfMain::keyPressEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_Escape || event->modifiers() != Qt::NoModifier) {
        plat::SkinnedWindow::keyPressEvent(event);
        return;
    }
    event->accept();
    if (menuMode_ == 1 || menuMode_ == 2) plat::RunGuarded([this] { SetMenuMode(0); });
}

// Meant for long work that does not return to the event loop: repaint draws at once instead of
// waiting for a paint event. The text is set on every call, so a path whose repaint is skipped is
// simply replaced by the next.
void TfMain::ShowProgress(const QString& path) {
    lFile->setText(Tr("Processing file: ") + path);
    // The line is repainted at once, though no more often than the screen can show it.
    if (progressFrames_.Due()) lFile->repaint();
}
