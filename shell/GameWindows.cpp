// The registry of the turn and result windows, and the notice for a part that is missing.
#include "shell/GameWindows.h"

#include "platform/ui/WindowServices.h"
#include "shell/TfUtil.h"

namespace shell {

GameWindows& RegisteredGameWindows() {
    static GameWindows windows;
    return windows;
}

void NotBuiltYet(const char* part) {
    const QString text = plat::Tr("This part of the game is not built yet: ") + plat::Tr(part) +
                         QStringLiteral(".\r\n") +
                         plat::Tr("The game cannot go on from here; you are back in the menu.");
    if (fUtil) fUtil->MessageBox(text, 0, 4, 0);
}

}  // namespace shell
