// Screenshots are drawn in bands of rows at once; the picture must be the one
// a single pass gives, pixel for pixel, on every screen and screen shape.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/render.hpp"
#include "tests/support/game_fixture.hpp"

using testsupport::Game;

namespace {

// The first differing pixel of two RGBA surfaces of the same size, or "".
std::string firstDifference(SDL_Surface* a, SDL_Surface* b) {
    if (a->w != b->w || a->h != b->h) return "sizes differ";
    for (int y = 0; y < a->h; ++y) {
        const auto* ra = static_cast<const Uint8*>(a->pixels) + static_cast<ptrdiff_t>(y) * a->pitch;
        const auto* rb = static_cast<const Uint8*>(b->pixels) + static_cast<ptrdiff_t>(y) * b->pitch;
        if (std::memcmp(ra, rb, static_cast<size_t>(a->w) * 4) == 0) continue;
        for (int x = 0; x < a->w; ++x)
            if (std::memcmp(ra + x * 4, rb + x * 4, 4) != 0)
                return "pixel " + std::to_string(x) + "," + std::to_string(y);
    }
    return "";
}

// Many rows that differ from the first: the screen is not a plain fill.
int distinctRows(SDL_Surface* s) {
    int n = 0;
    for (int y = 1; y < s->h; ++y)
        if (std::memcmp(static_cast<const Uint8*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch, s->pixels,
                        static_cast<size_t>(s->w) * 4) != 0)
            ++n;
    return n;
}

struct Shape {
    const char* name;
    int outW, outH;
    int deviceW, deviceH;  // 0: the content fills the output
};

// One canvas a shape and a band count, kept from screen to screen as the
// headless backend keeps its own (textures made once, then reused).
struct Canvases {
    Shape shape;
    std::unique_ptr<eng::SoftwareCanvas> single;
    std::vector<std::unique_ptr<eng::SoftwareCanvas>> banded;
};

}  // namespace

TEST(Screenshot, BandsDrawTheSamePixelsAsOnePass) {
    const Shape shapes[] = {{"phone", 640, 960, 0, 0},
                            {"tablet", 768, 1024, 0, 0},
                            {"landscape", 960, 640, 0, 0},
                            {"framed phone", 900, 700, 640, 960}};
    std::vector<Canvases> all;
    for (const Shape& s : shapes) {
        Canvases c{s, std::make_unique<eng::SoftwareCanvas>(s.outW, s.outH, 1), {}};
        ASSERT_TRUE(c.single->ok()) << c.single->error();
        for (int bands : {2, 3, 4}) {
            c.banded.push_back(std::make_unique<eng::SoftwareCanvas>(s.outW, s.outH, bands));
            ASSERT_TRUE(c.banded.back()->ok()) << c.banded.back()->error();
            EXPECT_EQ(c.banded.back()->renderer().bandCount(), bands);
        }
        all.push_back(std::move(c));
    }

    Game g;
    g.start();
    const std::pair<const char*, const char*> screens[] = {
        {"main menu", R"([{"waitUntil": {"userIsViewing": "MENU_MAIN"}, "timeout": 5000}, {"wait": 500}])"},
        // The first level opens with its tip: a dialog over the level.
        {"tip dialog", R"([{"startLevel": [1, 1]}, {"waitUntil": {"userIsViewing": "GAME_SCREEN"}, "timeout": 5000},
                           {"wait": 300}])"},
        {"level turning", R"([{"answer": 1}, {"wait": 1100}, {"rotate": 37, "ms": 300}, {"wait": 100}])"},
        // The heaviest level of world 1, its layer turned the other way.
        {"level 25 turned", R"([{"startLevel": [1, 25]}, {"waitUntil": {"userIsViewing": "GAME_SCREEN"}, "timeout": 5000},
                                {"wait": 1200}, {"rotate": -23, "ms": 200}, {"wait": 50}])"},
    };
    for (const auto& [name, script] : screens) {
        g.run(script);
        const eng::ContentArea& now = g.engine().contentArea();
        for (Canvases& c : all) {
            const Shape& s = c.shape;
            const eng::ContentArea area =
                s.deviceW ? eng::ContentArea::framed(now.contentW, now.contentH, s.deviceW, s.deviceH, s.outW, s.outH)
                          : eng::ContentArea::fit(now.contentW, now.contentH, s.outW, s.outH);
            c.single->draw(g.engine().stage(), area);
            EXPECT_GT(distinctRows(c.single->surface()), s.outH / 4) << name << ", " << s.name;
            for (auto& b : c.banded) {
                b->draw(g.engine().stage(), area);
                EXPECT_EQ(firstDifference(c.single->surface(), b->surface()), "")
                    << name << ", " << s.name << ", " << b->renderer().bandCount() << " bands";
            }
        }
    }

    // The engine's own screenshot (in as many bands as this process has
    // cores) holds the one-pass picture of its screen.
    const std::string file = (g.docs.path() / "shot.png").string();
    std::string err;
    ASSERT_TRUE(g.engine().screenshot(file, &err)) << err;
    const eng::ContentArea& now = g.engine().contentArea();
    eng::SoftwareCanvas single(now.pixelW, now.pixelH, 1);
    single.draw(g.engine().stage(), now);
    SDL_Surface* png = IMG_Load(file.c_str());
    ASSERT_TRUE(png) << IMG_GetError();
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_RGBA32, 0);
    ASSERT_TRUE(rgba);
    EXPECT_EQ(firstDifference(single.surface(), rgba), "");
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(png);
}
