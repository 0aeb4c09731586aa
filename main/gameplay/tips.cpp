// Help during play: seven one-time tips on early levels of world 1, the
// help-video offer at the 5th try and the skip offer at the 10th try of the
// highest open level.
#include "engine/engine.hpp"
#include "main/gameplay/gameplay.hpp"
#include "main/level/level.hpp"
#include "main/progress/progress.hpp"
#include "main/progress/settings.hpp"
#include "main/shell/alerts.hpp"
#include "main/results/replays.hpp"
#include "main/shell/app.hpp"

namespace halt {

namespace {

struct Tip {
    int level, tip;
    const char* title;
    const char* text;
};
constexpr Tip kTips[] = {
    {1, 1, "Tip 1", "Tip 1 - Rotation"},          {2, 2, "Tip 2", "Tip 2 - Halt Button HERO"},
    {3, 3, "Tip 3", "Tip 3 - Rotate both ways"},  {5, 4, "Tip 4", "Tip 4 - Rotate faster!"},
    {6, 5, "Tip 5", "Tip 5 - skip levels"},       {7, 6, "Tip 6", "Tip 6 - Limited Halts!"},
    {17, 7, "Tip 7", "Tip 7 - use buttons"},
};

void tipAlertListener(App& app, const AlertEvent& event, long attempt) {
    if (event.action != "clicked" && event.action != "cancelled") return;
    app.menu.startTimerNow = true;
    // A tip closed after its attempt ended (the spiral or a death under the
    // open tip) starts nothing: that attempt is over.
    if (!app.menu.gameIsPlayed || app.menu.attemptNumber != attempt) return;
    attachPlayInputs(app);
}

void restartAfterOffer(App& app) {
    leaveLevel(app, true);
    hideGameUI(app);
}

}  // namespace

void showTipIfAny(App& app) {
    if (app.currentWorld != 1 || app.menu.playBonusLevelsNow) return;
    for (const Tip& t : kTips) {
        if (t.level != app.menu.loadedLevelNumber) continue;
        std::string key = tipShownKey(t.tip);
        if (app.settingsStore.loadBool(key)) return;
        const long attempt = app.menu.attemptNumber;
        showGameAlert(app, app.localizer.getString(t.title), app.localizer.getString(t.text),
                      {app.localizer.getString("OK")},
                      [&app, attempt](const AlertEvent& e) { tipAlertListener(app, e, attempt); });
        app.saveSetting(key, true);
        app.menu.startTimerNow = false;
        return;
    }
}

bool showHelpOfferIfDue(App& app) {
    MenuRecord& menu = app.menu;
    int n = menu.loadedLevelNumber;
    Localizer& text = app.localizer;
    // The help-video offer: the 5th try, where a video exists, until the player declines for good.
    bool videoExists = (app.currentWorld == 1 && n <= 40) || (app.currentWorld >= 2 && app.currentWorld <= 4);
    if (videoExists && menu.levelTries == 5 && !menu.websiteVideoHelpInfoShown) {
        showGameAlert(app, text.getString("Need help?"),
                      text.getString("Watch level help videos!") + text.getString("tarnwick domain"),
                      {text.getString("no thanks"), text.getString("don't show again"), text.getString("show video")},
                      [&app, n](const AlertEvent& e) {
                          if (e.action != "clicked") return;
                          if (e.index == 2) {
                              app.menu.websiteVideoHelpInfoShown = true;
                              app.saveSetting("websiteVideoHelpInfoShown", true);
                          } else if (e.index == 3 && showStoredSolution(app)) {
                              // The level's stored solution plays in the game, from the restart below.
                          } else if (e.index == 3) {
                              const auto& links = app.worlds[static_cast<size_t>(app.currentWorld)].helpVideoLinks;
                              if (n >= 0 && static_cast<size_t>(n) < links.size())
                                  app.engine().platform().openURL(links[static_cast<size_t>(n)]);
                          }
                          restartAfterOffer(app);
                      });
        return true;
    }
    // The skip offer: the 10th try at the highest open level below the last.
    if (menu.levelTries == 10 && isHighestOpenLevelBelowLast(app)) {
        showGameAlert(app, text.getString("Need help?"), text.getString("skip level"),
                      {text.getString("no thanks"), text.getString("OK")}, [&app, n](const AlertEvent& e) {
                          if (e.action != "clicked") return;
                          app.saveSetting(app.menu.playBonusLevelsNow ? std::string("skip_bonus")
                                                                      : skipWorldKey(app.currentWorld),
                                          n);
                          if (e.index == 2) {
                              leaveLevel(app, false);
                              hideGameUI(app);
                          } else {
                              restartAfterOffer(app);
                          }
                      });
        return true;
    }
    return false;
}

}  // namespace halt
