// The save-slot dialog: five slots in the settings file, each pointing at a single-player game's
// game file. In save mode the player gives the current game a title in a slot; in load mode the
// player picks the slot whose game is then loaded.
#pragma once

#include "platform/SettingsKeys.h"
#include "platform/ui/SkinnedWindow.h"

#include <array>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class TfFunc;

namespace plat {
class PictureButton;
}

class TfGamesList : public plat::SkinnedWindow {
    Q_OBJECT

public:
    static constexpr int kLoad = 1;
    static constexpr int kSave = 0;
    static constexpr int kSlots = plat::settings::kSaveSlots;
    // What a player is told when a saved game's files are gone, by Load and Continue alike.
    static constexpr const char* kSavedGameMissing =
        "The saved game cannot be found. Its files may have been deleted.";

    // The dialog becomes the one the model's save shows when it is asked to.
    explicit TfGamesList(TfFunc& model, QWidget* parent = nullptr);
    ~TfGamesList() override;

    // Prepares the dialog for load (1) or save (0); the caller then shows it modally.
    void Init(int mode);
    // The game file of the slot chosen in load mode.
    QString GetSelectedFile() const { return selectedFile_; }
    int Mode() const { return mode_; }

    // A slot button (1..5) and the bottom button.
    void bClick(int slot);
    void bFinishClick();

    QLabel* iToolBar;
    QLabel* lWelcome;
    std::array<QFrame*, kSlots + 1> s{};
    std::array<QPushButton*, kSlots + 1> b{};
    std::array<QFrame*, kSlots + 1> sA{};
    std::array<QLabel*, kSlots + 1> lA{};
    std::array<QLineEdit*, kSlots + 1> e{};
    std::array<QLabel*, 5> lX{};  // 1..4
    plat::PictureButton* bOK;

protected:
    void FormShow() override;
    void reject() override;

private:
    QString GameFileOfModel() const;

    TfFunc& model_;
    int mode_ = kLoad;
    int chosen_ = 0;
    QString selectedFile_;
};

extern TfGamesList* fGamesList;
