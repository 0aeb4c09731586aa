// Fonts: font names to font files, and opened SDL_ttf fonts by size.
//
// A font name stands for a list of files, best first. For a text, the first
// file that has a glyph for every character wins; files are opened lazily and
// kept open, one TTF_Font per (file, pixel size). A file that cannot be opened
// is reported once and skipped from then on.
#include "engine/fonts.hpp"

#include "engine/console.hpp"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <set>

namespace eng {

namespace {

// Coverage does not depend on the size, so it is checked on fonts opened at
// this size (which then serve any text drawn at it too).
constexpr int kProbePixelSize = 16;

std::string lowerAscii(std::string s) {
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Decodes UTF-8. A malformed sequence (stray continuation byte, truncated or
// overlong sequence, surrogate, value past U+10FFFF) yields U+FFFD for its
// first byte, and decoding resumes at the next byte.
std::vector<std::uint32_t> decodeUtf8(const std::string& text) {
    std::vector<std::uint32_t> out;
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        const unsigned char b = s[i];
        std::uint32_t cp = 0;
        std::size_t len = 0;
        if (b < 0x80) {
            cp = b;
            len = 1;
        } else if ((b & 0xE0) == 0xC0) {
            cp = b & 0x1F;
            len = 2;
        } else if ((b & 0xF0) == 0xE0) {
            cp = b & 0x0F;
            len = 3;
        } else if ((b & 0xF8) == 0xF0) {
            cp = b & 0x07;
            len = 4;
        }
        bool ok = len != 0 && i + len <= n;
        for (std::size_t k = 1; ok && k < len; ++k) {
            if ((s[i + k] & 0xC0) != 0x80) ok = false;
            else cp = (cp << 6) | (s[i + k] & 0x3F);
        }
        if (ok) {
            static constexpr std::uint32_t kMinForLength[5] = {0, 0, 0x80, 0x800, 0x10000};
            if (cp < kMinForLength[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) ok = false;
        }
        if (!ok) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += len;
    }
    return out;
}

// Characters that are never drawn as glyphs: line breaks, tabs and other
// control codes, and the byte-order mark. No font needs to provide them.
bool needsGlyph(std::uint32_t cp) {
    if (cp < 0x20 || cp == 0x7F) return false;
    if (cp >= 0x80 && cp < 0xA0) return false;
    if (cp == 0xFEFF) return false;
    return true;
}

// fontconfig, started once. Its state is freed again at exit, which also
// keeps leak checkers quiet about what FcInit allocates.
bool fontconfigReady() {
    static const bool ready = [] {
        if (!FcInit()) return false;
        std::atexit([] { FcFini(); });
        return true;
    }();
    return ready;
}

}  // namespace

FontLibrary::FontLibrary(Console* console) : console_(console) {}

FontLibrary::~FontLibrary() {
    for (auto& [key, font] : open_)
        if (font) TTF_CloseFont(font);
    open_.clear();
    // TTF_Init and TTF_Quit are reference counted, so this leaves other users alone.
    if (ttfReady_) TTF_Quit();
}

void FontLibrary::setFontFiles(const std::string& fontName, std::vector<std::string> files) {
    names_[fontName] = std::move(files);
}

const std::vector<std::string>* FontLibrary::fontFiles(const std::string& fontName) const {
    auto it = names_.find(fontName);
    return it == names_.end() ? nullptr : &it->second;
}

void FontLibrary::setDefaultFiles(std::vector<std::string> files) { defaults_ = std::move(files); }

std::string FontLibrary::findInstalledFont(const std::string& pattern) {
    if (!fontconfigReady()) return {};
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
    if (!pat) return {};

    // The families the pattern asks for, before substitution adds generic ones.
    std::vector<std::string> wanted;
    FcChar8* fam = nullptr;
    for (int i = 0; FcPatternGetString(pat, FC_FAMILY, i, &fam) == FcResultMatch; ++i)
        wanted.push_back(lowerAscii(reinterpret_cast<const char*>(fam)));
    // And the languages, as in ":lang=ja": the match must support them.
    std::vector<std::string> langs;
    FcLangSet* askedLangs = nullptr;
    if (FcPatternGetLangSet(pat, FC_LANG, 0, &askedLangs) == FcResultMatch && askedLangs) {
        FcStrSet* set = FcLangSetGetLangs(askedLangs);
        FcStrList* list = FcStrListCreate(set);
        while (FcChar8* l = FcStrListNext(list)) langs.emplace_back(reinterpret_cast<const char*>(l));
        FcStrListDone(list);
        FcStrSetDestroy(set);
    } else {
        FcChar8* l = nullptr;
        for (int i = 0; FcPatternGetString(pat, FC_LANG, i, &l) == FcResultMatch; ++i)
            langs.emplace_back(reinterpret_cast<const char*>(l));
    }

    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pat, &result);
    FcPatternDestroy(pat);
    if (!match) return {};

    std::string file;
    FcChar8* path = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) file = reinterpret_cast<const char*>(path);

