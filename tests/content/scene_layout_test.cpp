// Every screen laid out on both devices: whatever must be read or touched (the
// buttons, the texts the game writes, the pictures that explain) lies inside
// what the device shows. The phone shows all of the 320 x 480 content area;
// the tablet's wider screen crops about 27 points at the top and the bottom.
// The texts also stay clear of the art that would cover them.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "main/menus/menus.hpp"
#include "main/results/results.hpp"
#include "tests/support/game_fixture.hpp"

using nlohmann::json;

namespace {

// The one rivet on a cell door's plate, from the door's middle (the art's
// cell_door in tools/art/menu_shapes.py).
constexpr float kDoorRivetX = -9, kDoorRivetY = -11;

struct Box {
    float x0, y0, x1, y1;
};

bool contentBox(const eng::DisplayObject& o, Box& b) {
    float a, c, d, e;
    if (!o.localBounds(a, c, d, e)) return false;
    eng::Vec2 p[4] = {o.localToContent({a, c}), o.localToContent({d, c}), o.localToContent({a, e}),
                      o.localToContent({d, e})};
    b = {p[0].x, p[0].y, p[0].x, p[0].y};
    for (auto& q : p) {
        b.x0 = std::min(b.x0, q.x), b.y0 = std::min(b.y0, q.y);
        b.x1 = std::max(b.x1, q.x), b.y1 = std::max(b.y1, q.y);
    }
    return true;
}

std::string describe(const eng::DisplayObject& o) {
    std::string what = o.name.empty() ? "(unnamed)" : o.name;
    if (o.kind() == eng::DisplayObject::Kind::Text) what += " text \"" + static_cast<const eng::Text&>(o).text() + "\"";
    return what;
}

// Everything visible in `root` that must be read or touched: texts, objects that
// answer touches or stand for buttons, and the named pictures in `pictures`.
void collect(const eng::DisplayObject& o, const std::vector<std::string>& pictures,
             std::vector<const eng::DisplayObject*>& out) {
    if (!o.isVisible || o.alpha <= 0) return;
    if (o.kind() == eng::DisplayObject::Kind::Group) {
        for (auto& c : static_cast<const eng::Group&>(o).children()) collect(*c, pictures, out);
        return;
    }
    bool wanted = o.kind() == eng::DisplayObject::Kind::Text ||
                  std::find(pictures.begin(), pictures.end(), o.name) != pictures.end();
    if (wanted) out.push_back(&o);
}

class Layout : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        g.options.device = GetParam();
        g.start("none");
        g.run(R"([{"waitUntil": {"bootStage": 6}}, {"waitUntil": {"userIsViewing": "MENU_MAIN"}, "timeout": 5000}])");
        const eng::ContentArea& a = g.engine().contentArea();
        visible = {a.originX, a.originY, 320 - a.originX, 480 - a.originY};
    }
    // Checks one screen's layer at rest.
    void check(const char* screen, const eng::DisplayObject& root, std::vector<std::string> extra = {}) {
        SCOPED_TRACE(screen);
        std::vector<const eng::DisplayObject*> found;
        collect(root, extra, found);
        // buttons of the screen: everything with a touch listener or a button tag
        std::vector<const eng::DisplayObject*> all;
        std::function<void(const eng::DisplayObject&)> walk = [&](const eng::DisplayObject& o) {
            if (!o.isVisible || o.alpha <= 0) return;
            if (o.kind() == eng::DisplayObject::Kind::Group)
                for (auto& c : static_cast<const eng::Group&>(o).children()) walk(*c);
            else if (o.kind() == eng::DisplayObject::Kind::Sprite && static_cast<const eng::Sprite&>(o).tag != 0)
                found.push_back(&o);
            else if (o.hasTouchListeners())
                found.push_back(&o);
        };
        walk(root);
        ASSERT_FALSE(found.empty());
        // no art is drawn over a text: whatever is drawn later stays off its bounds
        std::vector<const eng::DisplayObject*> order;
        std::function<void(const eng::DisplayObject&)> drawOrder = [&](const eng::DisplayObject& o) {
            if (!o.isVisible || o.alpha <= 0) return;
            if (o.kind() == eng::DisplayObject::Kind::Group) {
                // an emitter's particles fly anywhere, drawn where it stands in the tree
                if (dynamic_cast<const eng::Emitter*>(&o)) {
                    order.push_back(&o);
                    return;
                }
                for (auto& c : static_cast<const eng::Group&>(o).children()) drawOrder(*c);
                return;
            }
            order.push_back(&o);
        };
        drawOrder(root);
        for (size_t i = 0; i < order.size(); ++i) {
            if (order[i]->kind() != eng::DisplayObject::Kind::Text) continue;
            Box t;
            if (!contentBox(*order[i], t) || static_cast<const eng::Text*>(order[i])->text().empty()) continue;
            for (size_t j = i + 1; j < order.size(); ++j) {
                if (order[j]->kind() == eng::DisplayObject::Kind::Text) continue;
                Box a;
                bool emitter = order[j]->kind() == eng::DisplayObject::Kind::Group;
                if (!emitter && !contentBox(*order[j], a)) continue;
                bool overlaps = emitter || (a.x0 < t.x1 && t.x0 < a.x1 && a.y0 < t.y1 && t.y0 < a.y1);
                EXPECT_FALSE(overlaps) << describe(*order[j]) << " is drawn over " << describe(*order[i]);
            }
        }
        for (const auto* o : found) {
            Box b;
            if (!contentBox(*o, b)) continue;
            // a text with nothing in it has nothing to read
            if (o->kind() == eng::DisplayObject::Kind::Text && static_cast<const eng::Text*>(o)->text().empty())
                continue;
            const float slack = 0.5f;
            EXPECT_TRUE(b.x0 >= visible.x0 - slack && b.x1 <= visible.x1 + slack && b.y0 >= visible.y0 - slack &&
                        b.y1 <= visible.y1 + slack)
                << describe(*o) << " spans (" << b.x0 << ", " << b.y0 << ") to (" << b.x1 << ", " << b.y1
                << "), the device shows (" << visible.x0 << ", " << visible.y0 << ") to (" << visible.x1 << ", "
                << visible.y1 << ")";
        }
    }
    void showAndWait(const std::function<void()>& show, const std::string& screen) {
        show();
        g.run(R"([{"waitUntil": {"userIsViewing": ")" + screen + R"("}, "timeout": 5000}, {"wait": 100}])");
    }
    testsupport::Game g;
    Box visible{};
};

}  // namespace

