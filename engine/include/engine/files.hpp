// Files: whole-file reads, and writes that a crash or a power cut cannot leave
// half done. The only place the game's files meet the operating system.
#pragma once

#include <cstddef>
#include <limits>
#include <string>

namespace eng {

// What a write came to. On failure `error` says why, for a log line, naming the
// file: "cannot write settings.json.tmp: No space left on device".
struct FileWrite {
    bool ok = false;
    // The name was already taken (writeNewFile only); nothing was touched then.
    bool nameTaken = false;
    std::string error;
    explicit operator bool() const { return ok; }
};

struct FileRead {
    enum class Status { Read, Missing, TooLarge, Failed };
    Status status = Status::Failed;
    std::string bytes;  // the whole file when Read
    std::string error;  // the system's reason when Failed ("Is a directory")
};

// Reads the whole file. Missing means nothing is there (nor its folder);
// TooLarge a file of more than `maxBytes`, refused before it is read. Only a
// regular file is read: a folder, a named pipe or a device is Failed, and
// opening it never waits.
FileRead readWholeFile(const std::string& path, std::size_t maxBytes = std::numeric_limits<std::size_t>::max());

// Reads a file, a pipe or, for "-", standard input to its end, for inputs the
// user names (a script). A regular file larger than `maxBytes` is TooLarge
// before a byte is read; a stream as soon as more than `maxBytes` arrive, so
// nothing past the limit is ever held. Unlike readWholeFile this waits for a
// pipe's writer. A folder is Failed.
FileRead readInput(const std::string& path, std::size_t maxBytes);

// Replaces `path` (or creates it) with `bytes` in one step: writes them to the
// temporary file "<path>.tmp" in the same folder, syncs it to disk, renames it
// over `path` and syncs the folder. A temporary file left by a crash is ours and
// is removed first; anything else on that name makes the write fail. On failure
// `path` is as it was and no temporary file is left.
FileWrite writeFileAtomically(const std::string& path, const std::string& bytes);

// Writes `bytes` into a new file at `path`, which must not exist yet, and syncs
// it and its folder. On failure the partly written file is removed; an existing
// file is never touched (`nameTaken` is set then).
FileWrite writeNewFile(const std::string& path, const std::string& bytes);

// Keeps `bytes` in a new file "<prefix><unix time>" in `dir`; a name that is
// taken (an earlier copy) gets "-1", "-2", ... added, so no copy is ever
// overwritten. `name` is the file name used.
FileWrite keepCopyAside(const std::string& dir, const std::string& prefix, const std::string& bytes,
                        std::string& name);

// Whether a regular file (or a folder) is at `path`; an unreadable path is
// neither.
bool fileExists(const std::string& path);
bool folderExists(const std::string& path);

// Creates the folder and any missing parents. True when the folder is there
// afterwards; `error` gets the system's reason when not.
bool makeFolders(const std::string& path, std::string* error = nullptr);

}  // namespace eng
