#include "engine/console.hpp"

#include <cstdio>

namespace eng {

void Console::log(const std::string& line) {
    lines_.push_back(line);
    if (lines_.size() > 20000) lines_.erase(lines_.begin(), lines_.begin() + 10000);
    if (echo_) {
        std::fputs(line.c_str(), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
    }
}

bool Console::contains(const std::string& needle) const {
    for (const auto& l : lines_)
        if (l.find(needle) != std::string::npos) return true;
    return false;
}

}  // namespace eng
