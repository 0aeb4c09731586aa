/*
 * Draws the achievements and leaderboard views over the game from what the local profile holds.
 * Both first ask for the profile and do nothing without one, then let openFrame build the cover,
 * panel, title and close button, and add their rows to the group it returns. The open view and its
 * name live in app.services, and at most one is open: openFrame closes the previous one first. The
 * close button and the back key both end in closeServiceView, which undoes the group, the name and
 * the key listener together.
 */
#include "main/services/profile_views.hpp"

#include <chrono>
#include <cmath>
#include <cstdio>

#include "config/config.hpp"
#include "engine/engine.hpp"
#include "main/gameplay/gameplay.hpp"
#include "main/services/local_profile.hpp"
#include "main/services/services.hpp"
#include "main/shell/app.hpp"

namespace halt {

namespace {

// One name for the touch and key listeners; closeServiceView removes the key listener by it, so
// both places must use the same one.
constexpr const char* kKeyListener = "serviceView";
const eng::Color kWhite{1, 1, 1, 1};
const eng::Color kGold{0.96f, 0.76f, 0.22f, 1};
const eng::Color kLockedGrey{0.36f, 0.36f, 0.40f, 1};
const eng::Color kPanel{0.07f, 0.07f, 0.11f, 0.96f};
const eng::Color kLightning{0.62f, 0.78f, 1.0f, 1};

eng::Color grey(int level) {
    float g = static_cast<float>(level) / 255.0f;
    return {g, g, g, 1};
}

// The text is centred on y, while anchorX sets which part sits on x: 0 starts there, 0.5 is
// centred, 1 ends there. Columns on the right edge use 1, so dates and ranks of different widths
// line up.
std::shared_ptr<eng::Text> addText(App& app, eng::Group* parent, const std::string& text, float size, float x,
                                   float y, eng::Color colour, float anchorX = 0.5f, float wrap = 0) {
    auto t = app.engine().resources().newText(parent, text, x, y, app.currentFont, size, wrap);
    t->color = colour;
    t->anchorX = anchorX;
    t->anchorY = 0.5f;
    return t;
}

// The dark cover that takes every touch, the panel, the title and the close button.
eng::Group* openFrame(App& app, const std::string& viewName, const std::string& title) {
    // Must come before anything is built: it removes the key listener by name, and so would take
    // away the new view's if it ran later.
    closeServiceView(app);
    eng::Engine& engine = app.engine();
    auto view = eng::newGroup(&engine.stage());
    view->name = "ServiceView";
    auto cover = eng::newRect(view.get(), 160, 240, 1000, 1000);
    cover->fillColor = {0, 0, 0, 0.7f};
    // Much larger than the panel and answering true to every touch, so the screen behind gets none
    // while the view is open.
    cover->addTouchListener(kKeyListener, [](const eng::TouchEvent&) { return true; });
    auto panel = eng::newRect(view.get(), 160, 240, 304, 464);
    panel->fillColor = kPanel;
    panel->strokeColor = kLightning;
    panel->strokeWidth = 2;
    addText(app, view.get(), title, 20, 160, 30, kWhite);
    auto rule = eng::newLine(view.get(), 30, 48, 290, 48);
    rule->color = kLightning;
    rule->lineWidth = 1;

    auto close = eng::newRect(view.get(), 160, 448, 150, 32);
    close->name = "ServiceViewClose";
    close->fillColor = {0.16f, 0.20f, 0.34f, 1};
    close->strokeColor = kLightning;
    close->strokeWidth = 1.5f;
    close->addTouchListener(kKeyListener, [&app](const eng::TouchEvent& e) {
        // Closing waits for a timer, so the button is not removed from within its own touch
        // handler. If the back key closes the view in the meantime, the late call finds nothing
        // open and returns.
        if (e.phase == eng::TouchPhase::Began) app.delayedCall(1, [&app] { closeServiceView(app); });
        return true;
    });
    addText(app, view.get(), app.localizer.getString("OK"), 16, 160, 448, kWhite);

    // The back key closes the view; an alert in front of it takes the key first.
    engine.addKeyListener(kKeyListener, [&app](const eng::KeyEvent& e) {
        if (e.keyName != "back" || !serviceViewIsOpen(app) || !app.menu.userIsViewingAlert.empty()) return false;
        // The press is swallowed too, but only the release closes. Closing on the press would
        // remove this listener and let the release reach the screen below, which could act on it
        // as well.
        if (e.phase == "up") closeServiceView(app);
        return true;
    });
    // This shared pointer keeps the view for closeServiceView; the raw pointer returned is good
    // only until the view is closed.
    app.services.openView = view;
    app.services.openViewName = viewName;
    return view.get();
}

// A badge: a medal with a ring and the sign of its achievement, gold when
// earned, grey while not.
void drawBadge(eng::Group* parent, float cx, float cy, int index, bool earned, App& app) {
    const eng::Color ink = earned ? kGold : kLockedGrey;
    const eng::Color dark = earned ? eng::Color{0.30f, 0.18f, 0.04f, 1} : eng::Color{0.14f, 0.14f, 0.16f, 1};
    auto medal = eng::newCircle(parent, cx, cy, 15);
    medal->fillColor = dark;
    medal->strokeColor = ink;
    medal->strokeWidth = 2.5f;
    // Points are offsets from the badge's centre, with y growing downwards, so every sign moves
    // with its medal. They should stay within the medal's radius of 15.
    auto line = [&](std::initializer_list<eng::Vec2> pts, float width = 2) {
        auto l = std::make_shared<eng::Line>();
        for (auto p : pts) l->append(cx + p.x, cy + p.y);
        l->color = ink;
        l->lineWidth = width;
        parent->insert(l);
    };
    switch (index) {
        // The first four indexes show the numbers 1 to 4.
        case 0: case 1: case 2: case 3: {
            // A prison's bars with its number.
            for (float x : {-8.0f, 8.0f}) line({{x, -9}, {x, 9}}, 1.5f);
            line({{-10, -9}, {10, -9}}, 1.5f);
            line({{-10, 9}, {10, 9}}, 1.5f);
            addText(app, parent, std::to_string(index + 1), 14, cx, cy, ink);
            break;
        }
        case 4: {
            // A star for the bonus levels.
            std::vector<eng::Vec2> pts;
            // Eleven points, 36 degrees apart, swing between radius 10 and 4.2, starting straight
            // up at -90 degrees. Point 10 falls on point 0 again (-90 + 360), which closes the
            // outline.
            for (int k = 0; k <= 10; ++k) {
                double a = -M_PI / 2 + k * M_PI / 5;
                float r = k % 2 == 0 ? 10.0f : 4.2f;
                pts.push_back({static_cast<float>(r * std::cos(a)), static_cast<float>(r * std::sin(a))});
            }
            // Built by hand because the helper above takes an initializer list, which can't be
            // made from points computed in a loop.
            auto l = std::make_shared<eng::Line>();
            for (auto p : pts) l->append(cx + p.x, cy + p.y);
            l->color = ink;
            l->lineWidth = 2;
            parent->insert(l);
            break;
        }
        case 5: {
            // The halt button, struck out.
            auto ring = eng::newCircle(parent, cx, cy, 8);
            ring->hasFill = false;
            ring->strokeColor = ink;
            ring->strokeWidth = 2;
            line({{-7, 7}, {7, -7}}, 2.5f);
            break;
        }
        case 6: {
            // A curious eye.
            std::vector<eng::Vec2> upper, lower;
            // Two halves of an ellipse, 22 wide and 13 high, share their x values: k = 0 gives
            // (-11, 0), k = 6 gives 6.5 above and below the centre, k = 12 gives (11, 0).
            for (int k = 0; k <= 12; ++k) {
                float x = -11 + 22.0f * static_cast<float>(k) / 12;
                // Rounding at the corners could push the difference just below zero, and the root
                // would then be NaN; max holds it at zero.
                float y = 6.5f * std::sqrt(std::max(0.0f, 1 - (x / 11) * (x / 11)));
                upper.push_back({x, -y});
                lower.push_back({x, y});
            }
            for (auto* side : {&upper, &lower}) {
                auto l = std::make_shared<eng::Line>();
                for (auto p : *side) l->append(cx + p.x, cy + p.y);
                l->color = ink;
                l->lineWidth = 1.8f;
                parent->insert(l);
            }
            auto pupil = eng::newCircle(parent, cx, cy, 3.5f);
            pupil->fillColor = ink;
            break;
        }
        case 7: addText(app, parent, "50", 13, cx, cy, ink); break;
        // Index 8 from the achievements view ends here, as would any index without a sign of its
        // own.
        default: {
            // A clock at two seconds.
            auto face = eng::newCircle(parent, cx, cy, 9);
            face->hasFill = false;
            face->strokeColor = ink;
            face->strokeWidth = 1.8f;
            line({{0, 0}, {0, -7}}, 1.8f);
            line({{0, 0}, {5, 3}}, 1.8f);
            break;
        }
    }
}

// The world and whether the values are milliseconds, for a leaderboard id.
bool boardWorld(const std::string& board, int& world, bool& milliseconds) {
    // Tries the ids of worlds 1 to 4. A Google Play id means milliseconds, the other two services'
    // ids mean seconds. For an unknown board it returns false and leaves both outputs as the
    // caller set them.
    for (int w = 1; w <= 4; ++w) {
        if (board == config::googlePlayLeaderboard(w)) {
            world = w;
            milliseconds = true;
            return true;
        }
        if (board == config::gameCenterLeaderboard(w) || board == config::gameCircleLeaderboard(w)) {
            world = w;
            milliseconds = false;
            return true;
        }
    }
    return false;
}

}  // namespace

std::string calendarDate(long long seconds) {
    using namespace std::chrono;
    // Whole days are counted in UTC, so the date changes at midnight UTC and not at the player's:
    // 86399 gives 1970-01-01 and 86400 gives 1970-01-02.
    const year_month_day d{floor<days>(sys_seconds{std::chrono::seconds{seconds}})};
    // The ten characters of a four-digit year's date and the closing zero fit; snprintf would cut
    // anything longer.
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(d.year()), static_cast<unsigned>(d.month()),
                  static_cast<unsigned>(d.day()));
    return text;
}

