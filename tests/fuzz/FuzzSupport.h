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

// The model's numeric state as bytes, to check that a refused file changed nothing. The bytes
// are compared word by word rather than with memcmp, which libFuzzer watches and which would
// then cost far more than the reader itself on a block of this size.
class StateCopy {
public:
    StateCopy() : words_(new uint64_t[kWords]) {}
    explicit StateCopy(const vd::TfFuncState& s) : StateCopy() { Take(s); }
    void Take(const vd::TfFuncState& s) { std::memcpy(words_.get(), &s, sizeof s); }
    bool Same(const vd::TfFuncState& s) const {
        uint64_t now = 0, diff = 0;
        const auto* bytes = reinterpret_cast<const unsigned char*>(&s);
        for (std::size_t i = 0; i < sizeof s / 8; ++i) {
            std::memcpy(&now, bytes + 8 * i, 8);
            diff |= now ^ words_[i];
        }
        const auto* tail = reinterpret_cast<const unsigned char*>(words_.get()) + sizeof s / 8 * 8;
        for (std::size_t i = sizeof s / 8 * 8; i < sizeof s; ++i) diff |= uint64_t(bytes[i] ^ tail[i - sizeof s / 8 * 8]);
        return diff == 0;
    }
    void RestoreInto(vd::TfFuncState& s) const { std::memcpy(static_cast<void*>(&s), words_.get(), sizeof s); }

private:
    static constexpr std::size_t kWords = (sizeof(vd::TfFuncState) + 7) / 8;
    std::unique_ptr<uint64_t[]> words_;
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
