// The decision dialog: preparation, live preview, funds check, locks and the speakers' layout.
#include "turn/TfDecision.h"

#include "model/TfFunc.h"
#include "platform/DisplayNumbers.h"
#include "platform/Translation.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Pictures.h"
#include "platform/ui/Skin.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/WindowBuilders.h"
#include "platform/ui/WindowServices.h"
#include "setup/SessionWidgets.h"
#include "shell/TfMessageDlgQXV.h"
#include "shell/TfUtil.h"
#include "turn/FigureControls.h"
#include "turn/TfInputData.h"

#include <QLabel>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <stdexcept>

// Runs a policy decision as a dialog between two speakers, while the option chosen is already at
// work in the model. PrepareDecision looks up the kind, lets its part fill a View, and passes that
// through Apply to the controls and LayoutSpeech to the bubbles. A change of option writes the
// model, redraws the turn screen and prepares again without reset, which keeps the values
// remembered at opening. On OK, done checks the funds and leaves the written option in place; on
// another result it writes the remembered values back.
TfDecision* fDecision = nullptr;

namespace {

using turn::decision::Line;
using turn::decision::View;

// The three sizes are starting points: FitFont goes down from them when a text is too wide.
constexpr int kInfoPixels = 14;
constexpr int kSpeechPixels = 15;
constexpr int kCaptionPixels = 16;
// The widths of the two speakers' lines: held between these, the bubble grows with them.
constexpr int kProMin = 380;
constexpr int kProMax = 580;
constexpr int kContraMin = 410;
constexpr int kContraMax = 610;
constexpr int kInfoLeft = 249;
// The title bar picture, a pixel short of either side of the window.
constexpr int kToolBarWidth = 976;
constexpr int kToolBarHeight = 28;
constexpr int kInfoWidth = TfDecision::kWidth - kInfoLeft - 10;

const QColor kLineColour(0x1B, 0x28, 0x30);

QLabel* MakePicture(QWidget* parent, const QString& name, QRect geometry) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setGeometry(geometry);
    label->setScaledContents(true);
    return label;
}

void SetLine(QLabel* label, const Line& line) {
    label->setText(line.text);
    QFont f = label->font();
    f.setBold(line.bold);
    label->setFont(f);
}

// The widest text of the labels in their fonts.
int Widest(const std::vector<QLabel*>& labels) {
    int widest = 0;
    for (QLabel* l : labels) widest = std::max(widest, l->fontMetrics().horizontalAdvance(l->text()));
    return widest;
}

// Sets the labels in the largest font, from `pixels` down, with which every text fits `width`:
// a long line in a long language is set smaller, never cut.
void FitFont(const std::vector<QLabel*>& labels, int pixels, int width) {
    for (int size = pixels;; --size) {
        for (QLabel* l : labels) {
            QFont f = l->font();
            f.setPixelSize(size);
            l->setFont(f);
        }
        // All labels of a group share one size, set by the widest text. 10 pixels is the smallest
        // size, and it ends the loop even if a text is still wider than the space.
        if (size <= 10 || Widest(labels) <= width) return;
    }
}

}  // namespace

