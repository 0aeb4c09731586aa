// The menu screens' scene files, loaded and built by the game's scene runtime:
// each has the layer MAIN_LAYER holding everything, the buttons and named
// sprites the menu code looks up (with their tags), buttons that show a normal
// frame 1 and a pressed frame 2, the 25 level doors numbered 1 to 25, and all
// of it on its own screen (the results screen above y 200, comic panel k in
// the k-th screen to the right), so that sliding the layer away hides it.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/support/game_fixture.hpp"

namespace {

constexpr int kMain = 4, kSettings = 5, kWorld = 6, kPrison = 7, kOver = 8, kHelp = 13, kAbout = 14, kComics = 16;

struct MenuScene {
    const char* file;
    int buttonTag;
    std::vector<std::string> buttons;                 // unique names carrying buttonTag
    std::vector<std::pair<std::string, int>> others;  // other named sprites and their tags
};

std::vector<std::string> levelDoors() {
    std::vector<std::string> v;
    for (int i = 1; i <= 25; ++i) v.push_back("ButtonMenuChoosePrisonLevel" + std::string(i < 10 ? "0" : "") + std::to_string(i));
    return v;
}

std::vector<std::string> with(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const std::vector<std::string> kSettingsButtons = {
    "ButtonMenuSettingsAchievements", "ButtonMenuSettingsMusic", "ButtonMenuSettingsCredits",
    "ButtonMenuSettingsReset", "ButtonMenuSettingsLanguage", "ButtonMenuSettingsBack"};
const std::vector<std::string> kPrisonButtons =
    with({"ButtonMenuChoosePrisonBack", "ButtonMenuChoosePrisonGameCenter"}, levelDoors());

const std::vector<MenuScene>& scenes() {
    static const std::vector<MenuScene> v = {
        {"MenuMain.plhs", kMain,
         {"ButtonMenuMainStart", "ButtonMenuMainHelp", "ButtonMenuMainSettings", "ButtonMenuMainApps"},
         {{"MoreAppsMarker", 0}}},
        {"MenuSettings.plhs", kSettings, kSettingsButtons, {}},
        {"MenuSettingsGooglePlay.plhs", kSettings, with(kSettingsButtons, {"ButtonMenuSettingsGooglePlus"}),
         {{"Normal_Button_Achievement", 0}}},
        {"MenuSettingsAmazon.plhs", kSettings, kSettingsButtons, {}},
        {"MenuHelp.plhs", kHelp, {"ButtonMenuHelpBack"}, {{"RuzuvurTutorial", 0}}},
        {"MenuAbout.plhs", kAbout, {"ButtonMenuAboutBack", "ButtonMenuAboutTarnwick"}, {}},
        {"MenuChooseWorld.plhs", kWorld,
         {"ButtonMenuChooseWorld01", "ButtonMenuChooseWorld02", "ButtonMenuChooseWorld03", "ButtonMenuChooseWorld04",
          "ButtonMenuChooseWorldBonusLevels", "ButtonMenuChooseWorldBack"},
         {}},
        {"MenuChoosePrison.plhs", kPrison, kPrisonButtons, {}},
        {"MenuChoosePrisonGooglePlay.plhs", kPrison, kPrisonButtons, {{"GamecenterGPCrown", 0}}},
        {"MenuComics.plhs", kComics,
         {"ButtonMenuComicsText1", "ButtonMenuComicsText2", "ButtonMenuComicsText3", "ComicPanel1", "ComicPanel2",
          "ComicPanel3"},
         {}},
        {"MenuOver.plhs", kOver, {"Button_Home_up", "Button_Again_up", "Button_FF_up"}, {{"PrisonStatsCup", 0}}},
    };
    return v;
}

// One game for the whole suite; each test loads and builds its own scenes.
class MenuScenes : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        game_ = new testsupport::Game;
        game_->start();
    }
    static void TearDownTestSuite() {
        delete game_;
        game_ = nullptr;
    }
    static eng::ScenePtr build(const std::string& file) {
        auto& scenes = game_->engine().scenes();
        eng::ScenePtr s = scenes.loadScene(file);
        if (!s) {
            for (const auto& e : scenes.lastErrors()) ADD_FAILURE() << e;
            return nullptr;
        }
        EXPECT_TRUE(s->createObjects()) << file;
        return s;
    }
    static testsupport::Game* game_;
};
testsupport::Game* MenuScenes::game_ = nullptr;

