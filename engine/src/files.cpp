/*
 * Reads and writes whole files and reports failures in the returned result. Both readers cap the
 * size, first by what the file system reports and again by the bytes that arrive. The writers
 * share createSynced, which makes a new file and flushes it; replacing a file goes through a
 * temporary one and a rename, and the folder is synced last so that the name lasts as well. Copies
 * kept aside try names in turn, led by the nameTaken flag.
 */
#include "engine/files.hpp"

#include <cerrno>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace eng {

namespace fs = std::filesystem;

namespace {

std::string errnoText(int err) { return std::strerror(err); }

std::string fileName(const std::string& path) { return fs::path(path).filename().string(); }

// Writes all of `bytes`; false with errno set on failure.
bool writeAll(int fd, const std::string& bytes) {
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        // write() may take only part of the data. If 4096 of 10000 bytes go out, p moves on by
        // 4096 and left becomes 5904 for the next round. An empty string skips the loop and counts
        // as success.
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            // A signal interrupted the call before anything was written, so the same bytes are
            // tried again.
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// Makes a finished rename or new file in the folder of `path` survive a power
// cut. Best effort: a folder that cannot be synced still holds the file.
void syncFolderOf(const std::string& path) {
    const fs::path dir = fs::path(path).parent_path();
    // A bare name such as "save.dat" has no parent part; its folder is the current one.
    const std::string name = dir.empty() ? std::string(".") : dir.string();
    const int fd = ::open(name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    (void)::fsync(fd);
    ::close(fd);
}

// Creates `path` exclusively, writes and syncs it; the folder is not synced.
FileWrite createSynced(const std::string& path, const std::string& bytes) {
    FileWrite result;
    // O_EXCL makes the call fail if the name exists in any form, even as a symbolic link, so
    // existing content is not overwritten.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        // Tells a name in use apart from other failures, which lets keepCopyAside go on to another
        // name.
        result.nameTaken = errno == EEXIST;
        result.error = "cannot create " + fileName(path) + ": " + errnoText(errno);
        return result;
    }
    if (!writeAll(fd, bytes))
        result.error = "cannot write " + fileName(path) + ": " + errnoText(errno);
    else if (::fsync(fd) != 0)
        result.error = "cannot flush " + fileName(path) + ": " + errnoText(errno);
    // close() runs in every case because it stands first in the condition. Its error is reported
    // only if nothing failed earlier, so the first cause is kept.
    if (::close(fd) != 0 && result.error.empty())
        result.error = "cannot close " + fileName(path) + ": " + errnoText(errno);
    // The file was made here (O_EXCL), so removing it takes nothing away.
    if (!result.error.empty()) ::unlink(path.c_str());
    result.ok = result.error.empty();
    return result;
}

}  // namespace

// Reads a regular file of at most maxBytes. On failure bytes is empty, so a caller does not get
// part of a file.
FileRead readWholeFile(const std::string& path, std::size_t maxBytes) {
    FileRead result;
    // Non-blocking, so that a named pipe in the file's place cannot hang the
    // open; anything but a regular file is refused before a byte is read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        // errno is saved at once, since later calls may change it.
        const int err = errno;
        // ENOTDIR means that a part of the path is not a folder, as in "a.txt/b". No such file can
        // exist, so it counts as missing.
        result.status = err == ENOENT || err == ENOTDIR ? FileRead::Status::Missing : FileRead::Status::Failed;
        result.error = errnoText(err);
        return result;
    }
    // Zeroed so that st_mode stays 0 if fstat fails; the error text below relies on this to tell a
    // failed call from a wrong kind of file.
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        const int err = errno;
        ::close(fd);
        result.error = S_ISDIR(info.st_mode) ? errnoText(EISDIR) : info.st_mode ? "not a regular file" : errnoText(err);
        return result;
    }
    // Non-blocking mode was wanted only for the open, so it is taken off before reading.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) (void)::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    // Refuses a large file before reading any of it. The loop still counts, because the size can
    // change after this check.
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
        ::close(fd);
        result.status = FileRead::Status::TooLarge;
        result.error = "larger than " + std::to_string(maxBytes) + " bytes";
        return result;
    }
    char buffer[8192];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            result.error = errnoText(errno);
            result.bytes.clear();
            ::close(fd);
            return result;
        }
        if (n == 0) break;
        // Checked before appending, so the result does not grow past the limit. With maxBytes
        // 10000, reads of 8192 and 1808 bytes are accepted, while 8192 and 1809 are refused.
        if (result.bytes.size() + static_cast<std::size_t>(n) > maxBytes) {
            // Grew while we read it: refuse it all the same.
            ::close(fd);
            result.bytes.clear();
            result.status = FileRead::Status::TooLarge;
            result.error = "larger than " + std::to_string(maxBytes) + " bytes";
            return result;
        }
        result.bytes.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    result.status = FileRead::Status::Read;
    return result;
}

