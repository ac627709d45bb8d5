// The join dialog.
#include "setup/TfJoinGame.h"

#include "model/TfFunc.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Skin.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/WindowBuilders.h"
#include "platform/ui/WindowServices.h"
#include "setup/SessionWidgets.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QToolButton>

// Registers a player in a session directory and, when the dialog is visible, waits for the
// session's game file. bStartClick reads the fields, asks vd::SessionDirectory to join and keeps
// the directory, session id and number; Timer1Timer, GetGameFile and FormClose work from those
// kept values. Closing runs through done, which calls FormClose to end the wait and remove a
// registration made by this showing. A hidden dialog takes the same join path but stops before the
// wait.
TfJoinGame* fJoinGame = nullptr;

using plat::Tr;

namespace {
constexpr int kWidth = 480;
constexpr int kHeight = 206;
// The gap between looks after the first, which bStartClick makes at once; a file can go unnoticed
// for up to 5 seconds.
constexpr int kPollMs = 5000;
}  // namespace

TfJoinGame::TfJoinGame(TfFunc& model, QWidget* parent)
    : plat::SkinnedWindow(parent, QStringLiteral("TfJoinGame"), QSize(kWidth, kHeight)), model_(model) {
    plat::ui::StartWindow(this, kWidth, QStringLiteral("Join multiplayer game"), QStringLiteral("lCaption"),
                          plat::ui::kCaptionAlone)
        .Into(iToolBar, lCaption, bMinimize, bClose);

    lName = new QLabel(QStringLiteral("Player name"), this);
    lName->setObjectName(QStringLiteral("lName"));
    lName->setGeometry(12, 42, 130, 26);
    eName = new QLineEdit(this);
    eName->setObjectName(QStringLiteral("eName"));
    eName->setGeometry(150, 42, 318, 26);
    eName->setMaxLength(50);

    lDirectory = new QLabel(QStringLiteral("Game directory"), this);
    lDirectory->setObjectName(QStringLiteral("lDirectory"));
    lDirectory->setGeometry(12, 78, 130, 26);
    deDirectory = new vd::ui::DirectoryEdit(this);
    deDirectory->setObjectName(QStringLiteral("deDirectory"));
    deDirectory->setGeometry(150, 78, 318, 26);

    bJoin = plat::ui::MakeStandardButton(this, "bJoin", QStringLiteral("Join"), QRect(150, 114, 318, 40));

    auto* statusPanel = new QWidget(this);
    statusPanel->setObjectName(QStringLiteral("pStatus"));
    statusPanel->setGeometry(6, 164, kWidth - 12, 34);
    vd::ui::MakePaperPanel(statusPanel);
    lStatusCaption = new QLabel(QStringLiteral("Status:"), statusPanel);
    lStatusCaption->setObjectName(QStringLiteral("lStatusCaption"));
    lStatusCaption->setGeometry(6, 4, 70, 26);
    lStatus = new QLabel(statusPanel);
    lStatus->setObjectName(QStringLiteral("lStatus"));
    // The whole height of the panel: a long status takes two lines.
    lStatus->setGeometry(78, 1, kWidth - 96, 32);
    // A version mismatch puts the host's version string in this label; under Qt's automatic
    // format, text resembling markup would be rendered instead of shown literally.
    lStatus->setTextFormat(Qt::PlainText);
    SetStatus(QStringLiteral("Join the game"), vd::ui::kStatusNormal);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(kPollMs);

    connect(bJoin, &QPushButton::clicked, this, plat::Guarded([this] { bStartClick(); }));
    connect(bClose, &QToolButton::clicked, this, plat::Guarded([this] { done(plat::mrCancel); }));
    connect(Timer1, &QTimer::timeout, this, plat::Guarded([this] { Timer1Timer(); }));
    connect(deDirectory, &QLineEdit::textChanged, this, plat::Guarded([this] { deDirectoryChange(); }));
    connect(eName, &QLineEdit::textChanged, this, plat::Guarded([this] { eNameChange(); }));
}

// The override cursor belongs to the whole application, so a dialog destroyed while waiting must
// give it back or the wait cursor would stay.
TfJoinGame::~TfJoinGame() { SetHourglass(false); }

// eName cuts what it is given to 50 characters and its textChanged writes the cut text back to
// playerName_: a 60-character name set into an empty field ends as its first 50.
void TfJoinGame::SetPlayerName(const QString& name) {
    playerName_ = name;
    eName->setText(name);
    lName->hide();
    eName->hide();
}

QString TfJoinGame::GetGameFile() const {
    // Empty until a join succeeds. FormShow does not clear the id, so after a new showing this
    // still names the last joined session until another join replaces it.
    if (sessionId_.isEmpty()) return {};
    return QString::fromStdString(
        vd::SessionDirectory(directory_.toStdString()).GameFile(sessionId_.toStdString()));
}

void TfJoinGame::FormShow() {
    // A showing only ever removes the registration it made itself.
    ownRegistration_ = false;
    deDirectory->setText(vd::ui::LastScenarioDir());
    SetStatus(QStringLiteral("Join the game"), vd::ui::kStatusNormal);
    bJoin->setEnabled(true);
}

void TfJoinGame::SetStatus(const QString& text, const QColor& colour) {
    lStatus->setText(text);
    vd::ui::SetTextColour(lStatus, colour);
    plat::FitLabel(lStatus);
}

