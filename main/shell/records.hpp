// The game's shared records: `menu`, `worlds`, `level` and `game`.
// The application object owns them for the whole run.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/display.hpp"

namespace halt {

struct WorldRecord {
    int maxLevel = 25;
    int highestLevel = 1;
    bool finishedInfoShown = false;
    std::vector<std::string> helpVideoLinks;  // indexed by level number (index 0 unused)
};

struct Achievement {
    std::string key;
    std::string googlePlayId;
};

struct MenuRecord {
    int maxNoOfWorlds = 4;
    int bonusLevelsMaxLevel = 50;
    // The game's own store identifiers, for its store page (rating).
    std::string appleAppId, googlePlayPackage, amazonPackage;
    std::vector<Achievement> achievementsTable;

    bool sfxOn = true;
    bool musicOn = true;

    eng::GroupPtr menuBGGroup;
    std::shared_ptr<eng::Rect> background;

    std::vector<eng::ObjectPtr> buttonMenuMainTable, buttonMenuSettingsTable, buttonMenuHelpTable,
        buttonMenuAboutTable, buttonMenuChooseWorldTable, buttonMenuChoosePrisonTable, buttonMenuComicsTable,
        buttonMenuOverTable;

    std::string UnixtimeXMLData;
    bool playBonusLevelsNow = false;
    bool startTimerNow = true;

    // Open alerts and their listeners, newest first.
    std::vector<std::string> userIsViewingAlert;
    std::vector<int> alertHandler;

    std::vector<eng::ObjectPtr> tableParallaxesMainLayer, tableParallaxLoader;
    float parallaxSpeed = 10;
    std::optional<int> parallaxLoaded;
    bool preloadParallax = false;

    // Progress copied from the settings at boot.
    bool buttonAnimationIsOver = false;
    bool appRated = false;
    int highestBonusLevel = 26;
    bool websiteVideoHelpInfoShown = false;

    // The screen that accepts input, or none.
    std::optional<std::string> userIsViewing;

    // The loaded level and the attempt.
    int loadedLevelNumber = 0;
    std::string loadedLevelName;
    int levelTries = 0;
    bool levelSolved = false;
    bool gameIsPlayed = false;
    bool gamePaused = false;
    int levelPlayingTimeSec = 0;
    int levelPlayingBestTimeSec = -1;
    int noOfHaltsForLevel = 0;
    int noOfHaltsForLevelAtStart = 0;
};

// The loaded level's objects; filled by level loading.
struct LevelRecord {};

// The hero and in-game interface state.
struct GameRecord {};

}  // namespace halt