    if (!file.empty() && !wanted.empty()) {
        // fontconfig always answers with something; only keep answers of the asked family.
        bool familyOk = false;
        for (int i = 0; !familyOk && FcPatternGetString(match, FC_FAMILY, i, &fam) == FcResultMatch; ++i) {
            const std::string got = lowerAscii(reinterpret_cast<const char*>(fam));
            for (const auto& w : wanted)
                if (got.find(w) != std::string::npos) familyOk = true;
        }
        if (!familyOk) file.clear();
    }
    if (!file.empty() && !langs.empty()) {
        // Nor a fallback font that lacks the asked script.
        FcLangSet* have = nullptr;
        if (FcPatternGetLangSet(match, FC_LANG, 0, &have) != FcResultMatch || !have) {
            file.clear();
        } else {
            for (const auto& l : langs)
                if (FcLangSetHasLang(have, reinterpret_cast<const FcChar8*>(l.c_str())) == FcLangDifferentLang)
                    file.clear();
        }
    }
    FcPatternDestroy(match);
    return file;
}

TTF_Font* FontLibrary::openFile(const std::string& file, int pixelSize) {
    if (file.empty() || failed_.count(file)) return nullptr;
    if (!ttfReady_) {
        if (ttfFailed_) return nullptr;
        if (TTF_Init() != 0) {
            ttfFailed_ = true;
            if (console_) console_->log(std::string("Fonts: SDL_ttf could not start: ") + TTF_GetError());
            return nullptr;
        }
        ttfReady_ = true;
    }
    const auto key = std::make_pair(file, pixelSize);
    auto it = open_.find(key);
    if (it != open_.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(file.c_str(), pixelSize);
    if (!font) {
        failed_[file] = true;
        if (console_) console_->log("Fonts: cannot open font file " + file + ": " + TTF_GetError());
        return nullptr;
    }
    open_[key] = font;
    return font;
}

namespace {

// How many of the characters that need a glyph the font provides.
std::size_t providedCount(TTF_Font* font, const std::vector<std::uint32_t>& cps, bool& all) {
    std::size_t count = 0;
    all = true;
    for (std::uint32_t cp : cps) {
        if (!needsGlyph(cp)) continue;
        if (TTF_GlyphIsProvided32(font, cp)) ++count;
        else all = false;
    }
    return count;
}

}  // namespace

bool FontLibrary::covers(const std::string& file, const std::string& text) {
    TTF_Font* font = openFile(file, kProbePixelSize);
    if (!font) return false;
    bool all = false;
    providedCount(font, decodeUtf8(text), all);
    return all;
}

std::string FontLibrary::chooseFile(const std::string& fontName, const std::string& text) {
    // The name's own files, then the default files as a last resort.
    std::vector<std::string> candidates;
    std::set<std::string> seen;
    auto add = [&](const std::vector<std::string>& files) {
        for (const auto& f : files)
            if (!f.empty() && seen.insert(f).second) candidates.push_back(f);
    };
    if (const auto* own = fontFiles(fontName)) add(*own);
    add(defaults_);

    for (const auto& file : candidates)
        if (covers(file, text)) return file;

    // No file has every glyph: take the one that has the most (the first on a tie).
    const std::vector<std::uint32_t> cps = decodeUtf8(text);
    std::string best;
    std::size_t bestCount = 0;
    for (const auto& file : candidates) {
        TTF_Font* font = openFile(file, kProbePixelSize);
        if (!font) continue;
        bool all = false;
        const std::size_t count = providedCount(font, cps, all);
        if (best.empty() || count > bestCount) {
            best = file;
            bestCount = count;
        }
    }
    return best;
}

TTF_Font* FontLibrary::open(const std::string& fontName, int pixelSize, const std::string& text) {
    // A size below 1 would fail in SDL_ttf and mark a good file as broken.
    if (pixelSize < 1) pixelSize = 1;
    const std::string file = chooseFile(fontName, text);
    TTF_Font* font = file.empty() ? nullptr : openFile(file, pixelSize);
    if (!font && console_ && reportedNames_.insert(fontName).second)
        console_->log("Fonts: no font file could be opened for the font '" + fontName + "'");
    return font;
}

}  // namespace eng
