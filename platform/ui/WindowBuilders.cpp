// The pieces every window is built from.
#include "platform/ui/WindowBuilders.h"

#include "platform/ui/Controls.h"
#include "platform/ui/Pictures.h"
#include "platform/ui/Skin.h"
#include "platform/ui/SkinnedWindow.h"
#include "platform/ui/WindowServices.h"

#include <QLabel>
#include <QPalette>
#include <QToolButton>

namespace plat::ui {

// Builds the pieces that skinned windows have in common: labels, the caption bar, picture buttons
// and the slider's pictures. StartWindow sets the window's title and colours, then has
// MakeCaptionBar create the bar; its overload with a ModalResult also makes the close button end
// the window. The standard, OK and cancel buttons share MakePictureButton and differ in background
// and glyph. Labels and tool buttons are created as children of the parent given, which deletes
// them, so callers only borrow the pointers.
QLabel* MakeLabel(QWidget* parent, const QString& name, QRect geometry, const QString& text, const LabelLook& look) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(geometry);
    // Left to itself, a QLabel guesses the format and would render a text that looks like HTML as
    // markup.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(look.align);
    if (look.pixels > 0)
        label->setFont(skin::PixelFace(look.pixels, look.bold));
    else if (look.bold)
        SetBold(label, true);
    // An invalid colour means that the label keeps the palette it inherits.
    if (look.colour.isValid()) SetTextColour(label, look.colour);
    if (look.wordWrap) label->setWordWrap(true);
    return label;
}

void SetBold(QWidget* widget, bool bold) {
    QFont f = widget->font();
    f.setBold(bold);
    widget->setFont(f);
}

void SetTextColour(QWidget* widget, const QColor& colour) {
    // Setting all three roles spares the caller from knowing which one the widget paints with.
    skin::SetTextColour(widget, colour, {QPalette::WindowText, QPalette::Text, QPalette::ButtonText});
}

void CaptionBar::Into(QLabel*& toolBarMember, QLabel*& titleMember, QToolButton*& minimizeMember,
                      QToolButton*& closeMember) const {
    toolBarMember = toolBar;
    titleMember = title;
    minimizeMember = minimize;
    closeMember = close;
}

CaptionBar MakeCaptionBar(SkinnedWindow* window, int width, const QString& title, const QString& toolBarName,
                          const QString& titleName, bool buttons) {
    CaptionBar bar;
    bar.toolBar = new QLabel(window);
    bar.toolBar->setObjectName(toolBarName);
    // The size must be set before SetPicture, which loads the picture at the label's current size.
    bar.toolBar->setGeometry(0, 0, width, kCaptionHeight);
    window->SetPicture(bar.toolBar, QStringLiteral("ToolBar.jpg"));
    bar.title = new QLabel(title, window);
    bar.title->setObjectName(titleName);
    // In a window 400 wide the title takes x 12 to 331, the minimise button starts at 344 and the
    // close button at 372.
    bar.title->setGeometry(12, 0, width - 80, kCaptionHeight);
    skin::StyleTitleLabel(bar.title);
    // The title lies over much of the tool bar picture and receives the presses there, so both
    // must be handles.
    window->AddDragHandle(bar.toolBar);
    window->AddDragHandle(bar.title);
    if (!buttons) return bar;

    bar.minimize = new QToolButton(window);
    bar.minimize->setObjectName(QStringLiteral("bMinimize"));
    bar.minimize->setGeometry(width - 56, 2, 25, 25);
    bar.minimize->setAutoRaise(true);
    window->SetGlyph(bar.minimize, QStringLiteral("Minimize.bmp"));
    bar.close = new QToolButton(window);
    bar.close->setObjectName(QStringLiteral("bClose"));
    bar.close->setGeometry(width - 28, 2, 25, 25);
    bar.close->setAutoRaise(true);
    window->SetGlyph(bar.close, QStringLiteral("Close.bmp"));
    for (QToolButton* b : {bar.minimize, bar.close}) b->setCursor(Qt::PointingHandCursor);
    // Only the minimise button is wired here; what closing means is left to the caller.
    QObject::connect(bar.minimize, &QToolButton::clicked, window, Guarded([] { MinimiseApplication(); }));
    return bar;
}

CaptionBar StartWindow(SkinnedWindow* window, int width, const QString& title, const QString& titleName,
                       unsigned options) {
    if (options & kCaptionAlone)
        window->SetTitle(QStringLiteral("Verdanth"));
    else
        window->SetTitleWithPlayer(QStringLiteral("Verdanth; "));
    skin::ApplyWindowColours(window);
    return MakeCaptionBar(window, width, title, QStringLiteral("iToolBar"), titleName, !(options & kNoButtons));
}

CaptionBar StartWindow(SkinnedWindow* window, int width, const QString& title, const QString& titleName,
                       ModalResult closeResult) {
    // A ModalResult as the last argument selects this overload by exact match, while a number or
    // option flags go to the one above.
    const CaptionBar bar = StartWindow(window, width, title, titleName);
    // The result is captured by value because the click comes long after this function has
    // returned.
    QObject::connect(bar.close, &QToolButton::clicked, window,
                     Guarded([window, closeResult] { window->CloseWith(closeResult); }));
    return bar;
}

namespace {

PictureButton* MakePictureButton(QWidget* parent, const char* name, const QString& caption, QRect geometry,
                                 const QString& background) {
    auto* b = new PictureButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(caption);
    // The geometry comes first, since the background is loaded at the button's size.
    b->setGeometry(geometry);
    b->SetBackground(LoadPicture(background, b->size()));
    skin::StyleButtonFont(b);
    return b;
}

}  // namespace

PictureButton* MakeStandardButton(QWidget* parent, const char* name, const QString& caption, QRect geometry) {
    return MakePictureButton(parent, name, caption, geometry, QStringLiteral("ButtonBackgroundStandard.jpg"));
}

PictureButton* MakeOkButton(QWidget* parent, const char* name, const QString& caption, QRect geometry) {
    PictureButton* b = MakePictureButton(parent, name, caption, geometry, QStringLiteral("ButtonBackgroundOK.jpg"));
    SkinnedWindow::SetGlyph(b, QStringLiteral("ButtonGlyphOK.bmp"));
    return b;
}

PictureButton* MakeCancelButton(QWidget* parent, const char* name, const QString& caption, QRect geometry) {
    PictureButton* b = MakePictureButton(parent, name, caption, geometry, QStringLiteral("ButtonBackgroundCancel.jpg"));
    SkinnedWindow::SetGlyph(b, QStringLiteral("ButtonGlyphCancel.bmp"));
    return b;
}

void UseSliderPictures(Slider* slider) {
    // Both pictures are requested at fixed sizes, whatever the size of the slider.
    slider->SetPictures(LoadPicture(QStringLiteral("Pasek_Ruler.bmp"), QSize(200, 6)),
                        LoadGlyph(QStringLiteral("Pasek_Thumb.bmp"), QSize(10, 20)));
}

}  // namespace plat::ui
