// What the file services ask of the desktop beyond files: the user's standard folders, the
// system's decimal point and the old code pages of translation files.
//
// Two builds answer: Qt's (SystemServicesQt.cpp), for the programs with windows and for the
// tests, and one of the C library alone (SystemServicesPlain.cpp, see PlainSystem.h), for the
// headless game, so that it starts without loading Qt and the libraries Qt loads: that saves
// about 10 ms of each of its processes, 30 ms of a cold one (measured as PlainSystem.h says). A
// program picks the second by setting the property VERDANTH_PLAIN_SYSTEM on its target.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace plat::sys {

// The user's documents folder.
std::string DocumentsFolder();
// The folder of the program's own per-user files: the program's configuration location, or
// "Verdanth" in the shared configuration folder where the program has no name of its own.
std::string UserConfigFolder();
// The decimal point of the system's language; empty where the system says none.
std::string DecimalPoint();
// Whether the bytes are UTF-8 throughout.
bool IsUtf8(std::string_view bytes);
// The bytes, read in the named code page (e.g. "windows-1252"), as UTF-8; nullopt for a code
// page the system does not know or bytes that are not of it.
std::optional<std::string> CodePageToUtf8(std::string_view bytes, const std::string& codePage);

}  // namespace plat::sys
