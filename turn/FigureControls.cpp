// Buttons that carry the screen's actions, pictures that follow their controls, text colours.
#include "turn/FigureControls.h"

#include "platform/ui/Skin.h"
#include "platform/ui/WindowServices.h"

#include <QAction>
#include <QEvent>
#include <QHash>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <stdexcept>

namespace turn {

QFont ScreenFont(int pixelSize, bool bold) { return plat::skin::PixelFace(pixelSize, bold); }

FigureButton::FigureButton(QWidget* parent) : QPushButton(parent) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setFont(ScreenFont(13, true));
    SetTextColour(this, colour::kText);
    connect(this, &QPushButton::clicked, this, [this] { Clicked(); });
}

void FigureButton::SetBackground(const QPixmap& picture) {
    background_ = picture;
    update();
}

void FigureButton::SetAction(QAction* action) {
    if (action == action_) return;
    disconnect(actionChanged_);
    action_ = action;
    if (action) actionChanged_ = connect(action, &QAction::changed, this, [this] { Sync(); });
    Sync();
}

void FigureButton::SetOwnCaption(const QString& caption) {
    hasOwnCaption_ = !caption.isNull();
    ownCaption_ = caption;
    Sync();
}

void FigureButton::SetRuleEnabled(bool enabled) {
    ruleEnabled_ = enabled;
    Sync();
}

void FigureButton::SetRuleVisible(bool visible) {
    ruleVisible_ = visible;
    Sync();
}

namespace {

// The caption of a button whose action has none: what the command does, in a word or two.
QString CommandCaption(const QString& action) {
    static const QHash<QString, const char*> captions{
        {QStringLiteral("aBorrow"), "Borrow"},
        {QStringLiteral("aWithdraw"), "Withdraw"},
        {QStringLiteral("aRepay"), "Repay"},
        {QStringLiteral("aSave"), "Deposit"},
        {QStringLiteral("aDefault"), "Default"},
        {QStringLiteral("aWelfareUp"), "Raise"},
        {QStringLiteral("aWelfareDown"), "Lower"},
        {QStringLiteral("aOutlookGreen"), "Green"},
        {QStringLiteral("aOutlookConsumerism"), "Consumer"},
        {QStringLiteral("aEnergyPolicyImproveEnEff"), "Energy efficiency"},
        {QStringLiteral("aEnergyPolicyImproveLiqEff"), "Replace liquid fuels"},
        {QStringLiteral("aPromoteVegetarianism"), "Reduce waste"},
        {QStringLiteral("aPollutionWater"), "Improve"},
        {QStringLiteral("aPollutionAir"), "Improve"},
        {QStringLiteral("aPollutionPersistentMed"), "Medical care"},
        {QStringLiteral("aReduceGHG_CH4"), "Reduce CH4"},
        {QStringLiteral("aReduceGHG_N2O"), "Reduce N2O"},
        {QStringLiteral("aReduceGHG_CFC"), "Reduce other gases"},
        {QStringLiteral("aGeoengineeringUp"), "Geoengineering +"},
        {QStringLiteral("aGeoengineeringDown"), "Geoengineering -"},
        {QStringLiteral("aSeaDefences"), "Raise sea defences"},
        {QStringLiteral("aSpaceDefencesA"), "Build space forces"}};
    const auto it = captions.constFind(action);
    return plat::Tr(it == captions.constEnd() ? "Change" : it.value());
}

}  // namespace

// A disabled or hidden action keeps its button disabled or hidden whatever the rules allow, so
// the button never offers a command that would do nothing.
void FigureButton::Sync() {
    const QAction* a = action_.data();
    if (hasOwnCaption_)
        setText(ownCaption_);
    else if (a)
        setText(a->text().isEmpty() ? CommandCaption(a->objectName()) : a->text());
    setEnabled(ruleEnabled_ && (!a || a->isEnabled()));
    setVisible(ruleVisible_ && (!a || a->isVisible()));
    if (a) {
        // The hint of the action the button carries, unless the screen gave the button a hint of
        // its own. An action without a hint reports its caption as its hint: that is no hint.
        QString caption = a->text();
        caption.remove(QLatin1Char('&'));
        const QString hint = a->toolTip() == caption ? QString() : a->toolTip();
        if (toolTip().isEmpty() || toolTip() == actionHint_) {
            setToolTip(hint);
            actionHint_ = hint;
        }
    }
}

void FigureButton::Clicked() {
    if (action_ && action_->isEnabled()) action_->trigger();
}

void FigureButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setRenderHint(QPainter::Antialiasing);
    const QRect r = rect();
    // Without a picture of its own the button shows the background picture behind it.
    if (!background_.isNull()) p.drawPixmap(r, background_);
    if (isDown())
        p.fillRect(r, QColor(0, 0, 0, 50));
    else if (underMouse() && isEnabled())
        p.fillRect(r, QColor(255, 255, 255, 45));
    if (!isEnabled()) p.fillRect(r, QColor(120, 120, 120, 110));

    const QString caption = text();
    const QFontMetrics fm(font());
    const QSize iconSz = icon().isNull() ? QSize() : iconSize();
    const int gap = (!iconSz.isEmpty() && !caption.isEmpty()) ? 5 : 0;
    const int textWidth = std::min(fm.horizontalAdvance(caption), r.width() - 6 - iconSz.width() - gap);
    const int contentWidth = iconSz.width() + gap + textWidth;
    int x = std::max(3, r.center().x() - contentWidth / 2 + 1);
    if (!iconSz.isEmpty()) {
        const QPixmap pm = icon().pixmap(iconSz, isEnabled() ? QIcon::Normal : QIcon::Disabled);
        p.drawPixmap(x, r.center().y() - iconSz.height() / 2 + 1, pm);
        x += iconSz.width() + gap;
    }
    if (caption.isEmpty()) return;
    const QString shown = fm.elidedText(caption, Qt::ElideRight, textWidth + 1);
    QColor ink = palette().color(QPalette::ButtonText);
    if (!isEnabled()) ink.setAlpha(std::min(ink.alpha(), 150));
    const QColor ground = plat::skin::ReadableGround(ink);
    const int baseline = r.center().y() + (fm.ascent() - fm.descent()) / 2 + 1;
    // The buttons stand on light pictures: a caption in a colour too light to read on them
    // (the savings' bright green) stands on a plate of the windows' ink.
    if (plat::skin::ContrastRatio(ink, plat::skin::kPaper) < 3) {
        const QRectF plate(x - 5, baseline - fm.ascent() - 2, fm.horizontalAdvance(shown) + 10, fm.height() + 4);
        p.setPen(Qt::NoPen);
        p.setBrush(ground);
        p.drawRoundedRect(plate, 3, 3);
    }
    // A halo in the ground the caption reads on best sets it off the picture.
    QColor halo = ground;
    halo.setAlpha(170);
    QPainterPath path;
    path.addText(x, baseline, font(), shown);
    p.setPen(QPen(halo, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawPath(path);
}

namespace {

// Shows or hides the follower whenever the leader is shown or hidden.
class Follower : public QObject {
public:
    Follower(QWidget* leader, QWidget* follower) : QObject(leader), follower_(follower) {
        leader->installEventFilter(this);
        follower->setVisible(!leader->isHidden());
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const auto t = event->type();
        if ((t == QEvent::ShowToParent || t == QEvent::HideToParent) && follower_)
            follower_->setVisible(!static_cast<QWidget*>(watched)->isHidden());
        return false;
    }

private:
    QPointer<QWidget> follower_;
};

// The screen's actions by name, remembered on a page.
class ActionSource : public QObject {
public:
    ActionSource(QWidget* page, ActionByName action) : QObject(page), action_(std::move(action)) {
        setObjectName(QStringLiteral("figureActions"));
    }
    QAction* Find(const QString& name) const { return action_ ? action_(name) : nullptr; }

private:
    ActionByName action_;
};

}  // namespace

void Follow(QWidget* leader, QWidget* follower) { new Follower(leader, follower); }

void RememberActions(QWidget* page, const ActionByName& action) {
    for (QObject* child : page->children())
        if (dynamic_cast<ActionSource*>(child)) return;
    new ActionSource(page, action);
}

QAction* FindAction(QWidget& screen, const QString& name) {
    if (auto* a = screen.findChild<QAction*>(name)) return a;
    for (const QObject* child : screen.findChildren<QObject*>(QStringLiteral("figureActions")))
        if (const auto* source = dynamic_cast<const ActionSource*>(child))
            if (QAction* a = source->Find(name)) return a;
    throw std::logic_error("the turn screen has no action " + name.toStdString());
}

void SetTextColour(QWidget* control, const QColor& colour) {
    QPalette pal = control->palette();
    const auto role = qobject_cast<QAbstractButton*>(control) ? QPalette::ButtonText : QPalette::WindowText;
    if (pal.color(role) == colour && control->testAttribute(Qt::WA_SetPalette)) return;
    pal.setColor(role, colour);
    control->setPalette(pal);
    control->update();
}

QColor TextColour(const QWidget* control) {
    return control->palette().color(qobject_cast<const QAbstractButton*>(control) ? QPalette::ButtonText
                                                                                  : QPalette::WindowText);
}

}  // namespace turn
