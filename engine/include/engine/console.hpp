// Console: the game's diagnostic lines. Each line goes to stdout and is kept,
// so that a dump can show what was written since start.
#pragma once

#include <string>
#include <vector>

namespace eng {

// `text` with every byte that is not part of valid UTF-8 replaced by U+FFFD.
std::string validUtf8(const std::string& text);

class Console {
public:
    // Stores the line as valid UTF-8 (a raw byte of a file name or a parse
    // error becomes U+FFFD), so that everything kept can go into a dump.
    void log(const std::string& line);
    const std::vector<std::string>& lines() const { return lines_; }
    void setEcho(bool on) { echo_ = on; }
    // Lines that contain `needle`.
    bool contains(const std::string& needle) const;

private:
    std::vector<std::string> lines_;
    bool echo_ = true;
};

}  // namespace eng
