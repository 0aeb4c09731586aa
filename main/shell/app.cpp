#include "main/shell/app.hpp"

#include "CustomClasses/custom_classes.hpp"
#include "effects/particles_setup.hpp"
#include "engine/automation.hpp"
#include "engine/engine.hpp"
#include "main/gameplay/gameplay.hpp"
#include "main/level/level.hpp"
#include "main/level/level_rules.hpp"
#include "main/menus/menus.hpp"
#include "main/results/results.hpp"
#include "main/progress/progress.hpp"
#include "main/services/local_profile.hpp"
#include "main/services/profile_views.hpp"
#include "main/services/cross_promotion.hpp"

namespace halt {

App::App(eng::Engine& engine, LaunchOptions options)
    : localizer(engine.resources().root(), &engine.console()),
      settingsStore(engine.device().documentsDir, &engine.console()),
      services(engine, options),
      engine_(engine),
      options_(std::move(options)),
      delayed_(engine) {}

App::~App() {
    // A download still running must not answer a game that has gone.
    if (unixtimeDownload_) engine_.network().cancel(unixtimeDownload_);
}

void App::load() {
    // The build switches are compile-time constants (config/config.hpp).
    // Device settings: the device must not dim or lock while the game is in
    // front, no status bar, sticky immersive mode on Android, several fingers.
    eng::Platform& pf = engine_.platform();
    pf.setDeviceOption("idleTimer", false);
    pf.setDeviceOption("statusBar", false);
    pf.setDeviceOption("multitouch", true);
    // The store the build is for decides the platform.
    auto profile = config::storeProfile(options_.store);
    platform = profile.platform;
    VIDEO_TUTORIAL = profile.videoTutorial;
    if (platform == "ANDROID") pf.setDeviceOption("immersiveSticky", true);
    // Platform components: the scene runtime reads scenes from "Levels" and
    // images from "Images"; the physics world starts without sleeping bodies
    // and is paused at once; the string tables.
    useGameScenes(engine_.scenes());
    engine_.physics().start();
    engine_.physics().pause();
    registerGameFonts(engine_.fonts(), engine_.resources());
    localizer.initiate();
    // Start values of the shared records.
    setStartValues();
    // The particle types and emitters.
    createParticleEffects(engine_, *menu.menuBGGroup);
    // The settings file.
    settingsStore.readSettingsFile();
    // The local profile beside it, with the game's own views.
    if (LocalProfile* localProfile = services.localProfile()) {
        localProfile->readProfileFile();
        localProfile->onShowAchievementsView = [this] { showAchievementsView(*this); };
        localProfile->onShowLeaderboardView = [this](const std::string& board, const std::string& scope) {
            showLeaderboardView(*this, board, scope);
        };
    }
    // The first boot stage.
    startBoot();
}

void App::setStartValues() {
    menu = MenuRecord{};
    menu.appleAppId = config::kAppleAppId;
    menu.googlePlayPackage = config::kGooglePlayPackage;
    menu.amazonPackage = config::kAmazonPackage;
    menu.achievementsTable = config::achievements();
    menu.menuBGGroup = eng::newGroup(&engine_.stage());
    menu.background = eng::newRect(menu.menuBGGroup.get(), 160, 240, 320, 480);
    menu.background->fillColor = {0, 0, 0, 1};
    for (int w = 1; w <= 4; ++w) {
        worlds[w] = WorldRecord{};
        worlds[w].helpVideoLinks = config::helpVideoLinks(w);
    }
    level = LevelRecord{};
    game = GameRecord{};
    currentWorld = 1;
    services.isSignedIn = false;
}

void App::setCorrectFont(const std::string& code) {
    FontChoice c = fontChoiceFor(code, platform);
    currentFont = c.currentFont;
    game.fileNameH2Ad = c.fileNameH2Ad;
}

namespace {
nlohmann::json optionalText(const std::optional<std::string>& s) { return s ? nlohmann::json(*s) : nlohmann::json(); }
}  // namespace

void App::addScriptSteps(eng::Automation& automation) {
    using Result = eng::Automation::StepResult;
    addAnswerStep(automation);
    addLeaveLevelStep(automation);
    // As the level menu would: the world, the level, the bonus flag, then the start.
    automation.addStep("startLevel", [this](const nlohmann::json& step) -> Result {
        const nlohmann::json& a = step["startLevel"];
        // Whole numbers of a reasonable size only: a world of 4294967297 is not world 1.
        auto small = [](const nlohmann::json& v) {
            return v.is_number_integer() && v.get<long long>() >= -1000 && v.get<long long>() <= 1000;
        };
        if (!a.is_array() || a.size() != 2 || !small(a[0]) || !small(a[1])) return Result::failed("needs [WORLD, LEVEL]");
        int w = static_cast<int>(a[0].get<long long>()), n = static_cast<int>(a[1].get<long long>());
        bool bonus = n >= 26 && n <= menu.bonusLevelsMaxLevel;
        if (w < 1 || w > menu.maxNoOfWorlds || n < 1 || n > (w == 1 ? menu.bonusLevelsMaxLevel : 25) ||
            (bonus && w != 1))
            return Result::failed("no such level: world " + std::to_string(w) + " level " + std::to_string(n));
        // The game takes it once a menu screen accepts input and no level is on its way.
        const std::string screen = menu.userIsViewing.value_or("");
        if (bootStage_ < 6 || menu.gameIsPlayed || level.levelLoader || screen.rfind("MENU_", 0) != 0 ||
            screen.rfind("MENU_COMICS", 0) == 0)
            return Result::again();
        // Whatever menu shows steps aside, as the way to the level menu would have.
        if (screen == "MENU_MAIN") hideMenuMain(*this);
        else if (screen == "MENU_WORLD") hideMenuChooseWorld(*this, true);
        else if (screen == "MENU_SETTINGS") hideMenuSettings(*this, true);
        else if (screen == "MENU_HELP") hideMenuHelp(*this, true);
        else if (screen == "MENU_ABOUT") hideMenuAbout(*this, true);
        else if (screen == "MENU_OVER") {
            disableMenuOverButtons(*this);
            hideMenuOver(*this);
        }
        currentWorld = w;
        menu.loadedLevelNumber = n;
        menu.playBonusLevelsNow = bonus;
        startSelectedLevel(*this);
        return Result::done();
    });
}

void App::addLeaveLevelStep(eng::Automation& automation) {
    using Result = eng::Automation::StepResult;
    // Leaves whatever is going on for a menu that takes a level start: a dialog
    // is closed with its first button (the one that declines), a level in play
    // is paused and stopped the player's way, and whatever runs by itself (a
    // death, the spiral, a restart, the way to the results) is waited out.
    automation.addStep("leaveLevel", [this](const nlohmann::json& step) -> Result {
        if (step["leaveLevel"] != true) return Result::failed("needs true");
        if (bootStage_ < 6) return Result::again();
        if (!menu.userIsViewingAlert.empty()) {
            answerNewestAlert(1);
            return Result::again();
        }
        if (menu.gameIsPlayed) {
            if (!menu.gamePaused && game.gamePauseButton &&
                game.gamePauseButton->hasTouchListener("pauseButtonTouchListener"))
                pauseButtonTouchListener(*this, touchBeganAt(*game.gamePauseButton));
            else if (menu.gamePaused && game.gameStopButton &&
                     game.gameStopButton->hasTouchListener("stopButtonTouchListener"))
                stopButtonTouchListener(*this, touchBeganAt(*game.gameStopButton));
            return Result::again();
        }
        const std::string screen = menu.userIsViewing.value_or("");
        if (level.levelLoader || screen.rfind("MENU_", 0) != 0 || screen.rfind("MENU_COMICS", 0) == 0)
            return Result::again();
        return Result::done();
    });
}

void App::addAnswerStep(eng::Automation& automation) {
    using Result = eng::Automation::StepResult;
    // Releases a button of the newest dialog (waiting for one to open).
    automation.addStep("answer", [this](const nlohmann::json& step) -> Result {
        const nlohmann::json& a = step["answer"];
        if (!a.is_number_integer() || a.get<long long>() < 1 || a.get<long long>() > 3)
            return Result::failed("needs a button number 1 to 3");
        if (menu.userIsViewingAlert.empty()) return Result::again();
        const std::string name = menu.userIsViewingAlert.front();
        auto open = engine_.dialogs().open();
        for (const auto& d : open)
            if (d.name == name && a.get<int>() > static_cast<int>(d.buttons.size()))
                return Result::failed("the newest dialog has only " + std::to_string(d.buttons.size()) + " buttons");
        answerNewestAlert(a.get<int>());
        return Result::done();
    });
}

namespace {
// Whether the set names a path under this prefix ("menu.").
bool hasNestedPath(const std::set<std::string>& only, const std::string& prefix) {
    auto it = only.lower_bound(prefix);
    return it != only.end() && it->compare(0, prefix.size(), prefix) == 0;
}
// The fields of "menu", each built on its own: a condition on
// "menu.levelSolved" builds that alone.
using Field = nlohmann::json (*)(const App&);
const std::pair<const char*, Field> kMenuFields[] = {
    {"levelTries", [](const App& a) { return nlohmann::json(a.menu.levelTries); }},
    {"levelSolved", [](const App& a) { return nlohmann::json(a.menu.levelSolved); }},
    {"gameIsPlayed", [](const App& a) { return nlohmann::json(a.menu.gameIsPlayed); }},
    {"gamePaused", [](const App& a) { return nlohmann::json(a.menu.gamePaused); }},
    {"levelPlayingTimeSec", [](const App& a) { return nlohmann::json(a.menu.levelPlayingTimeSec); }},
    {"levelPlayingBestTimeSec", [](const App& a) { return nlohmann::json(a.menu.levelPlayingBestTimeSec); }},
    {"noOfHaltsForLevel", [](const App& a) { return nlohmann::json(a.menu.noOfHaltsForLevel); }},
    {"noOfHaltsForLevelAtStart", [](const App& a) { return nlohmann::json(a.menu.noOfHaltsForLevelAtStart); }},
    {"loadedLevelNumber", [](const App& a) { return nlohmann::json(a.menu.loadedLevelNumber); }},
    {"loadedLevelName", [](const App& a) { return nlohmann::json(a.menu.loadedLevelName); }},
    {"highestBonusLevel", [](const App& a) { return nlohmann::json(a.menu.highestBonusLevel); }},
    {"bonusLevelsMaxLevel", [](const App& a) { return nlohmann::json(a.menu.bonusLevelsMaxLevel); }},
    {"maxNoOfWorlds", [](const App& a) { return nlohmann::json(a.menu.maxNoOfWorlds); }},
    {"playBonusLevelsNow", [](const App& a) { return nlohmann::json(a.menu.playBonusLevelsNow); }},
    {"appRated", [](const App& a) { return nlohmann::json(a.menu.appRated); }},
    {"websiteVideoHelpInfoShown", [](const App& a) { return nlohmann::json(a.menu.websiteVideoHelpInfoShown); }},
    {"sfxOn", [](const App& a) { return nlohmann::json(a.menu.sfxOn); }},
    {"musicOn", [](const App& a) { return nlohmann::json(a.menu.musicOn); }},
    {"buttonAnimationIsOver", [](const App& a) { return nlohmann::json(a.menu.buttonAnimationIsOver); }},
    {"startTimerNow", [](const App& a) { return nlohmann::json(a.menu.startTimerNow); }},
    {"preloadParallax", [](const App& a) { return nlohmann::json(a.menu.preloadParallax); }},
    {"parallaxSpeed", [](const App& a) { return nlohmann::json(a.menu.parallaxSpeed); }},
    {"parallaxLoaded", [](const App& a) { return nlohmann::json(a.menu.parallaxLoaded ? nlohmann::json(*a.menu.parallaxLoaded) : nlohmann::json()); }},
    {"UnixtimeXMLData", [](const App& a) { return nlohmann::json(unixtimeXMLDump(a.menu)); }},
};
// The fields of "game", in the same way.
const std::pair<const char*, Field> kGameFields[] = {
    {"haltButtonDown", [](const App& a) { return nlohmann::json(a.game.haltButtonDown); }},
    {"playerIsDead", [](const App& a) { return nlohmann::json(a.game.playerIsDead); }},
    {"doPortalAnimation", [](const App& a) { return nlohmann::json(a.game.doPortalAnimation); }},
    {"forceFieldDir", [](const App& a) { return nlohmann::json(a.game.forceFieldDir); }},
    {"fileNameH2Ad", [](const App& a) { return nlohmann::json(a.game.fileNameH2Ad); }},
    {"H2AdIsVisible", [](const App& a) { return nlohmann::json(a.game.H2AdIsVisible); }},
    {"attemptFrame", [](const App& a) { return nlohmann::json(a.replay.attemptFrame); }},
};
}  // namespace

void App::addToDump(nlohmann::json& d, const std::set<std::string>* only) {
    // A waitUntil names a few fields: only those are built.
    auto want = [only](const char* field) { return !only || only->count(field) > 0; };
    if (want("bootStage")) d["bootStage"] = bootStage_;
    if (want("platform")) d["platform"] = platform;
    if (want("videoTutorial")) d["videoTutorial"] = VIDEO_TUTORIAL;
    if (want("language")) d["language"] = optionalText(localizer.getCurrentLanguageName());
    if (want("currentFont")) d["currentFont"] = currentFont;
    if (want("isTablet")) d["isTablet"] = isTablet;
    if (want("GUIScale")) d["GUIScale"] = GUIScale;
    if (want("currentWorld")) d["currentWorld"] = currentWorld;
    if (want("userIsViewing")) d["userIsViewing"] = optionalText(menu.userIsViewing);
    if (want("settings")) d["settings"] = settingsStore.settings();
    if (want("menu")) {
        nlohmann::json m = nlohmann::json::object();
        const std::string_view prefix = "menu.";
        if (!only || !hasNestedPath(*only, std::string(prefix))) {
            for (const auto& [name, field] : kMenuFields) m[name] = field(*this);
        } else {
            for (auto it = only->lower_bound(std::string(prefix)); it != only->end() && it->starts_with(prefix); ++it) {
                const std::string_view rest = std::string_view(*it).substr(prefix.size());
                const std::string_view name = rest.substr(0, rest.find('.'));
                for (const auto& [fieldName, field] : kMenuFields)
                    if (name == fieldName) m[fieldName] = field(*this);
            }
        }
        d["menu"] = std::move(m);
    }
    if (want("worlds")) {
        nlohmann::json w = nlohmann::json::array();
        for (int i = 1; i <= 4; ++i)
            w.push_back({{"maxLevel", worlds[i].maxLevel},
                             {"highestLevel", worlds[i].highestLevel},
                             {"finishedInfoShown", worlds[i].finishedInfoShown}});
        d["worlds"] = w;
    }
    if (want("services")) d["services"] = services.toJson();
    if (want("level")) d["level"] = levelDump(*this);
    if (want("alerts")) d["alerts"] = alertsDump();
    if (want("game")) {
        nlohmann::json g = nlohmann::json::object();
        for (const auto& [name, field] : kGameFields) g[name] = field(*this);
        d["game"] = std::move(g);
    }
    if (want("worldBackground")) d["worldBackground"] = menu.parallaxLoaded ? nlohmann::json(*menu.parallaxLoaded) : nlohmann::json();
    if (want("worldStartScene")) d["worldStartScene"] = worldStartScene.world ? nlohmann::json(*worldStartScene.world) : nlohmann::json();
}

std::function<nlohmann::json()> App::dumpFieldReader(const std::string& path) {
    // The fields a level's solution and the menus' scripts wait for; any other
    // path is read from the dump.
    if (path == "bootStage") return [this] { return nlohmann::json(bootStage_); };
    if (path == "userIsViewing") return [this] { return optionalText(menu.userIsViewing); };
    if (path == "currentWorld") return [this] { return nlohmann::json(currentWorld); };
    auto inTable = [&](const std::string& prefix, const auto& table) -> std::function<nlohmann::json()> {
        if (path.size() <= prefix.size() || path.compare(0, prefix.size(), prefix) != 0) return {};
        const std::string_view name = std::string_view(path).substr(prefix.size());
        for (const auto& [fieldName, field] : table)
            if (name == fieldName) return [this, f = field] { return f(*this); };
        return {};
    };
    if (auto r = inTable("menu.", kMenuFields)) return r;
    return inTable("game.", kGameFields);
}

void App::addDumpTo(eng::Automation& automation) {
    automation.addDumpProvider([this](nlohmann::json& d, const std::set<std::string>* only) { addToDump(d, only); },
                               [this](const std::string& path) { return dumpFieldReader(path); });
}

}  // namespace halt
