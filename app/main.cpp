// The Verdanth program: the application object, the program folder, the fonts, then the start.
#include "platform/Paths.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/WindowServices.h"
#include "app/ProgramStart.h"

int main(int argc, char** argv) {
    plat::Application app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Verdanth"));
    plat::SetProgramDir(plat::ExecutableDir());
    plat::InstallFontSubstitutions();
    return shell::RunProgram();
}
