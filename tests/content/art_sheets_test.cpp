// The shipped sprite sheet documents, read by the engine and played with the
// listeners the game attaches: the laser loop, the halt button's pause, the eye
// after a portal, and the frame counts the gameplay code counts on.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/backend.hpp"
#include "engine/engine.hpp"
#include "engine/scene.hpp"

using namespace eng;
using nlohmann::json;

namespace {

// A headless engine over the source tree's own resources, with console echo off. Each test makes
// its own, so no sprite or listener carries over from one test to another.
struct Sheets {
    std::unique_ptr<Engine> engine;
    Sheets() {
        EngineConfig cfg;
        cfg.device = DeviceInfo::forKind("phone");
        cfg.device.resourceDir = HALT_SOURCE_RESOURCES;
        engine = std::make_unique<Engine>(makeHeadlessBackend(), cfg);
        engine->console().setEcho(false);
        engine->scenes().setFolders("Levels", "Images");
    }
    // Puts a new sprite on the stage at each call. Tests ask twice for the same name to get an
    // untouched copy to compare with.
    SpritePtr sprite(const std::string& doc, const std::string& sheet, const std::string& name) {
        return engine->scenes().newSprite(&engine->stage(), doc, sheet, name);
    }
    // Time passes only through these steps, so a test decides exactly how far an animation gets.
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine->step();
    }
};

// Compares the source rectangle only: two sprites match when they show the same piece of the
// sheet, wherever they stand.
bool sameRect(const Sprite& a, const Sprite& b) {
    return a.srcX == b.srcX && a.srcY == b.srcY && a.srcW == b.srcW && a.srcH == b.srcH;
}

}  // namespace

TEST(ArtSheets, BothDocumentsLoadWithoutFaults) {
    Sheets s;
    for (const char* doc : {"SH_Hero.pshs", "SH_Level.pshs"}) {
        std::vector<std::string> errors;
        EXPECT_TRUE(s.engine->scenes().sheetDocument(doc, &errors)) << doc;
        for (const auto& e : errors) ADD_FAILURE() << e;
    }
}

TEST(ArtSheets, LaserTurnsSolidOn32AndLoopsWithoutReaching36) {
    for (const char* name : {"Laser_112", "Laser_224"}) {
        SCOPED_TRACE(name);
        Sheets s;
        auto laser = s.sprite("SH_Level.pshs", "LevelAnimations", name);
        ASSERT_TRUE(laser);
        ASSERT_TRUE(laser->prepareAnimation(name));
        EXPECT_EQ(laser->numFrames(), 36);
        // Stays 0 if the frame marked 666 never arrives, which fails the check for 32 below.
        int solidAt = 0;
        std::vector<int> seen;
        laser->addFrameListener("laser", [&](const FrameNotification& n) {
            seen.push_back(n.frame);
            int v = n.userInfo.value("notifLaserLoop", 0);
            if (v == 666) solidAt = n.frame;
            // Jumping back to 33 closes the loop behind the solid frame, so 32 is passed once and
            // the beam does not charge again.
            if (v == 33) n.sprite->setFrame(33);
        });
        laser->play();
        laser->setFrame(2);  // a beam phase starts here
        // At 60 steps a second, 150 steps make 2.5 s.
        s.frames(150);       // 2.5 s: the charge and many loops
        EXPECT_EQ(solidAt, 32);
        ASSERT_FALSE(seen.empty());
        // The last frame must never even be announced; looking only at where the laser ends up
        // could miss a brief visit.
        for (int f : seen) EXPECT_LT(f, 36);
        // After the charge the laser may stand on 33, 34 or 35, depending on where in the loop the
        // steps ran out.
        EXPECT_GE(laser->frame(), 33);
        // frame 36 (the hit) is its own picture
        auto hit = s.sprite("SH_Level.pshs", "LevelAnimations", name);
        ASSERT_TRUE(hit->prepareAnimation(name));
        // A second sprite is set to the last frame by hand, since the looping one does not get
        // there.
        hit->setFrame(36);
        EXPECT_FALSE(sameRect(*hit, *laser));
    }
}

