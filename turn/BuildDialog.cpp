// The parts the build dialogs share.
#include "turn/BuildDialog.h"

#include "model/TfFunc.h"
#include "platform/DisplayNumbers.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Pictures.h"
#include "platform/ui/Skin.h"
#include "platform/ui/WindowBuilders.h"
#include "platform/ui/WindowServices.h"
#include "setup/SessionWidgets.h"
#include "shell/TfUtil.h"

#include <QFrame>
#include <QLabel>
#include <QSignalBlocker>
#include <QToolButton>

namespace turn {

BuildScreenAccess& BuildScreen() {
    static BuildScreenAccess access;
    return access;
}

QString Fixed(double x, int decimals) { return QString::fromStdString(plat::FormatFixed(x, decimals)); }

BuildDialog::BuildDialog(TfFunc& model, const QString& name, QSize size, QWidget* parent)
    : plat::SkinnedWindow(parent, name, size), model_(model) {
    plat::ui::StartWindow(this, size.width(), QString(), QStringLiteral("lCaption"), plat::mrCancel)
        .Into(iToolBar, lCaption, bMinimize, bClose);
}

void BuildDialog::MakePicture(QRect geometry) {
    i1 = new QLabel(this);
    i1->setObjectName(QStringLiteral("i1"));
    i1->setGeometry(geometry);
    i1->setScaledContents(true);
    i1->setFrameStyle(QFrame::Box | QFrame::Plain);
}

QFrame* BuildDialog::MakeInfoPanel(int height) {
    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("pInfo"));
    panel->setGeometry(244, 40, width() - 256, height);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    vd::ui::MakePaperPanel(panel);
    return panel;
}

int BuildDialog::MakeAmountRow(int top, const char* reqCaption, bool details, bool research, int room) {
    const int w = width();
    lMin = plat::ui::MakeLabel(this, "lMin", QRect(12, top, 34, 28), QStringLiteral("0"));
    lMin->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    slNumberBuild = new plat::Slider(Qt::Horizontal, this);
    slNumberBuild->setObjectName(QStringLiteral("slNumberBuild"));
    slNumberBuild->setToolTip(QStringLiteral("Number to build"));
    slNumberBuild->setGeometry(54, top, w - 262, 28);
    slNumberBuild->setRange(0, 1);
    slNumberBuild->SetJumpsToPress(true);
    plat::ui::UseSliderPictures(slNumberBuild);
    // The maximum stands at the slider's end, the edit right of it.
    lMax = plat::ui::MakeLabel(this, "lMax", QRect(w - 200, top, 64, 28));
    eNumberBuild = new plat::IntEdit(this);
    eNumberBuild->setObjectName(QStringLiteral("eNumberBuild"));
    lMax->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    eNumberBuild->setGeometry(w - 130, top, 118, 28);
    eNumberBuild->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    eNumberBuild->SetMinValue(0);
    eNumberBuild->SetCheckMinValue(true);
    eNumberBuild->SetCheckMaxValue(true);
    eNumberBuild->SetMaxValue(0);
    connect(eNumberBuild, &QLineEdit::textChanged, this, plat::Guarded([this] { EditChanged(); }));
    connect(slNumberBuild, &plat::Slider::Changed, this, plat::Guarded([this](int p) { SliderChanged(p); }));

    const int buttonsTop = top + 40 + room;
    int x = 12;
    bReq = plat::ui::MakeStandardButton(this, "bReq", QString::fromLatin1(reqCaption), QRect(x, buttonsTop, 150, 34));
    bReq->SetBackground(plat::LoadPicture(QStringLiteral("ButtonBackgroundMaxReq.jpg"), bReq->size()));
    x += 160;
    if (details) {
        bDecomission = plat::ui::MakeStandardButton(this, "bDecomission", QStringLiteral("Details"),
                                                    QRect(x, buttonsTop, 150, 34));
        bDecomission->SetBackground(
            plat::LoadPicture(QStringLiteral("ButtonBackgroundDecomission.jpg"), bDecomission->size()));
        x += 160;
    }
    if (research) {
        bTechPts = plat::ui::MakeStandardButton(this, "bTechPts", QString(), QRect(w - 132, buttonsTop, 120, 34));
        bTechPts->SetBackground(plat::LoadPicture(QStringLiteral("ButtonBackgroundResearch.jpg"), bTechPts->size()));
        // Dark on the light research picture, as the turn screen's research buttons read.
        plat::ui::SetTextColour(bTechPts, Qt::black);
        bTechPts->setToolTip(QStringLiteral("Research"));
        iResearch = new QLabel(this);
        iResearch->setObjectName(QStringLiteral("iResearch"));
        iResearch->setGeometry(w - 156, buttonsTop + 9, 16, 16);
        SetPicture(iResearch, QStringLiteral("Research16.bmp"));
    }

    const int okTop = buttonsTop + 50;
    bOK = plat::ui::MakeOkButton(this, "bOK", QStringLiteral("Build"), QRect(12, okTop, w - 24 - 190, 44));
    bCancel = plat::ui::MakeCancelButton(this, "bCancel", QStringLiteral("Cancel"), QRect(w - 192, okTop, 180, 44));
    connect(bCancel, &QPushButton::clicked, this, plat::Guarded([this] { done(plat::mrCancel); }));
    return okTop + 56;
}

