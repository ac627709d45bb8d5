// The evaluation archive dialog.
#include "outcome/TfSaveGameFiles.h"

#include "model/TfFunc.h"
#include "platform/Paths.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Skin.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/WindowBuilders.h"
#include "platform/ui/WindowServices.h"
#include "setup/SafeNames.h"
#include "setup/SessionWidgets.h"
#include "shell/TfUtil.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QToolButton>

// Packs a game's files into one zip archive in a folder the player picks. FormShow proposes the
// Saves folder, each change of the folder updates the path on display, and bSaveClick checks
// folder and name before calling ZipFiles. Label and archive both take their path from
// ArchivePath, so the file written is the one shown. The dialog's result tells the caller whether
// an archive was made.
TfSaveGameFiles* fSaveGameFiles = nullptr;

using plat::Tr;

TfSaveGameFiles::TfSaveGameFiles(TfFunc& model, QWidget* parent)
    : plat::SkinnedWindow(parent, QStringLiteral("TfSaveGameFiles"), QSize(kWidth, kHeight)), model_(model) {
    plat::ui::StartWindow(this, kWidth,
                          QStringLiteral("Your game history can be archived to a single file for evaluation"),
                          QStringLiteral("lCaption"))
        .Into(iToolBar, lCaption, bMinimize, bClose);

    lDirectory = new QLabel(QStringLiteral("Save to directory"), this);
    lDirectory->setObjectName(QStringLiteral("lDirectory"));
    lDirectory->setGeometry(16, 44, kWidth - 32, 22);
    plat::skin::StyleBodyLabel(lDirectory);
    deDirectory = new vd::ui::DirectoryEdit(this);
    deDirectory->setObjectName(QStringLiteral("deDirectory"));
    deDirectory->setGeometry(16, 70, kWidth - 32, 28);
    lFName = new QLabel(this);
    lFName->setObjectName(QStringLiteral("lFName"));
    lFName->setGeometry(16, 104, kWidth - 32, 44);
    lFName->setWordWrap(true);
    lFName->setTextFormat(Qt::PlainText);
    plat::skin::StyleBodyLabel(lFName);

    // Each rectangle serves a background picture and the button over it. The pictures are created
    // first, so the buttons lie on top.
    const QRect yes(16, kHeight - 60, 360, 44), no(kWidth - 16 - 212, kHeight - 60, 212, 44);
    iYes = new QLabel(this);
    iYes->setObjectName(QStringLiteral("iYes"));
    iYes->setGeometry(yes);
    SetPicture(iYes, QStringLiteral("ButtonBackgroundStandard.jpg"));
    iNo = new QLabel(this);
    iNo->setObjectName(QStringLiteral("iNo"));
    iNo->setGeometry(no);
    SetPicture(iNo, QStringLiteral("ButtonBackgroundStandard.jpg"));
    bOK = plat::ui::MakeStandardButton(this, "bOK", QStringLiteral("Create game save for evaluation"), yes);
    SetGlyph(bOK, QStringLiteral("ButtonGlyphOK.bmp"));
    bCancel = plat::ui::MakeStandardButton(this, "bCancel", QStringLiteral("No, thanks"), no);
    SetGlyph(bCancel, QStringLiteral("ButtonGlyphCancel.bmp"));

    connect(deDirectory, &QLineEdit::textChanged, this, plat::Guarded([this] { deDirectoryChange(); }));
    // The window closes in either case: a refused folder or name shows its message first and then
    // ends as a cancel.
    connect(bOK, &QPushButton::clicked, this, plat::Guarded([this] {
        // Only an archive that was written counts as made; otherwise the final score offers it again.
        done(bSaveClick() ? plat::mrOk : plat::mrCancel);
    }));
    connect(bCancel, &QPushButton::clicked, this, plat::Guarded([this] { done(plat::mrCancel); }));
    connect(bClose, &QToolButton::clicked, this, plat::Guarded([this] { done(plat::mrCancel); }));
}

// For a game named Game1 and the folder D:/Saves this gives D:/Saves/Game1.zip. Qt accepts the
// forward slash on every platform. An empty folder would give /Game1.zip, but bSaveClick stops
// before using it.
QString TfSaveGameFiles::ArchivePath() const {
    return deDirectory->text() + QStringLiteral("/") + QString::fromStdString(model_.GameName) + QStringLiteral(".zip");
}

void TfSaveGameFiles::FormShow() {
    const QString saves = QString::fromStdString(plat::JoinPath(plat::ProgramDir(), "Saves"));
    // The program's own archive folder is made on first use, so the offer works as it comes.
    QDir().mkpath(saves);
    deDirectory->setText(saves);
    // Called directly because setText signals only a real change: on a second opening the folder
    // may be the same while the game's name is another.
    deDirectoryChange();
}

void TfSaveGameFiles::deDirectoryChange() { lFName->setText(Tr("File name: ") + ArchivePath()); }

bool TfSaveGameFiles::bSaveClick() {
    const QString dir = deDirectory->text();
    // Checked at the moment of saving, since the folder is typed freely and may be missing or be a
    // file.
    if (dir.isEmpty() || !QFileInfo(dir).isDir()) {
        fUtil->MessageBox(QStringLiteral("Game directory doesn't exist"), 1, 4, 0);
        return false;
    }
    // The game's name makes the archive's and the folder's paths: only a plain name is used.
    const std::string& g = model_.GameName;
    if (!vd::IsSafeName(g)) {
        fUtil->MessageBox(QStringLiteral("Game directory doesn't exist"), 1, 4, 0);
        return false;
    }
    const QString base = QString::fromStdString(model_.GameDir);
    // Two sources go in: the contents of the game's own folder, and the game file that lies in
    // GameDir under the game's name, such as Game1.qxv.
    const QStringList masks{QString::fromStdString(plat::JoinPath(model_.GameFolder(), "*.*")),
                            QString::fromStdString(plat::JoinPath(model_.GameDir, g + ".qxv"))};
    // The result of the packing decides between mrOk and mrCancel in the button's handler.
    return fUtil->ZipFiles(ArchivePath(), base, masks);
}