bool serviceViewIsOpen(const App& app) { return app.services.openView != nullptr; }

void closeServiceView(App& app) {
    GameServices& gs = app.services;
    // Makes a second close harmless, which openFrame and the delayed close button rely on.
    if (!gs.openView) return;
    gs.openView->removeSelf();
    gs.openView.reset();
    gs.openViewName.clear();
    app.engine().removeKeyListener(kKeyListener);
}

void showAchievementsView(App& app) {
    LocalProfile* profile = app.services.localProfile();
    if (!profile) return;
    Localizer& L = app.localizer;
    eng::Group* view = openFrame(app, "achievements", L.getString("achievements"));
    const auto& unlocked = profile->unlocked();
    const auto& table = app.menu.achievementsTable;
    // Nine rows fill the panel: the last is centred at 74 + 8 * 40 = 394, and a tenth at 434 would
    // lie on the close button. The row number also picks the badge's sign, so the table's order
    // must match the cases in drawBadge.
    for (size_t i = 0; i < table.size() && i < 9; ++i) {
        const Achievement& a = table[i];
        // Earned under its key (Game Center, GameCircle) or its Google Play id.
        auto it = unlocked.find(a.key);
        if (it == unlocked.end()) it = unlocked.find(a.googlePlayId);
        const bool earned = it != unlocked.end();
        const float y = 74 + 40.0f * static_cast<float>(i);
        drawBadge(view, 36, y, static_cast<int>(i), earned, app);
        auto name = addText(app, view, L.getString("achievement " + a.key), 13, 60, y - 8, earned ? kWhite : grey(150), 0);
        name->name = "ServiceViewBadge" + std::to_string(i + 1);
        addText(app, view, L.getString("achievement " + a.key + " text"), 9, 60, y + 8, grey(earned ? 190 : 120), 0);
        // The date is read only when earned; otherwise the iterator is the map's end and must not
        // be followed.
        addText(app, view, earned ? calendarDate(it->second) : L.getString("not earned yet"), 9, 298, y - 8,
                earned ? kGold : grey(110), 1);
    }
}

