// The font of each language, the sibling-game advert image of each language,
// and the font files behind the game's font names.
//
// Every game text is drawn in `currentFont`, which follows the language code:
//
//   code                          "IOS" (and the desktop preview)   "ANDROID", "FIRE"
//   "zh", "ko"                    kSystemFontName                   kSystemFontName
//   "ja"                          "TTEditFont"                      "Halt1Jap"
//   "ru"                          "PT Sans Narrow"                  "PTN57F_0"
//   any other ("de", "en", ...)   "MostraNuova"                     "mostra_nuova_regular"
//
// On Apple devices a font is named by its font name, elsewhere by its file
// name; the desktop build maps both spellings to the same files
// (registerGameFonts), and its preview passes "IOS".
#pragma once

#include <string>

namespace eng {
class FontLibrary;
class Resources;
}

// The name under which the platform's own font is registered (Korean and Chinese).
inline constexpr const char* kSystemFontName = "system";

// The font name for a language code on a platform ("IOS", "ANDROID" or "FIRE";
// an unknown platform is treated like "ANDROID").
std::string setCorrectFont(const std::string& code, const std::string& platform);

// The advert image of the sibling game for a language code: "br" shows the
// Portuguese image, "th" and any code without an image the English one.
// "H2_AD_02_iOS/H2_Ad_02_DE.jpg" on "IOS", "H2_AD_02_Google/H2_Ad_02_DE.jpg" on
// "ANDROID", and empty on "FIRE", which has no advert.
std::string advertImageName(const std::string& code, const std::string& platform);

// What a language choice sets: the font of all texts and the advert image
// (the `game` field `fileNameH2Ad`).
struct FontChoice {
    std::string currentFont;
    std::string fileNameH2Ad;
};
FontChoice fontChoiceFor(const std::string& code, const std::string& platform);

// Registers the font files behind every font name of the table above (both
// spellings), best first, plus the default files used for any other name
// (such as "Arial" of the time texts) and as the last resort.
//
// A file "fonts/<font name>.ttf" (or .otf) of the resource folder is used
// first when it exists (one that leads out of the folder, through a symbolic
// link, is refused with a console line); after it come installed fonts found
// through fontconfig:
//   MostraNuova        Cherry Bomb (fonts-cherrybomb), a chunky rounded title
//                      face for the Latin languages; then DejaVu Sans Bold for
//                      rarer Latin letters; then Waree Bold (fonts-tlwg-waree-ttf)
//                      for Thai, which uses this font name too
//   PT Sans Narrow     PT Sans Narrow (fonts-paratype), Cyrillic and Latin
//   TTEditFont         VL PGothic (fonts-vlgothic), then WenQuanYi Micro Hei
//   system             NanumSquareRound Bold (fonts-nanum) for Korean, which has
//                      no Han characters, so Chinese texts fall through to
//                      WenQuanYi Micro Hei (fonts-wqy-microhei)
// Names whose fonts are not installed keep the files that were found; a text
// then falls back to the default files.
void registerGameFonts(eng::FontLibrary& fonts, const eng::Resources& resources);
