// Qt's own texts in the player's language: the file dialogs, standard buttons and edit menus
// that Qt draws itself, translated from the files that Qt ships.
#pragma once

#include <string>
#include <string_view>

namespace plat {

// The code of language n of [Language versions] in the settings file, for Qt's texts: its
// "Locale<n>", or, in a settings file laid out before that key, the code of the shipped language
// of that name ("Deutsch": "de"); empty when neither says.
std::string LanguageLocale(const std::string& settingsFile, std::string_view n);

// Installs Qt's translations of its own texts for the language code, from the folder where Qt
// keeps them, in place of any installed before; false when the system has none for it (Qt's
// texts then stay English). An empty code or "en" installs none.
bool InstallQtTranslations(const std::string& locale);

}  // namespace plat
