// Lexmill, the translation manager: one window over the translation file that the game reads.
#include "translation-manager/TfLexmill.h"

#include "platform/Paths.h"
#include "platform/ui/WindowServices.h"

int main(int argc, char** argv) {
    plat::Application app(argc, argv);
    TfLexmill::NameApplication();
    plat::SetProgramDir(plat::ExecutableDir());
    // No language is loaded: Lexmill reads none of the game's settings.
    TfLexmill fLexmill(QString::fromStdString(plat::ProgramDir()));
    plat::SetErrorReporter([&](const QString& message) { fLexmill.MessageBox(message, false); });
    fLexmill.show();
    return app.exec();
}
