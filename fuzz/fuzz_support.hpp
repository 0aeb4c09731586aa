// What the fuzz targets share: a scratch folder for the files a reader wants
// on disk, and the bytes of one input as a string.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>

#include "tests/support/temp_dir.hpp"

namespace fuzzsupport {

// A folder of its own for the whole run, removed at exit: the tests' temporary
// folder, which can also empty a subfolder (what a reader left behind:
// backups, temporary files).
class Scratch : public testsupport::TempDir {
public:
    void clear(const std::string& name) const {
        std::error_code ec;
        std::filesystem::remove_all(path() / name, ec);
        std::filesystem::create_directories(path() / name, ec);
    }
};

inline std::string bytes(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

}  // namespace fuzzsupport
