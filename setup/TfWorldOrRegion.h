// The choice before a single-player game: rule the whole world or command one region.
#pragma once

#include "platform/ui/SkinnedWindow.h"

class QFrame;
class QMovie;
class QToolButton;

class TfWorldOrRegion : public plat::SkinnedWindow {
    Q_OBJECT

public:
    explicit TfWorldOrRegion(QWidget* parent = nullptr);

    QFrame* pFrame;
    QToolButton* bWorld;
    QToolButton* bRegion;
    // The turning Earth on the world button; it runs only while the choice is shown.
    QMovie* anWorld;

protected:
    void FormShow() override;
    void done(int result) override;
    // The choice has no way out but its two buttons.
    void reject() override {}
};

extern TfWorldOrRegion* fWorldOrRegion;