bool inLayer(const eng::DisplayObject* o, const eng::DisplayObject* layer) {
    for (auto* p = o->parent(); p; p = p->parent())
        if (p == layer) return true;
    return false;
}

// The sprite's drawn rectangle on the screen, with its layer at rest.
void screenBounds(const eng::Sprite& s, float& x0, float& y0, float& x1, float& y1) {
    float a, b, c, d;
    ASSERT_TRUE(s.localBounds(a, b, c, d)) << s.name;
    auto p = s.localToContent({a, b}), q = s.localToContent({c, d});
    x0 = std::min(p.x, q.x), x1 = std::max(p.x, q.x);
    y0 = std::min(p.y, q.y), y1 = std::max(p.y, q.y);
}

}  // namespace

TEST_F(MenuScenes, EveryMenuHasItsLayerButtonsAndNamedSprites) {
    for (const auto& m : scenes()) {
        SCOPED_TRACE(m.file);
        auto scene = build(m.file);
        ASSERT_TRUE(scene);
        auto layer = scene->layerNamed("MAIN_LAYER");
        ASSERT_TRUE(layer);
        EXPECT_FLOAT_EQ(layer->x, 0);
        EXPECT_FLOAT_EQ(layer->y, 0);
        for (const auto& s : scene->sprites()) EXPECT_TRUE(inLayer(s.get(), layer.get())) << s->name;

        // exactly the listed buttons carry the screen's tag
        std::set<std::string> tagged;
        for (const auto& s : scene->spritesWithTag(m.buttonTag)) tagged.insert(s->name);
        EXPECT_EQ(tagged, std::set<std::string>(m.buttons.begin(), m.buttons.end()));
        for (const auto& [name, tag] : m.others) {
            auto s = scene->spriteNamed(name);
            ASSERT_TRUE(s) << name;
            EXPECT_EQ(s->tag, tag) << name;
        }
        scene->removeSelf();
    }
}

TEST_F(MenuScenes, ButtonsRestOnFrameOneAndShowAPressedFrameTwo) {
    for (const auto& m : scenes()) {
        SCOPED_TRACE(m.file);
        auto scene = build(m.file);
        ASSERT_TRUE(scene);
        for (const auto& s : scene->spritesWithTag(m.buttonTag)) {
            if (s->name.rfind("ComicPanel", 0) == 0) continue;  // a picture to tap, without feedback
            SCOPED_TRACE(s->name);
            ASSERT_TRUE(s->sheet());
            ASSERT_GE(s->numFrames(), 2);
            EXPECT_EQ(s->frame(), 1);
            EXPECT_FALSE(s->isPlaying());
            int x1 = s->srcX, y1 = s->srcY;
            s->setFrame(2);
            bool differs = s->srcX != x1 || s->srcY != y1;
            // the comic's text plates answer no press: their frames may be alike
            if (m.buttonTag != kComics) {
                EXPECT_TRUE(differs) << "frame 2 shows the same picture as frame 1";
            }
            s->setFrame(1);
            EXPECT_EQ(s->srcX, x1);
            EXPECT_EQ(s->srcY, y1);
        }
        scene->removeSelf();
    }
}

