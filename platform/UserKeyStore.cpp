// Per-user key store kept as an INI file in the user's configuration folder.
#include "platform/UserKeyStore.h"

#include "platform/Errors.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"

#include "platform/SystemServices.h"

#include <filesystem>

namespace plat {

namespace {
std::string& OverrideFile() {
    static std::string file;
    return file;
}
}  // namespace

std::string UserKeyStoreFile() {
    if (!OverrideFile().empty()) return OverrideFile();
    return JoinPath(sys::UserConfigFolder(), "UserKeys.ini");
}

void SetUserKeyStoreFile(std::string path) { OverrideFile() = std::move(path); }

std::string ReadUserKey(std::string_view keyPath, std::string_view name) {
    // Not through ReadIni: the settings read cache must not redirect the user's own store.
    const auto doc = IniDocument::Load(UserKeyStoreFile());
    if (!doc) return {};
    return doc->Read(keyPath, name).value_or(std::string());
}

void WriteUserKey(std::string_view keyPath, std::string_view name, std::string_view value) {
    const std::string file = UserKeyStoreFile();
    MakeFolders(std::filesystem::path(file).parent_path().string());
    WriteIni(file, keyPath, name, value);
}

void ChangeUserKey(std::string_view keyPath, std::string_view name,
                   const std::function<std::string(const std::string&)>& change) {
    const std::string file = UserKeyStoreFile();
    auto doc = IniDocument::Load(file);
    if (!doc) {
        WriteUserKey(keyPath, name, change(std::string()));
        return;
    }
    // The store was just read, so its folder is there, and what was read is what WriteIni would
    // read again before writing.
    doc->Write(keyPath, name, change(doc->Read(keyPath, name).value_or(std::string())));
    doc->Save(file);
}

bool DeleteUserKey(std::string_view keyPath, std::string_view name) {
    const std::string file = UserKeyStoreFile();
    auto doc = IniDocument::Load(file);
    if (!doc || !doc->Delete(keyPath, name)) return false;
    doc->Save(file);
    return true;
}

bool UserKeyExists(std::string_view keyPath) {
    const auto doc = IniDocument::Load(UserKeyStoreFile());
    return doc && doc->HasSection(keyPath);
}

}  // namespace plat
