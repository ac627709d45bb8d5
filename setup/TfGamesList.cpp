// The save-slot dialog.
#include "setup/TfGamesList.h"

#include "model/TfFunc.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/SettingsKeys.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Skin.h"
#include "platform/ui/WindowBuilders.h"
#include "platform/ui/WindowServices.h"
#include "setup/GameFile.h"
#include "setup/SessionWidgets.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// Shows one row per save slot and serves both loading and saving, with the mode set by Init
// deciding what a click means. Titles and game file paths are kept in the settings file under two
// keys per slot; the saved games themselves are not touched here. Loading ends at the slot click,
// which leaves the path in selectedFile_. Saving takes two steps: a slot click opens the title
// field, then the bottom button writes both keys. Init must run before each showing, as it
// restores the controls that the last use hid or disabled.
TfGamesList* fGamesList = nullptr;

using plat::Tr;
namespace keys = plat::settings;

namespace {

constexpr int kWidth = 461;
constexpr int kHeight = 262;
// Row n starts at kRowTop + (n - 1) * kRowHeight, so row 1 is at 34 and row 3 at 34 + 2 * 28 = 90.
// Frames are 2 pixels lower than the row height, which leaves the gap between rows.
constexpr int kRowTop = 34;
constexpr int kRowHeight = 28;

QFrame* MakeShape(QWidget* parent, const QString& name, QRect geometry) {
    auto* shape = new QFrame(parent);
    shape->setObjectName(name);
    shape->setGeometry(geometry);
    shape->setFrameStyle(QFrame::Box | QFrame::Plain);
    // A child widget does not paint its own background by default; without this the panel colour
    // set below would not show.
    shape->setAutoFillBackground(true);
    QPalette pal = shape->palette();
    pal.setColor(QPalette::Window, plat::skin::kPanel);
    pal.setColor(QPalette::WindowText, plat::skin::kLine);
    shape->setPalette(pal);
    return shape;
}

std::string Settings() { return keys::SettingsFile(); }

}  // namespace

TfGamesList::TfGamesList(TfFunc& model, QWidget* parent)
    : plat::SkinnedWindow(parent, QStringLiteral("TfGamesList"), QSize(kWidth, kHeight)), model_(model) {
    SetPlacement(plat::Placement::OverOwner);
    const auto bar = plat::ui::StartWindow(this, kWidth, QStringLiteral("Load game"), QStringLiteral("lWelcome"),
                                           plat::ui::kNoButtons);
    iToolBar = bar.toolBar;
    lWelcome = bar.title;

    for (int n = 1; n <= kSlots; ++n) {
        const QString k = QString::number(n);
        const int y = kRowTop + (n - 1) * kRowHeight;
        s[n] = MakeShape(this, QStringLiteral("s") + k, QRect(8, y, 84, kRowHeight - 2));
        b[n] = new QPushButton(QStringLiteral("Load"), s[n]);
        b[n]->setObjectName(QStringLiteral("b") + k);
        b[n]->setGeometry(2, 2, 80, kRowHeight - 6);
        b[n]->setCursor(Qt::PointingHandCursor);
        sA[n] = MakeShape(this, QStringLiteral("sA") + k, QRect(98, y, kWidth - 106, kRowHeight - 2));
        lA[n] = new QLabel(sA[n]);
        lA[n]->setObjectName(QStringLiteral("lA") + k);
        lA[n]->setGeometry(6, 1, sA[n]->width() - 12, kRowHeight - 4);
        lA[n]->setTextFormat(Qt::PlainText);
        // The frame's line colour is no text colour: the title is written in the body text's.
        QPalette title = lA[n]->palette();
        title.setColor(QPalette::WindowText, plat::skin::kPaper);
        lA[n]->setPalette(title);
        // The title field lies over the title label while the player types.
        e[n] = new QLineEdit(this);
        e[n]->setObjectName(QStringLiteral("e") + k);
        e[n]->setGeometry(100, y + 1, kWidth - 110, kRowHeight - 4);
        e[n]->hide();
        // The row number is captured by value, so each button keeps its own slot after the loop
        // has moved on.
        connect(b[n], &QPushButton::clicked, this, plat::Guarded([this, n] { bClick(n); }));
    }

    // With five slots the notes start at 34 + 140 + 2 = 176 and the fourth ends at 225, just above
    // the button at 230. More slots or taller rows need a larger kHeight.
    const int notesTop = kRowTop + kSlots * kRowHeight + 2;
    for (int i = 1; i <= 4; ++i) {
        lX[i] = new QLabel(this);
        lX[i]->setObjectName(QStringLiteral("lX") + QString::number(i));
        lX[i]->setGeometry(10, notesTop + (i - 1) * 12, kWidth - 20, 13);
        QFont f = lX[i]->font();
        f.setPixelSize(11);
        lX[i]->setFont(f);
    }

    // Some room between the notes and the button, whichever language writes them.
    bOK = plat::ui::MakeOkButton(this, "bOK", QString(), QRect(6, kHeight - 32, kWidth - 12, 28));
    connect(bOK, &QPushButton::clicked, this, plat::Guarded([this] { bFinishClick(); }));

    // The model calls this when it wants a slot chosen. The mode stays kSave afterwards, so a
    // caller who wants to load must call Init(kLoad) again.
    model_.SetSaveSlotDialog([this] {
        Init(kSave);
        exec();
    });
    Init(kLoad);
}

