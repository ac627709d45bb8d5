// ZIP archives through libzip: deflate, paths relative to a base folder, written all or nothing.
#include "platform/ZipArchive.h"

#include "platform/Errors.h"
#include "platform/HeldFolder.h"
#include "platform/TextFile.h"

#include <zip.h>

#include <algorithm>
#include <cstring>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <iterator>
#include <set>

namespace plat {

namespace fs = std::filesystem;

namespace {

bool MatchFrom(const char* n, const char* p) {
    // Iterative wildcard match with backtracking over the last "*".
    const char* star = nullptr;
    const char* resume = nullptr;
    while (*n) {
        if (*p == '?' || (*p && *p == *n)) {
            ++n;
            ++p;
        } else if (*p == '*') {
            star = p++;
            resume = n;
        } else if (star) {
            p = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    while (*p == '*') ++p;
    return *p == '\0';
}

class ZipWriter {
public:
    explicit ZipWriter(const std::string& path) {
        int err = 0;
        za_ = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
        if (!za_) {
            zip_error_t ze;
            zip_error_init_with_code(&ze, err);
            const std::string msg = zip_error_strerror(&ze);
            zip_error_fini(&ze);
            throw FileError("Cannot create the archive " + path + ": " + msg);
        }
    }
    ~ZipWriter() {
        if (za_) zip_discard(za_);
    }
    ZipWriter(const ZipWriter&) = delete;
    ZipWriter& operator=(const ZipWriter&) = delete;

    // Adds the file under the name. libzip reads its sources only when the archive is closed, one
    // after the other: each file is read then, so only one of them is held at a time however
    // large the folder is.
    void AddFile(const fs::path& file, const std::string& name) {
        auto* lazy = new LazyFile{file.string(), std::time(nullptr), {}, 0, false, {}, -1, &failed_};
        zip_error_init(&lazy->error);
        zip_source_t* src = zip_source_function(za_, &LazyFile::Callback, lazy);
        if (!src) {
            zip_error_fini(&lazy->error);
            delete lazy;
            Fail("Cannot read " + file.string());
        }
        const zip_int64_t idx = zip_file_add(za_, name.c_str(), src, ZIP_FL_ENC_UTF_8);
        if (idx < 0) {
            zip_source_free(src);
            Fail("Cannot add " + file.string());
        }
        if (zip_set_file_compression(za_, static_cast<zip_uint64_t>(idx), ZIP_CM_DEFLATE, 0) != 0)
            Fail("Cannot compress " + file.string());
        ++entries_;
    }

    void AddFolder(const std::string& name) {
        if (zip_dir_add(za_, name.c_str(), ZIP_FL_ENC_UTF_8) < 0) Fail("Cannot add folder " + name);
        ++entries_;
    }

    int Entries() const { return entries_; }

    void Close() {
        if (zip_close(za_) != 0) {
            if (!failed_.empty()) Fail("Cannot read " + failed_);
            Fail("Cannot write the archive");
        }
        za_ = nullptr;
    }

private:
    [[noreturn]] void Fail(const std::string& what) {
        throw FileError(what + ": " + zip_strerror(za_));
    }
    // A file's bytes as libzip asks for them: read whole (never through a link) when it is first
    // asked about, let go when libzip has read them.
    struct LazyFile {
        std::string path;
        std::time_t added;
        std::string bytes;
        std::size_t offset;
        bool loaded;
        zip_error_t error;
        std::int64_t size = -1;  // the size read, kept once the bytes are let go
        std::string* failed;  // the writer's note of the file that could not be read

        bool Load() {
            if (loaded) return true;
            std::optional<std::string> read = ReadFileBytes(path, Links::Refuse);
            if (!read) {
                // Gone or replaced by a link since it was listed: the archive is not written.
                if (failed->empty()) *failed = path;
                zip_error_set(&error, ZIP_ER_READ, 0);
                return false;
            }
            bytes = std::move(*read);
            loaded = true;
            offset = 0;
            size = static_cast<std::int64_t>(bytes.size());
            return true;
        }
        void Release() {
            std::string().swap(bytes);
            loaded = false;
        }

        static zip_int64_t Callback(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command) {
            auto* f = static_cast<LazyFile*>(state);
            switch (command) {
            case ZIP_SOURCE_OPEN:
                if (!f->Load()) return -1;
                f->offset = 0;
                return 0;
            case ZIP_SOURCE_READ: {
                const std::size_t n = std::min<std::size_t>(length, f->bytes.size() - f->offset);
                if (n > 0) std::memcpy(data, f->bytes.data() + f->offset, n);
                f->offset += n;
                return static_cast<zip_int64_t>(n);
            }
            case ZIP_SOURCE_CLOSE:
                f->Release();
                return 0;
            case ZIP_SOURCE_STAT: {
                if (f->size < 0 && !f->Load()) return -1;
                auto* st = static_cast<zip_stat_t*>(data);
                zip_stat_init(st);
                st->size = static_cast<zip_uint64_t>(f->size);
                st->mtime = f->added;
                st->valid |= ZIP_STAT_SIZE | ZIP_STAT_MTIME;
                return sizeof(zip_stat_t);
            }
            case ZIP_SOURCE_ERROR:
                return zip_error_to_data(&f->error, data, length);
            case ZIP_SOURCE_FREE:
                zip_error_fini(&f->error);
                delete f;
                return 0;
            case ZIP_SOURCE_SUPPORTS:
                return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE,
                                                      ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
            default:
                zip_error_set(&f->error, ZIP_ER_OPNOTSUPP, 0);
                return -1;
            }
        }
    };

    zip_t* za_ = nullptr;
    int entries_ = 0;
    std::string failed_;
};

struct Collector {
    fs::path base;
    std::set<std::string> added;
    ZipWriter* writer;

    std::string RelativeName(const fs::path& p) const {
        const fs::path rel = p.lexically_relative(base);
        const std::string s = rel.generic_string();
        if (rel.empty() || s == "." || s.rfind("..", 0) == 0)
            throw FileError(p.string() + " lies outside the base folder " + base.string());
        return s;
    }

    // Adds what the folder itself holds under the name: a regular file, or a folder with
    // everything in it. A link is never followed, whether to a file or a folder: it could lead
    // anywhere, and a game folder is shared with other players.
    void Add(const fs::path& p, FolderEntry::Kind kind) {
        if (kind == FolderEntry::Kind::Folder) {
            const auto children = ListFolder(p.string());
            // Gone or replaced since it was listed: nothing of it is archived.
            if (!children) return;
            AddEntry(p, true);
            std::vector<FolderEntry> sorted = *children;
            std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
            for (const FolderEntry& child : sorted) Add(p / child.name, child.kind);
        } else if (kind == FolderEntry::Kind::File) {
            // Read when the archive is written, without following a link.
            AddEntry(p, false);
        }
    }

    void AddEntry(const fs::path& p, bool folder) {
        std::string name = RelativeName(p);
        if (folder) name += '/';
        if (!added.insert(name).second) return;
        if (folder)
            writer->AddFolder(name);
        else
            writer->AddFile(p, name);
    }
};

fs::path Absolute(const std::string& path) {
    std::error_code ec;
    fs::path abs = fs::absolute(path, ec);
    if (ec) throw FileError("Invalid path " + path);
    return abs.lexically_normal();
}

}  // namespace

bool MatchesMask(const std::string& name, const std::string& pattern) {
    if (pattern == "*.*") return true;
    return MatchFrom(name.c_str(), pattern.c_str());
}

void WriteZipArchive(const std::string& archive, const std::string& baseFolder,
                     const std::vector<std::string>& masks) {
    ReplacementFile out(archive);
    // Neither the archive nor its new version is ever archived.
    const fs::path self[] = {Absolute(archive), Absolute(out.TempPath())};
    int entries = 0;
    {
        ZipWriter writer(out.TempPath());
        Collector collect{Absolute(baseFolder), {}, &writer};
        for (const auto& mask : masks) {
            const fs::path m = Absolute(mask);
            const fs::path folder = m.parent_path();
            const std::string pattern = m.filename().string();
            // A folder that is missing, no folder or a link matches nothing.
            const auto listed = ListFolder(folder.string());
            if (!listed) continue;
            std::vector<FolderEntry> matches;
            for (const FolderEntry& e : *listed)
                if (MatchesMask(e.name, pattern)) matches.push_back(e);
            std::sort(matches.begin(), matches.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
            for (const FolderEntry& e : matches) {
                const fs::path abs = (folder / e.name).lexically_normal();
                if (std::find(std::begin(self), std::end(self), abs) == std::end(self)) collect.Add(folder / e.name, e.kind);
            }
        }
        entries = writer.Entries();
        // libzip removes an archive without entries instead of writing one; such a writer is
        // discarded and leaves the temporary file empty.
        if (entries > 0) writer.Close();
    }
    if (entries == 0) {
        static const char kEmpty[22] = {'P', 'K', 5, 6};
        out.Write(std::string_view(kEmpty, sizeof kEmpty));
    }
    out.Commit();
}

}  // namespace plat
