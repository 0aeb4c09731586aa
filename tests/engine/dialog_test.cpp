/*
 * Drives the engine's modal dialogs without a window: opens them by request, feeds touches in
 * content coordinates, steps frames, and checks the layout, the answers and, in the last test, the
 * drawn pixels. Screen owns the engine and a touch-counting floor, so a touch that leaks past a
 * dialog shows up as a count. Calls records the button numbers a listener receives. Buttons are
 * numbered from 1 throughout, and 0 stands for no pressed button or for a refused request. Queued
 * touches take effect only when the engine steps, so the touch helpers step a frame after each
 * event.
 */
#include "engine/dialog.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/backend.hpp"
#include "engine/engine.hpp"
#include "tests/support/temp_dir.hpp"

using namespace eng;

namespace {

// A headless engine on the game's resources, with a font for the texts and a
// white floor under everything that counts the touches reaching it.
struct Screen {
    std::unique_ptr<Engine> engine;
    // Declared after the engine, so this handle is released before the engine is destroyed.
    std::shared_ptr<Rect> floor;
    int floorTouches = 0;

    // An empty or different resource folder can be passed in to test what happens without a usable
    // theme.
    explicit Screen(const std::string& kind = "phone", const std::string& resources = HALT_SOURCE_RESOURCES) {
        EngineConfig cfg;
        cfg.device = DeviceInfo::forKind(kind);
        cfg.device.resourceDir = resources;
        engine = std::make_unique<Engine>(makeHeadlessBackend(), cfg);
        engine->console().setEcho(false);
        // The texts need a real font file to be measured and drawn. It is registered under the
        // same name that request() puts into each dialog.
        const std::string font = FontLibrary::findInstalledFont("DejaVu Sans");
        EXPECT_FALSE(font.empty()) << "fonts-dejavu-core is needed";
        engine->fonts().setFontFiles("DejaVu Sans", {font});
        // Centred on the content and far larger than its 320 by 480, so touches near the edges,
        // such as {5, 5} or {315, 475}, would land here if no dialog took them.
        floor = newRect(&engine->stage(), 160, 240, 2000, 2000);
        // Only the start of a touch counts, so a whole tap adds one. The listener holds this
        // Screen's address, so the Screen must stay where it was built.
        floor->addTouchListener("floor", [this](const TouchEvent& e) {
            if (e.phase == TouchPhase::Began) ++floorTouches;
            return true;
        });
    }
    Dialogs& dialogs() { return engine->dialogs(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine->step();
    }
    void touch(TouchPhase phase, Vec2 p) {
        engine->queueTouch(phase, p.x, p.y);
        engine->step();
    }
    // Takes two frames, one for the press and one for the release, so a fade running meanwhile
    // moves on by both.
    void tap(Vec2 p) {
        touch(TouchPhase::Began, p);
        touch(TouchPhase::Ended, p);
    }
    // An unknown name fails the test but still yields an empty layout, so the caller goes on
    // without dereferencing nothing.
    DialogLayout layout(const std::string& name) {
        auto l = dialogs().layout(name);
        EXPECT_TRUE(l) << name;
        return l ? *l : DialogLayout{};
    }
    // Turns a button number from 1 into the vector's index from 0: button 2 is buttons[1]. A
    // number out of range yields a default point instead of reading past the end.
    Vec2 button(const std::string& name, int index) {
        auto l = layout(name);
        return index >= 1 && index <= static_cast<int>(l.buttons.size()) ? l.buttons[index - 1].centre() : Vec2{};
    }
};

// Width, scale and fade time keep the defaults of DialogRequest; a test that cares about them sets
// them afterwards.
DialogRequest request(const std::string& name, std::vector<std::string> buttons, const std::string& text = "Some text") {
    DialogRequest s;
    s.name = name;
    s.title = "Title";
    s.text = text;
    s.buttons = std::move(buttons);
    s.fontName = "DejaVu Sans";
    return s;
}

// Records what a listener was called with.
struct Calls {
    std::vector<int> got;
    // The returned listener points at this object, which must stay alive and in place for as long
    // as a dialog may call it.
    DialogListener listener() {
        return [this](int i) { got.push_back(i); };
    }
};

struct Px {
    int r, g, b;
};

// The pixel under a content point of a screenshot.
Px pixelAt(SDL_Surface* s, const ContentArea& a, Vec2 p) {
    // Content to pixels: subtract the area's origin, then scale. With an origin of -10 and a scale
    // of 2, x = 4 becomes pixel 28. Nothing is clamped, so the point has to lie on the screenshot.
    const int x = static_cast<int>((p.x - a.originX) * a.scale), y = static_cast<int>((p.y - a.originY) * a.scale);
    // Expects four bytes a pixel with red, green and blue first, so the surface must be converted
    // to RGBA32 beforehand. The pitch is the row length in bytes and may include padding.
    const auto* px = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
    return {px[0], px[1], px[2]};
}

}  // namespace

TEST(Dialog, OpensWithOneToThreeButtonsStackedInsideTheCentredPanel) {
    struct Case {
        const char* kind;
        float fraction, scale;
        size_t buttons;
    };
    const Case cases[] = {
        {"phone", 0.9f, 1, 1}, {"phone", 0.9f, 1, 2}, {"phone", 0.9f, 1, 3},
        {"tablet", 0.65f, 0.66f, 1}, {"tablet", 0.65f, 0.66f, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " with " + std::to_string(c.buttons) + " buttons");
        Screen sc(c.kind);
        std::vector<std::string> captions = {"no thanks", "don't show again", "show video"};
        // Shortens the list from the end: with one button only "no thanks" is left.
        captions.resize(c.buttons);
        DialogRequest s = request("Need help?123", captions, "You can watch how this level is solved.");
        s.widthFraction = c.fraction;
        s.scale = c.scale;
        EXPECT_GT(sc.dialogs().show(s), 0);
        ASSERT_TRUE(sc.dialogs().isOpen("Need help?123"));

        auto open = sc.dialogs().open();
        ASSERT_EQ(open.size(), 1u);
        EXPECT_EQ(open[0].title, "Title");
        EXPECT_EQ(open[0].text, "You can watch how this level is solved.");
        EXPECT_EQ(open[0].buttons, captions);

        const ContentArea& area = sc.engine->contentArea();
        // The visible width in content units. It comes from the real pixel width, because the
        // screen may show more than the 320 units of content.
        const float screenW = static_cast<float>(area.pixelW) / area.scale;
        DialogLayout l = sc.layout("Need help?123");
        EXPECT_NEAR(l.panel.width(), c.fraction * screenW, 0.01f);
        EXPECT_NEAR(l.panel.centre().x, 160, 0.01f);
        EXPECT_NEAR(l.panel.centre().y, 240, 0.01f);
        ASSERT_EQ(l.buttons.size(), c.buttons);
        // Starting at the panel's top edge lets the same comparison serve the first button and
        // those after it.
        float prevBottom = l.panel.y0;
        for (const DialogBox& b : l.buttons) {
            EXPECT_GE(b.x0, l.panel.x0);
            EXPECT_LE(b.x1, l.panel.x1);
            EXPECT_GT(b.y0, prevBottom);  // one per line, the first below title and text
            EXPECT_NEAR(b.width(), l.buttons[0].width(), 0.01f);
            // Equal sums of left and right edges mean equal centres, so the button sits in the
            // middle of the panel.
            EXPECT_NEAR(b.x0 + b.x1, l.panel.x0 + l.panel.x1, 0.01f);
            EXPECT_NEAR(b.height(), 40 * c.scale, 0.01f);
            prevBottom = b.y1;
        }
        // The panel ends just below its last button.
        EXPECT_LT(prevBottom, l.panel.y1);
        // The margin scales with the dialog: at most 20 units on the phone cases and 13.2 on the
        // tablet ones at 0.66.
        EXPECT_LT(l.panel.y1 - prevBottom, 20 * c.scale + 0.01f);
    }
}

TEST(Dialog, HeightFitsTheContent) {
    Screen sc;
    sc.dialogs().show(request("short", {"OK"}, ""));
    sc.dialogs().show(request("long", {"OK"}, "A text long enough to need several lines in a dialog of this width, "
                                           "and then a few words more."));
    // Differs from "short" only by its second button, so the difference in height is that button
    // and its gap alone. At scale 1 a button is 40 high, which leaves 4 for the gap.
    sc.dialogs().show(request("two", {"OK", "SHOW LEADERBOARDS"}, ""));
    const float shortH = sc.layout("short").panel.height();
    EXPECT_GT(sc.layout("long").panel.height(), shortH + 30);
    EXPECT_NEAR(sc.layout("two").panel.height(), shortH + 44, 0.01f);  // one more button and its gap
}

TEST(Dialog, IsModal) {
    Screen sc;
    Calls calls;
    sc.dialogs().show(request("a", {"OK"}), calls.listener());
    const DialogLayout l = sc.layout("a");
    // Two points near the screen's corners, then two on the panel but off its button: neither the
    // surroundings nor the panel itself may pass a touch down or answer.
    for (Vec2 p : {Vec2{5, 5}, Vec2{315, 475}, l.panel.centre(), Vec2{l.panel.x0 + 2, l.panel.y0 + 2}}) {
        sc.tap(p);
        // A move after the release, with no finger down, must not get through either.
        sc.touch(TouchPhase::Moved, p);
    }
    EXPECT_EQ(sc.floorTouches, 0);
    EXPECT_TRUE(calls.got.empty());

    // Something the game puts on the stage later still lies under the dialog.
    auto late = newRect(&sc.engine->stage(), 160, 240, 320, 480);
    int lateTouches = 0;
    late->addTouchListener("late", [&](const TouchEvent& e) {
        if (e.phase == TouchPhase::Began) ++lateTouches;
        return true;
    });
    // The rectangle was added after the dialog; one frame passes before the tap that must still be
    // held back.
    sc.frames(1);
    sc.tap({10, 10});
    EXPECT_EQ(lateTouches, 0);

    sc.tap(sc.button("a", 1));
    EXPECT_FALSE(sc.dialogs().isOpen("a"));
    // The same point as before, now with the dialog gone: the touch arrives, which proves that the
    // dialog was what blocked it.
    sc.tap({10, 10});
    EXPECT_EQ(lateTouches, 1);
}

TEST(Dialog, PressShowsPressedAndReleaseOnTheButtonAnswers) {
    Screen sc;
    Calls calls;
    sc.dialogs().show(request("a", {"one", "two", "three"}), calls.listener());
    const Vec2 two = sc.button("a", 2);
    sc.touch(TouchPhase::Began, two);
    EXPECT_EQ(sc.layout("a").pressed, 2);
    EXPECT_TRUE(calls.got.empty());
    // Five units sideways is still on the button, so the press holds and the release there counts.
    sc.touch(TouchPhase::Moved, {two.x + 5, two.y});
    EXPECT_EQ(sc.layout("a").pressed, 2);
    sc.touch(TouchPhase::Ended, {two.x + 5, two.y});
    EXPECT_FALSE(sc.dialogs().isOpen("a"));
    EXPECT_EQ(calls.got, std::vector<int>{2});
    EXPECT_EQ(sc.dialogs().count(), 0u);
    EXPECT_EQ(sc.floorTouches, 0);
}

TEST(Dialog, ReleaseOffTheButtonDoesNothing) {
    Screen sc;
    Calls calls;
    sc.dialogs().show(request("a", {"one", "two"}), calls.listener());
    const Vec2 one = sc.button("a", 1), two = sc.button("a", 2);

    // Down on one, off it, up elsewhere.
    sc.touch(TouchPhase::Began, one);
    sc.touch(TouchPhase::Moved, {5, 5});
    EXPECT_EQ(sc.layout("a").pressed, 0);
    sc.touch(TouchPhase::Ended, {5, 5});
    // Down on one, up on the other.
    sc.touch(TouchPhase::Began, one);
    // A press belongs to the button it began on. Sliding onto another one releases the first
    // without pressing the second.
    sc.touch(TouchPhase::Moved, two);
    EXPECT_EQ(sc.layout("a").pressed, 0);
    sc.touch(TouchPhase::Ended, two);
    // Down beside the buttons, up on one; and a cancelled press.
    sc.touch(TouchPhase::Began, {5, 5});
    // This touch began beside the buttons, so ending on one answers nothing.
    sc.touch(TouchPhase::Ended, one);
    sc.touch(TouchPhase::Began, one);
    sc.touch(TouchPhase::Cancelled, one);

    EXPECT_TRUE(sc.dialogs().isOpen("a"));
    EXPECT_EQ(sc.layout("a").pressed, 0);
    EXPECT_TRUE(calls.got.empty());

    // Off and back on again still counts.
    sc.touch(TouchPhase::Began, one);
    sc.touch(TouchPhase::Moved, {5, 5});
    sc.touch(TouchPhase::Moved, one);
    // Coming back to the button where the touch began presses it again.
    EXPECT_EQ(sc.layout("a").pressed, 1);
    sc.touch(TouchPhase::Ended, one);
    EXPECT_EQ(calls.got, std::vector<int>{1});
}

TEST(Dialog, NewestIsOnTopAndEachAnswerGoesToItsOwnListener) {
    Screen sc;
    Calls first, second;
    sc.dialogs().show(request("first", {"no thanks", "OK"}), first.listener());
    sc.dialogs().show(request("second", {"OK", "SHOW LEADERBOARDS"}), second.listener());
    // The list runs from the newest dialog to the oldest, the top one first.
    auto open = sc.dialogs().open();
    ASSERT_EQ(open.size(), 2u);
    EXPECT_EQ(open[0].name, "second");
    EXPECT_EQ(open[1].name, "first");

    // Both dialogs are centred on the same spot, so the tap also shows that the upper one takes it
    // and the lower one hears nothing.
    sc.tap(sc.button("second", 2));
    EXPECT_EQ(second.got, std::vector<int>{2});
    EXPECT_TRUE(first.got.empty());
    EXPECT_TRUE(sc.dialogs().isOpen("first"));

    sc.tap(sc.button("first", 1));
    EXPECT_EQ(first.got, std::vector<int>{1});
    EXPECT_EQ(second.got, std::vector<int>{2});
    EXPECT_EQ(sc.dialogs().count(), 0u);
}

TEST(Dialog, ReleaseAndCloseByName) {
    Screen sc;
    Calls a, b;
    sc.dialogs().show(request("a", {"no thanks", "don't show again", "show video"}), a.listener());
    sc.dialogs().show(request("b", {"OK"}), b.listener());

    // close: gone at once, nothing called.
    EXPECT_TRUE(sc.dialogs().close("b"));
    EXPECT_FALSE(sc.dialogs().isOpen("b"));
    EXPECT_FALSE(sc.dialogs().close("b"));
    // Releasing a button of a closed dialog reports false and calls no listener.
    EXPECT_FALSE(sc.dialogs().release("b", 1));
    EXPECT_TRUE(b.got.empty());

    // release: as if the button had been released; the dialog is closed before the call.
    EXPECT_FALSE(sc.dialogs().release("a", 0));
    EXPECT_FALSE(sc.dialogs().release("a", 4));
    // Starts as true, so it can only become false if the listener ran and found its dialog already
    // closed.
    bool openDuringCall = true;
    sc.dialogs().show(request("c", {"OK"}), [&](int i) {
        // Goes into the record of "a", which therefore ends as {1, 1}: first the answer of "c",
        // then that of "a" itself.
        a.got.push_back(i);
        openDuringCall = sc.dialogs().isOpen("c");
        // A listener may open the next dialog at once.
        sc.dialogs().show(request("d", {"OK"}));
    });
    EXPECT_TRUE(sc.dialogs().release("c", 1));
    EXPECT_FALSE(openDuringCall);
    EXPECT_TRUE(sc.dialogs().isOpen("d"));
    EXPECT_EQ(sc.dialogs().open()[0].name, "d");
    EXPECT_TRUE(sc.dialogs().release("d", 1));  // no listener: nothing to call
    EXPECT_TRUE(sc.dialogs().release("a", 1));
    EXPECT_EQ(a.got, (std::vector<int>{1, 1}));
    EXPECT_EQ(sc.dialogs().count(), 0u);
    // Closing must also take a dialog's objects off the stage; a leftover blocker would swallow
    // the tap below.
    EXPECT_EQ(sc.engine->stage().numChildren(), 1u);  // only the floor is left
    sc.tap({10, 10});
    EXPECT_EQ(sc.floorTouches, 1);
}

TEST(Dialog, FadesInOverItsTime) {
    Screen sc;
    sc.dialogs().show(request("a", {"OK"}));
    Group* g = sc.dialogs().group("a");
    ASSERT_TRUE(g);
    EXPECT_FLOAT_EQ(g->alpha, 0);
    // A frame is 1/60 second, so 15 frames are half of the default 500 ms fade and the alpha is
    // about 0.5.
    sc.frames(15);  // 250 ms
    EXPECT_NEAR(g->alpha, 0.5f, 0.02f);
    sc.frames(15);  // 500 ms
    EXPECT_FLOAT_EQ(g->alpha, 1);

    DialogRequest now = request("b", {"OK"});
    // Without a fade the dialog is opaque from the start, before any frame has run.
    now.fadeInMs = 0;
    sc.dialogs().show(now);
    EXPECT_FLOAT_EQ(sc.dialogs().group("b")->alpha, 1);
}

TEST(Dialog, RefusesBadButtonListsAndSurvivesAMissingTheme) {
    testsupport::TempDir empty;
    Screen sc("phone", empty.str());
    // show() answers 0 for a refused request and a positive number for an opened one. Zero and
    // four buttons lie just outside the allowed one to three.
    EXPECT_EQ(sc.dialogs().show(request("none", {})), 0);
    EXPECT_EQ(sc.dialogs().show(request("four", {"1", "2", "3", "4"})), 0);
    EXPECT_EQ(sc.dialogs().count(), 0u);
    EXPECT_TRUE(sc.engine->console().contains("needs one to three buttons"));

    EXPECT_FALSE(sc.dialogs().loadTheme("themes/theme_7"));
    EXPECT_TRUE(sc.engine->console().contains("has no usable gfx_widgets.png"));
    Calls calls;
    DialogRequest s = request("plain", {"no thanks", "OK"});
    s.fadeInMs = 0;
    sc.dialogs().show(s, calls.listener());
    // Taking a screenshot makes the dialog draw itself without a theme, beyond merely being laid
    // out and touched.
    EXPECT_TRUE(sc.engine->screenshot(empty.file("plain.png")));
    sc.tap(sc.button("plain", 2));
    EXPECT_EQ(calls.got, std::vector<int>{2});
}

TEST(Dialog, ThemeLeadingOutOfTheResourcesIsRefusedAndDialogsDrawPlain) {
    // The theme's images are symbolic links to a copy outside the resource
    // folder: none of them is read, and dialogs still open, plain.
    testsupport::TempDir res, outside;
    std::filesystem::create_directories(res.path() / "themes/theme_7");
    // The links lead to genuine theme images, so the refusal can only come from where the files
    // lie, not from what is in them.
    for (const char* file : {"gfx_widgets.png", "gfx_mask.png", "gfx_icons.png"}) {
        std::filesystem::copy_file(std::string(HALT_SOURCE_RESOURCES) + "/themes/theme_7/" + file, outside.file(file));
        std::filesystem::create_symlink(outside.file(file), res.file(std::string("themes/theme_7/") + file));
    }
    Screen sc("phone", res.str());
    EXPECT_FALSE(sc.dialogs().loadTheme("themes/theme_7"));
    EXPECT_TRUE(sc.engine->console().contains(
        "image 'themes/theme_7/gfx_widgets.png' not loaded (it is not inside the resource folder)"));
    EXPECT_TRUE(sc.engine->console().contains("has no usable gfx_widgets.png; dialogs are drawn plain"));
    Calls calls;
    DialogRequest s = request("plain", {"OK"});
    s.fadeInMs = 0;
    sc.dialogs().show(s, calls.listener());
    sc.tap(sc.button("plain", 1));
    EXPECT_EQ(calls.got, std::vector<int>{1});
}

TEST(Dialog, ThreeButtonDialogLooksRight) {
    Screen sc;
    EXPECT_TRUE(sc.dialogs().loadTheme("themes/theme_7"));
    sc.dialogs().show(request("help", {"no thanks", "don't show again", "show video"},
                           "You failed this level five times. Do you want to watch a video that shows how to solve it?"));
    // One frame more than the 30 that the fade takes, so the colours below are those of a fully
    // opaque dialog.
    sc.frames(31);
    const DialogLayout l = sc.layout("help");
    // The touch is never ended, so the third button is still pressed in the screenshot.
    sc.touch(TouchPhase::Began, l.buttons[2].centre());

    const std::string path = (std::filesystem::path(::testing::TempDir()) / "dialog_three_buttons.png").string();
    ASSERT_TRUE(sc.engine->screenshot(path));
    SDL_Surface* raw = IMG_Load(path.c_str());
    ASSERT_TRUE(raw);
    // pixelAt() reads fixed byte positions, while a loaded PNG may have another pixel format.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    const ContentArea& a = sc.engine->contentArea();

    // The floor shows through the blocker, barely darkened.
    const Px floor = pixelAt(s, a, {4, 4});
    // The floor is white, 255. Below 252 proves that the blocker darkens it, above 235 that it
    // does so only slightly.
    EXPECT_GT(floor.r, 235);
    EXPECT_LT(floor.r, 252);
    // The panel's field is dark steel.
    const Px field = pixelAt(s, a, {l.panel.x0 + 30, (l.panel.y0 + l.buttons[0].y0) / 2 + 18});
    EXPECT_LT(field.r + field.g + field.b, 3 * 70);
    // The buttons are lamp-lit brass, the pressed one darker; left of the caption.
    auto brass = [&](const DialogBox& b) { return pixelAt(s, a, {b.x0 + 20, b.y0 + 12}); };
    const Px up = brass(l.buttons[0]), down = brass(l.buttons[2]);
    EXPECT_GT(up.r, 200);
    EXPECT_GT(up.r, up.g);
    EXPECT_GT(up.g, up.b);
    // The sum over three channels must drop by more than 60, an average of 20 a channel, so a
    // barely visible change does not pass as pressed.
    EXPECT_LT(down.r + down.g + down.b, up.r + up.g + up.b - 60);
    SDL_FreeSurface(s);
}
