/*
 * Draws small scenes with a software renderer and checks single pixels, so that placement,
 * blending, images and text are tested without a window. A test builds a tree under a root group,
 * calls draw() on a Canvas, then reads colours through at() in content points or pixel() in
 * surface pixels and compares them with near(), which allows for rounding. Images and texts come
 * from Resources over a temporary folder and a FontLibrary. The renderer's counters show what was
 * skipped, which pixels alone cannot tell. Pixels are current only after a draw().
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "engine/console.hpp"
#include "engine/display.hpp"
#include "engine/fonts.hpp"
#include "engine/render.hpp"
#include "engine/resources.hpp"
#include "tests/support/temp_dir.hpp"

using namespace eng;

namespace {

// Channels from 0 to 255, held as int so that differences in near() can go below zero.
struct Px {
    int r, g, b;
};

// A software renderer on an RGBA surface; no window, no video subsystem.
struct Canvas {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<Renderer> renderer;
    // Set to fill the surface by the constructor; a test may replace it before drawing, as the
    // framed one does.
    ContentArea area;

    Canvas(int contentW, int contentH, int pixelW, int pixelH) {
        SDL_Init(0);
        IMG_Init(IMG_INIT_PNG);
        // RGBA32 means the bytes lie in the order R, G, B, A on any machine, which pixel() relies
        // on.
        surface = SDL_CreateRGBSurfaceWithFormat(0, pixelW, pixelH, 32, SDL_PIXELFORMAT_RGBA32);
        sdl = SDL_CreateSoftwareRenderer(surface);
        renderer = std::make_unique<Renderer>(sdl);
        area = ContentArea::fit(contentW, contentH, pixelW, pixelH);
    }
    ~Canvas() {
        // The order matters: the Renderer works with the SDL renderer, which in turn draws into
        // the surface, so each goes before what it uses.
        renderer.reset();
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
    }
    void draw(Group& root, Color clear = {0, 0, 0, 1}) {
        renderer->draw(root, area, clear);
        // SDL may queue drawing commands; presenting carries them out, so the surface holds the
        // finished picture when it is read.
        SDL_RenderPresent(sdl);
    }
    // The pixel under a content point.
    Px at(float cx, float cy) const {
        // The way from content to pixels: subtract the visible area's origin, then scale. With
        // origin 16.67 and scale 3, x 45.2 gives 85.6 and floor picks pixel 85.
        int x = static_cast<int>(std::floor((cx - area.originX) * area.scale));
        int y = static_cast<int>(std::floor((cy - area.originY) * area.scale));
        return pixel(x, y);
    }
    // Rows are pitch bytes apart, which may be more than 4 × width. The position has to lie on the
    // surface.
    Px pixel(int x, int y) const {
        const auto* p = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * 4;
        return {p[0], p[1], p[2]};
    }
};

::testing::AssertionResult near(Px got, Px want, int tol = 3) {
    // The tolerance applies to each channel separately and covers rounding to 8 bits; a failure
    // prints both colours.
    if (std::abs(got.r - want.r) <= tol && std::abs(got.g - want.g) <= tol && std::abs(got.b - want.b) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << got.r << "," << got.g << "," << got.b << ") want (" << want.r
                                         << "," << want.g << "," << want.b << ")";
}

const Px kRed{255, 0, 0}, kBlack{0, 0, 0};

// x and y are the centre, the default anchor. The parent keeps the rectangle alive, so callers may
// drop the result.
std::shared_ptr<Rect> redRect(Group* parent, float x, float y, float w, float h) {
    auto r = newRect(parent, x, y, w, h);
    r->fillColor = {1, 0, 0, 1};
    return r;
}

}  // namespace

// The scale is the larger of the two ratios, so that no part of the screen stays empty. For 1080 x
// 1920 these are 1080/320 = 3.375 and 1920/480 = 4; at 4 only 270 of the 320 points fit across,
// and half of the missing 50 gives the origin of 25.
TEST(ContentArea, FillsTheScreenAndCentresTheOverflow) {
    struct Case {
        int w, h;
        float scale, originX, originY;
    } cases[] = {
        {640, 960, 2, 0, 0},
        {768, 1024, 2.4f, 0, (480 - 1024 / 2.4f) / 2},  // wider screen: top and bottom cut
        {1080, 1920, 4, 25, 0},                          // taller screen: sides cut
    };
    for (const auto& c : cases) {
        ContentArea a = ContentArea::fit(320, 480, c.w, c.h);
        EXPECT_FLOAT_EQ(a.scale, c.scale) << c.w << "x" << c.h;
        EXPECT_NEAR(a.originX, c.originX, 1e-4) << c.w << "x" << c.h;
        EXPECT_NEAR(a.originY, c.originY, 1e-4) << c.w << "x" << c.h;
        // Equal cuts on both sides keep the middle pixel on the centre of the content, (160, 240).
        Vec2 centre = a.pixelToContent(c.w / 2.0f, c.h / 2.0f);
        EXPECT_NEAR(centre.x, 160, 1e-3);
        EXPECT_NEAR(centre.y, 240, 1e-3);
    }
}

// A window shows the device's screen at the largest size that fits, centred;
// the content area fills that screen, never the window.
TEST(ContentArea, TheDeviceScreenSitsCentredInTheWindow) {
    // The device screen is scaled by the smaller ratio. The phone in 1920 x 1080 gets 1080/960 =
    // 1.125, so 720 x 1080 with a bar of (1920 - 720)/2 = 600 on the left. Within that screen the
    // content is then fitted by the larger ratio: the tablet's 540 x 720 gives 540/320 = 1.6875,
    // which shows 426.7 of the 480 points in height and cuts 26.7 at the top.
    struct Case {
        const char* what;
        int deviceW, deviceH, outW, outH;
        int screenX, screenY, pixelW, pixelH;
        float originY;
    } cases[] = {
        {"phone in a landscape window", 640, 960, 1920, 1080, 600, 0, 720, 1080, 0},
        {"tablet in a landscape window", 768, 1024, 1280, 720, 370, 0, 540, 720, (480 - 720 / 1.6875f) / 2},
        {"phone in a tall window", 640, 960, 600, 1600, 0, 350, 600, 900, 0},
        {"phone at its own size", 640, 960, 640, 960, 0, 0, 640, 960, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ContentArea a = ContentArea::framed(320, 480, c.deviceW, c.deviceH, c.outW, c.outH);
        EXPECT_EQ(a.screenX, c.screenX);
        EXPECT_EQ(a.screenY, c.screenY);
        EXPECT_EQ(a.pixelW, c.pixelW);
        EXPECT_EQ(a.pixelH, c.pixelH);
        EXPECT_EQ(a.outputW, c.outW);
        EXPECT_NEAR(a.originX, 0, 1e-4);
        EXPECT_NEAR(a.originY, c.originY, 1e-3);
        // There is a frame as soon as the screen leaves some of the window uncovered in either
        // direction.
        EXPECT_EQ(a.hasFrame(), c.outW != c.pixelW || c.outH != c.pixelH);
        // the middle of the window is the middle of the content area
        Vec2 centre = a.outputToContent(c.outW / 2.0f, c.outH / 2.0f);
        EXPECT_NEAR(centre.x, 160, 0.5);
        EXPECT_NEAR(centre.y, 240, 0.5);
        // The pixel just left of the screen is off it. Cases without a left bar pass through the
        // second condition.
        EXPECT_FALSE(a.onScreen(static_cast<float>(c.screenX) - 1, static_cast<float>(c.outH) / 2) && c.screenX > 0);
    }
}

TEST(Render, AFramedScreenIsDrawnInsideADarkFrame) {
    // The phone's 2:3 screen in a 300 x 100 output: 67 x 100 in the middle.
    Canvas cv(320, 480, 300, 100);
    // Replaces the area from the constructor, which would have filled all 300 pixels.
    cv.area = ContentArea::framed(320, 480, 640, 960, 300, 100);
    auto root = newGroup();
    auto all = newRect(root.get(), 160, 240, 2000, 2000);  // far larger than the content area
    all->fillColor = {1, 0, 0, 1};
    cv.draw(*root);
    // Turns the 0 to 1 channels into bytes, rounded to nearest.
    const Px frame{static_cast<int>(Renderer::kFrameColour.r * 255 + 0.5f),
                   static_cast<int>(Renderer::kFrameColour.g * 255 + 0.5f),
                   static_cast<int>(Renderer::kFrameColour.b * 255 + 0.5f)};
    EXPECT_TRUE(near(cv.pixel(150, 50), kRed));
    // This probe and the last one keep a small distance from the left edge, since (300 - 67)/2 is
    // not a whole number.
    EXPECT_TRUE(near(cv.pixel(cv.area.screenX + 1, 1), kRed));
    EXPECT_TRUE(near(cv.pixel(5, 50), frame));
    EXPECT_TRUE(near(cv.pixel(295, 50), frame));
    EXPECT_TRUE(near(cv.pixel(cv.area.screenX - 2, 50), frame));
}

TEST(Render, RectsLandWhereTheyShouldThroughScaleAndOrigin) {
    // 100 x 100 content on 200 x 300 pixels: scale 3, the sides cut by 16.7 points.
    Canvas cv(100, 100, 200, 300);
    // Fatal, because the probes below are chosen for this scale.
    ASSERT_FLOAT_EQ(cv.area.scale, 3);
    auto root = newGroup();
    redRect(root.get(), 50, 50, 10, 20);  // centred: x 45..55, y 40..60
    auto corner = newRect(root.get(), 20, 10, 5, 5);
    corner->anchorX = corner->anchorY = 0;  // top-left at (20, 10)
    corner->fillColor = {0, 1, 0, 1};
    cv.draw(*root);
    // One for each rectangle; the group itself adds nothing.
    EXPECT_EQ(cv.renderer->lastDrawCount(), 2);
    // Probes lie 0.2 points inside an edge or 0.4 outside it. At three pixels to the point, 0.4 is
    // just over one pixel, so an edge that is off by more than a pixel is caught.
    EXPECT_TRUE(near(cv.at(45.2f, 40.2f), kRed));
    EXPECT_TRUE(near(cv.at(54.8f, 59.8f), kRed));
    EXPECT_TRUE(near(cv.at(44.6f, 50), kBlack));
    EXPECT_TRUE(near(cv.at(55.4f, 50), kBlack));
    EXPECT_TRUE(near(cv.at(50, 60.4f), kBlack));
    EXPECT_TRUE(near(cv.at(20.2f, 10.2f), {0, 255, 0}));
    EXPECT_TRUE(near(cv.at(24.8f, 14.8f), {0, 255, 0}));
    EXPECT_TRUE(near(cv.at(19.6f, 12), kBlack));
}

TEST(Render, NestedRotatedAndStretchedGroupsTurnClockwiseAboutTheirOrigin) {
    Canvas cv(100, 100, 100, 100);
    auto root = newGroup();
    auto turn = newGroup(root.get());
    turn->x = 50;
    turn->y = 50;
    turn->rotation = 90;  // clockwise: local +x points down the screen
    auto stretch = newGroup(turn.get());
    stretch->xScale = 2;
    redRect(stretch.get(), 10, 0, 5, 4);  // local x 15..25 after the stretch, then turned
    cv.draw(*root);
    // On screen the rectangle covers x 48 to 52 and y 65 to 75: the stretch acts along its local
    // x, so the thickness stays 4, and the turn then lays that length downwards.
    EXPECT_TRUE(near(cv.at(50, 66), kRed));
    EXPECT_TRUE(near(cv.at(50, 74), kRed));
    EXPECT_TRUE(near(cv.at(48.5f, 70), kRed));
    EXPECT_TRUE(near(cv.at(50, 63), kBlack));
    EXPECT_TRUE(near(cv.at(50, 77), kBlack));
    EXPECT_TRUE(near(cv.at(53, 70), kBlack));
    EXPECT_TRUE(near(cv.at(70, 50), kBlack));  // where it would be unturned
    EXPECT_TRUE(near(cv.at(50, 30), kBlack));  // where a counter-clockwise turn would put it
}

TEST(Render, AlphaMultipliesDownTheTreeAndAddAdds) {
    Canvas cv(100, 100, 100, 100);
    auto root = newGroup();
    redRect(root.get(), 15, 15, 10, 10)->alpha = 0.5f;
    auto faded = newGroup(root.get());
    faded->alpha = 0.5f;
    // Group and child each halve the opacity, leaving a quarter.
    redRect(faded.get(), 35, 15, 10, 10)->alpha = 0.5f;
    // Red then green, both additive, over grey: the overlap gets both.
    auto a = newRect(root.get(), 60, 50, 20, 20);
    a->fillColor = {1, 0, 0, 1};
    a->blendMode = BlendMode::Add;
    auto b = newRect(root.get(), 70, 50, 20, 20);
    b->fillColor = {0, 1, 0, 1};
    b->blendMode = BlendMode::Add;
    // The same pair blended normally: green covers red.
    auto c = newRect(root.get(), 60, 80, 20, 10);
    c->fillColor = {1, 0, 0, 1};
    auto d = newRect(root.get(), 70, 80, 20, 10);
    d->fillColor = {0, 1, 0, 1};
    // The grey background tells adding from replacing: added colours keep its 64 in the channels
    // they do not touch.
    cv.draw(*root, {0.25f, 0.25f, 0.25f, 1});
    // Half of 255 plus half of 64 is about 160, and the other channels keep half of 64. At a
    // quarter it is 64 + 48 = 112, with 48 left in the others.
    EXPECT_TRUE(near(cv.at(15, 15), {160, 32, 32}, 4));  // half red over grey
    EXPECT_TRUE(near(cv.at(35, 15), {112, 48, 48}, 4));  // a quarter
    // The three probes hit red alone, both, and green alone. Red adds 255 to the grey's 64 and is
    // capped at 255.
    EXPECT_TRUE(near(cv.at(55, 50), {255, 64, 64}));
    EXPECT_TRUE(near(cv.at(65, 50), {255, 255, 64}));
    EXPECT_TRUE(near(cv.at(75, 50), {64, 255, 64}));
    EXPECT_TRUE(near(cv.at(65, 80), {0, 255, 0}));
}

TEST(Render, InvisibleObjectsAndTheirChildrenAreSkipped) {
    Canvas cv(100, 100, 100, 100);
    auto root = newGroup();
    redRect(root.get(), 20, 20, 10, 10)->isVisible = false;
    auto hidden = newGroup(root.get());
    hidden->isVisible = false;
    redRect(hidden.get(), 50, 50, 10, 10);
    // Full transparency is inherited like an invisible group, so the child is not drawn either.
    auto clear = newGroup(root.get());
    clear->alpha = 0;
    redRect(clear.get(), 80, 80, 10, 10);
    auto shown = redRect(root.get(), 80, 20, 10, 10);
    cv.draw(*root);
    // The count proves that the others were skipped and not merely drawn without effect.
    EXPECT_EQ(cv.renderer->lastDrawCount(), 1);
    EXPECT_TRUE(near(cv.at(20, 20), kBlack));
    EXPECT_TRUE(near(cv.at(50, 50), kBlack));
    EXPECT_TRUE(near(cv.at(80, 80), kBlack));
    EXPECT_TRUE(near(cv.at(80, 20), kRed));
    // Index 0 is at the back: a later sibling covers an earlier one.
    auto front = newRect(root.get(), 80, 20, 4, 4);
    front->fillColor = {0, 0, 1, 1};
    // The small blue square was added last and shares its centre with the red one, so it has to
    // win there.
    cv.draw(*root);
    EXPECT_TRUE(near(cv.at(80, 20), {0, 0, 255}));
}

TEST(Render, StrokesAreCentredOnTheEdge) {
    Canvas cv(100, 100, 100, 100);
    auto root = newGroup();
    auto r = newRect(root.get(), 30, 50, 20, 20);  // edges at x 20 and 40
    r->fillColor = {1, 0, 0, 1};
    r->strokeColor = {0, 0, 1, 1};
    // Half of the stroke lies on each side of the edge, so the left one covers x 18 to 22.
    r->strokeWidth = 4;
    auto ring = newCircle(root.get(), 70, 50, 10);
    ring->hasFill = false;
    ring->strokeColor = {0, 1, 0, 1};
    // The ring covers distances 8 to 12 from its centre.
    ring->strokeWidth = 4;
    auto disc = newCircle(root.get(), 50, 85, 10);
    disc->fillColor = {1, 1, 0, 1};
    cv.draw(*root);
    EXPECT_TRUE(near(cv.at(18.5f, 50), {0, 0, 255}));  // outside half
    EXPECT_TRUE(near(cv.at(21.5f, 50), {0, 0, 255}));  // inside half
    EXPECT_TRUE(near(cv.at(17.5f, 50), kBlack));
    EXPECT_TRUE(near(cv.at(30, 50), kRed));
    EXPECT_TRUE(near(cv.at(70, 50), kBlack));  // hollow ring
    EXPECT_TRUE(near(cv.at(70 + 9.5f, 50), {0, 255, 0}));
    EXPECT_TRUE(near(cv.at(70, 50 - 11), {0, 255, 0}));
    // (7, 7) is 9.9 from the centre, within the ring, while (9.5, 9.5) is 13.4 away, beyond it. A
    // square outline would fail here.
    EXPECT_TRUE(near(cv.at(70 + 7, 50 + 7), {0, 255, 0}));  // on the diagonal too
    EXPECT_TRUE(near(cv.at(70 + 9.5f, 50 + 9.5f), kBlack));
    // For the filled disc of radius 10, (6.5, 6.5) is 9.2 away and (7.8, 7.8) is 11.0.
    EXPECT_TRUE(near(cv.at(50 + 6.5f, 85 + 6.5f), {255, 255, 0}));
    EXPECT_TRUE(near(cv.at(50 + 7.8f, 85 + 7.8f), kBlack));
}

TEST(Render, LinesHaveTheirWidthAndJoinAtBends) {
    Canvas cv(100, 100, 100, 100);
    auto root = newGroup();
    auto l = newLine(root.get(), 10, 20, 60, 20);
    l->append(60, 80);
    // Three points to each side: the first stretch covers y 17 to 23 and the second x 57 to 63.
    l->lineWidth = 6;
    l->color = {1, 0, 0, 1};
    l->anchorX = l->anchorY = 0;  // ignored by lines
    cv.draw(*root);
    EXPECT_TRUE(near(cv.at(30, 17.5f), kRed));
    EXPECT_TRUE(near(cv.at(30, 22.5f), kRed));
    EXPECT_TRUE(near(cv.at(30, 24), kBlack));
    EXPECT_TRUE(near(cv.at(62.5f, 50), kRed));
    EXPECT_TRUE(near(cv.at(64, 50), kBlack));
    // This point lies beyond the end of the first stretch at x 60 and above the start of the
    // second at y 20, so neither covers it without a join.
    EXPECT_TRUE(near(cv.at(60.2f, 18.2f), kRed));  // the outer corner of the bend is filled
}

TEST(Render, ImagesAreDrawnWithTheirPixelsTintAndPart) {
    testsupport::TempDir dir;
    Canvas cv(100, 100, 200, 200);
    // 8 x 8 pixels in four squares: red, green / blue, white.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    const Uint32 quadrant[4] = {SDL_MapRGBA(s->format, 255, 0, 0, 255), SDL_MapRGBA(s->format, 0, 255, 0, 255),
                                SDL_MapRGBA(s->format, 0, 0, 255, 255), SDL_MapRGBA(s->format, 255, 255, 255, 255)};
    // The index takes the row half times two plus the column half: x 5, y 1 gives 1, green. The
    // pitch is in bytes, so it is divided by 4 to step in whole pixels.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] = quadrant[(y / 4) * 2 + x / 4];
    std::filesystem::create_directories(dir.path() / "Images");
    ASSERT_EQ(IMG_SavePNG(s, dir.file("Images/quad.png").c_str()), 0);
    SDL_FreeSurface(s);

    Console console;
    console.setEcho(false);
    FontLibrary fonts(&console);
    Resources res(dir.str(), &console, &fonts);
    auto root = newGroup();
    auto img = res.newImageRect(root.get(), "Images/quad.png", 20, 20);
    img->x = 30;
    img->y = 30;  // covers 20..40
    auto tinted = res.newImageRect(root.get(), "Images/quad.png", 20, 20);
    tinted->x = 70;
    tinted->y = 30;
    // A tint multiplies channel by channel: white becomes red, while blue, having no red, becomes
    // black.
    tinted->tint = {1, 0, 0, 1};
    auto part = res.newImageRect(root.get(), "Images/quad.png", 10, 10);
    part->x = 30;
    part->y = 70;
    // The part is given in image pixels. srcY keeps its default, which selects the top row, so the
    // part is x 4 to 8 and y 0 to 4.
    part->srcX = 4;  // the green square only
    part->srcW = 4;
    part->srcH = 4;
    // A file that is not there still yields an object to draw, with a checkered placeholder.
    auto missing = res.newImage(root.get(), "Images/none.png", 70, 70);
    cv.draw(*root);
    EXPECT_TRUE(near(cv.at(25, 25), kRed));
    EXPECT_TRUE(near(cv.at(35, 25), {0, 255, 0}));
    EXPECT_TRUE(near(cv.at(25, 35), {0, 0, 255}));
    EXPECT_TRUE(near(cv.at(35, 35), {255, 255, 255}));
    EXPECT_TRUE(near(cv.at(75, 35), kRed));  // white tinted red
    EXPECT_TRUE(near(cv.at(65, 35), kBlack));  // blue tinted red
    EXPECT_TRUE(near(cv.at(28, 68), {0, 255, 0}));
    EXPECT_TRUE(near(cv.at(32, 72), {0, 255, 0}));
    EXPECT_TRUE(near(cv.at(70 - 15, 70 - 15), {255, 0, 255}));  // placeholder checker
    EXPECT_TRUE(near(cv.at(70 - 15 + 8, 70 - 15), kBlack));
}

TEST(Render, TextsMeasureAndDraw) {
    // The measurements need a real font, so the test ends here with a hint if the machine has
    // none.
    const std::string file = FontLibrary::findInstalledFont("DejaVu Sans");
    ASSERT_FALSE(file.empty()) << "fonts-dejavu-core is needed";
    Console console;
    console.setEcho(false);
    FontLibrary fonts(&console);
    fonts.setFontFiles("DejaVu Sans", {file});
    testsupport::TempDir dir;
    Resources res(dir.str(), &console, &fonts);
    auto root = newGroup();

    auto hello = res.newText(root.get(), "Hello", 50, 50, "DejaVu Sans", 20);
    // Taken before anything is drawn, so that they can be compared with the size after drawing at
    // scale 3.
    const float w = hello->width(), h = hello->height();
    EXPECT_GT(w, 35);
    EXPECT_LT(w, 80);
    EXPECT_GT(h, 18);
    EXPECT_LT(h, 32);

    auto empty = res.newText(nullptr, "", 0, 0, "DejaVu Sans", 20);
    // Without characters a text has no width but keeps the height of one line, so layouts do not
    // collapse.
    EXPECT_EQ(empty->width(), 0);
    EXPECT_NEAR(empty->height(), h, 1);
    auto lines = res.newText(nullptr, "Hello\nHello", 0, 0, "DejaVu Sans", 20);
    EXPECT_NEAR(lines->width(), w, 1);
    EXPECT_NEAR(lines->height(), 2 * h, 2);
    // The last argument limits the width to 100 points, which forces these words onto at least
    // three lines.
    auto wrapped = res.newText(nullptr, "one two three four five six seven", 0, 0, "DejaVu Sans", 20, 100);
    EXPECT_LE(wrapped->width(), 101);
    EXPECT_GE(wrapped->height(), 3 * h - 2);

    hello->color = {1, 0, 0, 1};
    Canvas cv(100, 100, 300, 300);  // scale 3
    cv.draw(*root);
    EXPECT_EQ(cv.renderer->lastDrawCount(), 1);
    // The same size in points whatever the screen, up to rounding.
    EXPECT_NEAR(hello->width(), w, 0.01);
    const Text::Rendered* r = hello->rendered(3);
    ASSERT_NE(r, nullptr);
    // Glyphs made at three times the size round their widths differently, hence the 8 percent of
    // slack.
    EXPECT_NEAR(r->pixelW / 3.0f, w, w * 0.08f);
    // Walks the text's box in steps of 0.34 points, about one pixel at scale 3, counting strongly
    // red pixels and pixels with a visible trace of green or blue.
    int lit = 0, off = 0;
    for (float y = 50 - h / 2; y < 50 + h / 2; y += 0.34f)
        for (float x = 50 - w / 2; x < 50 + w / 2; x += 0.34f) {
            Px px = cv.at(x, y);
            if (px.r > 128) ++lit;
            if (px.g > 8 || px.b > 8) ++off;
        }
    EXPECT_GT(lit, 200);
    EXPECT_EQ(off, 0);  // glyphs take the text's colour
    EXPECT_TRUE(near(cv.at(50 - w / 2 - 2, 50), kBlack));
    // Nothing so far may have caused a warning.
    EXPECT_TRUE(console.lines().empty());

    // Changing the text makes new pixels.
    const uint64_t before = r->id;
    hello->setText("Hello!");
    ASSERT_NE(hello->rendered(3), nullptr);
    EXPECT_NE(hello->rendered(3)->id, before);
    EXPECT_GT(hello->width(), w);
}

TEST(Render, TextWithoutAnyFontIsEmptyAndSaysSoOnce) {
    Console console;
    console.setEcho(false);
    FontLibrary fonts(&console);  // no files at all
    Canvas cv(100, 100, 100, 100);
    auto root = newGroup();
    // Built directly and not through Resources, so nothing but the empty library decides about the
    // font.
    auto t = std::make_shared<Text>(&fonts);
    t->setFont("Nowhere Sans", 16);
    t->setText("Hello");
    root->insert(t);
    EXPECT_EQ(t->width(), 0);
    cv.draw(*root);
    cv.draw(*root);
    // A new text looks for the font again; together with the repeated draws this checks that the
    // complaint is not repeated.
    t->setText("Again");
    cv.draw(*root);
    // An empty text costs no draw, even though it is visible and in the tree.
    EXPECT_EQ(cv.renderer->lastDrawCount(), 0);
    int lines = 0;
    for (const auto& l : console.lines())
        if (l.find("Nowhere Sans") != std::string::npos) ++lines;
    EXPECT_EQ(lines, 1);
}

TEST(Render, BrokenNumbersDrawNothingAndDoNotCrash) {
    Canvas cv(100, 100, 100, 100);
    auto root = newGroup();
    redRect(root.get(), std::numeric_limits<float>::quiet_NaN(), 10, 10, 10);
    redRect(root.get(), 1e12f, 10, 10, 10);
    redRect(root.get(), 10, 10, std::numeric_limits<float>::infinity(), 10);
    // Far too large to be drawn sensibly, though a finite number. It is centred on the canvas, so
    // it would cover every pixel.
    newCircle(root.get(), 50, 50, 1e9f)->fillColor = {1, 0, 0, 1};
    auto dot = newLine(root.get(), 5, 5, 5, 5);  // no length
    dot->lineWidth = 3;
    auto wild = newGroup(root.get());
    // A scale of zero flattens everything in the group to no width.
    wild->xScale = 0;
    redRect(wild.get(), 10, 10, 10, 10);
    cv.draw(*root);
    // Of all these objects only the giant circle would reach this point, so black shows that it
    // was left out.
    EXPECT_TRUE(near(cv.at(10, 90), kBlack));
}

TEST(Render, HugeObjectsDrawLikeSmallOnes) {
    // A band far wider than the screen must look like a short one where both are seen.
    auto bandPixels = [](float w) {
        Canvas cv(60, 30, 60, 30);
        auto root = newGroup();
        // At 60 wide and turned by 20 degrees, the short band still reaches about 28 pixels to
        // either side of the centre, so its ends lie outside the columns 15 to 44 that are
        // compared.
        redRect(root.get(), 30, 15, w, 6)->rotation = 20;
        cv.draw(*root);
        std::string map;
        for (int y = 0; y < 30; ++y)
            for (int x = 15; x < 45; ++x) map += cv.pixel(x, y).r > 128 ? '#' : '.';
        return map;
    };
    const std::string small = bandPixels(60);
    // Two empty maps would match, so the short band has to be visible before it can serve as a
    // measure.
    ASSERT_NE(small.find('#'), std::string::npos);
    for (float w : {5e4f, 4e5f}) {
        const std::string big = bandPixels(w);
        int differ = 0;
        // Each differing pixel adds one. The band has an upper and a lower edge in each of 30
        // columns, which makes the 60 edge pixels.
        for (size_t i = 0; i < small.size(); ++i) differ += small[i] != big[i];
        EXPECT_LE(differ, 12) << "width " << w;  // a few of the 60 edge pixels may round the other way
    }
}

TEST(Render, SavePngWritesAFileOrSaysWhy) {
    testsupport::TempDir dir;
    Canvas cv(10, 10, 10, 10);
    auto root = newGroup();
    redRect(root.get(), 5, 5, 4, 4);
    cv.draw(*root);
    std::string error;
    ASSERT_TRUE(savePng(cv.surface, dir.file("shot.png"), &error)) << error;
    // Loading the file again shows that it is a readable image of the right width.
    SDL_Surface* back = IMG_Load(dir.file("shot.png").c_str());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->w, 10);
    SDL_FreeSurface(back);
    // Missing folders are not created; the call fails and fills in the reason.
    EXPECT_FALSE(savePng(cv.surface, dir.file("no/such/folder/shot.png"), &error));
    EXPECT_FALSE(error.empty());
    // A null surface is reported as a failure, not followed.
    EXPECT_FALSE(savePng(nullptr, dir.file("x.png"), &error));
}

// The canvas writes its own PNG, band by band: the file holds the drawn pixels
// whatever the bands, rows wider than a stored deflate block included.
TEST(Render, SoftwareCanvasSavesItsPixelsOrSaysWhy) {
    testsupport::TempDir dir;
    struct Case {
        int w, h, bands;
    };
    // The sizes cover rows that do not divide evenly among the bands (10 in 3), more bands than
    // rows (4 for 3), and a row of 17000 × 4 = 68000 bytes, more than the 65535 a stored deflate
    // block can hold.
    for (Case c : {Case{10, 10, 1}, Case{10, 10, 3}, Case{17000, 6, 2}, Case{40, 3, 4}}) {
        SoftwareCanvas cv(c.w, c.h, c.bands);
        ASSERT_TRUE(cv.ok()) << cv.error();
        std::string error;
        // Saving before the first draw is refused with a reason, so no blank picture passes for a
        // result.
        EXPECT_FALSE(cv.save(dir.file("early.png"), &error));  // nothing drawn yet
        EXPECT_FALSE(error.empty());
        auto root = newGroup();
        redRect(root.get(), 1, 1, static_cast<float>(c.w) / 2, 1);
        // Equal content and pixel sizes give scale 1. The background is partly transparent on
        // purpose, to check that alpha reaches the file.
        cv.draw(*root, ContentArea::fit(c.w, c.h, c.w, c.h), {0, 0.5f, 1, 0.75f});
        ASSERT_TRUE(cv.save(dir.file("shot.png"), &error)) << error;
        SDL_Surface* back = IMG_Load(dir.file("shot.png").c_str());
        ASSERT_NE(back, nullptr) << IMG_GetError();
        // The loader may choose another pixel layout; converting makes the bytes comparable with
        // the canvas.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(back, SDL_PIXELFORMAT_RGBA32, 0);
        ASSERT_EQ(rgba->w, c.w);
        ASSERT_EQ(rgba->h, c.h);
        // Compared row by row, because the two surfaces may pad their rows differently.
        for (int y = 0; y < c.h; ++y)
            EXPECT_EQ(std::memcmp(static_cast<Uint8*>(rgba->pixels) + y * rgba->pitch,
                                  static_cast<Uint8*>(cv.surface()->pixels) + y * cv.surface()->pitch,
                                  static_cast<size_t>(c.w) * 4),
                      0)
                << c.w << " x " << c.h << " in " << c.bands << " bands, row " << y;
        // One row down and one pixel of 4 bytes in, so the pixel at (1, 1), which the rectangle
        // covers.
        const auto* p = static_cast<const Uint8*>(rgba->pixels) + rgba->pitch + 4;
        EXPECT_EQ(p[0], 255);  // the rectangle is there
        EXPECT_EQ(p[3], 255);
        // 0.75 × 255 is 191.25, stored as 191.
        EXPECT_EQ(static_cast<const Uint8*>(rgba->pixels)[3], 191);  // the clear keeps its alpha
        SDL_FreeSurface(rgba);
        SDL_FreeSurface(back);
        // A failed save has to name the path, and it comes after a good one, so an earlier success
        // does not hide it.
        EXPECT_FALSE(cv.save(dir.file("no/such/folder/shot.png"), &error));
        EXPECT_NE(error.find("no/such/folder"), std::string::npos) << error;
    }
}

namespace {

// A 32 x 32 image: the left half empty but for one faint white pixel near the
// top-left corner, the right half opaque green; or, `opaque`, green all over.
void writeHalfImage(const std::string& path, bool opaque) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] =
                opaque || x >= 16 ? SDL_MapRGBA(s->format, 0, 255, 0, 255) : SDL_MapRGBA(s->format, 0, 0, 0, 0);
    // Row 2, column 2 of the otherwise empty half: a single pixel that is easily lost when empty
    // regions are skipped.
    if (!opaque) static_cast<Uint32*>(s->pixels)[2 * s->pitch / 4 + 2] = SDL_MapRGBA(s->format, 255, 255, 255, 255);
    IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
}

}  // namespace

TEST(Render, EmptyPartsOfLargeImagesAreLeftOutAndOpaqueOnesAreNotBlended) {
    testsupport::TempDir dir;
    std::filesystem::create_directories(dir.path() / "Images");
    writeHalfImage(dir.file("Images/half.png"), false);
    writeHalfImage(dir.file("Images/full.png"), true);
    Console console;
    console.setEcho(false);
    FontLibrary fonts(&console);
    Resources res(dir.str(), &console, &fonts);
    Canvas cv(100, 100, 200, 200);
    auto root = newGroup();
    // A red backdrop makes left-out parts visible as red, apart from anything drawn black by
    // mistake.
    redRect(root.get(), 50, 50, 100, 100);
    // 64 x 64 content points, 128 pixels: texel (2, 2) covers the points 4..6.
    auto half = res.newImageRect(root.get(), "Images/half.png", 64, 64);
    half->x = half->y = 32;
    cv.draw(*root);
    EXPECT_TRUE(near(cv.at(20, 20), kRed));            // empty part: the red shows
    EXPECT_TRUE(near(cv.at(5, 5), {255, 255, 255}));  // the lone pixel is not lost
    EXPECT_TRUE(near(cv.at(48, 40), {0, 255, 0}));
    // The half-empty image needs blending, and the opaque rectangle behind it is not counted here.
    EXPECT_EQ(cv.renderer->lastUnblendedCount(), 0);

    auto full = res.newImageRect(root.get(), "Images/full.png", 20, 20);
    full->x = full->y = 80;
    struct Case {
        float alpha;
        int unblended;
        Px at80;
    };
    // The same opaque image is drawn unblended at full alpha. At 0.5 it has to be blended, and
    // half green over half red gives 128 in both channels.
    for (const Case& c : {Case{1, 1, {0, 255, 0}}, Case{0.5f, 0, {128, 128, 0}}}) {
        full->alpha = c.alpha;
        cv.draw(*root);
        EXPECT_EQ(cv.renderer->lastUnblendedCount(), c.unblended) << c.alpha;
        EXPECT_TRUE(near(cv.at(80, 80), c.at80)) << c.alpha;
    }
    // A trace of opacity that would not change a pixel is not drawn at all.
    full->alpha = 0.001f;
    cv.draw(*root);
    // The backdrop and the half-empty image remain. The image counts as one draw although parts of
    // it are left out. An alpha of 0.001 changes a channel by at most 0.26 of a step, too little
    // to show.
    EXPECT_EQ(cv.renderer->lastDrawCount(), 2);
    EXPECT_TRUE(near(cv.at(80, 80), kRed));
}

TEST(Render, ReleasedImagePixelsAreDecodedAgainWhenTheTexturesAreLost) {
    testsupport::TempDir dir;
    std::filesystem::create_directories(dir.path() / "Images");
    writeHalfImage(dir.file("Images/full.png"), true);
    Console console;
    console.setEcho(false);
    FontLibrary fonts(&console);
    Resources res(dir.str(), &console, &fonts);
    Canvas cv(100, 100, 200, 200);
    // Decoded pixels are dropped once a texture has been made from them, so an image is not held
    // in memory twice.
    cv.renderer->setReleaseImagePixels(true);
    auto root = newGroup();
    auto img = res.newImageRect(root.get(), "Images/full.png", 20, 20);
    img->x = img->y = 50;
    auto placeholder = res.newImage(root.get(), "Images/none.png", 20, 20);
    cv.draw(*root);
    EXPECT_TRUE(near(cv.at(50, 50), {0, 255, 0}));
    EXPECT_EQ(img->data->surface, nullptr);            // the texture holds the pixels now
    EXPECT_NE(placeholder->data->surface, nullptr);  // nothing to decode it from again
    // Puts the renderer in the state after a device loss: no textures, and for img no decoded
    // pixels either, so the next draw has to read the file again.
    cv.renderer->forgetTextures();
    // With a red rectangle at the back and a blue clear, a failed reload shows up as another
    // colour and cannot pass for the earlier green.
    redRect(root.get(), 50, 50, 100, 100)->toBack();
    cv.draw(*root, {0, 0, 1, 1});
    EXPECT_TRUE(near(cv.at(50, 50), {0, 255, 0}));
    // The pixels decoded the second time are released as well.
    EXPECT_EQ(img->data->surface, nullptr);
}