void TfJoinGame::FitTexts() { plat::FitLabel(lStatus); }

void TfJoinGame::ShowNameField() {
    lName->show();
    eName->show();
    eName->setFocus();
}

// Qt stacks override cursors, so each set needs one restore. The flag absorbs repeated calls: when
// the file is found, Timer1Timer switches the cursor off and FormClose does so again, yet one
// restore is made.
void TfJoinGame::SetHourglass(bool on) {
    if (on == hourglass_) return;
    hourglass_ = on;
    if (on)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

bool TfJoinGame::bStartClick() {
    const vd::SessionDirectory session(deDirectory->text().toStdString());
    // The single player registers before its name is known; everyone else is checked.
    const bool checkName = isVisible() || !playerName_.isEmpty();
    const std::string own = model_.VersionText;
    const vd::JoinResult r = session.Join(playerName_.toStdString(), own, checkName);
    // A missing directory is told in a box and leaves the status line alone; anything else the
    // session answers starts from the normal colour.
    if (r.status != vd::JoinStatus::DirectoryMissing) SetStatus(lStatus->text(), vd::ui::kStatusNormal);
    const QColor red = vd::ui::kStatusRed;
    // Each answer but Registered returns before a join member changes, so a failed try keeps the
    // last join's values and leaves the Join button usable for another try. The name problems also
    // bring back the field that SetPlayerName may have hidden.
    switch (r.status) {
        case vd::JoinStatus::Registered:
            break;
        case vd::JoinStatus::DirectoryMissing:
            vd::ui::ShowMessage(QStringLiteral("Game directory doesn't exist"), 1);
            return false;
        case vd::JoinStatus::NotPrepared:
            SetStatus(Tr("Game File not found/not prepared."), red);
            return false;
        case vd::JoinStatus::InvalidSession:
            SetStatus(Tr("Invalid session in the game directory."), red);
            return false;
        case vd::JoinStatus::VersionMismatch:
            SetStatus(Tr("Incompatible game versions. Server: ") + QString::fromStdString(r.hostVersion) +
                          QLatin1Char(' ') + Tr("Your: ") + QString::fromStdString(own),
                      red);
            return false;
        case vd::JoinStatus::AlreadyStarted:
            SetStatus(Tr("Game has already begun. It's to late to join."), red);
            return false;
        case vd::JoinStatus::NameEmpty:
            vd::ui::ShowMessage(QStringLiteral("Insert your name"), 0);
            ShowNameField();
            return false;
        case vd::JoinStatus::NameTaken:
            vd::ui::ShowMessage(QStringLiteral("Name not unique. Change the name and join again."), 0);
            ShowNameField();
            return false;
        case vd::JoinStatus::NameInvalid:
            vd::ui::ShowMessage(vd::ui::NameProblemMessage(vd::NameProblem::Invalid), 0);
            ShowNameField();
            return false;
        case vd::JoinStatus::Full:
            SetStatus(Tr("The game is full. No more players can join."), red);
            return false;
        case vd::JoinStatus::CannotWrite:
            SetStatus(Tr("Cannot write file!"), red);
            return false;
        case vd::JoinStatus::LinkedFolder:
            vd::ui::ShowMessage(vd::ui::kLinkedFolderMessage, 1);
            return false;
    }

    model_.SetCurrentPlayer(r.number);
    directory_ = deDirectory->text();
    sessionId_ = QString::fromStdString(r.sessionId);
    number_ = r.number;
    // Stops a second click from registering the same player twice; FormShow enables the button
    // again.
    bJoin->setEnabled(false);
    if (!isVisible()) return true;
    ownRegistration_ = true;
    SetHourglass(true);
    // The timer starts before the first look: if the file is already there, Timer1Timer stops it
    // and closes the dialog. Started afterwards, it would go on ticking behind a closed dialog.
    Timer1->start();
    Timer1Timer();
    return true;
}

void TfJoinGame::Timer1Timer() {
    if (sessionId_.isEmpty() || !isVisible()) return;
    // Uses directory_ and not the field, because the field can still be edited during the wait.
    const vd::SessionDirectory session(directory_.toStdString());
    if (session.GameFileExists(sessionId_.toStdString())) {
        SetHourglass(false);
        Timer1->stop();
        done(plat::mrOk);
        return;
    }
    SetStatus(Tr("Waiting for game start."), vd::ui::kObjectiveGreen);
}

void TfJoinGame::FormClose() {
    SetHourglass(false);
    Timer1->stop();
    // Runs for OK as well as cancel, so the registration goes whichever way the wait ends. The
    // flag is cleared afterwards so that a second close does not remove it again.
    if (ownRegistration_ && number_ > 0)
        vd::SessionDirectory(directory_.toStdString()).RemoveRegistration(sessionId_.toStdString(), number_);
    ownRegistration_ = false;
}

void TfJoinGame::done(int result) {
    plat::RunGuarded([this] { FormClose(); });
    plat::SkinnedWindow::done(result);
}

void TfJoinGame::reject() { done(plat::mrCancel); }

// Runs for each change of the text, typed or set by FormShow, so the remembered directory follows
// the field even if no join is tried.
void TfJoinGame::deDirectoryChange() { vd::ui::RememberScenarioDir(deDirectory->text()); }

void TfJoinGame::eNameChange() { playerName_ = eName->text(); }
