// Qt's translations of its own texts, chosen by the player's language.
#include "platform/QtTranslations.h"

#include "platform/IniFile.h"
#include "platform/SettingsKeys.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QString>
#include <QTranslator>

#include <memory>
#include <utility>

namespace plat {

// A locale set in the file wins over the language's name. For n "2" the name is read from key
// "L2"; "Deutsch" there gives "de". A name not in the table gives empty text, which
// LanguageConventions answers with the system's locale.
std::string LanguageLocale(const std::string& settingsFile, std::string_view n) {
    namespace keys = settings;
    const std::string locale = ReadIni(settingsFile, keys::kLanguageVersions, keys::LanguageLocaleKey(n));
    if (!locale.empty()) return locale;
    const std::string name = ReadIni(settingsFile, keys::kLanguageVersions, "L" + std::string(n));
    static constexpr std::pair<std::string_view, std::string_view> kShipped[] = {{"English", "en"}, {"Deutsch", "de"}};
    for (const auto& [language, code] : kShipped)
        if (name == language) return std::string(code);
    return {};
}

QLocale LanguageConventions(const std::string& locale) {
    const QLocale system = QLocale::system();
    if (locale.empty()) return system;
    const QLocale language(QString::fromStdString(locale));
    // When the languages agree the system's locale is kept for its country: "de" on an Austrian
    // system keeps Austrian number and date forms.
    return language.language() == system.language() ? system : language;
}

bool InstallQtTranslations(const std::string& locale) {
    // Set before the early returns, so the conventions apply even when no translation is loaded.
    QLocale::setDefault(LanguageConventions(locale));
    // Qt does not take ownership of an installed translator, so this static keeps it alive until
    // the next call removes it.
    static std::unique_ptr<QTranslator> installed;
    if (installed) {
        QCoreApplication::removeTranslator(installed.get());
        installed.reset();
    }
    // Qt's own texts are English in the source, so there is nothing to load for "en".
    if (locale.empty() || locale == "en") return false;
    auto translator = std::make_unique<QTranslator>();
    // qtbase holds the texts of the widgets and dialogs.
    if (!translator->load(QStringLiteral("qtbase_") + QString::fromStdString(locale),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    QCoreApplication::installTranslator(translator.get());
    installed = std::move(translator);
    return true;
}

}  // namespace plat
