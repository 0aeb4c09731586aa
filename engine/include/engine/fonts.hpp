// Fonts: font names to font files, and opened SDL_ttf fonts by size.
//
// The game registers, for each font name it uses, a list of font files in order
// of preference. A text is drawn with the first file that has a glyph for every
// character of the text, so a name can stand for a font family that covers
// several scripts. Unknown names fall back to the default font.
#pragma once

#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace eng {

class Console;

class FontLibrary {
public:
    explicit FontLibrary(Console* console);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The files that stand for `fontName`, best first. Replaces earlier ones.
    void setFontFiles(const std::string& fontName, std::vector<std::string> files);
    const std::vector<std::string>* fontFiles(const std::string& fontName) const;
    // Files used for names with no files of their own (and after them as a last resort).
    void setDefaultFiles(std::vector<std::string> files);

    // The file of an installed font that fontconfig finds for a pattern such as
    // "DejaVu Sans:style=Bold" or ":lang=ja". Empty when nothing matches exactly
    // enough: the family of the match must contain the pattern's family, unless
    // the pattern names no family.
    static std::string findInstalledFont(const std::string& pattern);

    // An opened font for the name at a pixel size that covers every character of
    // `text` (or the best candidate when none covers all). Null only when no
    // font file at all could be opened; the failure is written to the console once.
    TTF_Font* open(const std::string& fontName, int pixelSize, const std::string& text);
    // The file that open() would use.
    std::string chooseFile(const std::string& fontName, const std::string& text);

private:
    TTF_Font* openFile(const std::string& file, int pixelSize);
    bool covers(const std::string& file, const std::string& text);
    Console* console_;
    bool ttfReady_ = false;
    std::map<std::string, std::vector<std::string>> names_;
    std::vector<std::string> defaults_;
    std::map<std::pair<std::string, int>, TTF_Font*> open_;
    std::map<std::string, bool> failed_;
    std::set<std::string> reportedNames_;  // names whose "no font at all" was written
    bool ttfFailed_ = false;                // TTF_Init failed; written once
};

}  // namespace eng
