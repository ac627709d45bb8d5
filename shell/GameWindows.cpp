// The registry of the turn and result windows, and the notice for a part that is missing.
#include "shell/GameWindows.h"

#include "platform/Translation.h"
#include "shell/TfUtil.h"

namespace shell {

GameWindows& RegisteredGameWindows() {
    static GameWindows windows;
    return windows;
}

void NotBuiltYet(const char* part) {
    const QString text =
        QString::fromStdString(plat::Translate("This part of the game is not built yet: ")) +
        QString::fromStdString(plat::Translate(part)) + QStringLiteral(".\r\n") +
        QString::fromStdString(plat::Translate("The game cannot go on from here; you are back in the menu."));
    if (fUtil) fUtil->MessageBox(text, 0, 4, 0);
}

}  // namespace shell
