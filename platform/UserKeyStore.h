// The per-user key store: named values under a key path, kept for the current user only
// (an INI file in the user's configuration folder; each key path is a section).
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace plat {

// The store's file: Verdanth's folder under the user's configuration location, unless a test
// has set another file.
std::string UserKeyStoreFile();
void SetUserKeyStoreFile(std::string path);  // empty restores the default

// The value, or the empty text when the key path or the name is missing.
std::string ReadUserKey(std::string_view keyPath, std::string_view name);
// Creates the folder, the file, the key path and the name as needed; FileError when refused.
void WriteUserKey(std::string_view keyPath, std::string_view name, std::string_view value);
// Reads the value as ReadUserKey does and writes what `change` makes of it as WriteUserKey does,
// reading the store once for both.
void ChangeUserKey(std::string_view keyPath, std::string_view name,
                   const std::function<std::string(const std::string&)>& change);
// Removes the name; false when there was nothing to remove.
bool DeleteUserKey(std::string_view keyPath, std::string_view name);
bool UserKeyExists(std::string_view keyPath);

}  // namespace plat
