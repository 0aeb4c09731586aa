// Files in the documents folder that must survive a crash: read whole, kept
// aside when unusable, and replaced in one step (a temporary file in the same
// folder, flushed, then renamed over the old one).
#pragma once

#include <string>

namespace halt {

// Reads the whole file; returns 0 or the errno of the failure (ENOENT or
// ENOTDIR for a file that is not there). Refuses (EFBIG) a file larger than
// `maxBytes`, before reading it.
int readWholeFile(const std::string& path, std::string& out, size_t maxBytes = 16u << 20);

// Replaces `dir`/`fileName` with `bytes` through `dir`/`tempName`. Returns the
// error text, empty on success; on failure the old file is left as it was.
std::string replaceFileAtomically(const std::string& dir, const std::string& fileName, const std::string& tempName,
                                  const std::string& bytes);

// Copies `bytes` into a new file "<prefix><unix time>" in `dir`; a name that
// is taken gets "-1", "-2", ... added, so no earlier copy is overwritten.
// Returns the error text, empty on success; `name` is the file's name.
std::string keepCopyAside(const std::string& dir, const std::string& prefix, const std::string& bytes,
                          std::string& name);

std::string errnoText(int err);

}  // namespace halt
