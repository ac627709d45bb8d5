// Lexmill, the translation manager: one window over the translation file that the game reads.
#include "translation-manager/TfLexmill.h"

#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/QtTranslations.h"
#include "platform/SettingsKeys.h"
#include "platform/Translation.h"
#include "platform/ui/WindowServices.h"

#include <QMessageBox>

int main(int argc, char** argv) {
    plat::Application app(argc, argv);
    TfLexmill::NameApplication();
    plat::SetProgramDir(plat::ExecutableDir());

    // Lexmill speaks the language the game is set to.
    namespace keys = plat::settings;
    static plat::TranslationTable table;
    const std::string settings = keys::SettingsFile();
    std::string n = plat::ReadIni(settings, keys::kGeneral, keys::kLanguage);
    if (n == "0") n = "1";
    table.LoadLanguage(plat::ReadIni(settings, keys::kLanguageVersions, keys::LanguageFileKey(n)),
                       plat::ReadIni(settings, keys::kLanguageVersions, keys::LanguageCharsetKey(n)));
    plat::SetActiveTranslation(&table);
    plat::InstallQtTranslations(plat::LanguageLocale(settings, n));

    TfLexmill fLexmill(QString::fromStdString(plat::ProgramDir()));
    plat::SetErrorReporter([&](const QString& message) { fLexmill.MessageBox(message, false); });
    fLexmill.show();
    return app.exec();
}