TfDecision::TfDecision(TfFunc& model, QWidget* parent)
    : plat::SkinnedWindow(parent, QStringLiteral("TfDecision"), QSize(kWidth, kHeight)), model_(model) {
    plat::ui::StartWindow(this, kWidth, QString(), QStringLiteral("lCaption"), plat::mrCancel)
        .Into(iToolBar, lCaption, bMinimize, bClose);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    pal.setColor(QPalette::WindowText, kLineColour);
    setPalette(pal);
    iToolBar->setGeometry((kWidth - kToolBarWidth) / 2, 0, kToolBarWidth, kToolBarHeight);
    SetPicture(iToolBar, QStringLiteral("ToolBar.jpg"));
    lCaption->setGeometry(9, 5, 760, 20);
    lCaption->setFont(plat::skin::PixelFace(kCaptionPixels, true));
    plat::ui::SetTextColour(lCaption, Qt::white);

    iBkg = MakePicture(this, QStringLiteral("iBkg"), QRect(0, kToolBarHeight, kWidth, kHeight - kToolBarHeight));
    SetPicture(iBkg, QStringLiteral("DialogBkg.jpg"));
    // Sent behind its siblings, because the title bar and its caption were created earlier and
    // would otherwise be covered.
    iBkg->lower();

    i1 = MakePicture(this, QStringLiteral("i1"), QRect(8, 37, 232, 174));

    cbOptions = new plat::ComboBox(this);
    cbOptions->setObjectName(QStringLiteral("cbOptions"));
    cbOptions->setGeometry(246, 39, 729, 26);
    cbOptions->setMaxVisibleItems(11);
    cbOptions->setFont(plat::skin::PixelFace(kInfoPixels + 1));
    cbOptions->hide();
    connect(cbOptions, &plat::ComboBox::Changed, this, plat::Guarded([this](int index) { cbOptionsChange(index); }));

    static constexpr int kInfoTops[8] = {68, 86, 104, 122, 140, 158, 176, 194};
    for (int n = 0; n < 8; ++n)
        lInfo[n] =
            plat::ui::MakeLabel(this, QStringLiteral("lInfo%1").arg(n + 1),
                                QRect(kInfoLeft, kInfoTops[n], kInfoWidth, 18), {}, {kInfoPixels, false, kLineColour});

    // Both bubbles start at their minimum widths; LayoutSpeech gives them their real size once the
    // texts are known.
    iDialog1 = MakePicture(this, QStringLiteral("iDialog1"), QRect(120, 249, kProMin + 110, 98));
    SetPicture(iDialog1, QStringLiteral("Dialog1.bmp"));
    iFace1 = MakePicture(this, QStringLiteral("iFace1"), QRect(5, 263, 120, 160));
    for (int n = 0; n < 4; ++n)
        lA[n] = plat::ui::MakeLabel(this, QStringLiteral("l%1A").arg(n + 1), QRect(205, 270 + 21 * n, kProMin, 21), {},
                                    {kSpeechPixels, false, kLineColour});

    iDialog2 = MakePicture(this, QStringLiteral("iDialog2"), QRect(850 - kContraMin - 100, 367, kContraMin + 100, 98));
    SetPicture(iDialog2, QStringLiteral("Dialog2.bmp"));
    iFace2 = MakePicture(this, QStringLiteral("iFace2"), QRect(852, 255, 120, 160));
    for (int n = 0; n < 4; ++n)
        lB[n] = plat::ui::MakeLabel(this, QStringLiteral("l%1B").arg(n + 1),
                                    QRect(iDialog2->x() + 14, 388 + 21 * n, kContraMin, 21), {},
                                    {kSpeechPixels, false, kLineColour});

    iOK = MakePicture(this, QStringLiteral("iOK"), QRect(4, 476, 484, 32));
    SetPicture(iOK, QStringLiteral("ButtonBackgroundOK.jpg"));
    bOK = plat::ui::MakeOkButton(this, "bOK", QStringLiteral("Proceed with policy"), iOK->geometry());
    iCancel = MakePicture(this, QStringLiteral("iCancel"), QRect(490, 476, 484, 32));
    SetPicture(iCancel, QStringLiteral("ButtonBackgroundCancel.jpg"));
    bCancel = plat::ui::MakeCancelButton(this, "bCancel", QStringLiteral("Forget it"), iCancel->geometry());

    connect(bOK, &QPushButton::clicked, this, plat::Guarded([this] { done(plat::mrOk); }));
    connect(bCancel, &QPushButton::clicked, this, plat::Guarded([this] { done(plat::mrCancel); }));
}

// Sets the price shown and, with keepAsBase, the base that FundsAllowClose subtracts. It also
// rewrites the OK caption, so a special caption has to be set after it.
void TfDecision::SetCost(bool keepAsBase, double value) {
    cost_ = value;
    if (keepAsBase) baseCost_ = value;
    UpdateOKCaption();
}

