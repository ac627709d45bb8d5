// The offer of an archive for evaluation: the game folder and the game file in one ZIP file.
#pragma once

#include "platform/ui/SkinnedWindow.h"

class QLabel;
class QToolButton;
class TfFunc;

namespace plat {
class PictureButton;
}
namespace vd::ui {
class DirectoryEdit;
}

class TfSaveGameFiles : public plat::SkinnedWindow {
    Q_OBJECT

public:
    static constexpr int kWidth = 620;
    static constexpr int kHeight = 230;

    explicit TfSaveGameFiles(TfFunc& model, QWidget* parent = nullptr);

    // The archive <directory>/<game name>.zip; true when it was written. A missing directory or
    // an archive that could not be written is reported.
    bool bSaveClick();
    void deDirectoryChange();
    // <directory>/<game name>.zip for the directory in the edit.
    QString ArchivePath() const;

    QLabel* iToolBar;
    QLabel* lCaption;
    QToolButton* bMinimize;
    QToolButton* bClose;
    QLabel* lDirectory;
    vd::ui::DirectoryEdit* deDirectory;
    QLabel* lFName;
    QLabel* iYes;
    QLabel* iNo;
    plat::PictureButton* bOK;
    plat::PictureButton* bCancel;

protected:
    void FormShow() override;

private:
    TfFunc& model_;
};

extern TfSaveGameFiles* fSaveGameFiles;