// Takes more kinds of input than readWholeFile: "-" means standard input, and pipes or devices are
// read until they end. The open is a blocking one, so a named pipe waits here for its writer.
FileRead readInput(const std::string& path, std::size_t maxBytes) {
    FileRead result;
    const bool standardInput = path == "-";
    const int fd = standardInput ? STDIN_FILENO : ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        const int err = errno;
        result.status = err == ENOENT || err == ENOTDIR ? FileRead::Status::Missing : FileRead::Status::Failed;
        result.error = errnoText(err);
        return result;
    }
    // Every exit after the open goes through here. It leaves standard input open, as it was not
    // opened by this function, and drops partial bytes unless the read succeeded.
    auto done = [&](FileRead::Status status, std::string error) {
        if (!standardInput) ::close(fd);
        if (status != FileRead::Status::Read) result.bytes.clear();
        result.status = status;
        result.error = std::move(error);
        return result;
    };
    const std::string tooLarge = "larger than " + std::to_string(maxBytes) + " bytes";
    struct stat info {};
    // If fstat fails, reading is tried anyway and its own error is reported. Only a regular file's
    // size is compared, as st_size says nothing useful about a pipe; the count in the loop limits
    // those.
    if (::fstat(fd, &info) == 0) {
        if (S_ISDIR(info.st_mode)) return done(FileRead::Status::Failed, errnoText(EISDIR));
        if (S_ISREG(info.st_mode) && static_cast<std::uintmax_t>(info.st_size) > maxBytes)
            return done(FileRead::Status::TooLarge, tooLarge);
    }
    char buffer[8192];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            return done(FileRead::Status::Failed, errnoText(errno));
        }
        if (n == 0) break;
        if (result.bytes.size() + static_cast<std::size_t>(n) > maxBytes) return done(FileRead::Status::TooLarge, tooLarge);
        result.bytes.append(buffer, static_cast<std::size_t>(n));
    }
    return done(FileRead::Status::Read, {});
}

// Replaces the file in one step: the new content is written and flushed under a temporary name,
// then renamed over the old. Until the rename succeeds, the old file stays as it was.
FileWrite writeFileAtomically(const std::string& path, const std::string& bytes) {
    // The temporary file lies in the same folder because rename() does not work across file
    // systems.
    const std::string temp = path + ".tmp";
    // A file of ours left by a crash goes; a folder on the name stays and makes
    // the create below fail.
    (void)::unlink(temp.c_str());
    FileWrite result = createSynced(temp, bytes);
    // The flag would speak of the temporary name, not of the path the caller asked for.
    result.nameTaken = false;
    if (!result.ok) return result;
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        // Saved because unlink() may overwrite errno before the message is built.
        const int err = errno;
        ::unlink(temp.c_str());
        result.ok = false;
        result.error = "cannot replace " + fileName(path) + ": " + errnoText(err);
        return result;
    }
    // Comes after the rename, since it is the folder's new entry that has to reach the disk.
    syncFolderOf(path);
    return result;
}

// Does not replace anything: if the name exists, the result has nameTaken set and the existing
// file is left alone.
FileWrite writeNewFile(const std::string& path, const std::string& bytes) {
    FileWrite result = createSynced(path, bytes);
    if (result.ok) syncFolderOf(path);
    return result;
}

// Stores bytes under a new name made of prefix and the time in seconds. With prefix "old-" and
// time 1000 it tries "old-1000", then "old-1000-1", up to "old-1000-999". name holds the last name
// tried, even if the write failed.
FileWrite keepCopyAside(const std::string& dir, const std::string& prefix, const std::string& bytes,
                        std::string& name) {
    const std::string stamp = std::to_string(static_cast<long long>(std::time(nullptr)));
    const std::string folder = dir.empty() ? std::string(".") : dir;
    for (int n = 0; n < 1000; ++n) {
        name = prefix + stamp + (n == 0 ? "" : "-" + std::to_string(n));
        FileWrite written = writeNewFile(folder + "/" + name, bytes);
        // Only a taken name is worth another try; success and any other error, such as a full
        // disk, go straight back to the caller.
        if (!written.nameTaken) return written;
    }
    FileWrite none;
    none.error = "no free name for a copy of " + prefix + stamp;
    return none;
}

// The error_code overload returns false instead of throwing when the path cannot be examined.
// Symbolic links are followed.
bool fileExists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool folderExists(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

// Succeeds if the folder exists afterwards, whether or not it was made here. error may be null and
// is written only on failure.
bool makeFolders(const std::string& path, std::string* error) {
    std::error_code ec;
    fs::create_directories(path, ec);
    // A second error_code keeps the reason from create_directories, which the message below needs.
    std::error_code probe;
    if (fs::is_directory(path, probe)) return true;
    if (error) *error = ec ? ec.message() : "something that is not a folder is in the way";
    return false;
}

}  // namespace eng
