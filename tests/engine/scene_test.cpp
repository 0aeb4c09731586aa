/*
 * Runs scenes from file to removal on a headless engine: loading, refusal of broken files,
 * animations, paths, physics, collision callbacks and parallax. SceneWorld copies the fixtures to
 * a temporary folder, so a test can rewrite them, and supplies the engine that the helpers step. A
 * scene is first loaded, which checks the file, and then its objects are created. Time moves only
 * through frames(), with 60 steps to the second, so the expected positions follow from frame
 * counts.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/backend.hpp"
#include "engine/engine.hpp"
#include "engine/scene.hpp"
#include "tests/support/temp_dir.hpp"

using namespace eng;
using nlohmann::json;
using testsupport::TempDir;
namespace fs = std::filesystem;

namespace {

// A record of the game's kind: it keeps what it was given, and the inner list.
class TestRecord : public CustomRecord {
public:
    explicit TestRecord(std::string cls) : cls_(std::move(cls)) {}
    std::string className() const override { return cls_; }
    void setPropertiesFromDictionary(const json& v) override {
        values = v;
        // The names sit in a list inside a list, [["Door_1", "Door_2"]], so element 0 is the list
        // wanted. The loader refuses an unwrapped list, which the broken-file test checks.
        if (v.contains("pathStartSprites")) names = v["pathStartSprites"][0].get<std::vector<std::string>>();
        if (v.contains("delayTime")) delayTime = v["delayTime"].get<double>();
    }
    json values;
    std::vector<std::string> names;
    // Starts below zero so that a record given no delay differs from one given 0.
    double delayTime = -1;

private:
    std::string cls_;
};

void writePng(const std::string& path, int w, int h) {
    fs::create_directories(fs::path(path).parent_path());
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_TRUE(s);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 120, 40, 255));
    ASSERT_EQ(IMG_SavePNG(s, path.c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);
}

// A resource folder with the fixtures of tests/data/scenes and their images, and
// a headless engine on it.
struct SceneWorld {
    // Declared before the engine, so it is destroyed after it and the folder outlives everything
    // that reads from it.
    TempDir dir;
    std::unique_ptr<Engine> engine;

    explicit SceneWorld(bool hdSheet = false) {
        // The tests write broken scenes and sheets beside the good ones, so they work on a copy
        // and leave the shared fixtures untouched.
        fs::copy(fs::path(HALT_TEST_DATA) / "scenes", dir.path(), fs::copy_options::recursive);
        writePng(dir.file("Images/crate.png"), 32, 32);
        // Sheet rects in the fixtures are measured against these 64 x 32 pixels; the "@2x" file
        // has to be exactly twice that.
        writePng(dir.file("Images/sheet.png"), 64, 32);
        if (hdSheet) writePng(dir.file("Images/sheet@2x.png"), 128, 64);
        EngineConfig cfg;
        cfg.device = DeviceInfo::forKind("phone");
        cfg.device.resourceDir = dir.str();
        cfg.device.documentsDir = dir.file("docs");
        engine = std::make_unique<Engine>(makeHeadlessBackend(), cfg);
        engine->console().setEcho(false);
        // With these folders "full.plhs" is read as "Levels/full.plhs" and "crate.png" as
        // "Images/crate.png", which is how the names appear in the expected errors.
        scenes().setFolders("Levels", "Images");
        // Returning null for a class the game does not know is allowed: the sprite is still built,
        // with no custom properties.
        scenes().setCustomRecordFactory([](const std::string& cls) -> std::unique_ptr<CustomRecord> {
            if (cls == "LaserParameter" || cls == "TrapButton") return std::make_unique<TestRecord>(cls);
            return nullptr;
        });
        engine->physics().setGravity(0, 10);
    }
    Scenes& scenes() { return engine->scenes(); }
    Physics& physics() { return engine->physics(); }
    // One step is a sixtieth of a second, so frames(30) is half a second of scene time.
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine->step();
    }
    // Loads and then builds. On a refused file it records a test failure with the loader's errors
    // and returns null, so a caller that goes on to use the scene relies on its fixture being
    // good.
    ScenePtr build(const std::string& file, Group* parent = nullptr) {
        ScenePtr s = scenes().loadScene(file);
        EXPECT_TRUE(s) << errors();
        if (s) {
            EXPECT_TRUE(s->createObjects(parent));
        }
        return s;
    }
    // Joins the errors of the last load into one text, so a test can search it without knowing
    // which entry holds a fault.
    std::string errors() const {
        std::string all;
        for (const auto& e : engine->scenes().lastErrors()) all += e + "\n";
        return all;
    }
};

// Null when the sprite has no record or one of another class, since dynamic_cast passes null
// through. The sprite keeps the record; do not delete it.
TestRecord* recordOf(const SpritePtr& s) { return dynamic_cast<TestRecord*>(s->customProperties()); }

}  // namespace

TEST(Scene, FixtureWithEveryFeatureBuilds) {
    SceneWorld w;
    auto root = newGroup(&w.engine->stage());
    ScenePtr scene = w.build("full.plhs", root.get());
    ASSERT_TRUE(scene);
    EXPECT_EQ(scene->fileName(), "Levels/full.plhs");

    // Background first, then the layers in the file's order.
    ASSERT_EQ(root->numChildren(), 3u);
    ASSERT_TRUE(scene->background());
    EXPECT_EQ(root->child(0).get(), scene->background().get());
    // The background counts as child 0 of the root, so the layers start at 1 and the main layer,
    // second in the file, is child 2.
    EXPECT_FLOAT_EQ(scene->background()->fillColor.b, 0.3f);
    EXPECT_FLOAT_EQ(scene->background()->w, 320);
    EXPECT_FLOAT_EQ(scene->background()->x, 160);
    GroupPtr main = scene->layerNamed("MAIN_LAYER");
    ASSERT_TRUE(main);
    EXPECT_EQ(root->child(2), main);
    EXPECT_FLOAT_EQ(main->x, 10);
    EXPECT_FLOAT_EQ(main->alpha, 0.5f);
    EXPECT_FALSE(scene->layerNamed("Nope"));

    // Sprites by name and tag, in the file's order (nested groups included).
    auto buttons = scene->spritesWithTag(12);
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(buttons[0]->name, "Button_1");
    EXPECT_EQ(buttons[1]->name, "Button_2");
    EXPECT_FALSE(buttons[1]->isVisible);
    // The parent is the inner group, not the layer, yet the tag search above still found the
    // button.
    EXPECT_EQ(buttons[0]->parent(), scene->objectNamed("Buttons").get());
    EXPECT_EQ(scene->spritesWithTag(0).size(), 3u);  // the clouds and "Mystery"
    EXPECT_FALSE(scene->spriteNamed("Buttons"));      // a group, not a sprite

    auto laser = scene->spriteNamed("Enemy_Laser_1");
    ASSERT_TRUE(laser);
    EXPECT_EQ(laser->kind(), DisplayObject::Kind::Sprite);
    EXPECT_EQ(laser->tag, 11);
    EXPECT_FLOAT_EQ(laser->rotation, 90);
    EXPECT_FLOAT_EQ(laser->xScale, 2);
    EXPECT_FLOAT_EQ(laser->yScale, 0.5f);
    EXPECT_FLOAT_EQ(laser->alpha, 0.8f);
    EXPECT_FLOAT_EQ(laser->anchorY, 1);
    EXPECT_EQ(laser->blendMode, BlendMode::Add);
    EXPECT_EQ(laser->animationName(), "LaserAnim");
    EXPECT_FALSE(laser->isPlaying());
    // Frames count from 1, and a sprite that is not playing rests on the first, whose cell starts
    // at pixel 0 of the sheet.
    EXPECT_EQ(laser->frame(), 1);
    EXPECT_EQ(laser->numFrames(), 4);
    EXPECT_EQ(laser->srcX, 0);
    EXPECT_EQ(laser->srcW, 16);
    ASSERT_TRUE(laser->body());
    EXPECT_TRUE(laser->body()->isSensor());
    EXPECT_EQ(laser->body()->type(), BodyType::Static);
    EXPECT_TRUE(buttons[0]->isPlaying());  // "play" defaults to true

    // Custom records: the factory's class, the values, the inner list.
    ASSERT_TRUE(recordOf(laser));
    EXPECT_EQ(recordOf(laser)->className(), "LaserParameter");
    EXPECT_EQ(recordOf(laser)->delayTime, 500);
    ASSERT_TRUE(recordOf(buttons[0]));
    EXPECT_EQ(recordOf(buttons[0])->names, (std::vector<std::string>{"Door_1", "Door_2"}));
    EXPECT_EQ(recordOf(buttons[0])->values["isPressed"], true);
    EXPECT_TRUE(recordOf(buttons[1])->names.empty());
    EXPECT_EQ(scene->spriteNamed("Mystery")->customProperties(), nullptr);  // class unknown to the game

    auto hero = scene->spriteNamed("Hero");
    ASSERT_TRUE(hero->body());
    EXPECT_EQ(hero->body()->type(), BodyType::Dynamic);
    auto door = scene->spriteNamed("Door_1");
    EXPECT_TRUE(door->hasPath());
    // Having a path and running it are separate: the door waits for startPath, while the platform
    // sets off on its own.
    EXPECT_FALSE(door->isPathRunning());
    EXPECT_TRUE(scene->spriteNamed("Platform")->isPathRunning());
    EXPECT_EQ(w.physics().bodyCount(), 4u);

    auto px = scene->parallaxNamed("Parallax_1");
    ASSERT_TRUE(px);
    EXPECT_FLOAT_EQ(px->speed(), 30);
    EXPECT_EQ(px->group()->numChildren(), 2u);
    // A second call returns false, as otherwise every sprite and body would be there twice.
    EXPECT_FALSE(scene->createObjects(root.get()));  // once only
}

TEST(Scene, BrokenFilesAreRefusedNamingFileObjectAndField) {
    SceneWorld w;
    std::ifstream in(w.dir.file("Levels/full.plhs"));
    // Parsed once and copied for each case, so one edit cannot carry over into the next.
    const json good = json::parse(in);
    // One fault: the edit that causes it, and the pieces of text the errors must hold. Matching
    // pieces leaves the rest of the wording free to change.
    struct Case {
        const char* what;
        std::function<void(json&)> edit;
        std::vector<std::string> expect;
    };
    // The edits address objects by position, so reordering the fixture breaks them. In layers[1]
    // the objects are 0 "Floor", 1 "Hero", 3 "Enemy_Laser_1", 4 the group with "Button_1" and
    // "Button_2", and 5 "Door_1".
    std::vector<Case> cases = {
        {"missing layer name", [](json& j) { j["layers"][1].erase("name"); },
         {"layers[1]", "field 'name'", "missing"}},
        {"duplicate unique name", [](json& j) { j["layers"][1]["objects"][2]["name"] = "Hero"; },
         {"sprite 'Hero'", "field 'name'", "already used by layers[1].objects[1]"}},
        {"missing sheet sprite", [](json& j) { j["layers"][1]["objects"][3]["sheet"]["sprite"] = "Laser_9"; },
         {"sprite 'Enemy_Laser_1'", "field 'sheet.sprite'", "no sprite 'Laser_9'"}},
        {"missing animation", [](json& j) { j["layers"][1]["objects"][3]["animation"]["name"] = "Gone"; },
         {"sprite 'Enemy_Laser_1'", "field 'animation.name'", "'Gone'"}},
        {"path with one point", [](json& j) { j["layers"][1]["objects"][5]["path"]["points"] = {{0, 0}}; },
         {"sprite 'Door_1'", "field 'path.points'", "2 or more points"}},
        {"name leaving the folder", [](json& j) { j["layers"][1]["objects"][1]["image"] = "../../secret.png"; },
         {"sprite 'Hero'", "field 'image'", "outside the resource folder"}},
        {"missing image", [](json& j) { j["layers"][1]["objects"][1]["image"] = "nothere.png"; },
         {"sprite 'Hero'", "field 'image'", "no file 'Images/nothere.png'"}},
        {"sheet document leaving the folder",
         [](json& j) { j["layers"][1]["objects"][3]["sheet"]["document"] = "../../x.pshs"; },
         {"sprite 'Enemy_Laser_1'", "field 'sheet.document'", "outside the resource folder"}},
        {"unknown field", [](json& j) { j["layers"][1]["objects"][0]["scalex"] = 2; },
         {"sprite 'Floor'", "field 'scalex'", "unknown field"}},
        {"tag of the wrong type", [](json& j) { j["layers"][1]["objects"][0]["tag"] = "five"; },
         {"sprite 'Floor'", "field 'tag'", "whole number"}},
        {"list not wrapped",
         [](json& j) {
             // Gives ["Door_1"] where [["Door_1"]] is needed; TestRecord would take the string as
             // its list.
             j["layers"][1]["objects"][4]["objects"][0]["custom"]["values"]["pathStartSprites"] = {"Door_1"};
         },
         {"sprite 'Button_1'", "field 'custom.values.pathStartSprites'", "[[\"a\", \"b\"]]"}},
        {"bad shape", [](json& j) { j["layers"][1]["objects"][1]["body"]["shapes"][0]["radius"] = -3; },
         {"sprite 'Hero'", "field 'body.shapes[0].radius'", "above 0"}},
        {"body inside a group",
         [](json& j) { j["layers"][1]["objects"][4]["objects"][1]["body"] = {{"type", "static"}}; },
         {"sprite 'Button_2'", "field 'body'", "straight in a layer"}},
        {"image and sheet at once", [](json& j) { j["layers"][1]["objects"][3]["image"] = "crate.png"; },
         {"sprite 'Enemy_Laser_1'", "not both"}},
        {"layers missing", [](json& j) { j.erase("layers"); }, {"the scene", "field 'layers'", "missing"}},
        // Past the limits: these used to crash inside Box2D or take minutes and gigabytes.
        {"a body of 100,001 shapes",
         [](json& j) {
             json& shapes = j["layers"][1]["objects"][1]["body"]["shapes"];
             shapes = json::array();
             // Each shape is valid by itself, so the count is the one thing left to refuse.
             for (int i = 0; i < 100001; ++i) shapes.push_back({{"type", "circle"}, {"radius", 4}});
         },
         {"sprite 'Hero'", "field 'body.shapes'", "100001 shapes; a body may have at most 256"}},
        {"100,001 layers",
         [](json& j) {
             for (int i = 0; i < 100000; ++i) j["layers"].push_back({{"name", "L" + std::to_string(i)}});
         },
         {"the scene", "field 'layers'", "a scene may have at most 64"}},
        {"more than 10,000 objects",
         [](json& j) {
             json& objects = j["layers"][0]["objects"];
             // Spread over no layers but the first, these 10,001 objects already pass the scene's
             // limit of 10,000.
             for (int i = 0; i < 10001; ++i) objects.push_back({{"name", "X" + std::to_string(i)}});
         },
         {"more than 10000 objects"}},
        {"a point of 1e37", [](json& j) { j["layers"][1]["objects"][5]["path"]["points"] = {{0, 0}, {1e37, 0}}; },
         {"sprite 'Door_1'", "field 'path.points[1]'"}},
    };
    for (const Case& c : cases) {
        json j = good;
        c.edit(j);
        w.dir.write("Levels/broken.plhs", j.dump());
        // Counted before loading, because a refused scene must leave nothing on the stage and no
        // body in the physics world.
        size_t before = w.engine->stage().numChildren();
        EXPECT_FALSE(w.scenes().loadScene("broken.plhs")) << c.what;
        std::string errs = w.errors();
        // The errors name the file by its path in the resource folder, not by the short name
        // passed to loadScene.
        EXPECT_NE(errs.find("Scene 'Levels/broken.plhs'"), std::string::npos) << c.what << "\n" << errs;
        for (const auto& e : c.expect) EXPECT_NE(errs.find(e), std::string::npos) << c.what << ": " << e << "\n" << errs;
        EXPECT_EQ(w.engine->stage().numChildren(), before) << c.what;
        EXPECT_EQ(w.physics().bodyCount(), 0u) << c.what;
        EXPECT_TRUE(w.engine->console().contains("Levels/broken.plhs' refused")) << c.what;
    }

    // Nested 100,000 deep: refused before it is read, no stack overflow in the planner.
    w.dir.write("Levels/broken.plhs", "{\"layers\": [" + std::string(100000, '[') + std::string(100000, ']') + "]}");
    // The brackets balance, so this is a depth fault and not a syntax error.
    EXPECT_FALSE(w.scenes().loadScene("broken.plhs"));
    EXPECT_NE(w.errors().find("nests arrays and objects more than 64 deep"), std::string::npos) << w.errors();
    // Larger than a document may be.
    w.dir.write("Levels/broken.plhs", "{\"layers\": [], \"pad\": \"" + std::string(5 << 20, 'x') + "\"}");
    // 5 << 20 is 5,242,880 bytes of padding, above the limit of 4,194,304. The text is valid JSON,
    // so size is what refuses it.
    EXPECT_FALSE(w.scenes().loadScene("broken.plhs"));
    EXPECT_TRUE(w.engine->console().contains("is larger than 4194304 bytes"));

    // Not JSON at all, a missing file, a scene name that leaves the folder.
    w.dir.write("Levels/broken.plhs", "{\"layers\": [");
    EXPECT_FALSE(w.scenes().loadScene("broken.plhs"));
    EXPECT_NE(w.errors().find("not valid JSON"), std::string::npos) << w.errors();
    EXPECT_FALSE(w.scenes().loadScene("missing.plhs"));
    EXPECT_NE(w.errors().find("Levels/missing.plhs': no such file"), std::string::npos) << w.errors();
    EXPECT_FALSE(w.scenes().loadScene("../../../etc/passwd"));
    EXPECT_NE(w.errors().find("outside the resource folder"), std::string::npos) << w.errors();

    // A broken sheet document: the scene that uses it is refused, with the
    // document's own faults listed.
    std::ifstream din(w.dir.file("Levels/SH_Test.pshs"));
    json doc = json::parse(din);
    // Frame index 1 of the second animation, which is why the error below speaks of 'frames[1]' in
    // 'ButtonAnim'.
    doc["sheets"][0]["animations"][1]["frames"][1] = "Button_Sideways";
    // Starts inside the sheet but ends outside: 60 + 16 = 76, past the width of 64.
    doc["sheets"][0]["sprites"][0]["rect"] = {60, 0, 16, 16};
    // A rect of 1e37 used to be turned into an int before its range check.
    doc["sheets"][0]["sprites"][1]["rect"] = {0, 0, 1e37, 16};
    w.dir.write("Levels/SH_Bad.pshs", doc.dump());
    json j = good;
    // Two sprites point at the bad document, and each must get its own error besides the
    // document's list of faults.
    j["layers"][1]["objects"][3]["sheet"]["document"] = "SH_Bad.pshs";
    j["layers"][1]["objects"][4]["objects"][0]["sheet"]["document"] = "SH_Bad.pshs";
    w.dir.write("Levels/broken.plhs", j.dump());
    EXPECT_FALSE(w.scenes().loadScene("broken.plhs"));
    std::string errs = w.errors();
    EXPECT_NE(errs.find("sprite 'Enemy_Laser_1': field 'sheet.document': the sheet document 'Levels/SH_Bad.pshs' is refused"),
              std::string::npos)
        << errs;
    EXPECT_NE(errs.find("Sheet document 'Levels/SH_Bad.pshs': animation 'ButtonAnim' of sheet 'Things': field "
                        "'frames[1]': no sprite 'Button_Sideways'"),
              std::string::npos)
        << errs;
    EXPECT_NE(errs.find("sprite 'Laser_1' of sheet 'Things': field 'rect': reaches outside the sheet image"),
              std::string::npos)
        << errs;
    EXPECT_NE(errs.find("field 'rect': must hold numbers between -1e9 and 1e9"), std::string::npos) << errs;
    EXPECT_NE(errs.find("sprite 'Button_1': field 'sheet.document'"), std::string::npos) << errs;
    // Creating a sprite straight from the refused document fails as well, and nothing is left on
    // the stage.
    EXPECT_FALSE(w.scenes().newSprite(&w.engine->stage(), "SH_Bad.pshs", "Things", "Laser_1"));
    EXPECT_EQ(w.engine->stage().numChildren(), 0u);
}

TEST(Scene, AnimationsNotifyOnAdvanceButNotOnJump) {
    SceneWorld w;
    auto laser = w.scenes().newSprite(&w.engine->stage(), "SH_Test.pshs", "Things", "Laser_1");
    ASSERT_TRUE(laser);
    ASSERT_TRUE(laser->prepareAnimation("LaserAnim"));
    std::vector<std::pair<int, json>> seen;
    laser->addFrameListener("n", [&](const FrameNotification& n) { seen.emplace_back(n.frame, n.userInfo); });
    laser->play();
    // The fifth advance would need 250 ms, so the animation has gone 2, 3, 4 and back to 1.
    w.frames(13);  // 216 ms at 50 ms a frame: four advances
    ASSERT_EQ(seen.size(), 4u);
    // A frame without user info sends an empty object rather than null, so a listener can call
    // value() on it.
    EXPECT_EQ(seen[0], std::make_pair(2, json::object()));
    EXPECT_EQ(seen[1], std::make_pair(3, json{{"notifLaserLoop", 666}}));
    EXPECT_EQ(seen[2], std::make_pair(4, json{{"notifLaserLoop", 33}}));
    EXPECT_EQ(seen[3].first, 1);  // loops forever
    // Frame 3 and 4 show the sheet's sprites by name and by number, at their content size.
    laser->setFrame(3);
    EXPECT_EQ(laser->srcX, 32);
    EXPECT_FLOAT_EQ(laser->w, 20);
    EXPECT_FLOAT_EQ(laser->h, 24);
    // A number past the end is held to the last frame, here 4.
    laser->setFrame(99);
    EXPECT_EQ(laser->frame(), 4);
    EXPECT_EQ(seen.size(), 4u);  // jumps raise nothing

    // A listener that jumps wins over the advance, as the game's laser loop needs.
    seen.clear();
    laser->setFrame(1);
    laser->addFrameListener("loop", [&](const FrameNotification& n) {
        // Frame 4 carries 33. The listener jumps to 2 without a notification, so the next one is
        // for 3 and the record reads 4, 3, 4, 3. The default of 0 covers frames that carry no
        // number.
        if (n.userInfo.value("notifLaserLoop", 0) == 33) n.sprite->setFrame(2);
    });
    // 40 frames are about 667 ms, some 13 advances, so at least the 9 compared below have
    // happened. The list is cut to 9 to keep the check off the exact end.
    w.frames(40);
    std::vector<int> frames;
    for (auto& e : seen) frames.push_back(e.first);
    ASSERT_GE(frames.size(), 9u);
    frames.resize(9);
    EXPECT_EQ(frames, (std::vector<int>{2, 3, 4, 3, 4, 3, 4, 3, 4}));
    laser->pause();
    // The count after the pause must hold still while time goes on.
    size_t count = seen.size();
    w.frames(10);
    EXPECT_EQ(seen.size(), count);

    // "once" rests on its last frame; play starts it again. A count plays that often.
    auto button = w.scenes().newSprite(&w.engine->stage(), "SH_Test.pshs", "Things", "Button_Up");
    ASSERT_TRUE(button->prepareAnimation("ButtonAnim"));
    button->play();
    w.frames(30);
    EXPECT_EQ(button->frame(), 2);
    EXPECT_FALSE(button->isPlaying());
    button->play();
    // play() on a finished animation goes back to frame 1 at once, before a step is taken.
    EXPECT_EQ(button->frame(), 1);
    ASSERT_TRUE(button->prepareAnimation("Twice"));
    int n = 0;
    button->addFrameListener("count", [&](const FrameNotification&) { ++n; });
    button->play();
    w.frames(60);
    // Two rounds of two frames are 1, 2, 1, 2. The first frame is where play begins and is not an
    // advance, which leaves three notifications.
    EXPECT_EQ(n, 3);  // 2, 1, 2
    EXPECT_FALSE(button->isPlaying());
    // An unknown animation name is reported by the return value; the caller has to check it.
    EXPECT_FALSE(button->prepareAnimation("NoSuchAnimation"));
    EXPECT_FALSE(w.scenes().newSprite(nullptr, "SH_Test.pshs", "Things", "Nobody"));
    EXPECT_TRUE(w.engine->console().contains("no sprite 'Nobody'"));
}

TEST(Scene, SheetFramesScaleWithTheImageVariant) {
    SceneWorld w(true);  // a "@2x" sheet exists, and the phone's scale is 2
    auto s = w.scenes().newSprite(nullptr, "SH_Test.pshs", "Things", "Laser_2");
    ASSERT_TRUE(s);
    EXPECT_FLOAT_EQ(s->data->variantScale, 2);
    // Rects are given in the plain sheet's pixels and multiplied by the variant's scale: x 16
    // becomes 32 and width 16 becomes 32. Dividing by 2 again gives the content width of 16.
    EXPECT_EQ(s->srcX, 32);
    EXPECT_EQ(s->srcW, 32);
    EXPECT_FLOAT_EQ(s->w, 16);  // the content size stays
}

TEST(Scene, PathMovementsReachTheirPoints) {
    SceneWorld w;
    ScenePtr scene = w.build("paths.plhs");
    auto once = scene->spriteNamed("Once"), loop = scene->spriteNamed("Loop"), swing = scene->spriteNamed("Swing");
    // The tolerance of 0.05 points absorbs rounding, yet is far below the one point that a sprite
    // moves in a frame here.
    auto at = [](const SpritePtr& s, float x, float y) {
        EXPECT_NEAR(s->x, x, 0.05) << s->name;
        EXPECT_NEAR(s->y, y, 0.05) << s->name;
    };
    // All three move 60 points a second, one point a frame, so the numbers below can be counted
    // from the frames.
    w.frames(30);
    at(once, 10, 10);  // waits for a command
    at(loop, 130, 10);
    once->startPath();
    w.frames(90);  // 2 s for the others, 1.5 s for "Once"
    // 90 points: 60 to the right from (10, 10), then 30 down, which gives (70, 40).
    at(once, 70, 40);
    at(loop, 160, 70);
    at(swing, 260, 70);
    w.frames(60);
    at(once, 70, 70);
    // The path is 120 points long and 150 frames have passed, so the last 30 must not carry it
    // beyond its end.
    EXPECT_TRUE(once->isPathFinished());
    at(swing, 260, 10);
    w.frames(60);  // 4 s: "Swing" is back where it began; "Loop" has come home along the closing side
    at(swing, 200, 10);
    // The loop is a triangle with two sides of 60 and a closing side of 60 times the root of 2.
    // Those take 1 + 1 + 1.414 s, so after 4 s about 0.586 s are left over, and the second round
    // stands at x = 135.1.
    EXPECT_NEAR(loop->x, 100 + 60 * (4 - 2 - std::sqrt(2.0f)), 0.1);
    EXPECT_NEAR(loop->y, 10, 0.1);
    w.frames(60);
    at(swing, 260, 10);
    at(once, 70, 70);
    once->startPath();  // a finished movement stays at its end
    w.frames(10);
    at(once, 70, 70);

    // Pausing one movement, then the whole scene.
    at(swing, 260, 20);
    // The 30 frames that follow must not be made up later: after startPath it goes on from y 20,
    // not from where it would have been.
    swing->pausePath();
    w.frames(30);
    at(swing, 260, 20);
    swing->startPath();
    w.frames(30);
    at(swing, 260, 50);
    scene->pause();
    float lx = loop->x, ly = loop->y;
    w.frames(30);
    EXPECT_EQ(loop->x, lx);
    EXPECT_EQ(loop->y, ly);
    at(swing, 260, 50);
    // Resuming the scene sets the paths going from their held positions: 50 + 20 frames = 70.
    scene->resume();
    w.frames(20);
    at(swing, 260, 70);
}

TEST(Scene, KinematicPlatformCarriesARestingBox) {
    SceneWorld w;
    w.physics().start();
    ScenePtr scene = w.build("platform.plhs");
    auto lift = scene->spriteNamed("Lift"), crate = scene->spriteNamed("Crate");
    // 130 frames are 2.17 s. The lift has finished its way along and has begun to rise.
    w.frames(130);  // 2 s along, then part of the way up
    EXPECT_NEAR(lift->x, 200, 0.1);
    EXPECT_NEAR(crate->x, 200, 8);  // carried by friction, a little behind at the start
    // y grows downwards, so the crate's centre lies 15 points less than the lift's. The lift's
    // current y is used because it is already moving up.
    EXPECT_NEAR(crate->y, lift->y - 15, 1.0);  // resting on top (Box2D keeps a skin), on its way up already
    w.frames(80);  // up 60 points in 1.2 s: pushed, not passed through
    EXPECT_NEAR(lift->y, 140, 0.1);
    // The movement needs 2 + 1.2 = 3.2 s, and 210 frames are 3.5 s.
    EXPECT_TRUE(lift->isPathFinished());
    // A body moved by a path has a velocity, and it has to be cleared at the end or the lift would
    // drift on.
    EXPECT_FLOAT_EQ(lift->body()->linearVelocity().y, 0);
    // The crate flies on a little when the lift stops, and lands on it again.
    EXPECT_LT(crate->y, 126);
    EXPECT_GT(crate->y, 115);
    w.frames(60);
    // The lift rests at 140, so the crate settles at 140 - 15 = 125.
    EXPECT_NEAR(crate->y, 125, 1.0);
    EXPECT_NEAR(crate->x, 200, 8);
}

TEST(Scene, CollisionDispatchByTagPairs) {
    SceneWorld w;
    w.physics().start();
    ScenePtr scene = w.scenes().loadScene("contacts.plhs");
    ASSERT_TRUE(scene) << w.errors();
    // Registering before dispatch is on returns false and leaves a console line instead of storing
    // a callback that would not run.
    EXPECT_FALSE(scene->registerCollision(1, 3, [](const CollisionEvent&) {}));  // dispatch is off
    EXPECT_TRUE(w.engine->console().contains("collision dispatch is off"));
    scene->setCollisionDispatch(true);
    ASSERT_TRUE(scene->createObjects());
    std::vector<std::string> log;
    // Makes a callback that writes its label, the two names and the phase to the log, so one list
    // shows both the order of events and which registration took them. The log has to outlive the
    // registrations.
    auto rec = [&](const char* tag) {
        return [&log, tag](const CollisionEvent& e) {
            log.push_back(std::string(tag) + " " + e.spriteA->name + "/" + e.spriteB->name + " " + e.phaseName());
        };
    };
    int pre = 0;
    EXPECT_TRUE(scene->registerCollision(1, 3, rec("gate")));
    // The order of the tags in the registration decides which sprite is spriteA, whatever order
    // the contact itself has. Here (5, 1) gives "Floor/Hero", while (1, 5) below puts the hero
    // first.
    EXPECT_TRUE(scene->registerCollision(5, 1, rec("floor")));  // the floor's tag first: the floor comes first
    EXPECT_TRUE(scene->registerPreCollision(1, 5, [&](const CollisionEvent& e) {
        EXPECT_EQ(e.spriteA->name, "Hero");
        ++pre;
    }));
    // Registering a tag is accepted without a matching contact, and the log below shows no call
    // for it.
    EXPECT_TRUE(scene->registerCollision(1, 9, rec("nobody")));
    w.frames(120);
    EXPECT_EQ(log, (std::vector<std::string>{"gate Hero/Gate began", "gate Hero/Gate ended",
                                             "floor Floor/Hero began"}));
    // Unlike "began", this callback repeats while the hero rests on the floor, so it is counted
    // with a lower bound instead of an exact number.
    EXPECT_GT(pre, 30);
    // Cancelling by tag pair leaves the ordinary callbacks for 5 and 1 in place; "floor" still
    // logs the end of the contact later.
    scene->cancelPreCollision(1, 5);
    int preBefore = pre;
    w.frames(5);
    EXPECT_EQ(pre, preBefore);

    // A callback that turns dispatch off stops the rest of the dispatch at once.
    scene->spriteNamed("Hero")->y = 0;
    int second = 0;
    // Callbacks for one pair run in the order they were registered: "gate" writes its line, this
    // one switches dispatch off, and the next must not run.
    EXPECT_TRUE(scene->registerCollision(1, 3, [&](const CollisionEvent&) { scene->setCollisionDispatch(false); }));
    EXPECT_TRUE(scene->registerCollision(1, 3, [&](const CollisionEvent&) { ++second; }));
    log.clear();
    w.frames(60);
    // Lifted off the floor, the hero leaves it, then meets the gate: the gate's
    // first callback runs, the one that switches dispatch off too, the last not.
    EXPECT_EQ(log, (std::vector<std::string>{"floor Floor/Hero ended", "gate Hero/Gate began"}));
    EXPECT_EQ(second, 0);
    EXPECT_FALSE(scene->collisionDispatch());
    // Switching off also drops the registrations, so switching on again starts from an empty list.
    EXPECT_EQ(scene->registrationCount(), 0u);
    EXPECT_FALSE(scene->registerCollision(1, 3, rec("late")));
    scene->setCollisionDispatch(true);  // on again, with nothing registered
    scene->spriteNamed("Hero")->y = 0;
    w.frames(60);
    // The hero falls through the gate again, but the log keeps its two lines.
    EXPECT_EQ(log.size(), 2u);
}

TEST(Scene, RemovalLeavesNothingBehind) {
    SceneWorld w;
    w.physics().start();
    auto root = newGroup(&w.engine->stage());
    ScenePtr scene = w.build("full.plhs", root.get());
    auto hero = scene->spriteNamed("Hero");
    // Ties a joint to the hero's body, so that removing the scene has to deal with a joint it did
    // not create.
    auto joint = w.physics().newTouchJoint(hero->body(), hero->x, hero->y, 100, 5);
    ASSERT_TRUE(joint);
    scene->setCollisionDispatch(true);
    scene->registerCollision(1, 5, [](const CollisionEvent&) {});
    w.frames(5);

    scene->removeBackground();
    EXPECT_FALSE(scene->background());
    // The background was one of the root's three children; the two layers stay.
    EXPECT_EQ(root->numChildren(), 2u);

    scene->removeSelf();
    EXPECT_EQ(w.physics().bodyCount(), 0u);
    EXPECT_EQ(w.physics().jointCount(), 0u);
    // The test still holds the joint, so its handle must report that the joint is gone rather than
    // point at freed physics data.
    EXPECT_FALSE(joint->isValid());
    EXPECT_EQ(root->numChildren(), 0u);
    // The test's own pointer keeps the sprite object alive after removal, but it is cut off from
    // its body and its scene.
    EXPECT_TRUE(hero->isRemoved());
    EXPECT_EQ(hero->body(), nullptr);
    EXPECT_EQ(hero->scene(), nullptr);
    EXPECT_FALSE(scene->spriteNamed("Hero"));
    EXPECT_FALSE(scene->layerNamed("MAIN_LAYER"));
    EXPECT_TRUE(scene->spritesWithTag(12).empty());
    EXPECT_EQ(scene->registrationCount(), 0u);
    EXPECT_FALSE(scene->isBuilt());
    w.frames(5);
    scene->removeSelf();  // twice is harmless

    // Dropping a scene removes it too.
    ScenePtr again = w.build("full.plhs", root.get());
    EXPECT_EQ(w.physics().bodyCount(), 4u);
    // This is the last pointer to the scene, so the reset destroys it. Keeping a second ScenePtr
    // here would leave the bodies in place.
    again.reset();
    EXPECT_EQ(w.physics().bodyCount(), 0u);
    EXPECT_EQ(root->numChildren(), 0u);
}

TEST(Scene, ParallaxScrollsAndWraps) {
    SceneWorld w;
    ScenePtr scene = w.build("full.plhs");
    auto px = scene->parallaxNamed("Parallax_1");
    auto a = scene->spriteNamed("Cloud_A"), b = scene->spriteNamed("Cloud_B");
    w.frames(60);  // 30 points a second to the left; "Cloud_B" at half the speed
    // From -100, one second at 30 points leads to -130; "Cloud_B" covers 15 points, from 100 to
    // 85.
    EXPECT_NEAR(a->x, -130, 0.01);
    EXPECT_NEAR(b->x, 85, 0.01);
    w.frames(90);  // "Cloud_A" passes -160 and comes back in on the right
    // After 2.5 s it would stand at -175; the wrap adds 320, which gives 145. The overshoot past
    // -160 is kept, so the spacing does not slip.
    EXPECT_NEAR(a->x, 145, 0.05);
    px->pause();
    w.frames(30);
    EXPECT_NEAR(a->x, 145, 0.05);
    px->resume();
    px->setSpeed(60);
    w.frames(30);
    // Half a second at the new speed is 30 points: 145 - 30 = 115.
    EXPECT_NEAR(a->x, 115, 0.05);
}
