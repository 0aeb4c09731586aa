// The font and advert image of each language, and the real font files behind
// the game's font names.
#include "localisation/fonts.hpp"
#include "localisation/localizer.hpp"

#include "engine/console.hpp"
#include "engine/fonts.hpp"
#include "engine/resources.hpp"
#include "tests/support/temp_dir.hpp"

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Independent of the library's own decoder.
std::vector<std::uint32_t> codePoints(const std::string& text) {
    std::vector<std::uint32_t> out;
    Uint32* ucs4 = SDL_iconv_utf8_ucs4(text.c_str());
    if (!ucs4) return out;
    for (const Uint32* p = ucs4; *p; ++p) out.push_back(*p);
    SDL_free(ucs4);
    return out;
}

bool fontHasEveryGlyph(TTF_Font* font, const std::string& text) {
    for (std::uint32_t cp : codePoints(text))
        if (cp >= 0x20 && !TTF_GlyphIsProvided32(font, cp)) return false;
    return true;
}

}  // namespace

TEST(SetCorrectFont, FontPerLanguageAndPlatform) {
    struct Row {
        const char* code;
        const char* ios;
        const char* others;
    };
    const Row rows[] = {
        {"de", "MostraNuova", "mostra_nuova_regular"}, {"en", "MostraNuova", "mostra_nuova_regular"},
        {"es", "MostraNuova", "mostra_nuova_regular"}, {"fr", "MostraNuova", "mostra_nuova_regular"},
        {"it", "MostraNuova", "mostra_nuova_regular"}, {"ja", "TTEditFont", "Halt1Jap"},
        {"ko", kSystemFontName, kSystemFontName},      {"br", "MostraNuova", "mostra_nuova_regular"},
        {"pt", "MostraNuova", "mostra_nuova_regular"}, {"zh", kSystemFontName, kSystemFontName},
        {"ru", "PT Sans Narrow", "PTN57F_0"},          {"th", "MostraNuova", "mostra_nuova_regular"},
        {"nl", "MostraNuova", "mostra_nuova_regular"}, {"", "MostraNuova", "mostra_nuova_regular"},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(setCorrectFont(r.code, "IOS"), r.ios) << r.code;
        EXPECT_EQ(setCorrectFont(r.code, "ANDROID"), r.others) << r.code;
        EXPECT_EQ(setCorrectFont(r.code, "FIRE"), r.others) << r.code;
    }
}

TEST(SetCorrectFont, AdvertImagePerLanguageAndPlatform) {
    EXPECT_EQ(advertImageName("de", "IOS"), "H2_AD_02_iOS/H2_Ad_02_DE.jpg");
    EXPECT_EQ(advertImageName("zh", "ANDROID"), "H2_AD_02_Google/H2_Ad_02_ZH.jpg");
    EXPECT_EQ(advertImageName("br", "IOS"), "H2_AD_02_iOS/H2_Ad_02_PT.jpg");
    EXPECT_EQ(advertImageName("th", "ANDROID"), "H2_AD_02_Google/H2_Ad_02_EN.jpg");
    EXPECT_EQ(advertImageName("nl", "IOS"), "H2_AD_02_iOS/H2_Ad_02_EN.jpg");
    EXPECT_EQ(advertImageName("ko", "IOS"), "H2_AD_02_iOS/H2_Ad_02_KO.jpg");
    EXPECT_EQ(advertImageName("de", "FIRE"), "");

    const FontChoice c = fontChoiceFor("ja", "ANDROID");
    EXPECT_EQ(c.currentFont, "Halt1Jap");
    EXPECT_EQ(c.fileNameH2Ad, "H2_AD_02_Google/H2_Ad_02_JA.jpg");
}

class GameFonts : public ::testing::Test {
protected:
    void SetUp() override {
        console.setEcho(false);
        registerGameFonts(fonts, resources);
    }
    eng::Console console;
    eng::FontLibrary fonts{&console};
    eng::Resources resources{HALT_SOURCE_RESOURCES, &console, &fonts};
};

TEST_F(GameFonts, EveryNameHasInstalledFiles) {
    for (const std::string name : {"MostraNuova", "mostra_nuova_regular", "PT Sans Narrow", "PTN57F_0",
                                   "TTEditFont", "Halt1Jap", kSystemFontName}) {
        const auto* files = fonts.fontFiles(name);
        ASSERT_NE(files, nullptr) << name;
        EXPECT_GE(files->size(), 2u) << name;  // the font and at least one fallback
    }
}

