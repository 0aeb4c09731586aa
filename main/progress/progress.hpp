// Worlds, levels and progress: the rules of open levels, unlocking, skipping,
// best times, finished worlds and world times, and the start-up load.
#pragma once

#include <optional>

namespace halt {

class App;

// Copies the stored progress into the records (boot stage 2): each world's
// highest open level and finished-info flag, and the menu's appRated,
// highestBonusLevel and websiteVideoHelpInfoShown.
void loadProgressIntoRecords(App& app);

// For bonus levels 26 to 49 in order, each one with a time opens the one after
// it; the last such level decides, and with none the stored value stands. The
// result is saved as "highestBonusLevel" whether or not it changed.
void recalculateHighestBonusLevel(App& app);

// The settings menu's reset: progress back to a fresh game with worlds 1 and 2
// and every bonus level open, the achievements reset at the game service.
void resetGame(App& app);

// The skipped-level time: 11:11.
constexpr int kSkippedLevelTime = 671;

// Level n of world w (or bonus level 26 to 50 when `bonus`) can be played.
bool isLevelOpen(const App& app, int world, int level, bool bonus);
// The loaded level is the highest open one of its world (or of the bonus levels) and not the last.
bool isHighestOpenLevelBelowLast(const App& app);
// Skipping the loaded level: the next opens, and the skipped one gets 11:11.
void skipLevel(App& app);
// A solved attempt's time becomes the level's best time when it beats it (or
// the level had none); answers whether it did.
bool recordBestTime(App& app, int seconds);
// A world is finished once its last level has a best time.
bool isWorldFinished(const App& app, int world);
// The sum of the best times of a world's levels, in seconds (a level without a
// time counts 0, a skipped one 671).
int sumOfLevelTimes(const App& app, int world);
// The sum of the best times of a finished world, in seconds; nothing otherwise.
std::optional<int> worldTime(const App& app, int world);

// When the level just left for the results screen was solved and is the
// highest open one (and not the last), the next level opens and is saved.
void applyUnlockingRule(App& app);

}  // namespace halt
