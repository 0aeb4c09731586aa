// FontLibrary: finding installed fonts, choosing a file by coverage, caching
// opened fonts, and broken or missing font files.
#include "engine/console.hpp"
#include "engine/fonts.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string kBrokenFont = std::string(HALT_TEST_DATA) + "/localisation/not_a_font.ttf";

class FontLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        console.setEcho(false);
        latin = eng::FontLibrary::findInstalledFont("DejaVu Sans");
        cjk = eng::FontLibrary::findInstalledFont("WenQuanYi Micro Hei");
        ASSERT_FALSE(latin.empty());
        ASSERT_FALSE(cjk.empty());
    }
    eng::Console console;
    eng::FontLibrary fonts{&console};
    std::string latin, cjk;
};

}  // namespace

TEST_F(FontLibraryTest, FindInstalledFontKeepsToTheAskedFamily) {
    EXPECT_NE(latin.find("DejaVuSans"), std::string::npos) << latin;
    EXPECT_NE(eng::FontLibrary::findInstalledFont("DejaVu Sans:style=Bold").find("Bold"), std::string::npos);
    // fontconfig would answer with some other family; that is no match.
    EXPECT_EQ(eng::FontLibrary::findInstalledFont("No Such Family Anywhere"), "");
    // Without a family any font of the asked language will do, but it must have that language.
    const std::string ja = eng::FontLibrary::findInstalledFont(":lang=ja");
    EXPECT_FALSE(ja.empty());
    EXPECT_EQ(ja.find("DejaVu"), std::string::npos) << ja;
    EXPECT_EQ(eng::FontLibrary::findInstalledFont(":lang=xx-nowhere"), "");
}

TEST_F(FontLibraryTest, FirstFileThatCoversTheWholeTextWins) {
    fonts.setFontFiles("Title", {latin, cjk});
    EXPECT_EQ(fonts.chooseFile("Title", "Halt! Größe"), latin);
    EXPECT_EQ(fonts.chooseFile("Title", "Halt! 停"), cjk);  // one character decides for the whole text
    // Line breaks and tabs need no glyph.
    EXPECT_EQ(fonts.chooseFile("Title", "Halt!\n\n\tGo"), latin);
    fonts.setFontFiles("Title", {cjk, latin});  // replaces the earlier list
    EXPECT_EQ(fonts.chooseFile("Title", "Halt!"), cjk);
    ASSERT_NE(fonts.fontFiles("Title"), nullptr);
    EXPECT_EQ(fonts.fontFiles("Title")->size(), 2u);
    EXPECT_EQ(fonts.fontFiles("Unknown"), nullptr);
}

TEST_F(FontLibraryTest, UnknownNamesAndUncoveredTextsUseTheDefaults) {
    fonts.setDefaultFiles({latin, cjk});
    EXPECT_EQ(fonts.chooseFile("Arial", "12:34"), latin);
    fonts.setFontFiles("Latin only", {latin});
    EXPECT_EQ(fonts.chooseFile("Latin only", "监狱"), cjk);  // the defaults come after a name's own files
}

TEST_F(FontLibraryTest, WithoutFullCoverageTheFileWithMostGlyphsWins) {
    // Hangul and Han plus a Thai letter that neither file has.
    fonts.setFontFiles("Mixed", {latin, cjk});
    EXPECT_EQ(fonts.chooseFile("Mixed", "\xE0\xB8\x81 监狱"), cjk);
    EXPECT_EQ(fonts.chooseFile("Mixed", "\xE0\xB8\x81 ab"), latin);  // a tie goes to the first
    EXPECT_NE(fonts.open("Mixed", 16, "\xE0\xB8\x81"), nullptr);
}

TEST_F(FontLibraryTest, OpenedFontsAreCachedByFileAndSize) {
    fonts.setFontFiles("Title", {latin});
    TTF_Font* a = fonts.open("Title", 16, "Play");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(fonts.open("Title", 16, "Options"), a);
    TTF_Font* b = fonts.open("Title", 24, "Play");
    ASSERT_NE(b, nullptr);
    EXPECT_NE(b, a);
    fonts.setFontFiles("Same file", {latin});
    EXPECT_EQ(fonts.open("Same file", 24, "x"), b);
    // A size below 1 is drawn at 1 and does not spoil the file for other sizes.
    EXPECT_NE(fonts.open("Title", 0, "Play"), nullptr);
    EXPECT_EQ(fonts.open("Title", 16, "Play"), a);
    EXPECT_TRUE(console.lines().empty());
}

TEST_F(FontLibraryTest, BrokenFileIsReportedOnceAndSkipped) {
    fonts.setFontFiles("Title", {kBrokenFont, "/nonexistent/font.ttf", latin});
    EXPECT_EQ(fonts.chooseFile("Title", "Play"), latin);
    EXPECT_NE(fonts.open("Title", 16, "Play"), nullptr);
    EXPECT_NE(fonts.open("Title", 20, "Again"), nullptr);
    int broken = 0, missing = 0;
    for (const auto& line : console.lines()) {
        if (line.find(kBrokenFont) != std::string::npos) ++broken;
        if (line.find("/nonexistent/font.ttf") != std::string::npos) ++missing;
    }
    EXPECT_EQ(broken, 1);
    EXPECT_EQ(missing, 1);
}

TEST_F(FontLibraryTest, NoUsableFontGivesNullAndOneLine) {
    fonts.setFontFiles("Title", {kBrokenFont});
    EXPECT_EQ(fonts.open("Title", 16, "Play"), nullptr);
    EXPECT_EQ(fonts.open("Title", 16, "Play"), nullptr);
    EXPECT_EQ(fonts.chooseFile("Title", "Play"), "");
    int noFont = 0;
    for (const auto& line : console.lines())
        if (line.find("no font file could be opened for the font 'Title'") != std::string::npos) ++noFont;
    EXPECT_EQ(noFont, 1);
    EXPECT_EQ(fonts.open("Nothing registered", 16, "Play"), nullptr);

    eng::FontLibrary silent(nullptr);  // without a console too
    EXPECT_EQ(silent.open("Title", 16, "Play"), nullptr);
}

TEST_F(FontLibraryTest, MalformedUtf8NeitherCrashesNorBlocksAFont) {
    fonts.setFontFiles("Title", {latin});
    // Stray continuation byte, truncated sequence, overlong slash, surrogate, past U+10FFFF.
    for (const std::string text : {"a\x80" "b", "ab\xE3\x81", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", ""}) {
        EXPECT_NE(fonts.open("Title", 16, text), nullptr);
        EXPECT_EQ(fonts.chooseFile("Title", text), latin);
    }
}