TEST(ArtSheets, HaltButtonRestsOnHaltedAndReleasesBackUp) {
    Sheets s;
    auto button = s.sprite("SH_Hero.pshs", "HeroAnimations", "Halt_Button_Original");
    auto up = s.sprite("SH_Hero.pshs", "HeroAnimations", "Halt_Button_Original");
    ASSERT_TRUE(button && up);
    ASSERT_TRUE(button->prepareAnimation("HaltTheButton"));
    EXPECT_TRUE(sameRect(*button, *up));  // frame 1 is the button up
    // The pause comes from the marker in the sheet's data, not from a frame number in code; the
    // check for frame 5 below pins where that marker sits.
    button->addFrameListener("halt", [](const FrameNotification& n) {
        if (n.userInfo.value("notifHaltButton", "") == "Halted") n.sprite->pause();
    });
    button->play();
    s.frames(30);
    EXPECT_EQ(button->frame(), 5);
    EXPECT_FALSE(button->isPlaying());
    // Starting one past the resting frame keeps the listener from pausing the button again, so the
    // second play runs to the end.
    button->setFrame(6);  // the release
    button->play();
    s.frames(30);
    EXPECT_FALSE(button->isPlaying());
    // Nothing pauses the button this time: it stops by itself on the last frame, whose picture
    // must equal the first.
    EXPECT_EQ(button->frame(), button->numFrames());
    EXPECT_TRUE(sameRect(*button, *up));
}

TEST(ArtSheets, AnimationLengthsTheGameCountsOn) {
    Sheets s;
    struct Case {
        const char* doc;
        const char* sheet;
        const char* sprite;
        const char* anim;
        // Inclusive bounds on the frame count. Equal numbers pin it exactly, as 14 and 14 do for
        // the portal passages; 1000 is only a generous ceiling where the exact length does not
        // matter.
        int least, most;
    };
    const Case cases[] = {
        {"SH_Hero.pshs", "HeroAnimations", "Lid_8", "HeroEyeAnim", 100, 1000},
        {"SH_Hero.pshs", "HeroAnimations", "Auge_1_Stand", "HeroExplodes", 2, 1000},
        {"SH_Hero.pshs", "HeroAnimations", "Glimmer_1", "ButtonGlimmer", 2, 1000},
        {"SH_Level.pshs", "LevelAnimations", "HeroPortalIn", "HeroPortalIn", 14, 14},
        {"SH_Level.pshs", "LevelAnimations", "HeroPortalOut", "HeroPortalOut", 14, 14},
        {"SH_Level.pshs", "LevelAnimations", "TrapButton", "TrapButton", 2, 2},
        {"SH_Level.pshs", "LevelAnimations", "Blob", "HeroBlob", 2, 1000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.anim);
        auto sp = s.sprite(c.doc, c.sheet, c.sprite);
        ASSERT_TRUE(sp);
        // Never given an animation, so it keeps the picture the sheet gives the sprite itself.
        auto still = s.sprite(c.doc, c.sheet, c.sprite);
        ASSERT_TRUE(sp->prepareAnimation(c.anim));
        EXPECT_GE(sp->numFrames(), c.least);
        EXPECT_LE(sp->numFrames(), c.most);
        EXPECT_TRUE(sameRect(*sp, *still));  // frame 1 is the sprite shown before it plays
    }
    // The eye goes on playing from frame 97 after a portal.
    auto eye = s.sprite("SH_Hero.pshs", "HeroAnimations", "Lid_8");
    ASSERT_TRUE(eye->prepareAnimation("HeroEyeAnim"));
    // The lower bound of 100 for this animation in the table above leaves frames to play after 97.
    eye->setFrame(97);
    EXPECT_EQ(eye->frame(), 97);
    eye->play();
    s.frames(10);
    EXPECT_GT(eye->frame(), 97);
    EXPECT_TRUE(eye->isPlaying());
}
