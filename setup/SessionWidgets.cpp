// The shared pieces of the game setup's windows.
#include "setup/SessionWidgets.h"

#include "platform/IniFile.h"
#include "platform/SettingsKeys.h"
#include "platform/ui/FileChoosers.h"
#include "platform/ui/Skin.h"
#include "platform/ui/WindowServices.h"
#include "setup/GameFile.h"
#include "shell/TTranslatorClass.h"
#include "shell/TfUtil.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPalette>
#include <QStyle>

namespace vd::ui {

// Holds the small helpers that the setup windows share for colours, messages, the remembered
// directory and folder picking. Objective colours make a round trip: ObjectiveTextColour turns a
// game file code into a label's colour, and TextColour with ObjectiveCode turn the label back into
// a code when a game is started. Red and green survive that trip; any other code or colour ends as
// grey or ObjectiveOther. ShowMessage goes through the program's service object when there is one
// and otherwise to the error report.
const QColor& ObjectiveTextColour(int code) {
    if (code == ObjectiveRed) return kObjectiveRed;
    if (code == ObjectiveGreen) return kObjectiveGreen;
    return kGreyText;
}

// The match is exact: kStatusRed (255, 0, 0) is not kObjectiveRed (255, 9, 9) and gives
// ObjectiveOther.
int ObjectiveCode(const QColor& colour) {
    if (colour == kObjectiveRed) return ObjectiveRed;
    if (colour == kObjectiveGreen) return ObjectiveGreen;
    return ObjectiveOther;
}

void TranslateCombo(QComboBox* combo) {
    if (Translator) Translator->TranslateComboBox(combo);
}

int ShowMessage(const QString& text, int kind, int buttons) {
    if (fUtil) return fUtil->MessageBox(text, kind, buttons);
    // Without the program's service object (a tool), the text goes where errors go.
    plat::ReportError(plat::Tr(text.toStdString()));
    // No box was shown, so the caller gets 1 whatever buttons it asked for.
    return 1;
}

QString NameProblemMessage(vd::NameProblem problem) {
    switch (problem) {
        case vd::NameProblem::None:
            return {};
        case vd::NameProblem::Empty:
            return plat::Tr("Insert your name");
        case vd::NameProblem::Reserved:
            return plat::Tr("The name \"AI\" stands for the regions run by the computer. Please choose another name.");
        case vd::NameProblem::Invalid:
            break;
    }
    // The refused characters are shown as they are: the translation file cannot hold "=" in a key.
    return plat::Tr("A name may hold letters, digits, blanks and punctuation, at most 50 characters, but none of "
                    "these characters:") +
           QStringLiteral(" =  [  ]  /  \\");
}

QString LastScenarioDir() {
    namespace keys = plat::settings;
    return QString::fromStdString(plat::ReadIni(keys::SettingsFile(), keys::kGeneral, keys::kScenarioDir));
}

void RememberScenarioDir(const QString& dir) {
    namespace keys = plat::settings;
    plat::RunGuardedSilently(
        [&] { plat::WriteIni(keys::SettingsFile(), keys::kGeneral, keys::kScenarioDir, dir.toStdString()); });
}

QColor TextColour(const QWidget* widget) {
    // Each kind of widget draws its text from a different palette role. Reading another role than
    // the one SetTextColour set would put the wrong objective code into the game file.
    if (qobject_cast<const QLineEdit*>(widget)) return widget->palette().color(QPalette::Text);
    if (qobject_cast<const QLabel*>(widget)) return widget->palette().color(QPalette::WindowText);
    return widget->palette().color(QPalette::ButtonText);
}

void SetGroundColour(QWidget* widget, const QColor& colour) {
    QPalette pal = widget->palette();
    pal.setColor(QPalette::Base, colour);
    pal.setColor(QPalette::Window, colour);
    widget->setPalette(pal);
}

void MakePaperPanel(QWidget* panel) {
    QPalette pal = panel->palette();
    pal.setColor(QPalette::Window, plat::skin::kPaper);
    pal.setColor(QPalette::WindowText, kBlackText);
    pal.setColor(QPalette::Base, QColor(Qt::white));
    pal.setColor(QPalette::Text, kBlackText);
    pal.setColor(QPalette::Button, plat::skin::kPaper);
    pal.setColor(QPalette::ButtonText, kBlackText);
    panel->setPalette(pal);
    // Without this a child widget does not paint its Window colour, and the panel would show its
    // parent's ground.
    panel->setAutoFillBackground(true);
}

DirectoryEdit::DirectoryEdit(QWidget* parent) : QLineEdit(parent) {
    QAction* browse = addAction(style()->standardIcon(QStyle::SP_DirOpenIcon), QLineEdit::TrailingPosition);
    browse->setObjectName(QStringLiteral("aBrowse"));
    connect(browse, &QAction::triggered, this, plat::Guarded([this] { Browse(); }));
}

void DirectoryEdit::Browse() {
    const QString chosen = plat::ui::ChooseFolder(window(), QString(), text());
    // An empty result means no folder was chosen and keeps the text; otherwise setText emits
    // textChanged, so listeners treat the choice like typing.
    if (!chosen.isEmpty()) setText(chosen);
}

}  // namespace vd::ui