void showLeaderboardView(App& app, const std::string& requestedBoard, const std::string& timeScope) {
    LocalProfile* profile = app.services.localProfile();
    if (!profile) return;
    Localizer& L = app.localizer;
    std::string board = requestedBoard.empty() ? leaderboardOfWorld(app, app.currentWorld) : requestedBoard;
    int world = app.currentWorld;
    bool ms = false;
    // An unknown board still opens, under the current world's title and with its values taken as
    // seconds.
    if (!boardWorld(board, world, ms)) world = app.currentWorld;
    eng::Group* view = openFrame(app, "leaderboard", L.getString("leaderboards"));
    addText(app, view, L.getString("world0" + std::to_string(world)), 15, 160, 64, kGold);

    const auto entries = profile->entries(board);
    const long long now = profile->calendarSeconds();
    const long long weekAgo = now - 7LL * 24 * 3600;
    std::vector<LocalProfile::Entry> week;
    // An entry exactly seven days old is already out. The week's list keeps the best-first order
    // of the entries it is picked from.
    for (const auto& e : entries)
        if (e.date > weekAgo) week.push_back(e);
    // Any other scope, such as "AllTime" or an empty one, puts the all-time list first.
    const bool weekFirst = timeScope == "Week";
    struct Section {
        const char* key;
        const std::vector<LocalProfile::Entry>* list;
    };
    // The sections only point at the two lists, which therefore have to outlive the loop below.
    const Section sections[2] = {weekFirst ? Section{"this week", &week} : Section{"all time", &entries},
                                 weekFirst ? Section{"all time", &entries} : Section{"this week", &week}};
    // Six rows in each section just fit: the first heading is at 96 with rows from 124 to 234, the
    // second at 274 with rows from 302 to 412, above the close button at 448.
    float y = 96;
    for (int s = 0; s < 2; ++s) {
        addText(app, view, L.getString(sections[s].key), 14, 28, y, s == 0 ? kLightning : grey(200), 0);
        auto rule = eng::newLine(view, 28, y + 11, 292, y + 11);
        rule->color = grey(90);
        y += 28;
        const auto& list = *sections[s].list;
        if (list.empty()) {
            addText(app, view, L.getString("no times yet"), 12, 160, y, grey(140));
            y += 24;
        }
        for (size_t i = 0; i < list.size() && i < 6; ++i) {
            // Rounded to the nearest second for display only: 61499 ms shows as 61 seconds and
            // 61500 ms as 62. The order comes from the exact values, so neighbouring rows may show
            // the same time.
            const int seconds = static_cast<int>(ms ? std::llround(list[i].value / 1000) : std::llround(list[i].value));
            addText(app, view, std::to_string(i + 1) + ".", 13, 48, y, i == 0 ? kGold : grey(200), 1);
            auto time = addText(app, view, formatTime(seconds, true), 13, 62, y, kWhite, 0);
            // Only the top row of the first section gets the name, so it is the week's best when
            // the week comes first. With no times in that section, nothing carries it.
            if (s == 0 && i == 0) time->name = "ServiceViewBestTime";
            addText(app, view, calendarDate(list[i].date), 11, 292, y, grey(170), 1);
            y += 22;
        }
        y += 18;
    }
}

}  // namespace halt
