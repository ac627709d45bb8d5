// Qt's own texts and formats in the player's language: the file dialogs, standard buttons and
// edit menus that Qt draws itself, translated from the files that Qt ships, and the dates and
// sizes they show written as the language writes them.
#pragma once

#include <QLocale>

#include <string>
#include <string_view>

namespace plat {

// The code of language n of [Language versions] in the settings file, for Qt's texts: its
// "Locale<n>", or, in a settings file laid out before that key, the code of the shipped language
// of that name ("Deutsch": "de"); empty when neither says.
std::string LanguageLocale(const std::string& settingsFile, std::string_view n);

// The conventions (dates, sizes) of the language code: the system's own where the system speaks
// that language (a player in Austria keeps hers), else the language's; the system's for an
// empty code.
QLocale LanguageConventions(const std::string& locale);

// Installs Qt's translations of its own texts for the language code, from the folder where Qt
// keeps them, in place of any installed before, and makes the language's conventions Qt's
// default locale (whatever the language of the machine); false when the system has no
// translations for it (Qt's texts then stay English). An empty code or "en" installs none.
bool InstallQtTranslations(const std::string& locale);

}  // namespace plat
