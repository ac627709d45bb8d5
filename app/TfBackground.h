// The full-screen background window: the program's main window, under which the write test
// runs and, when it passes, the whole game inside the start screen's modal showing.
#pragma once

#include "platform/ui/SkinnedWindow.h"

class QLabel;

class TfBackground : public plat::SkinnedWindow {
    Q_OBJECT

public:
    explicit TfBackground(QWidget* parent = nullptr);

    // Proves that the settings file can be written and read back; then runs the start screen
    // modally, or warns and offers the installation guide. Closes this window either way.
    void CheckWriteAccessAndRun();

    // The write test on its own: true when the date and time written into the settings file
    // came back unchanged.
    bool SettingsFileWritable();

    QLabel* i1;

    // The window's colour 3420967, red in the lowest byte.
    static constexpr unsigned kColour = 3420967;

protected:
    void FormShow() override;
};

extern TfBackground* fBackground;