// The model's callback captures this dialog, so it is withdrawn before the dialog goes. The model
// must therefore outlive the dialog.
TfGamesList::~TfGamesList() { model_.SetSaveSlotDialog(nullptr); }

QString TfGamesList::GameFileOfModel() const {
    return QString::fromStdString(vd::GameFilePath(model_.GameDir, model_.GameName));
}

void TfGamesList::Init(int mode) {
    mode_ = mode;
    const bool load = mode_ == kLoad;
    lWelcome->setText(Tr(load ? "Load game" : "Save game"));
    bOK->setText(Tr(load ? "Cancel" : "Finish"));
    const QString slotCaption = Tr(load ? "Load" : "Save");
    lX[1]->setText(Tr("Note: Scenarios are played in \"Ironman\" mode,"));
    lX[2]->setText(Tr("which means you save the scenario, not the specific moment."));
    lX[3]->setText(Tr("You cannot save the game, then proceed to the next turn,"));
    lX[4]->setText(Tr("see what happens, then load a saved game and try once again."));

    for (int n = 1; n <= kSlots; ++n) {
        const QString title = QString::fromStdString(plat::ReadIni(Settings(), keys::kGames, keys::SlotTitleKey(n)));
        e[n]->hide();
        b[n]->setText(slotCaption);
        b[n]->setEnabled(true);
        // Everything is shown first because an earlier load or a slot click in save mode may have
        // hidden parts of the row.
        for (QWidget* w : {static_cast<QWidget*>(b[n]), static_cast<QWidget*>(s[n]),
                           static_cast<QWidget*>(sA[n]), static_cast<QWidget*>(lA[n])})
            w->show();
        e[n]->setText(title);
        lA[n]->setText(title);
        // A slot counts as empty by its title, not its file path. Empty slots vanish when loading
        // but stay available when saving.
        if (title.isEmpty() && load)
            for (QWidget* w : {static_cast<QWidget*>(b[n]), static_cast<QWidget*>(s[n]),
                               static_cast<QWidget*>(sA[n]), static_cast<QWidget*>(lA[n])})
                w->hide();
    }
}

void TfGamesList::FormShow() {
    // Forgets the slot of an earlier showing; otherwise the bottom button could write to it
    // without a new click.
    chosen_ = 0;
}

void TfGamesList::bClick(int slot) {
    if (slot < 1 || slot > kSlots) return;
    chosen_ = slot;
    if (mode_ == kLoad) {
        const std::string file = plat::ReadIni(Settings(), keys::kGames, keys::SlotFileKey(slot));
        if (!vd::SavedGameFilesPresent(file)) {
            vd::ui::ShowMessage(QString::fromLatin1(kSavedGameMissing), 0);
            // Drops a path left from an earlier load, so that GetSelectedFile cannot return it
            // after this failure.
            selectedFile_.clear();
            done(plat::mrCancel);
            return;
        }
        selectedFile_ = QString::fromStdString(file);
        done(plat::mrOk);
        return;
    }
    std::string proposed;
    model_.GetPlayerName(1, false, proposed);
    for (int n = 1; n <= kSlots; ++n) {
        // The choice is final for this showing: even the chosen button is disabled. The other rows
        // lose their buttons but keep their titles in view.
        b[n]->setEnabled(false);
        if (n == slot) continue;
        e[n]->hide();
        b[n]->hide();
        s[n]->hide();
    }
    // Proposes the name of player 1, replacing the slot's old title that Init put in the field.
    e[slot]->setText(QString::fromStdString(proposed));
    e[slot]->show();
    e[slot]->raise();
    e[slot]->setFocus();
    bOK->setText(Tr("Save"));
}

void TfGamesList::bFinishClick() {
    if (mode_ == kLoad) {
        done(chosen_ != 0 ? plat::mrOk : plat::mrCancel);
        return;
    }
    // Finishing without a chosen slot writes nothing and still returns mrOk. Otherwise title and
    // path are written for the same slot, replacing what it held.
    if (chosen_ != 0) {
        plat::WriteIni(Settings(), keys::kGames, keys::SlotTitleKey(chosen_), e[chosen_]->text().toStdString());
        plat::WriteIni(Settings(), keys::kGames, keys::SlotFileKey(chosen_), GameFileOfModel().toStdString());
    }
    done(plat::mrOk);
}

// Leaving the dialog some other way: load mode is cancelled, save mode ends without writing.
void TfGamesList::reject() { done(mode_ == kLoad ? plat::mrCancel : plat::mrOk); }
