// The language picker window.
#include "shell/TfSetLanguage.h"

#include "platform/Paths.h"
#include "platform/SettingsKeys.h"
#include "platform/ui/Pictures.h"
#include "platform/ui/Skin.h"
#include "platform/ui/WindowServices.h"
#include "shell/TTranslatorClass.h"
#include "shell/TfUtil.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>

namespace keys = plat::settings;

namespace {

// Flag n starts at (n - 1) * 90 + 50: flag 1 at 50, flag 2 at 140. With panels 73 wide, 17 pixels
// stay free between neighbours.
constexpr int kFlagPitch = 90;
constexpr int kFirstFlagLeft = 50;
constexpr int kFlagTop = 40;
constexpr QSize kPanelSize(73, 48);
// Four pixels less than the panel each way: the picture sits at (2, 2), and the rim left around it
// shows the panel's colour, which marks the selection.
constexpr QSize kFlagArea(69, 44);
// The number travels with each picture as a dynamic property, so one event filter can serve all
// the flags.
constexpr const char* kFlagNumberProperty = "flagNumber";

void PaintPanel(QLabel* panel, bool selected) {
    QPalette pal = panel->palette();
    pal.setColor(QPalette::Window, selected ? QColor(Qt::yellow) : QColor(Qt::black));
    pal.setColor(QPalette::WindowText, Qt::white);
    panel->setPalette(pal);
    // Without this the label would not paint its own Window colour, and the selection would not
    // show.
    panel->setAutoFillBackground(true);
}

// The number a language setting stands for; anything else than 1..9 selects no flag.
int LanguageNumber(const QString& text) {
    // Empty or non-numeric text leaves ok false and gives 0. A number beyond the last flag is
    // returned as it is and simply matches no panel.
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok ? n : 0;
}

}  // namespace

// Builds just the parts that do not depend on the installed languages. The flags, the final width
// and the close button's position follow in FormShow.
TfSetLanguage::TfSetLanguage(QWidget* parent)
    : plat::SkinnedWindow(parent, QStringLiteral("TfSetLanguage"), QSize(kInitialWidth, kHeight)) {
    SetTitle(QStringLiteral("Select language"));
    // The window must outlive its closing, so that its creator can still read SelectedIndex and
    // UnstoredChoice.
    setAttribute(Qt::WA_DeleteOnClose, false);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    pal.setColor(QPalette::WindowText, plat::skin::kPaper);
    setPalette(pal);
    setAutoFillBackground(true);

    iBackground = new QLabel(this);
    iBackground->setObjectName(QStringLiteral("iBackground"));
    iBackground->setGeometry(0, 0, kInitialWidth, kHeight);
    SetPicture(iBackground, QStringLiteral("SetLanguageBkg.jpg"));

    iToolBar = new QLabel(this);
    iToolBar->setObjectName(QStringLiteral("iToolBar"));
    iToolBar->setGeometry(0, 0, kInitialWidth, 29);
    SetPicture(iToolBar, QStringLiteral("ToolBar.jpg"));

    llang = new QLabel(QStringLiteral("Select language"), this);
    llang->setObjectName(QStringLiteral("llang"));
    llang->setGeometry(10, 0, 240, 29);
    plat::skin::StyleTitleLabel(llang);
    AddDragHandle(iToolBar);
    // The title label covers part of the bar, so it has to be a handle of its own.
    AddDragHandle(llang);

    bClose = new QToolButton(this);
    bClose->setObjectName(QStringLiteral("bClose"));
    bClose->setAutoRaise(true);
    bClose->setCursor(Qt::PointingHandCursor);
    SetGlyph(bClose, QStringLiteral("Close.bmp"));
    connect(bClose, &QToolButton::clicked, this, plat::Guarded([this] { bCloseClick(); }));
}

// Deleting a panel deletes the flag picture inside it as well. The list is cleared at once, since
// its pointers are dead and LanguageCount reads its size.
void TfSetLanguage::RemoveFlags() {
    qDeleteAll(panels_);
    panels_.clear();
}

