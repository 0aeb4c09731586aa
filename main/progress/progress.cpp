#include "main/progress/progress.hpp"

#include "main/progress/settings.hpp"
#include "main/shell/app.hpp"

namespace halt {

void loadProgressIntoRecords(App& app) {
    SettingsStore& s = app.settingsStore;
    for (int w = 1; w <= 4; ++w) {
        app.worlds[w].highestLevel = s.loadInt(worldHighestLevelKey(w));
        app.worlds[w].finishedInfoShown = s.loadBool(worldFinishedInfoShownKey(w));
    }
    app.menu.appRated = s.loadBool("appRated");
    app.menu.highestBonusLevel = s.loadInt("highestBonusLevel");
    app.menu.websiteVideoHelpInfoShown = s.loadBool("websiteVideoHelpInfoShown");
}

void recalculateHighestBonusLevel(App& app) {
    for (int n = 26; n <= app.menu.bonusLevelsMaxLevel - 1; ++n)
        if (app.settingsStore.loadInt(levelTimeKey(1, n)) != -1) app.menu.highestBonusLevel = n + 1;
    app.saveSetting("highestBonusLevel", app.menu.highestBonusLevel);
}

void resetGame(App& app) {
    SettingsStore& s = app.settingsStore;
    // Level times, last world, open levels, bonus levels, rating and the
    // help-video flag; the last of these saves writes the file.
    s.resetProgressKeys(app.menu.bonusLevelsMaxLevel);
    for (int w = 1; w <= 4; ++w) app.worlds[w].highestLevel = s.loadInt(worldHighestLevelKey(w));
    app.menu.highestBonusLevel = app.menu.bonusLevelsMaxLevel;
    app.menu.appRated = false;
    app.menu.websiteVideoHelpInfoShown = false;
    // The player's achievements at the game service.
    app.services.record("resetAchievements");
    // The achievement flags, then the file once more.
    s.resetAchievementKeys();
}

}  // namespace halt

namespace halt {

void applyUnlockingRule(App& app) {
    if (!app.menu.levelSolved) return;
    int n = app.menu.loadedLevelNumber;
    if (app.menu.playBonusLevelsNow) {
        if (n == app.menu.highestBonusLevel && n < app.menu.bonusLevelsMaxLevel) {
            ++app.menu.highestBonusLevel;
            app.saveSetting("highestBonusLevel", app.menu.highestBonusLevel);
        }
        return;
    }
    WorldRecord& w = app.worlds[static_cast<size_t>(app.currentWorld)];
    if (n == w.highestLevel && n < w.maxLevel) {
        ++w.highestLevel;
        app.saveSetting(worldHighestLevelKey(app.currentWorld), w.highestLevel);
    }
}

}  // namespace halt
