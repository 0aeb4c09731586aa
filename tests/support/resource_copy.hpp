// A test's own resource folder, for tests that change or add levels.
#pragma once

#include <filesystem>
#include <system_error>

namespace testsupport {

// Levels/ becomes a real copy the test may change. Every other file is only
// read by the game, so it is a hard link to the source file (a copy where the
// file system has no hard links): nothing but Levels/ may be written to.
inline void copyResourcesForLevels(const std::filesystem::path& to) {
    namespace fs = std::filesystem;
    const fs::path from = HALT_SOURCE_RESOURCES;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(from)) {
        const fs::path rel = e.path().lexically_relative(from);
        const fs::path target = to / rel;
        if (e.is_directory()) {
            fs::create_directories(target);
            continue;
        }
        if (*rel.begin() != "Levels") {
            std::error_code ec;
            fs::create_hard_link(e.path(), target, ec);
            if (!ec) continue;
        }
        fs::copy_file(e.path(), target, fs::copy_options::overwrite_existing);
    }
}

}  // namespace testsupport