int BuildDialog::Amount() const { return eNumberBuild->Value(); }

void BuildDialog::Remember() {
    player_ = model_.GetCurrentPlayer();
    year_ = model_.GetCurrentYear();
}

void BuildDialog::ShiftLowerPart(int dy) {
    if (baseHeight_ == 0) baseHeight_ = height();
    const int by = dy - shift_;
    if (by == 0) return;
    for (QWidget* w : {static_cast<QWidget*>(lMin), static_cast<QWidget*>(slNumberBuild), static_cast<QWidget*>(lMax),
                       static_cast<QWidget*>(eNumberBuild), static_cast<QWidget*>(bReq), static_cast<QWidget*>(bDecomission),
                       static_cast<QWidget*>(bTechPts), static_cast<QWidget*>(iResearch), static_cast<QWidget*>(bOK),
                       static_cast<QWidget*>(bCancel)})
        if (w && w->parentWidget() == this) w->move(w->x(), w->y() + by);
    shift_ = dy;
    setFixedSize(width(), baseHeight_ + dy);
}

void BuildDialog::SetMaximum(int m, const std::function<void()>& proposal, bool okEnabled) {
    maximum_ = std::max(m, 0);
    eNumberBuild->SetMaxValue(maximum_);
    if (m < 1) {
        {
            const QSignalBlocker block(slNumberBuild);
            slNumberBuild->setRange(0, 1);
        }
        // Nothing can be ordered: the edit shows no amount either.
        SetAmountQuietly(0);
        slNumberBuild->setEnabled(false);
        eNumberBuild->setEnabled(false);
        bOK->setEnabled(false);
        lMax->clear();
        return;
    }
    {
        const QSignalBlocker block(slNumberBuild);
        slNumberBuild->setRange(0, m);
    }
    if (proposal) proposal();
    // A maximum lowered below the amount shown takes the amount down with it, in the edit as on
    // the slider: what is shown, priced and ordered is one amount.
    SetAmountQuietly(Amount());
    slNumberBuild->setEnabled(true);
    eNumberBuild->setEnabled(true);
    bOK->setEnabled(okEnabled);
    lMax->setText(QString::number(m));
}

void BuildDialog::SetAmount(int amount) {
    {
        const plat::FlagGuard guard(syncing_);
        eNumberBuild->SetValue(amount);
        const QSignalBlocker block(slNumberBuild);
        slNumberBuild->setValue(eNumberBuild->Value());
    }
    AmountChanged();
}

void BuildDialog::SetAmountQuietly(int amount) {
    const plat::FlagGuard guard(syncing_);
    eNumberBuild->SetValue(amount);
    const QSignalBlocker block(slNumberBuild);
    slNumberBuild->setValue(eNumberBuild->Value());
}

// A change of the edit moves the slider to it. The edit holds an amount typed above the maximum
// to it as it is typed, so that the edit, the totals and the price show what Build orders; a
// negative amount is left to the OK test and the slider does not follow it.
void BuildDialog::EditChanged() {
    if (syncing_ || !isVisible()) return;
    const int v = Amount();
    if (v >= 0 && slNumberBuild->value() != v) {
        const plat::FlagGuard guard(syncing_);
        const QSignalBlocker block(slNumberBuild);
        slNumberBuild->setValue(v);
    }
    AmountChanged();
}

void BuildDialog::SliderChanged(int position) {
    if (syncing_) return;
    {
        const plat::FlagGuard guard(syncing_);
        eNumberBuild->SetValue(position);
    }
    AmountChanged();
}

bool BuildDialog::AmountAcceptable() {
    const int amount = Amount();
    if (amount < 0) {
        Warn(QStringLiteral("Must be >0"));
        return false;
    }
    // The edit holds a typed amount to the maximum as it is typed; should the two part all the
    // same, what is ordered is what is priced: the amount is held to the maximum and priced again.
    if (amount > maximum_ || slNumberBuild->value() != amount) SetAmount(std::min(amount, maximum_));
    return true;
}

void BuildDialog::Warn(const QString& englishText) {
    if (fUtil) fUtil->MessageBox(englishText, 0, 4, 0);
}

}  // namespace turn
