// The header a source line includes, read without <regex> (which costs the
// tests that scan the sources several seconds of compile time each).
#pragma once

#include <optional>
#include <string>

namespace testsupport {

// The header between <> or "" when `line` is an #include directive (spaces
// allowed before and after the '#'), otherwise nothing.
inline std::optional<std::string> includedHeader(const std::string& line) {
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f' || c == '\n'; };
    std::size_t i = 0;
    auto skipSpace = [&] {
        while (i < line.size() && space(line[i])) ++i;
    };
    skipSpace();
    if (i >= line.size() || line[i] != '#') return std::nullopt;
    ++i;
    skipSpace();
    if (line.compare(i, 7, "include") != 0) return std::nullopt;
    i += 7;
    skipSpace();
    if (i >= line.size() || (line[i] != '<' && line[i] != '"')) return std::nullopt;
    const std::size_t start = ++i;
    const std::size_t end = line.find_first_of(">\"", start);
    if (end == std::string::npos || end == start) return std::nullopt;
    return line.substr(start, end - start);
}

}  // namespace testsupport