TEST_P(Layout, EveryMenuScreenFitsWhatTheDeviceShows) {
    halt::App& app = g.app();
    auto& menu = app.menu;
    check("main menu", *menu.menuMain.layer);
    halt::hideMenuMain(app);
    showAndWait([&] { halt::showMenuSettings(app, true); }, "MENU_SETTINGS");
    check("settings", *menu.menuSettings.layer);
    halt::hideMenuSettings(app, true);
    showAndWait([&] { halt::showMenuAbout(app, true); }, "MENU_ABOUT");
    check("about", *menu.menuAbout.layer);
    halt::hideMenuAbout(app, true);
    showAndWait([&] { halt::showMenuHelp(app, true); }, "MENU_HELP");
    check("help", *menu.menuHelp.layer, {"RuzuvurTutorial"});
    halt::hideMenuHelp(app, true);
    showAndWait([&] { halt::showMenuChooseWorld(app, true); }, "MENU_WORLD");
    check("world selection", *menu.menuChooseWorld.layer);
    halt::hideMenuChooseWorld(app, true);
    for (bool bonus : {false, true}) {
        menu.playBonusLevelsNow = bonus;
        showAndWait([&] { halt::showMenuChoosePrison(app, true); }, "MENU_PRISON");
        check(bonus ? "bonus levels" : "prison", *menu.menuChoosePrison.layer);
        // the door's plate is riveted where neither the number nor the time runs
        for (auto& b : menu.menuChoosePrison.buttons) {
            if (b->name.find("Level") == std::string::npos) continue;
            const eng::Vec2 rivet{b->x + kDoorRivetX, b->y + kDoorRivetY};
            for (auto* texts : {&menu.menuChoosePrison.buttonText, &menu.menuChoosePrison.buttonTime}) {
                auto it = texts->find(b->name);
                if (it == texts->end() || !it->second->isVisible) continue;
                Box t;
                ASSERT_TRUE(contentBox(*it->second, t));
                EXPECT_FALSE(rivet.x + 1.2f > t.x0 && rivet.x - 1.2f < t.x1 && rivet.y + 1.2f > t.y0 &&
                             rivet.y - 1.2f < t.y1)
                    << describe(*it->second) << " runs over the rivet of " << b->name;
            }
        }
        halt::hideMenuChoosePrison(app, true);
        g.run(R"([{"wait": 1000}])");
    }
    menu.playBonusLevelsNow = false;
    // the comic: panel k stands on the screen while the layer is at -320 (k - 1)
    halt::showMenuComics(app);
    g.run(R"([{"waitUntil": {"userIsViewing": "MENU_COMICS1"}, "timeout": 5000}])");
    for (int k = 1; k <= 3; ++k) {
        menu.menuComics.layer->x = -320.0f * static_cast<float>(k - 1);
        SCOPED_TRACE("comic panel " + std::to_string(k));
        // only the k-th panel's objects are on the screen
        for (auto& c : menu.menuComics.layer->children()) {
            Box b;
            if (!c->isVisible || !contentBox(*c, b) || b.x1 < 1 || b.x0 > 319) continue;
            if (c->kind() == eng::DisplayObject::Kind::Text && static_cast<eng::Text&>(*c).text().empty()) continue;
            EXPECT_TRUE(b.y0 >= visible.y0 - 0.5f && b.y1 <= visible.y1 + 0.5f && b.x0 >= visible.x0 - 0.5f &&
                        b.x1 <= visible.x1 + 0.5f)
                << describe(*c) << " spans y " << b.y0 << " to " << b.y1 << ", the device shows " << visible.y0
                << " to " << visible.y1;
        }
    }
}

