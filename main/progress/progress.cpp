/*
 * Applies the rules of progress to two places at once: the records in memory, which hold the
 * highest open levels, and the settings store, which alone holds the level times.
 * loadProgressIntoRecords has to run before the rules are asked, since they compare against the
 * records. Solving or skipping a level then raises a record and saves the same value, so both stay
 * in step. Bonus levels share world 1's time keys, with numbers from 26 on.
 */
#include "main/progress/progress.hpp"

#include <algorithm>

#include "main/progress/settings.hpp"
#include "main/services/services.hpp"
#include "main/shell/app.hpp"

namespace halt {

// The store settles missing and odd values: an absent highest level loads as 1, and a stored 40
// loads as 25.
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
    // Later hits overwrite earlier ones and gaps don't stop the loop: times on 26 and 30 alone
    // give 31. A skipped level has a time too, so it counts.
    for (int n = 26; n <= app.menu.bonusLevelsMaxLevel - 1; ++n)
        if (app.settingsStore.loadInt(levelTimeKey(1, n)) != -1) app.menu.highestBonusLevel = n + 1;
    app.saveSetting("highestBonusLevel", app.menu.highestBonusLevel);
}

void resetGame(App& app) {
    SettingsStore& s = app.settingsStore;
    // Level times, last world, open levels, bonus levels, rating and the
    // help-video flag; the last of these saves writes the file.
    s.resetProgressKeys(app.menu.bonusLevelsMaxLevel);
    // Read back after the store's reset, so the records take its values: 25 for worlds 1 and 2, 1
    // for worlds 3 and 4.
    for (int w = 1; w <= 4; ++w) app.worlds[w].highestLevel = s.loadInt(worldHighestLevelKey(w));
    app.menu.highestBonusLevel = app.menu.bonusLevelsMaxLevel;
    app.menu.appRated = false;
    app.menu.websiteVideoHelpInfoShown = false;
    // The player's achievements at the game service.
    resetServiceAchievements(app);
    // The achievement flags, then the file once more.
    s.resetAchievementKeys();
}

// Only the highest open level moves the limit: with 7 open, solving 3 changes nothing and solving
// 7 opens 8. A second call for the same level does nothing, as 7 is no longer the highest.
void applyUnlockingRule(App& app) {
    // A watched replay opens nothing: only the player's own runs do.
    if (!app.menu.levelSolved || app.replay.watching) return;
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

bool isLevelOpen(const App& app, int world, int level, bool bonus) {
    if (bonus) return level >= 26 && level <= app.menu.highestBonusLevel && level <= app.menu.bonusLevelsMaxLevel;
    // This check also keeps the index into worlds valid. Bonus levels ignore the world and were
    // answered above.
    if (world < 1 || world > app.menu.maxNoOfWorlds || level < 1) return false;
    const WorldRecord& w = app.worlds[static_cast<size_t>(world)];
    return level <= w.highestLevel && level <= w.maxLevel;
}

// The answer turns false once applyUnlockingRule has opened the next level, so the order of the
// two calls matters.
bool isHighestOpenLevelBelowLast(const App& app) {
    int n = app.menu.loadedLevelNumber;
    if (app.menu.playBonusLevelsNow) return n == app.menu.highestBonusLevel && n < app.menu.bonusLevelsMaxLevel;
    const WorldRecord& w = app.worlds[static_cast<size_t>(app.currentWorld)];
    return n == w.highestLevel && n < w.maxLevel;
}

void skipLevel(App& app) {
    int n = app.menu.loadedLevelNumber;
    if (app.menu.playBonusLevelsNow) {
        if (n < app.menu.bonusLevelsMaxLevel) {
            // The maximum keeps a skip of an early level from closing later ones: skipping 28 with
            // 35 open leaves 35.
            app.menu.highestBonusLevel = std::max(app.menu.highestBonusLevel, n + 1);
            app.saveSetting("highestBonusLevel", app.menu.highestBonusLevel);
        }
    } else {
        WorldRecord& w = app.worlds[static_cast<size_t>(app.currentWorld)];
        if (n < w.maxLevel) {
            w.highestLevel = std::max(w.highestLevel, n + 1);
            app.saveSetting(worldHighestLevelKey(app.currentWorld), w.highestLevel);
        }
    }
    // The last level gets this time too, which makes its world count as finished. A later solve
    // replaces it only when faster than 671 seconds.
    app.saveSetting(levelTimeKey(app.currentWorld, n), kSkippedLevelTime);
}

bool recordBestTime(App& app, int seconds) {
    if (!app.menu.levelSolved) return false;
    std::string key = levelTimeKey(app.currentWorld, app.menu.loadedLevelNumber);
    int best = app.settingsStore.loadInt(key);
    // An equal time is no record: against a best of 40, 40 fails and 39 is saved.
    if (best != -1 && seconds >= best) return false;
    app.saveSetting(key, seconds);
    return true;
}

bool isWorldFinished(const App& app, int world) {
    const WorldRecord& w = app.worlds[static_cast<size_t>(world)];
    return app.settingsStore.loadInt(levelTimeKey(world, w.maxLevel)) != -1;
}

int sumOfLevelTimes(const App& app, int world) {
    int sum = 0;
    // A missing time is -1 and is raised to 0 so it can't lower the sum: 30, -1 and 671 give 701.
    for (int n = 1; n <= app.worlds[static_cast<size_t>(world)].maxLevel; ++n)
        sum += std::max(0, app.settingsStore.loadInt(levelTimeKey(world, n)));
    return sum;
}

std::optional<int> worldTime(const App& app, int world) {
    const WorldRecord& w = app.worlds[static_cast<size_t>(world)];
    // Both tests are needed: after a reset, worlds 1 and 2 have level 25 open but no times.
    if (w.highestLevel != w.maxLevel || !isWorldFinished(app, world)) return std::nullopt;
    return sumOfLevelTimes(app, world);
}

}  // namespace halt