void TfDecision::UpdateOKCaption() {
    QString caption = plat::Tr("Proceed with policy");
    // A cost of 0.1 or less in either direction is left out, so 0.04 doesn't appear as a cost of
    // 0.0.
    if (std::fabs(cost_) > 0.1)
        caption += QStringLiteral(". ") + plat::Tr("Cost: ") + QString::fromStdString(plat::FormatFixed(cost_, 1));
    bOK->setText(caption);
}

// An empty list has the index -1, which is read as the first option.
int TfDecision::GetOption() const { return std::max(0, cbOptions->currentIndex()); }

// Leaves the player with OK alone. The button grows from 484 to 970 pixels, so that from x = 4 it
// reaches 974, where the cancel button at 490 + 484 ended. PrepareDecision undoes all of this next
// time.
void TfDecision::LockChoice() {
    cbOptions->setEnabled(false);
    bCancel->hide();
    iCancel->hide();
    bOK->resize(970, bOK->height());
    iOK->resize(970, iOK->height());
    plat::FitButton(bOK);
}

// With reset the dialog opens on a new decision: the texts, the base cost and the remembered
// values are cleared. Without it the same decision is refreshed after a change of option, and
// these must survive, because cancelling depends on them.
void TfDecision::PrepareDecision(rules::DecisionKind kind, bool reset, double cost) {
    const turn::decision::Kind* entry = turn::decision::FindKind(kind);
    if (!entry)
        throw std::invalid_argument("There is no decision of kind " + std::to_string(rules::Number(kind)) + ".");
    kind_ = kind;
    player_ = model_.GetCurrentPlayer();
    year_ = model_.GetCurrentYear();
    gdpPerCapita_ = model_.GDPPerCapita(player_, year_);
    SetCost(false, cost);
    if (reset) {
        baseCost_ = 0;
        // Taken once at opening, before an option is previewed, so that the effect of a preview on
        // the budget doesn't enter the funds check.
        freeFunds_ = model_.FreeBudget(player_, year_);
        for (QLabel* l : lA) SetLine(l, Line{});
        for (QLabel* l : lB) SetLine(l, Line{});
        for (QLabel* l : lInfo) SetLine(l, Line{});
        remembered_ = {};
        UpdateOKCaption();
    }

    // Every preparation starts from the plain controls; the kind's part hides, locks and
    // captions what it needs.
    cbOptions->hide();
    cbOptions->setEnabled(true);
    bOK->resize(484, bOK->height());
    iOK->resize(484, iOK->height());
    bOK->setEnabled(true);
    bCancel->setText(plat::Tr("Forget it"));
    for (QWidget* w : {static_cast<QWidget*>(bCancel), static_cast<QWidget*>(iCancel)}) w->show();
    bCancel->setEnabled(true);

    View view;
    // On reset the list may still hold the options of the previous decision, so its index is
    // ignored and 0 is passed.
    turn::decision::KindContext context{kind, model_, player_, year_, reset, reset ? 0 : GetOption(), cost_,
                                        gdpPerCapita_, remembered_, view};
    entry->part(context);
    // A part that sets no caption of its own gets the title of its kind.
    if (view.caption.isEmpty()) view.caption = plat::Tr(entry->title);
    Apply(view);
    LayoutSpeech();
}

