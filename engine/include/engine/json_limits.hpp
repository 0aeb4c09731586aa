// Limits on the JSON files the game reads from outside (settings, scenes, sheet
// documents, scripts, the services profile), checked on the raw text before it
// is parsed, so that no file makes the reader, a copy or a later write of it
// recurse or grow without bound.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace eng {

// Arrays and objects nest at most this deep in any file we read; ours nest 10 deep.
constexpr int kMaxJsonDepth = 64;

// The deepest nesting of arrays and objects in `text`, counted without parsing
// (brackets inside strings do not count). Stops counting past `limit`, so the
// answer is at most limit + 1.
int jsonNestingDepth(std::string_view text, int limit = kMaxJsonDepth);

// Empty when `text` is within the depth limit, else the reason for a fault line:
// "nests arrays and objects more than 64 deep".
std::string jsonDepthFault(std::string_view text, int limit = kMaxJsonDepth);

// Whether a file of `size` bytes is within `limit`; the reason when it is not:
// "is larger than 4194304 bytes".
std::string fileSizeFault(std::size_t size, std::size_t limit);

// A short text of a value for a message: at most `maxChars` characters of its
// JSON form (invalid UTF-8 replaced), "..." at the end when cut.
std::string shortJsonText(const std::string& jsonText, std::size_t maxChars = 60);

}  // namespace eng
