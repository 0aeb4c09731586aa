// The game's shared records: `menu`, `worlds`, `level` and `game`.
// The application object owns them for the whole run.
#pragma once

#include <array>
#include <memory>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "config/config.hpp"
#include "engine/display.hpp"
#include "engine/physics.hpp"
#include "engine/scene.hpp"
#include "engine/timers.hpp"
#include "engine/tweens.hpp"

namespace pugi {
class xml_document;
}
namespace eng {
class Automation;
}

namespace halt {

// Inputs of the attempt under way, noted so that a new best time can keep them
// as a replay (main/results/replays.*).
struct ReplayRecording {
    // Frames since the attempt's level was loaded; -1 between attempts.
    long long attemptFrame = -1;
    // One noted input: a touch (phase, place, finger) or a key (name, phase),
    // with the attempt frame it came in. Kept plain, so that noting one in
    // play costs no allocation; the replay's script steps are made from them.
    struct NotedInput {
        long long frame = 0;
        bool isKey = false;
        eng::TouchPhase phase = eng::TouchPhase::Began;
        float x = 0, y = 0;
        int id = 1;
        std::string keyName, keyPhase;
    };
    std::vector<NotedInput> inputs;
    bool watching = false;               // a replay plays: nothing it does counts as the player's
    bool watchedAttemptBegun = false;
    // The driver of a stored solution shown inside the game (the help offer's "show video").
    std::shared_ptr<eng::Automation> inGame;
};

struct WorldRecord {
    int maxLevel = 25;
    int highestLevel = 1;
    bool finishedInfoShown = false;
    std::vector<std::string> helpVideoLinks;  // indexed by level number (index 0 unused)
};

struct AlertEvent;

// One loaded menu scene: its layer, its buttons (the sprites with the screen's
// tag) and the texts the game puts on them, by the button's unique name.
struct MenuScreen {
    eng::ScenePtr loader;
    eng::GroupPtr layer;
    std::vector<eng::SpritePtr> buttons;
    std::map<std::string, std::shared_ptr<eng::Text>> buttonText, buttonTime;
    // The size each caption was made at (its language's size); a caption too
    // long for its button shrinks from there.
    std::map<std::string, float> captionSize;
    eng::SpritePtr button(const std::string& name) const {
        for (auto& b : buttons)
            if (b->name == name) return b;
        return nullptr;
    }
};

using config::Achievement;

struct MenuRecord {
    int maxNoOfWorlds = 4;
    int bonusLevelsMaxLevel = 50;
    // The game's own store identifiers, for its store page (rating).
    std::string appleAppId, googlePlayPackage, amazonPackage;
    std::vector<Achievement> achievementsTable;

    bool sfxOn = true;
    bool musicOn = true;

    // The menu screens, loaded once at start-up.
    MenuScreen menuMain, menuSettings, menuHelp, menuAbout, menuChooseWorld, menuChoosePrison, menuComics, menuOver;
    eng::SpritePtr menuMainMoreAppsSpinner, menuSettingsGP_Achievement, menuHelpBackButton, menuHelpTutorialArt,
        menuChoosePrisonGP_Crown, prisonStatsCup;
    eng::TweenPtr menuMainMoreAppsSpinnerTween;
    std::vector<std::shared_ptr<eng::Text>> aboutText;  // the 13 credit lines
    std::shared_ptr<eng::Text> gameOverText;             // the results text
    std::string htmlURL, unixtimeXMLURL;
    int nextButtonFace = 3;  // the face the results' next button shows

    eng::GroupPtr menuBGGroup;
    std::shared_ptr<eng::Rect> background;

    std::vector<eng::ObjectPtr> buttonMenuMainTable, buttonMenuSettingsTable, buttonMenuHelpTable,
        buttonMenuAboutTable, buttonMenuChooseWorldTable, buttonMenuChoosePrisonTable, buttonMenuComicsTable,
        buttonMenuOverTable;

    // The network-time file as read at this start (none until then).
    std::shared_ptr<pugi::xml_document> UnixtimeXMLData;
    bool playBonusLevelsNow = false;
    bool startTimerNow = true;

    // Open alerts and their listeners, newest first.
    std::vector<std::string> userIsViewingAlert;
    std::vector<std::function<void(const AlertEvent&)>> alertHandler;

    std::array<eng::GroupPtr, 5> tableParallaxesMainLayer;  // by world number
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
    eng::TimerId levelPlayingTimeTimer = 0;
    int noOfHaltsForLevel = 0;
    int noOfHaltsForLevelAtStart = 0;
    bool startLevelPhysicsOffscreen = false;
    long attemptNumber = 0;  // counts level loads, so late answers know their attempt

    // The world backgrounds (by world number; at most one is loaded).
    std::array<eng::ScenePtr, 5> tableParallaxLoader;
    std::array<eng::ParallaxPtr, 5> myParallax;  // "Parallax_1" of each loaded background
    eng::SpritePtr parallaxLight;
    eng::TweenPtr parallaxLightTween1, parallaxLightTween3;
    std::optional<int> tmpParallaxNo;

