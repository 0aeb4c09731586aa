/*
 * Limits checked on raw text and sizes, without parsing. The fault functions return a phrase to be
 * put after a subject, or an empty string when the limit is kept.
 */
#include "engine/json_limits.hpp"

namespace eng {

int jsonNestingDepth(std::string_view text, int limit) {
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (const char ch : text) {
        if (inString) {
            // The character after a backslash is skipped, so \" does not end the string.
            if (escaped) escaped = false;
            else if (ch == '\\') escaped = true;
            else if (ch == '"') inString = false;
            continue;
        }
        if (ch == '"') {
            inString = true;
        } else if (ch == '[' || ch == '{') {
            if (++depth > deepest) {
                deepest = depth;
                // Stops at the first level too many: with limit 2, "[[[[" returns 3.
                if (deepest > limit) return deepest;
            }
        } else if (ch == ']' || ch == '}') {
            // Stray closing brackets do not push the depth below 0, where they would hide later
            // opening ones.
            if (depth > 0) --depth;
        }
    }
    return deepest;
}

std::string jsonDepthFault(std::string_view text, int limit) {
    if (jsonNestingDepth(text, limit) <= limit) return "";
    return "nests arrays and objects more than " + std::to_string(limit) + " deep";
}

std::string fileSizeFault(std::size_t size, std::size_t limit) {
    if (size <= limit) return "";
    return "is larger than " + std::to_string(limit) + " bytes";
}

std::string shortJsonText(const std::string& jsonText, std::size_t maxChars) {
    if (jsonText.size() <= maxChars) return jsonText;
    // The dots count towards the limit: 10 leaves 7 bytes of text.
    std::size_t cut = maxChars > 3 ? maxChars - 3 : 0;
    // Never cut a UTF-8 sequence in two.
    while (cut > 0 && (static_cast<unsigned char>(jsonText[cut]) & 0xC0) == 0x80) --cut;
    return jsonText.substr(0, cut) + "...";
}

}  // namespace eng
