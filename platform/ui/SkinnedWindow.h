// The base of every skinned window: borderless, fixed size, pictures from Images/, caption made
// of the translated title and the player's name, dragged by its top, translated when shown,
// modal results with the platform's values, and errors in its handlers reported, not escaping.
#pragma once

#include <QDialog>
#include <QPoint>
#include <QSize>
#include <QString>

class QAbstractButton;
class QLabel;

namespace plat {

// Modal results as the platform numbers them.
enum ModalResult : int { mrNone = 0, mrOk = 1, mrCancel = 2, mrYes = 6, mrNo = 7 };

inline constexpr int kDefaultDragLimit = 45;

// Where a window opens. It is put there at every showing, whatever a window manager did with its
// last showing or the player with a drag, and wholly on the screen.
enum class Placement {
    OnScreen,        // centred on the screen
    OverMainWindow,  // centred over the program's main window (on the screen while that is hidden)
    OverOwner,       // centred over the window that owns it; without an owner, over the main window
    Own,             // where its own showing handler put it
};

// The program's main window, over which windows are centred; nullptr when there is none.
void SetMainWindow(QWidget* window);
QWidget* MainWindow();

// The program goes down and comes back as one. Its minimise buttons minimise every window it
// shows; a restore of any one of them by the window manager (a click in the task bar) brings all
// of them back, the window in use on top, and so does any window that the program shows
// meanwhile, which comes up over them.
void MinimiseApplication();
bool ApplicationMinimised();

class SkinnedWindow : public QDialog {
    Q_OBJECT

public:
    // `name` becomes the Qt object name (the window's class name, e.g. "TfMessageDlgQXV").
    SkinnedWindow(QWidget* parent, const QString& name, QSize size);

    // The English title; the caption is its translation alone ("Verdanth"), or, for the windows
    // that name the player, its translation followed by the player's name ("Verdanth; " + name).
    void SetTitle(const QString& englishTitle);
    void SetTitleWithPlayer(const QString& englishTitle);
    // The translated title followed by `tail` as it stands (the turn screen: "Verdanth" + " " +
    // the name of the player whose turn it shows).
    void SetTitleFollowedBy(const QString& englishTitle, const QString& tail);
    QString Title() const { return title_; }
    void UpdateCaption();

    // A press less than `pixels` from the top, and a move with the button held, drags the window;
    // 0 means it cannot be dragged.
    void SetDragLimit(int pixels) { dragLimit_ = pixels; }
    int DragLimit() const { return dragLimit_; }
    // Presses on this child (a title picture or title label) drag the window too.
    void AddDragHandle(QWidget* handle);
    bool IsDragging() const { return dragging_; }

    void SetPlacement(Placement placement) { placement_ = placement; }
    Placement WindowPlacement() const { return placement_; }
    // A window that grows downwards while it is shown keeps room for this height below its top.
    void SetHeightKeptOnScreen(int height) { heightKeptOnScreen_ = height; }
    // Puts the window where its placement says, wholly on the screen; every showing by the program
    // does this (a window restored after it was minimised stays where it was).
    void Place();

    // Closes a modal showing with this result.
    void CloseWith(int result) { done(result); }

    // Loads Images/<name> into the label, stretched to the label; a placeholder of the label's
    // size when the file is missing.
    void SetPicture(QLabel* label, const QString& name);
    // Loads the glyph Images/<name> as the button's icon at the glyph's own size.
    static void SetGlyph(QAbstractButton* button, const QString& name);

protected:
    // The window's own showing handler, run before the caption is set and the window translated.
    virtual void FormShow() {}
    // Runs once the window is translated: texts that vary with the language are fitted here.
    virtual void FitTexts() {}

    // A showing by the program (not the window system's showing of a restored window) brings the
    // program back when it is minimised, and comes up normal whatever happened to the window
    // before it was hidden.
    void setVisible(bool visible) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // A window minimised since its native window was made comes up normal at the program's next
    // showing of it: it gets a new native window.
    void ComeUpNormal();
    // Comes up above the window the player is using, at every showing: a window without an owner
    // names that window its owner to the window manager, and is raised.
    void ComeUpOnTop();
    // A window that grows while it is shown beyond its screen's free area moves back inside it,
    // so that none of its controls lies out of reach.
    void KeepOnScreen();
    // The top left at which the window, from `topLeft`, lies wholly on the screen's free area.
    QPoint OnScreenFrom(QPoint topLeft) const;
    // A press near the top readies a drag; the first move with the button held starts it.
    bool PressToDrag(QPoint local, QPoint global);
    bool MoveToDrag(QPoint global, Qt::MouseButtons buttons);
    bool EndDrag();
    void DragTo(QPoint global);

    QString title_;
    bool withPlayer_ = false;
    QString tail_;
    int dragLimit_ = kDefaultDragLimit;
    Placement placement_ = Placement::OnScreen;
    int heightKeptOnScreen_ = 0;
    bool minimisedSinceMade_ = false;
    bool pressed_ = false;
    QPoint pressGlobal_;
    bool dragging_ = false;
    QPoint dragOffset_;
};

}  // namespace plat
