// The application module: owns the game's shared records for the whole run and
// starts the game in six timed stages behind a four-step loading bar.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "config/config.hpp"
#include "engine/network.hpp"
#include "effects/audio_setup.hpp"
#include "localisation/localizer.hpp"
#include "localisation/fonts.hpp"
#include "main/progress/settings.hpp"
#include "main/services/services.hpp"
#include "main/shell/delayed_call.hpp"
#include "main/shell/launch_options.hpp"
#include "main/shell/records.hpp"

namespace eng {
class Automation;
class Engine;
class Image;
enum class SystemEventType;
struct KeyEvent;
}  // namespace eng

namespace halt {

class App {
public:
    App(eng::Engine& engine, LaunchOptions options);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // Module load, in order: build switches, device settings, platform, the
    // platform components and the string tables, the start values, the settings
    // file, then the first boot stage.
    void load();
    // The game's fields of a dump.
    // The game's fields of the dump; with `only`, just the top-level fields it names.
    void addToDump(nlohmann::json& dump, const std::set<std::string>* only = nullptr);
    // A reader of one field of the game's dump ("menu.levelSolved"): what
    // addToDump would write there now, without building the rest. Empty for a
    // path it does not read this way.
    std::function<nlohmann::json()> dumpFieldReader(const std::string& path);
    // Gives a script driver the game's fields of the dump, with their readers.
    void addDumpTo(eng::Automation& automation);
    // The game's own script steps (startLevel, ...).
    void addScriptSteps(eng::Automation& automation);

    eng::Engine& engine() { return engine_; }
    const LaunchOptions& options() const { return options_; }

    // --- the six boot stages, each scheduling the next
    void startBoot();             // stage 1
    void loadStoredProgress();    // stage 2
    void preloadWorldBackground();  // stage 3
    void createHeroSprites();     // stage 4
    void buildMenus();            // stage 5
    void openMainMenu();          // stage 6
    void setUpDialogs();
    // The gap between boot stages: 500 ms on "FIRE", 200 ms elsewhere.
    double bootGapMs() const { return platform == "FIRE" ? 500 : 200; }
    int bootStage() const { return bootStage_; }
    // Boot stage 1 starts the network-time download; the game does not wait for it.
    void startUnixtimeDownload();

    // --- shared helpers of every part of the game
    eng::TimerId delayedCall(double delay, std::function<void()> fn, int repeatCount = 1) {
        return delayed_.delayedCall(delay, std::move(fn), repeatCount);
    }
    eng::TimerId delayedCall(double delay, std::function<void(const std::any&)> fn, CallArg third,
                             CallArg fourth = {}) {
        return delayed_.delayedCall(delay, std::move(fn), std::move(third), std::move(fourth));
    }
    nlohmann::json loadSetting(const std::string& key) const { return settingsStore.loadSetting(key); }
    bool saveSetting(const std::string& key, nlohmann::json value) {
        return settingsStore.saveSetting(key, std::move(value));
    }
    // Sets `currentFont` (and the advert image) for a language code.
    void setCorrectFont(const std::string& code);

    // --- alerts
    // Answers the newest open alert as if button `index` was released.
    void answerNewestAlert(int index);
    nlohmann::json alertsDump() const;

    // --- system and key events
    void onSystemEvent(eng::SystemEventType type);
    bool onKeyEvent(const eng::KeyEvent& event);

    // --- records and state
    std::string platform = "IOS";  // "IOS", "ANDROID" or "FIRE"
    bool VIDEO_TUTORIAL = false;
    MenuRecord menu;
    std::array<WorldRecord, 5> worlds;  // 1 to 4; index 0 unused
    LevelRecord level;
    GameRecord game;
    WorldStartSceneCache worldStartScene;
    int currentWorld = 1;
    bool isTablet = false;
    float GUIScale = 1;
    std::string currentFont;
    Localizer localizer;
    SettingsStore settingsStore;
    GameServices services;
    Sounds sounds;
    ReplayRecording replay;

private:
    void setStartValues();
    void addAnswerStep(eng::Automation& automation);
    void addLeaveLevelStep(eng::Automation& automation);
    std::shared_ptr<eng::Image> newLoadingBar(int n, bool visible);

    eng::Engine& engine_;
    LaunchOptions options_;
    DelayedCaller delayed_;
    int bootStage_ = 0;
    eng::DownloadId unixtimeDownload_ = 0;
    std::array<std::shared_ptr<eng::Image>, 5> loadingBars_;  // 1 to 4
};

}  // namespace halt
