// The system services of the C library alone: the folders the desktop's conventions (XDG) name,
// the decimal point of the language the environment names, UTF-8 and the code pages through
// iconv. The headless game answers SystemServices.h with these; they follow Qt's answers where
// the game could meet them and stay plain where it cannot (a code page's bytes that it leaves
// undefined, a language the C library has not been given).
//
// What they buy: a headless game's process no longer loads Qt and the libraries Qt loads (ICU,
// GLib and others), about 10 ms of every process, some 30 ms of a cold one. BM_HeadlessGameProcess
// with one turn, pinned to one core of an 8-core machine at 2.1 GHz, two runs of 8 repetitions
// each, against the same build with Qt's services (the property VERDANTH_PLAIN_SYSTEM dropped):
// a median of 23.7 ms against 33.9 ms and 535 page faults against 758; started cold (the program,
// its region data and the libraries it loads dropped from the page cache before each start),
// 31 ms against 66 ms. The multiplayer tests start such a process for every player of a game.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace plat::plain {

// $HOME as a clean path, "/" where it is not set.
std::string HomeFolder();
// $XDG_CONFIG_HOME, else .config in the home folder.
std::string ConfigHome();
// XDG_DOCUMENTS_DIR of user-dirs.dirs in the configuration home (the last line that sets it,
// "$HOME" at its start standing for the home folder), else Documents in the home folder.
std::string DocumentsFolder();
// Verdanth in the configuration home: the place of a program without a name of its own.
std::string UserConfigFolder();
// The C library's decimal point for the language of LC_ALL, LC_NUMERIC or LANG; "." where the
// C library has no such language.
std::string DecimalPoint();
// Whether the bytes are well-formed UTF-8: no overlong forms, no surrogates, nothing past
// U+10FFFF, no sequence cut short.
bool IsUtf8(std::string_view bytes);
// The bytes read in the code page as UTF-8 (iconv); nullopt for an unknown code page or bytes
// that are not of it.
std::optional<std::string> CodePageToUtf8(std::string_view bytes, const std::string& codePage);

}  // namespace plat::plain
