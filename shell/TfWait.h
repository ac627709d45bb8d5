// The wait box: a small modeless notice shown while the other players' files are awaited.
#pragma once

#include "platform/ui/SkinnedWindow.h"

class QFrame;
class QLabel;

class TfWait : public plat::SkinnedWindow {
    Q_OBJECT

public:
    explicit TfWait(QWidget* parent = nullptr);

    QFrame* pWait;
    QLabel* lWait;
};

extern TfWait* fWait;