// Reads the settings and rebuilds the row of flags at each showing, then sizes the window to fit
// them.
void TfSetLanguage::FormShow() {
    const QString settings = fUtil->SettingsFile();
    current_ = fUtil->ReadIni(settings, keys::kGeneral, keys::kLanguage);
    // With "0" an unset language compares like a number in bOKClick: a click on flag 1 gives "1",
    // which differs, so it is stored.
    if (current_.isEmpty()) current_ = QStringLiteral("0");
    selected_ = LanguageNumber(current_);

    RemoveFlags();
    auto read = [&](const std::string& key) {
        return fUtil->ReadIni(settings, keys::kLanguageVersions, QString::fromStdString(key));
    };
    // The language's translation file is loaded by the next start, so the picker needs only
    // its name and flag.
    for (int n = 1; n <= keys::kMaxLanguages; ++n) {
        const QString name = read(keys::LanguageNameKey(n));
        // The first missing name ends the list: with names 1, 2 and 4, two flags appear. This
        // keeps the panel at index i equal to language i + 1, which HighlightSelected relies on.
        if (name.isEmpty()) break;

        auto* panel = new QLabel(name, this);
        panel->setObjectName(QStringLiteral("pFlag%1").arg(n));
        panel->setGeometry(QRect(QPoint((n - 1) * kFlagPitch + kFirstFlagLeft, kFlagTop), kPanelSize));
        panel->setAlignment(Qt::AlignCenter);
        PaintPanel(panel, false);

        auto* flag = new QLabel(panel);
        flag->setObjectName(QStringLiteral("iFlag%1").arg(n));
        const QPixmap picture = plat::LoadPicture(read(keys::LanguageImageKey(n)), kFlagArea);
        // The proportions are kept, so a square picture becomes 44 by 44, and the label below
        // takes the scaled size rather than the whole area.
        const QPixmap scaled = picture.scaled(kFlagArea, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        flag->setPixmap(scaled);
        flag->setGeometry(QRect(QPoint(2, 2), scaled.size()));
        flag->setCursor(Qt::PointingHandCursor);
        flag->setProperty(kFlagNumberProperty, n);
        flag->installEventFilter(this);
        // A child created after its parent has become visible stays hidden until it is shown
        // explicitly.
        panel->show();
        panels_.append(panel);
    }

    // Three languages give 3 * 90 + 83 = 353. The last panel then ends at 303, which leaves 50
    // pixels on the right, as on the left.
    const int width = LanguageCount() * kFlagPitch + 83;
    setFixedSize(width, kHeight);
    iBackground->setGeometry(0, 0, width, kHeight);
    iToolBar->setGeometry(0, 0, width, 29);
    bClose->setGeometry(width - 28, 2, 25, 25);
    // The order matters: the background is lowered last and ends at the very bottom, with the tool
    // bar picture just above it and everything else on top.
    iToolBar->lower();
    iBackground->lower();
    HighlightSelected();
}

void TfSetLanguage::HighlightSelected() {
    // Panels count from 0 and languages from 1; a selection of 0 therefore paints every panel
    // black.
    for (int i = 0; i < panels_.size(); ++i) PaintPanel(panels_[i], i + 1 == selected_);
}

bool TfSetLanguage::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        // Objects without the property give an invalid value, so their releases, like those of
        // other mouse buttons, go on to the base class.
        const QVariant n = watched->property(kFlagNumberProperty);
        if (n.isValid() && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            plat::RunGuarded([&] { iFlagClick(n.toInt()); });
            return true;
        }
    }
    return plat::SkinnedWindow::eventFilter(watched, event);
}

// One click both selects and confirms.
void TfSetLanguage::iFlagClick(int n) {
    selected_ = n;
    HighlightSelected();
    bOKClick();
}

void TfSetLanguage::bOKClick() {
    // Choosing the language already stored counts as cancelling: nothing is written and the result
    // is mrCancel.
    if (QString::number(selected_) == current_) {
        bCloseClick();
        return;
    }
    const QString choice = QString::number(selected_);
    // Becomes true only once WriteIni has returned. A file marked read-only and a write that
    // throws both leave it false and lead to the same message below, which is why the catch block
    // is empty.
    bool stored = false;
    try {
        if (!fUtil->SettingsFileMarkedReadOnly()) {
            fUtil->WriteIni(fUtil->SettingsFile(), keys::kGeneral, keys::kLanguage, choice);
            stored = true;
        }
    } catch (...) {
    }
    if (!stored) {
        // A program folder the player may not write: said in the chosen language, naming the
        // folder, rather than as the file system's own words.
        unstored_ = choice;
        // At the first start nothing is translated yet: the choice holds for this run at least.
        if (!Translator) fUtil->StartTranslator(choice);
        // An error box with a single OK button. It comes after the translator's start, so that
        // plat::Tr can already use the chosen language.
        fUtil->MessageBox(plat::Tr("The language cannot be stored, because the program folder cannot be written:") +
                              QStringLiteral("\n") + QString::fromStdString(plat::ProgramDir()),
                          1, 4, 0);
        // Puts selected_ back to the stored language, so the refused choice survives only in
        // unstored_.
        bCloseClick();
        return;
    }
    done(plat::mrOk);
}

void TfSetLanguage::bCloseClick() {
    // Drops a flag clicked in this showing, so SelectedIndex again gives the language read by
    // FormShow.
    selected_ = LanguageNumber(current_);
    done(plat::mrCancel);
}

void TfSetLanguage::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        plat::RunGuarded([this] { bCloseClick(); });
        return;
    }
    plat::SkinnedWindow::keyPressEvent(event);
}

// Any other way of closing the picker counts as Esc: nothing is stored.
void TfSetLanguage::reject() {
    // Does not call the base class's reject: bCloseClick ends the window through done, after
    // resetting the selection.
    plat::RunGuarded([this] { bCloseClick(); });
}
