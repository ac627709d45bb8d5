// What the fuzz targets of the file readers share: a private folder for the run, the input
// written under a file name, and model services that keep quiet.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include <unistd.h>

#include "model/ModelServices.h"
#include "model/TfFuncState.h"

namespace fuzz {

// The run's own folder under the system's temporary folder, removed when the run ends. The
// program folder points into it too, so nothing a reader writes can reach the user's files. Its
// name is kept in a string that is never freed, so it is still there when the folder goes.
inline std::string*& RunDirName() {
    static std::string* name = nullptr;
    return name;
}
inline const std::string& RunDir() {
    std::string*& name = RunDirName();
    if (!name) {
        std::string tmpl = (std::filesystem::temp_directory_path() / "verdanth-fuzz-XXXXXX").string();
        if (!::mkdtemp(tmpl.data())) std::abort();
        name = new std::string(tmpl);
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(*RunDirName(), ec);
        });
    }
    return *name;
}

inline std::string InRun(const std::string& relative) { return RunDir() + "/" + relative; }

// Writes the bytes exactly as given under the run folder, creating folders on the way.
inline std::string WriteFile(const std::string& relative, std::string_view bytes) {
    const std::string path = InRun(relative);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), std::streamsize(bytes.size()));
    return path;
}

inline std::string_view Bytes(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// The reader's reports are counted, not printed: a run hands it thousands of bad files.
class QuietServices : public vd::ModelServices {
public:
    int MessageBox(const std::string&, int, int) override {
        ++messages;
        return 1;
    }
    int messages = 0;
};

// The model's numeric state as bytes, to check that a refused file changed nothing.
class StateCopy {
public:
    explicit StateCopy(const vd::TfFuncState& s) : bytes_(new unsigned char[sizeof s]) {
        std::memcpy(bytes_.get(), &s, sizeof s);
    }
    bool Same(const vd::TfFuncState& s) const { return std::memcmp(bytes_.get(), &s, sizeof s) == 0; }
    void RestoreInto(vd::TfFuncState& s) const { std::memcpy(static_cast<void*>(&s), bytes_.get(), sizeof s); }

private:
    std::unique_ptr<unsigned char[]> bytes_;
};

// A broken promise of a reader: libFuzzer keeps the input that shows it.
#define FUZZ_CHECK(condition)                                                    \
    do {                                                                         \
        if (!(condition)) {                                                      \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                        \
        }                                                                        \
    } while (0)

}  // namespace fuzz
