// Console: the game's diagnostic lines. Each line goes to stdout and is kept,
// so that a dump can show what was written since start.
#pragma once

#include <string>
#include <vector>

namespace eng {

class Console {
public:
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
