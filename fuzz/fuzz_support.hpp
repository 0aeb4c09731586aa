// What the fuzz targets share: a scratch folder for the files a reader wants
// on disk, and the bytes of one input as a string.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <system_error>

namespace fuzzsupport {

// A folder of its own for the whole run, removed at exit.
class Scratch {
public:
    Scratch() {
        std::random_device rd;
        path_ = std::filesystem::temp_directory_path() / ("halt-fuzz-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(path_);
    }
    ~Scratch() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::string file(const std::string& name) const { return (path_ / name).string(); }
    void write(const std::string& name, const std::string& bytes) const {
        std::filesystem::create_directories((path_ / name).parent_path());
        std::ofstream(path_ / name, std::ios::binary | std::ios::trunc) << bytes;
    }
    // Empties a subfolder (what a reader left behind: backups, temporary files).
    void clear(const std::string& name) const {
        std::error_code ec;
        std::filesystem::remove_all(path_ / name, ec);
        std::filesystem::create_directories(path_ / name, ec);
    }

private:
    std::filesystem::path path_;
};

inline std::string bytes(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

}  // namespace fuzzsupport
