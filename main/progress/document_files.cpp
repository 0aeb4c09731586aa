#include "main/progress/document_files.hpp"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace halt {

namespace fs = std::filesystem;

std::string errnoText(int err) { return std::strerror(err); }

namespace {

// Writes all of `bytes`; false with errno set on failure.
bool writeAll(int fd, const std::string& bytes) {
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// Makes a finished rename or new file in `dir` survive a power cut. Best
// effort: a folder that cannot be synced still holds the file.
void syncDirectory(const fs::path& dir) {
    const std::string name = dir.empty() ? std::string(".") : dir.string();
    const int fd = ::open(name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    (void)::fsync(fd);
    ::close(fd);
}

// Writes `bytes` into a new file at `path` that must not exist yet, and
// syncs it. On failure the partly written file is removed and the error text
// is returned; an empty text means success. `exists` is set when the name
// was already taken (nothing was touched then).
std::string writeNewFile(const fs::path& path, const std::string& bytes, bool& exists) {
    exists = false;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        exists = (errno == EEXIST);
        return "cannot create " + path.filename().string() + ": " + errnoText(errno);
    }
    std::string error;
    if (!writeAll(fd, bytes))
        error = "cannot write " + path.filename().string() + ": " + errnoText(errno);
    else if (::fsync(fd) != 0)
        error = "cannot flush " + path.filename().string() + ": " + errnoText(errno);
    if (::close(fd) != 0 && error.empty())
        error = "cannot close " + path.filename().string() + ": " + errnoText(errno);
    // The file was made by us (O_EXCL), so removing it takes nothing away.
    if (!error.empty()) ::unlink(path.c_str());
    return error;
}


}  // namespace

int readWholeFile(const std::string& path, std::string& out, size_t maxBytes) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && st.st_size > 0 && static_cast<unsigned long long>(st.st_size) > maxBytes) {
        ::close(fd);
        return EFBIG;
    }
    out.clear();
    char buffer[8192];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int err = errno;
            ::close(fd);
            return err;
        }
        if (n == 0) break;
        out.append(buffer, static_cast<std::size_t>(n));
        if (out.size() > maxBytes) {
            ::close(fd);
            return EFBIG;
        }
    }
    ::close(fd);
    return 0;
}

std::string replaceFileAtomically(const std::string& dirName, const std::string& fileName,
                                  const std::string& tempName, const std::string& bytes) {
    const fs::path dir(dirName);
    // A fresh temporary file next to the real one, so that the rename below
    // replaces the old file in one step. A temporary file left by a crash is
    // ours and goes first; anything else in its place makes the save fail.
    const fs::path temp = dir / tempName;
    (void)::unlink(temp.c_str());
    bool exists = false;
    const std::string error = writeNewFile(temp, bytes, exists);
    if (!error.empty()) return error;
    const fs::path target = dir / fileName;
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        const int err = errno;
        ::unlink(temp.c_str());
        return "cannot replace " + fileName + ": " + errnoText(err);
    }
    syncDirectory(dir);
    return "";
}

std::string keepCopyAside(const std::string& dirName, const std::string& prefix, const std::string& bytes,
                          std::string& name) {
    const fs::path dir(dirName);
    const std::string stamp = std::to_string(static_cast<long long>(std::time(nullptr)));
    for (int n = 0; n < 1000; ++n) {
        name = prefix + stamp + (n == 0 ? "" : "-" + std::to_string(n));
        bool exists = false;
        const std::string error = writeNewFile(dir / name, bytes, exists);
        if (exists) continue;
        if (error.empty()) syncDirectory(dir);
        return error;
    }
    return "no free backup name";
}

}  // namespace halt
