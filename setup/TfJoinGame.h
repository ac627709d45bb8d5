// The join dialog: registers this program's player in a session directory and waits for the game
// file; the host and the single player register through it without seeing it.
#pragma once

#include "platform/ui/SkinnedWindow.h"
#include "setup/SessionDirectory.h"

#include <QString>

class QLabel;
class QLineEdit;
class QTimer;
class QToolButton;
class TfFunc;

namespace plat {
class PictureButton;
}
namespace vd::ui {
class DirectoryEdit;
}

class TfJoinGame : public plat::SkinnedWindow {
    Q_OBJECT

public:
    explicit TfJoinGame(TfFunc& model, QWidget* parent = nullptr);
    ~TfJoinGame() override;

    // Presets the player's name and hides the name field and its label.
    void SetPlayerName(const QString& name);
    // The game file of the last join: directory + "/" + session id + ".qxv".
    QString GetGameFile() const;

    // The Join button. True when the player was registered. On a dialog that is not shown (the
    // host registering itself) the registration stays and no wait for the game file begins.
    bool bStartClick();
    // The poll for the game file: closes the dialog with OK once the file is there.
    void Timer1Timer();

    void done(int result) override;
    // The status line in a colour, fitted to its room.
    void SetStatus(const QString& text, const QColor& colour);

    QLabel* iToolBar;
    QLabel* lCaption;
    QToolButton* bMinimize;
    QToolButton* bClose;
    QLabel* lName;
    QLineEdit* eName;
    QLabel* lDirectory;
    vd::ui::DirectoryEdit* deDirectory;
    plat::PictureButton* bJoin;
    QLabel* lStatusCaption;
    QLabel* lStatus;
    QTimer* Timer1;

protected:
    void FormShow() override;
    void FitTexts() override;
    void reject() override;

private:
    void FormClose();
    void deDirectoryChange();
    void eNameChange();
    void ShowNameField();
    void SetHourglass(bool on);

    TfFunc& model_;
    QString playerName_;
    QString directory_;   // the directory of the last join
    QString sessionId_;   // the session of the last join
    int number_ = 0;      // registration number of the last join
    bool ownRegistration_ = false;  // this showing registered, so closing removes the file
    bool hourglass_ = false;
};

extern TfJoinGame* fJoinGame;