// Copies a View into the controls. An optional field that isn't set leaves its control as it was,
// so on a refresh a part has to supply only the lines that change. The order matters: the cost
// rewrites the OK caption and must come before a special one, and the lock comes last so that
// optionsEnabled can't release the list again.
void TfDecision::Apply(const View& view) {
    lCaption->setText(view.caption);
    for (std::size_t n = 0; n < 8; ++n)
        if (view.info[n]) SetLine(lInfo[n], *view.info[n]);
    for (std::size_t n = 0; n < 4; ++n) {
        if (view.pro[n]) SetLine(lA[n], *view.pro[n]);
        if (view.contra[n]) SetLine(lB[n], *view.contra[n]);
    }
    if (!view.picture.isEmpty()) SetPicture(i1, view.picture);
    if (!view.face1.isEmpty()) SetPicture(iFace1, face1_ = view.face1);
    if (!view.face2.isEmpty()) SetPicture(iFace2, face2_ = view.face2);
    if (view.options) {
        // Refilling the list would otherwise signal a change and reach cbOptionsChange, which
        // writes the model and prepares the dialog again from within this call.
        QSignalBlocker quiet(cbOptions);
        cbOptions->clear();
        cbOptions->addItems(*view.options);
        cbOptions->SetItemIndex(view.optionIndex);
    }
    if (view.cost) SetCost(view.costAsBase, *view.cost);
    cbOptions->setVisible(view.showOptions);
    if (view.optionsEnabled) cbOptions->setEnabled(*view.optionsEnabled);
    if (view.okCaption) bOK->setText(*view.okCaption);
    if (view.okEnabled) bOK->setEnabled(*view.okEnabled);
    if (view.lockChoice) LockChoice();
}

// Fits the fonts and bubbles to the texts, so it must run after Apply.
void TfDecision::LayoutSpeech() {
    const bool fourPro = !lA[3]->text().isEmpty();
    const bool fourContra = !lB[3]->text().isEmpty();
    // Translation comes before measuring, because the widths depend on the final texts.
    plat::TranslateWindow(this);

    std::vector<QLabel*> pro(lA.begin(), lA.end());
    std::vector<QLabel*> contra(lB.begin(), lB.end());
    FitFont(pro, kSpeechPixels, kProMax);
    FitFont(contra, kSpeechPixels, kContraMax);
    // If the widest line takes 450 pixels, the bubble becomes 560 wide and the labels 454. Short
    // texts keep the minimum of 380, and 580 is the limit.
    const int w1 = std::clamp(Widest(pro), kProMin, kProMax);
    iDialog1->resize(w1 + 110, iDialog1->height());
    // A fourth line moves the block up by 10 pixels: four lines run from 260 to 344, three from
    // 270 to 333, so both stay centred at about the same height.
    for (int n = 0; n < 4; ++n) lA[n]->setGeometry(205, (fourPro ? 260 : 270) + 21 * n, w1 + 4, 21);

    const int w2 = std::clamp(Widest(contra), kContraMin, kContraMax);
    iDialog2->setGeometry(850 - (w2 + 100), iDialog2->y(), w2 + 100, iDialog2->height());
    for (int n = 0; n < 4; ++n) lB[n]->setGeometry(iDialog2->x() + 14, (fourContra ? 378 : 388) + 21 * n, w2 + 4, 21);
    for (QLabel* l : lA) l->raise();
    for (QLabel* l : lB) l->raise();

    std::vector<QLabel*> info(lInfo.begin(), lInfo.end());
    FitFont(info, kInfoPixels, kInfoWidth);
    FitFont({lCaption}, kCaptionPixels, lCaption->width());
    plat::FitButton(bOK);
    plat::FitButton(bCancel);
}

void TfDecision::RefreshTurnScreen() {
    if (fInputData && fInputData->GameStarted()) fInputData->RefreshScreen(vd::RefreshMode::Redraw);
}

// Reacts to a new choice in three steps: write the option, redraw what shows the model, prepare
// the texts again. The write must come first, since the other two read the model.
void TfDecision::cbOptionsChange(int index) {
    const turn::decision::Kind* entry = turn::decision::FindKind(kind_);
    if (!entry) return;
    // The option is written into the model at once, so that the turn screen behind and the
    // dialog's own forecasts show what it would do.
    rules::WriteOption(entry->preview, entry->key, model_, player_, year_, index, remembered_, cbOptions->count());
    RefreshTurnScreen();
    if (entry->preview == turn::decision::Preview::Food && fieldsViewRefresh_) fieldsViewRefresh_();
    // Passes the present cost back in as the starting value; the kind's part can replace it
    // through the View.
    PrepareDecision(kind_, false, cost_);
}

