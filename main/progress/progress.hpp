// Worlds, levels and progress: the rules of open levels, unlocking, skipping,
// best times, finished worlds and world times, and the start-up load.
#pragma once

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

}  // namespace halt

namespace halt {

// When the level just left for the results screen was solved and is the
// highest open one (and not the last), the next level opens and is saved.
void applyUnlockingRule(App& app);

}  // namespace halt
