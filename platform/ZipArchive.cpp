// ZIP archives through libzip: deflate, paths relative to a base folder, written all or nothing.
#include "platform/ZipArchive.h"

#include "platform/Errors.h"

#include <zip.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>

#include <sys/stat.h>
#include <unistd.h>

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

    void AddFile(const fs::path& file, const std::string& name) {
        zip_source_t* src = zip_source_file(za_, file.c_str(), 0, -1);
        if (!src) Fail("Cannot read " + file.string());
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
        if (zip_close(za_) != 0) Fail("Cannot write the archive");
        za_ = nullptr;
    }

private:
    [[noreturn]] void Fail(const std::string& what) {
        throw FileError(what + ": " + zip_strerror(za_));
    }
    zip_t* za_ = nullptr;
    int entries_ = 0;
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

    void Add(const fs::path& p) {
        std::error_code ec;
        const auto status = fs::status(p, ec);
        if (ec) throw FileError("Cannot read " + p.string() + ": " + ec.message());
        if (fs::is_directory(status)) {
            AddEntry(p, true);
            std::vector<fs::path> children;
            for (fs::directory_iterator it(p, ec), end; !ec && it != end; it.increment(ec))
                children.push_back(it->path());
            if (ec) throw FileError("Cannot list " + p.string() + ": " + ec.message());
            std::sort(children.begin(), children.end());
            for (const auto& child : children) {
                // A link to a folder is not followed, so no folder is archived twice or in a loop.
                if (fs::is_symlink(child, ec) && fs::is_directory(child, ec)) continue;
                Add(child);
            }
        } else if (fs::is_regular_file(status)) {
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
    const fs::path target = Absolute(archive);
    std::string tmp = (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkstemp(tmp.data());
    if (fd < 0) throw FileError("Cannot create the archive " + archive);
    ::close(fd);
    const fs::path tmpPath = fs::path(tmp).lexically_normal();
    try {
        ZipWriter writer(tmp);
        Collector collect{Absolute(baseFolder), {}, &writer};
        for (const auto& mask : masks) {
            const fs::path m = Absolute(mask);
            const fs::path folder = m.parent_path();
            const std::string pattern = m.filename().string();
            std::error_code ec;
            if (!fs::is_directory(folder, ec)) continue;
            std::vector<fs::path> matches;
            for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
                if (MatchesMask(it->path().filename().string(), pattern)) matches.push_back(it->path());
            if (ec) throw FileError("Cannot list " + folder.string() + ": " + ec.message());
            std::sort(matches.begin(), matches.end());
            for (const auto& p : matches) {
                const fs::path abs = fs::absolute(p).lexically_normal();
                if (abs != target && abs != tmpPath) collect.Add(p);
            }
        }
        if (writer.Entries() == 0) {
            // libzip removes an archive without entries; write the empty archive's one record.
            writer.Close();
            std::FILE* f = std::fopen(tmp.c_str(), "wb");
            static const unsigned char kEmpty[22] = {'P', 'K', 5, 6};
            if (!f || std::fwrite(kEmpty, 1, sizeof kEmpty, f) != sizeof kEmpty) {
                if (f) std::fclose(f);
                throw FileError("Cannot write the archive " + archive);
            }
            if (std::fclose(f) != 0) throw FileError("Cannot write the archive " + archive);
        } else {
            writer.Close();
        }
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::chmod(tmp.c_str(), 0666 & ~mask);
        std::error_code ec;
        fs::rename(tmp, target, ec);
        if (ec) throw FileError("Cannot write the archive " + archive + ": " + ec.message());
    } catch (...) {
        std::error_code ec;
        fs::remove(tmp, ec);
        throw;
    }
}

}  // namespace plat