// Decides whether OK may close the dialog, and books a loan if the player agrees to one. With a
// base cost of 40, a cost of 100 and free funds of 35, 60 is needed and 25 is short, so the player
// is asked about 25.
bool TfDecision::FundsAllowClose() {
    // Medical protection is a running cost the budget carries; it never asks for money.
    if (kind_ == rules::DecisionKind::MedicalProtection) return true;
    const double needed = cost_ - baseCost_;
    // A decision that costs no more than its base needs no money, even when the free funds are
    // negative.
    if (needed <= 0 || needed <= freeFunds_) return true;
    const double shortfall = needed - freeFunds_;
    const QString costText = plat::Tr("Cost ") + QString::fromStdString(plat::FormatFixed(cost_, 1));
    // The shortfall must stay below the largest loan: with 25 short and a limit of 25, the
    // decision is refused.
    if (shortfall >= model_.MaxLoan(player_, year_)) {
        fUtil->MessageBox(costText + plat::Tr(". You cannot afford it."), 0, 4, 0);
        return false;
    }
    // The offer names what the bank can do for this region: lend, or give back its savings.
    bool borrow = false;
    if (fInputData) {
        QAction* aBorrow = fInputData->Action(QStringLiteral("aBorrow"));
        auto* button = fInputData->findChild<turn::FigureButton*>(QStringLiteral("bBorrow"));
        // The wording follows the action that the bank button of the turn screen carries at this
        // moment. Without a turn screen it stays with withdrawing.
        borrow = aBorrow && button && button->Action() == aBorrow && aBorrow->isVisible();
    }
    // Withdrawing takes the savings first and borrows the rest, so one amount says it all.
    const QString yes = plat::Tr(borrow ? "Borrow money from bank" : "Withdraw money from bank") +
                        QStringLiteral(" [") + QString::fromStdString(plat::FormatFixed(std::nearbyint(shortfall), 0)) +
                        QStringLiteral("]");
    // The captions must be set before the message box opens. The amount in brackets is rounded,
    // while the exact one is booked: 24.6 is shown as 25 and adds 24.6.
    if (fMessageDlgQXV) fMessageDlgQXV->SetYesNoCaptions(yes, QStringLiteral("I will try something else"));
    if (fUtil->MessageBox(costText + plat::Tr(". Not enough money."), 0, 3, 0) != plat::mrYes) return false;
    model_.AddDebtThisYear(shortfall);
    return true;
}

void TfDecision::done(int result) {
    const turn::decision::Kind* entry = turn::decision::FindKind(kind_);
    if (result == plat::mrOk) {
        // Returning here skips the base class, so the dialog stays open with the option still
        // previewed.
        if (!FundsAllowClose()) return;
    } else if (entry) {
        // Whatever the preview wrote goes back; the screen is redrawn only when it had changed.
        const bool changed = rules::DiffersFromRemembered(entry->preview, model_, GetOption(), remembered_) &&
                             entry->preview != turn::decision::Preview::None;
        // Runs after the comparison above, because writing the remembered values first would make
        // the model equal to them and the turn screen would keep showing the cancelled option.
        rules::WriteRemembered(entry->preview, entry->key, model_, player_, year_, remembered_);
        if (changed) {
            RefreshTurnScreen();
            if (entry->preview == turn::decision::Preview::Food && fieldsViewRefresh_) fieldsViewRefresh_();
        }
    }
    plat::SkinnedWindow::done(result);
    // Counterpart of FormShow, which hides these buttons while the dialog is open. It isn't
    // reached when the funds check keeps the dialog open.
    if (fInputData) fInputData->ShowWindowButtons(true);
}

void TfDecision::FormShow() {
    if (fInputData) fInputData->ShowWindowButtons(false);
}
