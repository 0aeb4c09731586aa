// Font and advert choice per language, and the font files behind the font names.
#include "localisation/fonts.hpp"

#include "engine/fonts.hpp"
#include "engine/resources.hpp"

#include <array>
#include <cctype>
#include <set>
#include <vector>

std::string setCorrectFont(const std::string& code, const std::string& platform) {
    const bool ios = platform == "IOS";
    if (code == "zh" || code == "ko") return kSystemFontName;
    if (code == "ja") return ios ? "TTEditFont" : "Halt1Jap";
    if (code == "ru") return ios ? "PT Sans Narrow" : "PTN57F_0";
    return ios ? "MostraNuova" : "mostra_nuova_regular";
}

std::string advertImageName(const std::string& code, const std::string& platform) {
    static const std::set<std::string> withImage = {"de", "en", "es", "fr", "it", "ja", "ko", "pt", "ru", "zh"};
    std::string ad = code;
    if (ad == "br") ad = "pt";
    if (ad == "th") ad = "en";
    if (!withImage.count(ad)) ad = "en";
    for (auto& c : ad) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (platform == "IOS") return "H2_AD_02_iOS/H2_Ad_02_" + ad + ".jpg";
    if (platform == "ANDROID") return "H2_AD_02_Google/H2_Ad_02_" + ad + ".jpg";
    return {};
}

FontChoice fontChoiceFor(const std::string& code, const std::string& platform) {
    return {setCorrectFont(code, platform), advertImageName(code, platform)};
}

namespace {

// fontconfig patterns, best first. The last entries of each list are wide
// fallbacks, so that a text in another script still finds a real font.
const std::vector<std::string> kTitlePatterns = {
    "Cherry Bomb",             // chunky, rounded Latin with accents
    "DejaVu Sans:style=Bold",  // Latin letters Cherry Bomb lacks, Cyrillic, Greek
    "Waree:style=Bold",        // Thai
};
const std::vector<std::string> kNarrowPatterns = {
    "PT Sans Narrow:style=Regular",  // Cyrillic and Latin
    "DejaVu Sans",
};
const std::vector<std::string> kJapanesePatterns = {
    "VL PGothic",           // kana and kanji, proportional
    "WenQuanYi Micro Hei",  // has kana too
    "DejaVu Sans",
};
const std::vector<std::string> kSystemPatterns = {
    "NanumSquareRound:style=Bold",  // Hangul and Latin, no Han characters
    "WenQuanYi Micro Hei",          // Chinese (and anything else CJK)
    "DejaVu Sans",
};
const std::vector<std::string> kDefaultPatterns = {
    "DejaVu Sans",
    "WenQuanYi Micro Hei",
    "Waree",
};

std::vector<std::string> resolve(const std::string& fontName, const std::vector<std::string>& patterns,
                                 const eng::Resources& resources) {
    std::vector<std::string> files;
    std::set<std::string> seen;
    auto add = [&](const std::string& f) {
        if (!f.empty() && seen.insert(f).second) files.push_back(f);
    };
    // A font shipped with the game under its own name comes first; one that
    // leads out of the resource folder is refused with a console line.
    if (!fontName.empty())
        for (const char* ext : {".ttf", ".otf"})
            if (auto shipped = resources.filePath("fonts/" + fontName + ext)) add(*shipped);
    for (const auto& pattern : patterns) add(eng::FontLibrary::findInstalledFont(pattern));
    return files;
}

}  // namespace

void registerGameFonts(eng::FontLibrary& fonts, const eng::Resources& resources) {
    struct Entry {
        const char* name;
        const std::vector<std::string>* patterns;
    };
    const std::array<Entry, 7> entries = {{
        {"MostraNuova", &kTitlePatterns},
        {"mostra_nuova_regular", &kTitlePatterns},
        {"PT Sans Narrow", &kNarrowPatterns},
        {"PTN57F_0", &kNarrowPatterns},
        {"TTEditFont", &kJapanesePatterns},
        {"Halt1Jap", &kJapanesePatterns},
        {kSystemFontName, &kSystemPatterns},
    }};
    for (const auto& e : entries) fonts.setFontFiles(e.name, resolve(e.name, *e.patterns, resources));
    fonts.setDefaultFiles(resolve({}, kDefaultPatterns, resources));
}
