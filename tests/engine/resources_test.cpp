/*
 * Checks how resources are found and loaded, using throwaway folders filled with small files. The
 * tests cover which variant a content scale picks, how large an image comes out, which names are
 * refused and what stands in for a bad picture. The fixture shares one console between the font
 * library and the resources, so a test can check both a result and the line it leaves behind.
 * Files are written and the content scale is set before the lookup that depends on them.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/console.hpp"
#include "engine/display.hpp"
#include "engine/fonts.hpp"
#include "engine/resources.hpp"
#include "tests/support/temp_dir.hpp"

using namespace eng;
namespace fs = std::filesystem;

namespace {

// A PNG of one colour, made on the spot.
void writePng(const std::string& path, int w, int h, Uint8 r, Uint8 g, Uint8 b) {
    // IMG_SavePNG does not create folders, so the parent path has to exist first. A failed ASSERT
    // leaves this helper alone; the calling test runs on.
    fs::create_directories(fs::path(path).parent_path());
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, r, g, b, 255));
    ASSERT_EQ(IMG_SavePNG(s, path.c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);
}

// Members are built in this order and destroyed in reverse. The fonts take the console's address,
// and res takes the folder, the console and the fonts, so res has to stay last.
struct ResourcesTest : ::testing::Test {
    testsupport::TempDir dir;
    Console console;
    FontLibrary fonts{&console};
    Resources res{dir.str(), &console, &fonts};
    ResourcesTest() { console.setEcho(false); }
};

}  // namespace

TEST_F(ResourcesTest, VariantIsTheHighestReachedThatExists) {
    struct Case {
        float scale;
        std::vector<std::string> files;  // besides the plain "Images/a.png", unless marked
        std::string expected;
        float expectedScale;
    };
    // A scale of 1.5 already reaches the 2x files and 2.5 reaches 3x. When the wanted file is
    // absent the choice steps down: 2.5 with just "@2x" present gives 2. At exactly 2, "-hd" wins
    // over "@2x", while at 1.5 "@2x" wins.
    const std::vector<Case> cases = {
        {1, {"Images/a@2x.png", "Images/a-hd.png"}, "Images/a.png", 1},
        {1.5f, {"Images/a@2x.png", "Images/a-hd.png"}, "Images/a@2x.png", 2},
        {1.5f, {}, "Images/a.png", 1},
        {2, {"Images/a@2x.png", "Images/a-hd.png"}, "Images/a-hd.png", 2},
        {2, {"Images/a@2x.png"}, "Images/a@2x.png", 2},
        {2.5f, {"Images/a@2x.png", "Images/a-hd.png", "Images/a@3x.png", "Images/a@4x.png"}, "Images/a@3x.png", 3},
        {2.5f, {"Images/a@2x.png"}, "Images/a@2x.png", 2},
        {3.5f, {"Images/a@2x.png", "Images/a-hd.png", "Images/a@3x.png", "Images/a@4x.png"}, "Images/a@4x.png", 4},
        {3.5f, {"Images/a@3x.png"}, "Images/a@3x.png", 3},
        {3.5f, {}, "Images/a.png", 1},
    };
    for (const auto& c : cases) {
        testsupport::TempDir d;
        // The content is not a picture, so the choice has to rest on which files exist, not on
        // decoding them.
        d.write("Images/a.png", "x");
        for (const auto& f : c.files) d.write(f, "x");
        Resources r(d.str(), &console, &fonts);
        r.setContentScale(c.scale);
        auto [name, scale] = r.variantFor("Images/a.png");
        EXPECT_EQ(name, c.expected) << "scale " << c.scale;
        EXPECT_EQ(scale, c.expectedScale) << "scale " << c.scale;
    }
}

TEST_F(ResourcesTest, VariantSuffixGoesBeforeTheExtensionOfTheFileName) {
    dir.write("Im.ages/b@2x", "x");
    dir.write("Images/c@3x.png", "x");  // no plain file: a variant stands in for it
    res.setContentScale(1.5f);
    EXPECT_EQ(res.variantFor("Im.ages/b").first, "Im.ages/b@2x");
    res.setContentScale(1);
    EXPECT_EQ(res.variantFor("Images/c.png"), std::make_pair(std::string("Images/c@3x.png"), 3.0f));
}

TEST_F(ResourcesTest, ImagesAreSizedByTheirVariantAndCached) {
    // The two variants differ in pixel size, so the width alone tells which file was loaded.
    writePng(dir.file("Images/p.png"), 32, 16, 255, 0, 0);
    writePng(dir.file("Images/p@2x.png"), 64, 32, 0, 255, 0);
    writePng(dir.file("Images/only@2x.png"), 40, 20, 0, 0, 255);
    auto root = newGroup();

    res.setContentScale(2);
    auto hi = res.newImage(root.get(), "Images/p.png", 5, 6);
    EXPECT_EQ(hi->data->pixelW, 64);
    EXPECT_EQ(hi->data->variantScale, 2);
    // Content size is pixel size divided by the variant's scale: 64 / 2 = 32 and 32 / 2 = 16. The
    // layout therefore stays the same whichever variant is picked.
    EXPECT_FLOAT_EQ(hi->w, 32);
    EXPECT_FLOAT_EQ(hi->h, 16);
    EXPECT_FLOAT_EQ(hi->x, 5);
    EXPECT_EQ(hi->parent(), root.get());
    EXPECT_EQ(res.image("Images/p.png"), hi->data);  // cached

    res.setContentScale(1);
    auto lo = res.newImage(nullptr, "Images/p.png");
    EXPECT_EQ(lo->data->pixelW, 32);
    EXPECT_FLOAT_EQ(lo->w, 32);
    // The same name at another scale gives other image data, so a cache keyed by name alone would
    // hand back the 2x picture here.
    EXPECT_NE(lo->data->id, hi->data->id);
    ASSERT_NE(lo->data->pixels(), nullptr);  // decoded when first needed
    EXPECT_EQ(lo->data->surface->format->format, static_cast<Uint32>(SDL_PIXELFORMAT_RGBA32));

    auto only = res.newImage(nullptr, "Images/only.png");
    EXPECT_FALSE(only->data->placeholder);
    EXPECT_FLOAT_EQ(only->w, 20);
    EXPECT_FLOAT_EQ(only->h, 10);

    auto sized = res.newImageRect(root.get(), "Images/p.png", 100, 7);
    EXPECT_FLOAT_EQ(sized->w, 100);
    EXPECT_FLOAT_EQ(sized->h, 7);
    EXPECT_TRUE(console.lines().empty());
}

TEST_F(ResourcesTest, NamesThatLeaveTheFolderAreRefused) {
    dir.write("a.png", "inside");
    dir.write("Images/b.txt", "b");
    // "Images/../.." starts inside the folder and climbs out at the end, so checking the first
    // part of a name is not enough.
    for (const char* bad : {"../x.png", "/etc/passwd", "Images/../../x", "Images/../..", ""}) {
        EXPECT_FALSE(res.resolve(bad).has_value()) << bad;
        EXPECT_FALSE(res.exists(bad)) << bad;
        EXPECT_FALSE(res.readFile(bad).has_value()) << bad;
    }
    EXPECT_TRUE(console.contains("'../x.png'"));
    // Dots that stay inside are allowed, and the result is the shortened path, without
    // "Images/..".
    EXPECT_EQ(res.resolve("Images/../a.png"), (fs::path(dir.str()) / "a.png").string());
    EXPECT_EQ(res.readFile("Images/./b.txt"), "b");
    EXPECT_FALSE(res.readFile("Images/none.txt").has_value());
    EXPECT_TRUE(console.contains("Images/none.txt"));
}

TEST_F(ResourcesTest, SymbolicLinksOutOfTheFolderAreRefused) {
    testsupport::TempDir outside;
    outside.write("secret.txt", "secret");
    dir.write("Images/real.txt", "real");
    fs::create_symlink(outside.file("secret.txt"), dir.file("escape.txt"));
    fs::create_directory_symlink(outside.path(), dir.file("outdir"));
    // This link is the counterpart: its target lies inside the folder, so refusing links as such
    // would fail the test.
    fs::create_symlink(dir.file("Images/real.txt"), dir.file("alias.txt"));
    EXPECT_FALSE(res.readFile("escape.txt").has_value());
    EXPECT_FALSE(res.readFile("outdir/secret.txt").has_value());
    EXPECT_EQ(res.readFile("alias.txt"), "real");
}

TEST_F(ResourcesTest, MissingOrBrokenImagesGiveAPlaceholderAndAConsoleLine) {
    dir.write("Images/broken.png", "this is not a picture");
    auto root = newGroup();
    // Three causes share one outcome: no file, a file that cannot be decoded, and a refused name.
    // Callers get a usable 32 x 32 image each time and need no null check on its data.
    for (const char* name : {"Images/missing.png", "Images/broken.png", "../outside.png"}) {
        auto img = res.newImage(root.get(), name);
        ASSERT_TRUE(img->data) << name;
        EXPECT_TRUE(img->data->placeholder) << name;
        ASSERT_NE(img->data->surface, nullptr) << name;
        EXPECT_FLOAT_EQ(img->w, 32) << name;
        EXPECT_FLOAT_EQ(img->h, 32) << name;
        EXPECT_TRUE(console.contains(name)) << name;
    }
    // The checker: magenta in the top-left corner, black next to it.
    auto ph = res.image("Images/missing.png");
    const auto* px = static_cast<const Uint8*>(ph->surface->pixels);
    EXPECT_EQ(px[0], 255);
    EXPECT_EQ(px[1], 0);
    EXPECT_EQ(px[2], 255);
    // Four bytes a pixel, so this is the red byte of pixel 8 in the top row, where the next square
    // has begun.
    EXPECT_EQ(px[8 * 4 + 0], 0);
    // Asked again, it is the same placeholder and no new line is written.
    size_t lines = console.lines().size();
    EXPECT_EQ(res.image("Images/missing.png"), ph);
    EXPECT_EQ(console.lines().size(), lines);
}

TEST_F(ResourcesTest, APngBrokenAfterItsHeaderBecomesThePlaceholderWhenFirstDrawn) {
    // A real PNG header (64 x 16) followed by nonsense: only the size is read at first.
    std::string bytes = std::string("\x89PNG\r\n\x1a\n", 8) + std::string("\0\0\0\x0dIHDR", 8) +
                        std::string("\0\0\0\x40\0\0\0\x10", 8) + "garbage after the header";
    // The pieces carry explicit lengths because the zero bytes in them would otherwise end the
    // string early.
    dir.write("Images/cut.png", bytes);
    auto img = res.newImage(nullptr, "Images/cut.png");
    EXPECT_FLOAT_EQ(img->w, 64);
    EXPECT_FALSE(img->data->placeholder);
    EXPECT_FALSE(console.contains("cut.png"));
    // Asking for the pixels forces the decoding. It fails, and the same data object turns into the
    // placeholder, so images already holding it need no update.
    ASSERT_NE(img->data->pixels(), nullptr);
    EXPECT_TRUE(img->data->placeholder);
    EXPECT_TRUE(console.contains("cut.png"));
}

TEST_F(ResourcesTest, NewTextTakesItsFieldsAndParent) {
    auto root = newGroup();
    auto t = res.newText(root.get(), "Hello", 10, 20, "Some Font", 18, 120);
    EXPECT_EQ(t->text(), "Hello");
    EXPECT_EQ(t->fontName(), "Some Font");
    EXPECT_FLOAT_EQ(t->fontSize(), 18);
    EXPECT_FLOAT_EQ(t->wrapWidth(), 120);
    EXPECT_FLOAT_EQ(t->x, 10);
    EXPECT_FLOAT_EQ(t->y, 20);
    EXPECT_EQ(t->parent(), root.get());
    // The text keeps the library that was given to the Resources constructor.
    EXPECT_EQ(t->fonts(), &fonts);
}