TEST_F(MenuScenes, GreyableIconsAndTheNextButtonHaveTheirFaces) {
    struct Case {
        const char* file;
        const char* name;
        int frames;
    };
    for (const Case& c : {Case{"MenuSettingsGooglePlay.plhs", "Normal_Button_Achievement", 2},
                          Case{"MenuChoosePrisonGooglePlay.plhs", "GamecenterGPCrown", 2},
                          Case{"MenuOver.plhs", "Button_FF_up", 4}}) {
        SCOPED_TRACE(c.name);
        auto scene = build(c.file);
        ASSERT_TRUE(scene);
        auto s = scene->spriteNamed(c.name);
        ASSERT_TRUE(s);
        ASSERT_EQ(s->numFrames(), c.frames);
        std::set<std::pair<int, int>> faces;
        for (int f = 1; f <= c.frames; ++f) {
            s->setFrame(f);
            faces.insert({s->srcX, s->srcY});
        }
        EXPECT_EQ(static_cast<int>(faces.size()), c.frames) << "every face is a picture of its own";
        scene->removeSelf();
    }
}

TEST_F(MenuScenes, LevelDoorsAreNumberedOneToTwentyFiveByTheirNames) {
    for (const char* file : {"MenuChoosePrison.plhs", "MenuChoosePrisonGooglePlay.plhs"}) {
        SCOPED_TRACE(file);
        auto scene = build(file);
        ASSERT_TRUE(scene);
        std::vector<int> numbers;
        for (const auto& s : scene->spritesWithTag(kPrison)) {
            if (s->name == "ButtonMenuChoosePrisonBack" || s->name == "ButtonMenuChoosePrisonGameCenter") continue;
            // the first run of digits in the name
            size_t from = s->name.find_first_of("0123456789");
            ASSERT_NE(from, std::string::npos) << s->name;
            size_t to = s->name.find_first_not_of("0123456789", from);
            numbers.push_back(std::stoi(s->name.substr(from, to - from)));
        }
        std::sort(numbers.begin(), numbers.end());
        std::vector<int> want(25);
        for (int i = 0; i < 25; ++i) want[i] = i + 1;
        EXPECT_EQ(numbers, want);
        scene->removeSelf();
    }
}

// A layer slid 320 to a side (or the results 200 up) must take all of its
// screen away, and nothing may hang off the screen it belongs to.
TEST_F(MenuScenes, EverythingLiesOnItsOwnScreen) {
    for (const auto& m : scenes()) {
        SCOPED_TRACE(m.file);
        auto scene = build(m.file);
        ASSERT_TRUE(scene);
        std::string file = m.file;
        for (const auto& s : scene->sprites()) {
            float x0, y0, x1, y1;
            screenBounds(*s, x0, y0, x1, y1);
            float left = 0, right = 320, bottom = file == "MenuOver.plhs" ? 200 : 480;
            if (file == "MenuComics.plhs") {
                int k = static_cast<int>(s->x) / 320;  // the panel the sprite belongs to
                left = 320.0f * k, right = left + 320;
            }
            EXPECT_GE(x0, left - 0.01f) << s->name;
            EXPECT_LE(x1, right + 0.01f) << s->name;
            EXPECT_GE(y0, -0.01f) << s->name;
            EXPECT_LE(y1, bottom + 0.01f) << s->name;
        }
        scene->removeSelf();
    }
}

// Buttons of one screen never overlap, so a touch always finds the one meant.
TEST_F(MenuScenes, ButtonsDoNotOverlap) {
    for (const auto& m : scenes()) {
        SCOPED_TRACE(m.file);
        auto scene = build(m.file);
        ASSERT_TRUE(scene);
        // a comic panel and its text plate are one tap target
        auto buttons = m.buttonTag == kComics ? std::vector<eng::SpritePtr>{} : scene->spritesWithTag(m.buttonTag);
        for (size_t i = 0; i < buttons.size(); ++i)
            for (size_t j = i + 1; j < buttons.size(); ++j) {
                float a0, b0, a1, b1, c0, d0, c1, d1;
                screenBounds(*buttons[i], a0, b0, a1, b1);
                screenBounds(*buttons[j], c0, d0, c1, d1);
                // the documents carry 4 points of shadow around the plates
                bool overlap = a0 + 4 < c1 - 4 && c0 + 4 < a1 - 4 && b0 + 4 < d1 - 4 && d0 + 4 < b1 - 4;
                EXPECT_FALSE(overlap) << buttons[i]->name << " and " << buttons[j]->name;
            }
        scene->removeSelf();
    }
}
