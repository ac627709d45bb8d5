// The background window and the write test.
#include "app/TfBackground.h"

#include "platform/Colours.h"
#include "platform/Paths.h"
#include "platform/SettingsKeys.h"
#include "platform/TextFile.h"
#include "platform/UserKeyStore.h"
#include "platform/ui/Pictures.h"
#include "platform/ui/WindowServices.h"
#include "setup/SessionDirectory.h"
#include "shell/ProgramServices.h"
#include "app/TfMain.h"
#include "shell/TfUtil.h"

#include <QDateTime>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QScreen>

TfBackground* fBackground = nullptr;

namespace keys = plat::settings;

TfBackground::TfBackground(QWidget* parent)
    : plat::SkinnedWindow(parent, QStringLiteral("TfBackground"), QSize(1280, 800)) {
    SetTitleWithPlayer(QStringLiteral("Verdanth; "));
    SetDragLimit(0);
    // It covers the screen, from its top left.
    SetPlacement(plat::Placement::Own);
    QPalette pal = palette();
    const plat::Rgb ground = plat::RgbFromNumber(kColour);
    pal.setColor(QPalette::Window, QColor(ground.red, ground.green, ground.blue));
    setPalette(pal);
    setAutoFillBackground(true);

    i1 = new QLabel(this);
    i1->setObjectName(QStringLiteral("i1"));
    i1->setGeometry(rect());
    i1->setScaledContents(true);
}

void TfBackground::FormShow() {
    if (const QScreen* s = screen()) {
        const QRect area = s->geometry();
        setFixedSize(area.size());
        move(area.topLeft());
        i1->setGeometry(rect());
    }
    shell::SeedProgramRandomFromClock();
    // Stretched over the screen once, here: the window and the pictures kept for later hold the
    // picture at the screen's size alone, not the file's picture beside a stretched copy of it.
    i1->setScaledContents(true);
    i1->setPixmap(plat::LoadStretchedPicture(QStringLiteral("Bkg0.jpg"), i1->size()));
}

bool TfBackground::SettingsFileWritable() {
    const QString file = fUtil->SettingsFile();
    // A write of the settings, or of the user's key store, that a program stopped half way left
    // its temporary file behind; a new game stopped before it started left its files in the
    // games folder.
    plat::RemoveStaleTemporaries(file.toStdString());
    plat::RemoveStaleTemporaries(plat::UserKeyStoreFile());
    vd::RemoveUnstartedGames(plat::ProgramPath("GamesDir"), file.toStdString());
    if (fUtil->SettingsFileMarkedReadOnly()) return false;
    const QLocale locale = QLocale::system();
    const QString now = locale.toString(QDateTime::currentDateTime(),
                                        locale.dateFormat(QLocale::ShortFormat) + QLatin1Char(' ') +
                                            locale.timeFormat(QLocale::LongFormat));
    try {
        fUtil->WriteIni(file, keys::kGeneral, keys::kWriteTest, now);
        return fUtil->ReadIni(file, keys::kGeneral, keys::kWriteTest) == now;
    } catch (...) {
        return false;
    }
}

void TfBackground::CheckWriteAccessAndRun() {
    if (SettingsFileWritable()) {
        fMain->ShowModal();
    } else {
        const QString text = plat::Tr("Cannot write to game directory.") + QStringLiteral("\r\n") +
                             plat::Tr("View configuration guide?");
        if (fUtil->MessageBox(text, 0, 3, 0) == plat::mrYes) {
            const QString guide = QString::fromStdString(plat::ProgramPath("Inst.pdf"));
            // Offered the guide, the player is told when it cannot be shown instead of being
            // left with nothing at all.
            if (!QFileInfo::exists(guide) || !shell::OpenDocument(guide))
                fUtil->MessageBox(plat::Tr("The installation guide cannot be opened:") + QStringLiteral("\n") + guide, 1,
                                  4, 0);
        }
    }
    close();
}