// Each language's text, through the font name of its language on both
// platform columns, opens a file that has every glyph, in the font meant for
// that script.
TEST_F(GameFonts, EveryScriptOpensAFontThatCoversIt) {
    struct Sample {
        const char* code;
        const char* text;
        const char* fileHas;  // part of the expected file's name
    };
    const Sample samples[] = {
        {"ja", "レベルをクリア！ 囚人を回して脱出しよう。", "VL-PGothic"},
        {"ko", "레벨을 돌려서 죄수를 탈출시키세요!", "NanumSquareRound"},
        {"zh", "旋转牢房，帮助囚犯逃出监狱！", "wqy-microhei"},
        {"th", "หมุนห้องขังเพื่อช่วยนักโทษหนี!", "Waree"},
        {"ru", "Поверни камеру, чтобы заключённый сбежал!", "PTN57F"},
        {"de", "Drück den HALT-Knopf – „Größe“ à la Ça!", "CherryBomb"},
    };
    for (const auto& s : samples) {
        for (const std::string platform : {"IOS", "ANDROID"}) {
            SCOPED_TRACE(std::string(s.code) + " on " + platform);
            const std::string name = setCorrectFont(s.code, platform);
            TTF_Font* font = fonts.open(name, 16, s.text);
            ASSERT_NE(font, nullptr);
            EXPECT_TRUE(fontHasEveryGlyph(font, s.text));
            EXPECT_NE(fonts.chooseFile(name, s.text).find(s.fileHas), std::string::npos)
                << fonts.chooseFile(name, s.text);
        }
    }
    EXPECT_TRUE(console.lines().empty());
}

// The title font is used for every shipped Latin-script text: no text falls
// back to a plainer font because of a letter the title font lacks.
TEST_F(GameFonts, ShippedTextsDrawInTheTitleFont) {
    eng::Console quiet;
    quiet.setEcho(false);
    Localizer loc(HALT_SOURCE_RESOURCES, &quiet);
    loc.initiate();
    const auto* files = fonts.fontFiles("MostraNuova");
    ASSERT_TRUE(files && !files->empty());
    for (const std::string lang : {"language_en", "language_de", "language_es", "language_fr", "language_it",
                                   "language_br", "language_pt"}) {
        ASSERT_TRUE(loc.languages.count(lang));
        for (const auto& [key, text] : loc.languages.at(lang))
            EXPECT_EQ(fonts.chooseFile("MostraNuova", text), files->front()) << lang << ": " << key;
    }
}

// Every shipped text, in the font of its language on both platform columns,
// draws with real glyphs only: no boxes in any of the twelve languages.
TEST_F(GameFonts, EveryShippedTextHasEveryGlyphInItsLanguagesFont) {
    eng::Console quiet;
    quiet.setEcho(false);
    Localizer loc(HALT_SOURCE_RESOURCES, &quiet);
    loc.initiate();
    ASSERT_EQ(loc.languages.size(), 12u);
    for (const auto& [lang, table] : loc.languages) {
        const std::string code = lang.substr(std::string("language_").size());
        for (const std::string platform : {"IOS", "ANDROID"}) {
            const std::string name = setCorrectFont(code, platform);
            for (const auto& [key, text] : table) {
                TTF_Font* font = fonts.open(name, 16, text);
                ASSERT_NE(font, nullptr);
                EXPECT_TRUE(fontHasEveryGlyph(font, text)) << lang << " (" << name << "): " << key;
            }
        }
    }
}

TEST_F(GameFonts, FontShippedInResourcesComesFirst) {
    // A font file named after a font name in resources/fonts/ is preferred
    // over the installed ones; here one is made in a scratch folder.
    testsupport::TempDir dir;
    const std::string shipped = dir.file("fonts/Halt1Jap.ttf");
    std::filesystem::create_directories(dir.path() / "fonts");
    std::filesystem::copy_file(fonts.fontFiles("Halt1Jap")->front(), shipped);
    eng::FontLibrary other(&console);
    registerGameFonts(other, eng::Resources(dir.str(), &console, &other));
    EXPECT_EQ(other.fontFiles("Halt1Jap")->front(), shipped);
    EXPECT_NE(other.fontFiles("TTEditFont")->front(), shipped);
    EXPECT_EQ(other.chooseFile("Halt1Jap", "脱出しよう"), shipped);
}

TEST_F(GameFonts, ShippedFontLeadingOutOfTheResourcesIsRefused) {
    // A font file in resources/fonts/ that is a symbolic link to a file
    // outside the folder is never opened: the name keeps its installed fonts.
    testsupport::TempDir dir, outside;
    std::filesystem::create_directories(dir.path() / "fonts");
    std::filesystem::copy_file(fonts.fontFiles("Halt1Jap")->front(), outside.file("Halt1Jap.ttf"));
    std::filesystem::create_symlink(outside.file("Halt1Jap.ttf"), dir.file("fonts/Halt1Jap.ttf"));
    eng::Console lines;
    lines.setEcho(false);
    eng::FontLibrary other(&lines);
    registerGameFonts(other, eng::Resources(dir.str(), &lines, &other));
    EXPECT_TRUE(lines.contains("Resources: refused 'fonts/Halt1Jap.ttf': it is not inside the resource folder"));
    ASSERT_NE(other.fontFiles("Halt1Jap"), nullptr);
    EXPECT_EQ(*other.fontFiles("Halt1Jap"), *fonts.fontFiles("Halt1Jap"));
    for (const auto& file : *other.fontFiles("Halt1Jap")) EXPECT_EQ(file.find(outside.str()), std::string::npos);
    EXPECT_NE(other.open("Halt1Jap", 16, "脱出しよう"), nullptr);
}