TEST_P(Layout, TheGameControlsAndTheResultsFitWhatTheDeviceShows) {
    std::ifstream f(std::string(HALT_SOURCE_RESOURCES) + "/../solutions/Halt_Lvl_W01_004.json");
    std::stringstream ss;
    ss << f.rdbuf();
    json solution = json::parse(ss.str());
    // play up to the last waitUntil, then look at the controls in the pause
    json untilPlay = json::array({solution[0], solution[1]});
    g.run(untilPlay.dump());
    g.run(R"([{"wait": 100}, {"tap": "gamePauseButton"}, {"wait": 600}])");
    check("in-game controls in the pause", *g.app().game.gameUIGroupTop);
    g.run(R"([{"tap": "gamePlayButton"}, {"wait": 600}])");
    g.run(json(std::vector<json>(solution.begin() + 2, solution.end())).dump());
    g.run(R"([{"waitUntil": {"userIsViewing": "MENU_OVER"}, "timeout": 10000}, {"wait": 300}])");
    ASSERT_TRUE(g.app().menu.prisonStatsCup->isVisible) << "the first time is a record";
    // the board's chains may hang from beyond the top; its plate, the cup and the rest may not
    check("results", *g.app().menu.menuOver.layer, {"PrisonStatsCup"});
}

INSTANTIATE_TEST_SUITE_P(Devices, Layout, ::testing::Values("phone", "tablet"));
