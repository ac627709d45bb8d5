// Pieces shared by the windows of game setup: the directory picker, coloured texts, the message
// box and the translation of combo boxes.
#pragma once

#include "platform/ui/WindowBuilders.h"
#include "setup/SafeNames.h"

#include <QColor>
#include <QLineEdit>
#include <QString>

class QComboBox;
class QLabel;
class QWidget;

namespace vd::ui {

// Colours that the game setup's texts carry (the objective colours are written into the game file).
inline const QColor kStatusNormal{49, 34, 21};
inline const QColor kStatusRed{255, 0, 0};
inline const QColor kObjectiveRed{255, 9, 9};
inline const QColor kObjectiveGreen{0, 128, 0};
inline const QColor kGreyText{128, 128, 128};
inline const QColor kBlackText{0, 0, 0};
inline const QColor kUnassignedBox{255, 193, 193};

// The colour of an objective line by its colour code in the game file (vd::ObjectiveColour), and
// the code of a colour: red and green lines keep their meaning, every other colour is grey.
const QColor& ObjectiveTextColour(int code);
int ObjectiveCode(const QColor& colour);

// The items and hint of a combo box in the chosen language (nothing without a language).
void TranslateCombo(QComboBox* combo);

// The program's message box (kind 0 warning, 1 error; buttons 4 OK); its result.
int ShowMessage(const QString& text, int kind, int buttons = 4);
// What a player is told about a name the player-name rule refuses, in the chosen language: the
// request for a name, the reserved "AI", or the rule itself.
QString NameProblemMessage(vd::NameProblem problem);

// A session directory or game folder that is a link is not used (another player could point it
// at any folder of ours).
inline const QString kLinkedFolderMessage = QStringLiteral(
    "The game directory or the game's folder in it is a link. Choose the folder itself.");

// The directory of the last session that either setup dialog was given ([General] ScenarioDir),
// and remembering a new one. Remembering is a convenience: a settings file that refuses it must
// not interrupt every keystroke, so its failure passes silently.
QString LastScenarioDir();
void RememberScenarioDir(const QString& dir);

// The text colour of a label or edit field, and the ground of a field.
using plat::ui::SetTextColour;
QColor TextColour(const QWidget* widget);
void SetGroundColour(QWidget* widget, const QColor& colour);
// A framed area on light paper, where the dark texts of the game setup are legible.
void MakePaperPanel(QWidget* panel);

// A text field for a folder with a button that opens the system's folder chooser.
class DirectoryEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit DirectoryEdit(QWidget* parent = nullptr);
    void Browse();
};

}  // namespace vd::ui
