// The language picker: one flag per language the installation offers; the choice is stored in
// the settings file and takes effect at the next start of the program.
#pragma once

#include "platform/ui/SkinnedWindow.h"

#include <QList>
#include <QString>

class QLabel;
class QToolButton;

class TfSetLanguage : public plat::SkinnedWindow {
    Q_OBJECT

public:
    // Created each time it is opened and released when it closes.
    explicit TfSetLanguage(QWidget* parent = nullptr);

    // Paints the selected flag's panel yellow and the others black.
    void HighlightSelected();

    int SelectedIndex() const { return selected_; }
    // A language chosen in the last showing that the settings file refused to store ("" when
    // none): it can hold for this run of the program only.
    const QString& UnstoredChoice() const { return unstored_; }
    int LanguageCount() const { return static_cast<int>(panels_.size()); }

    QLabel* iBackground;
    QLabel* iToolBar;
    QLabel* llang;
    QToolButton* bClose;

    static constexpr int kHeight = 110;
    static constexpr int kInitialWidth = 315;

protected:
    void FormShow() override;
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void iFlagClick(int n);
    void bOKClick();
    void bCloseClick();
    void RemoveFlags();

    QString current_;  // [General] Language when shown, "0" when it was empty
    int selected_ = 0;
    QString unstored_;
    QList<QLabel*> panels_;  // pFlag<n>, each holding its flag picture iFlag<n>
};