    // The four particle images, kept loaded for the whole run.
    std::vector<eng::ObjectPtr> particleImages;
};

// The world start scene of the current world, kept hidden.
struct WorldStartSceneCache {
    std::optional<int> world;
    eng::ScenePtr scene;
    eng::GroupPtr layer;
};

struct LaserParameter;
struct MassiveGhost;
struct ForceField;

// Where a laser is in its cycle: it waits once for its first beam, then beams
// and charges in turn.
enum class LaserPhase { Waiting = 1, Beam = 2, Charging = 3 };

// A laser of the loaded level with its cycle (times in milliseconds).
struct LaserSprite {
    eng::SpritePtr sprite;
    double delayTime = 0, beamTime = 0, chargeTime = 0;
    double elapsedTime = 0;
    LaserPhase laserPhase = LaserPhase::Waiting;
};

// A ghost of the loaded level: a hostile whose record says isGhost.
struct GhostSprite {
    eng::SpritePtr sprite;
    const MassiveGhost* properties = nullptr;
    eng::TouchJointPtr tempJoint;  // when ghostSpeed is above 0
};

// The loaded level's objects; a new record at every load, emptied at teardown.
struct LevelRecord {
    eng::ScenePtr levelLoader;
    eng::GroupPtr levelMainLayer;
    eng::SpritePtr mySpiralSprite, mySpiralSpriteWhite, myBlob;
    std::vector<eng::SpritePtr> trapButtonTable;
    std::vector<GhostSprite> ghostTable;
    std::vector<eng::SpritePtr> hostilesTable;
    std::vector<eng::SpritePtr> myDoorPills;
    int noOfPillsCollected = 0;
    std::vector<eng::SpritePtr> pillDoorTable;
    std::vector<LaserSprite> laserTable;
    LaserSprite* laserFor(const eng::Sprite* s) {
        for (auto& l : laserTable)
            if (l.sprite.get() == s) return &l;
        return nullptr;
    }
};

// forceFieldDir holds the touched field's rotation plus this offset, so that 0
// alone means "no field" (a field turned by 0 degrees is 1000, not 0).
constexpr double kForceFieldDirOffset = 1000;

// The hero and in-game interface state.
struct GameRecord {
    eng::TweenPtr heroBreathesTween, levelSpiralTweenWhite, levelSpiralTweenBlack;
    std::optional<double> oldTime;
    eng::SpritePtr portalAnimIn, portalAnimOut;
    bool doPortalAnimation = false;
    // The hero has been parked and the exit animation placed at its portal
    // (a frame after the portal contact began).
    bool portalOutPlaced = false;
    double forceFieldDir = 0;  // kForceFieldDirOffset + the field's rotation, or 0
    eng::SpritePtr touchedForceField;
    bool haltButtonDown = false;
    bool playerIsDead = false;

    // Made once at start-up from the hero's sprite sheet.
    eng::SpritePtr myEyeSprite, myEyeHalted, myExplodingEye, myAnimatedHaltButton, myAnimatedGlimmer, myFingerTouch;
    std::shared_ptr<eng::Text> haltButtonText;  // the halt count ("buttonText" of the halt button)
    std::shared_ptr<eng::Circle> myAnimatedHaltButtonTouchCircle, deadZoneTouchCircle;
    eng::GroupPtr gameUIGroup;     // the halt button with its count, glimmer and touch circle
    eng::GroupPtr gameUIGroupTop;  // pause/play, again, stop, level caption, time display
    std::shared_ptr<eng::Image> gamePlayAgainButton, gameStopButton, gamePlayButton, gamePauseButton, gameTimeDisplay;
    std::shared_ptr<eng::Text> gameLevelDisplayText, timeText1, timeText2;

    // A portal passage.
    double portalAnimFrame = 1, portalAnimSpeed = 1;
    double portalHeroVelocity = 0;
    double portalHeroCollisionX = 0, portalHeroCollisionY = 0;
    double portalAnimInTmpX = 0, portalAnimInTmpY = 0, portalAnimInTmpRotation = 0;
    double portalAnimOutTmpX = 0, portalAnimOutTmpY = 0, portalAnimOutTmpRotation = 0;
    double portalHeroAppearX = 0, portalHeroAppearY = 0, portalHeroAppearVX = 0, portalHeroAppearVY = 0;
    eng::TweenPtr portalCenterHeroTween;
    eng::TweenPtr explodingEyeTween;

    // The sibling game's advert: its image file (per language), and while it
    // shows, the image and its two touch areas.
    std::string fileNameH2Ad;
    std::shared_ptr<eng::Image> H2Ad;
    std::shared_ptr<eng::Rect> H2AdCloseButton, H2WebLinkButton;
    bool H2AdIsVisible = false;

    // The finger on the light: the previous and the current position.
    std::optional<eng::Vec2> lightTouch1;
    eng::Vec2 lightTouch2;

    // Keys and gamepads: turning keys held to each side, and whether a held
    // key (not a finger) keeps the halt on.
    int keysTurningLeft = 0, keysTurningRight = 0;
    bool keyHoldsHalt = false;
    // The pause: a shade over the cell and the "paused" label.
    std::shared_ptr<eng::Rect> gamePauseShade;
    std::shared_ptr<eng::Text> gamePausedText;
};

}  // namespace halt
