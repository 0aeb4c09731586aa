/*
 * Keeps a log of text lines in memory and can echo each one to stdout. log() sends its input
 * through validUtf8(), which steps along the string by the lengths sequenceLength() reports, so
 * what is stored, echoed and searched by contains() is the repaired text rather than the raw
 * input.
 */
#include "engine/console.hpp"

#include <cstdio>

namespace eng {

namespace {

// Length of the valid UTF-8 sequence at `i`, or 0 when there is none.
size_t sequenceLength(const std::string& s, size_t i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char b = byte(i);
    if (b < 0x80) return 1;
    size_t n = 0;
    unsigned char lo = 0x80, hi = 0xBF;
    if (b >= 0xC2 && b <= 0xDF) n = 2;
    else if (b >= 0xE0 && b <= 0xEF) {
        n = 3;
        if (b == 0xE0) lo = 0xA0;  // no overlong forms
        if (b == 0xED) hi = 0x9F;  // no surrogates
    } else if (b >= 0xF0 && b <= 0xF4) {
        n = 4;
        if (b == 0xF0) lo = 0x90;
        if (b == 0xF4) hi = 0x8F;  // nothing past U+10FFFF
    } else {
        return 0;
    }
    // A sequence cut off by the end of the string counts as invalid; this test must come before
    // the reads of the following bytes.
    if (i + n > s.size()) return 0;
    if (byte(i + 1) < lo || byte(i + 1) > hi) return 0;
    for (size_t k = 2; k < n; ++k)
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
    return n;
}

}  // namespace

std::string validUtf8(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const size_t n = sequenceLength(text, i);
        if (n == 0) {
            // One U+FFFD stands for one bad byte, and the walk resumes at the very next byte: E2
            // 82 41 becomes two replacement characters and then "A".
            out += "\xEF\xBF\xBD";
            ++i;
        } else {
            out.append(text, i, n);
            i += n;
        }
    }
    return out;
}

void Console::log(const std::string& line) {
    lines_.push_back(validUtf8(line));
    if (lines_.size() > 20000) lines_.erase(lines_.begin(), lines_.begin() + 10000);
    if (echo_) {
        std::fputs(lines_.back().c_str(), stdout);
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
