// Engine: the frame loop and everything it drives.
//
// One frame, in this order: input queued since the last frame (touches, keys,
// system events); due timers; per-frame listeners; tweens; physics; sprite
// animations, path movements and parallax; particles; draw. Modules that belong
// to a later phase register an updater for it.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/audio.hpp"
#include "engine/console.hpp"
#include "engine/device.hpp"
#include "engine/dialog.hpp"
#include "engine/display.hpp"
#include "engine/fonts.hpp"
#include "engine/listeners.hpp"
#include "engine/network.hpp"
#include "engine/particles.hpp"
#include "engine/physics.hpp"
#include "engine/render.hpp"
#include "engine/resources.hpp"
#include "engine/scene.hpp"
#include "engine/timers.hpp"
#include "engine/tweens.hpp"

namespace eng {

enum class SystemEventType { Start, Suspend, Resume, Exit };
const char* systemEventName(SystemEventType t);

struct KeyEvent {
    std::string keyName;  // "back", or the key's own name
    std::string phase;    // "down" or "up"
};
using KeyListener = std::function<bool(const KeyEvent&)>;  // true = handled

struct FrameEvent {
    double timeMs = 0;   // the system timer at this frame
    double deltaMs = 0;  // since the previous frame
    uint64_t frame = 0;
};

struct InputEvent {
    enum class Type { Touch, Key, System } type = Type::Touch;
    TouchPhase phase = TouchPhase::Began;
    float x = 0, y = 0;
    int id = 0;
    KeyEvent key;
    SystemEventType system = SystemEventType::Start;
};

enum class Phase { Physics, Animation, Particles };

class Backend;

struct EngineConfig {
    DeviceInfo device;
    int contentW = 320, contentH = 480;
    uint32_t seed = 1;
};

class Engine {
public:
    Engine(std::unique_ptr<Backend> backend, EngineConfig config);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // --- the pieces
    Group& stage() { return *stage_; }
    const GroupPtr& stagePtr() { return stage_; }
    Timers& timers() { return timers_; }
    Tweens& tweens() { return tweens_; }
    Console& console() { return console_; }
    Resources& resources() { return *resources_; }
    FontLibrary& fonts() { return *fonts_; }
    Audio& audio();
    Platform& platform() { return *platform_; }
    // Downloads, polled once a frame (after input, before timers).
    Network& network() { return *network_; }
    // The physics world (stepped in the physics phase) and the scene runtime
    // (animations, path movements and parallax in the animation phase).
    Physics& physics() { return *physics_; }
    Scenes& scenes() { return *scenes_; }
    // Particle types and emitters (advanced in the particles phase).
    Particles& particles() { return *particles_; }
    // Modal dialogs, drawn above everything on the stage.
    Dialogs& dialogs() { return *dialogs_; }
    const DeviceInfo& device() const { return config_.device; }
    const ContentArea& contentArea() const { return area_; }
    Backend& backend() { return *backend_; }
    bool isHeadless() const;
    // The engine's random numbers, seeded by --seed.
    std::mt19937& random() { return rng_; }

    // --- time
    // The system timer: milliseconds since start. Exactly 1000/60 per frame on
    // the headless backend, the wall clock on the window backend.
    double nowMs() const { return now_; }
    uint64_t frameNumber() const { return frame_; }
    // The longest real time one frame took so far, in milliseconds, and at which
    // frame: a frame that waited on something shows here. Measured only, never
    // used by the game.
    double longestFrameWallMs() const { return longestFrameWallMs_; }
    uint64_t longestFrameAt() const { return longestFrameAt_; }
    static constexpr double kFrameMs = 1000.0 / 60.0;

    // --- shortcuts on the engine clock
    TimerId performWithDelay(double delayMs, std::function<void()> fn, int iterations = 1) {
        return timers_.performWithDelay(now_, delayMs, std::move(fn), iterations);
    }
    TweenPtr tweenTo(const ObjectPtr& o, std::initializer_list<std::pair<Prop, float>> v, TweenParams p) {
        return tweens_.to(o, v, std::move(p), now_);
    }
    TweenPtr tweenBy(const ObjectPtr& o, std::initializer_list<std::pair<Prop, float>> v, TweenParams p) {
        return tweens_.by(o, v, std::move(p), now_);
    }

    // --- listeners, keyed so the owner removes exactly its own
    void addFrameListener(const std::string& key, std::function<void(const FrameEvent&)> fn);
    void removeFrameListener(const std::string& key);
    bool hasFrameListener(const std::string& key) const;
    size_t frameListenerCount() const { return frameListeners_.size(); }
    void addSystemListener(const std::string& key, std::function<void(SystemEventType)> fn);
    void removeSystemListener(const std::string& key);
    void addKeyListener(const std::string& key, KeyListener fn);
    void removeKeyListener(const std::string& key);
    bool hasKeyListener(const std::string& key) const;
    // A module's work in a later phase of the frame (physics, animations, particles).
    void addUpdater(Phase phase, const std::string& key, std::function<void(const FrameEvent&)> fn);
    void removeUpdater(Phase phase, const std::string& key);
    // Called once at the start of every frame, before input (the automation driver).
    void setPreFrameHook(std::function<void()> fn) { preFrame_ = std::move(fn); }
    // Sees every input event just before it is delivered (a recorder of replays).
    void setInputObserver(std::function<void(const InputEvent&)> fn) { inputObserver_ = std::move(fn); }

    // --- input: queued now, delivered at the start of the next frame
    void queueTouch(TouchPhase phase, float x, float y, int id = 1);
    void queueKey(const std::string& keyName, const std::string& phase);
    void queueSystem(SystemEventType t);
    // Delivers a system event at once (the app-start event after load).
    void sendSystemEvent(SystemEventType t);
    bool hasPendingInput() const { return !input_.empty(); }
    // What the last key event returned (true = some listener handled it).
    bool lastKeyHandled() const { return lastKeyHandled_; }

    // --- running
    void step();           // one frame
    void run();            // until quit (window backend), frame by frame
    void requestQuit() { quit_ = true; }
    bool quitRequested() const { return quit_; }
    // Renders the content area as the player sees it and writes a PNG.
    bool screenshot(const std::string& path, std::string* error = nullptr);

    // --- look-ups for automation
    // Objects reachable by unique name, and extra named targets the game registers
    // (controls held in the game's own fields).
    void registerTapTarget(const std::string& name, std::weak_ptr<DisplayObject> obj);
    void unregisterTapTarget(const std::string& name);
    DisplayObject* findTapTarget(const std::string& name);
    const std::map<std::string, std::weak_ptr<DisplayObject>>& tapTargets() const { return tapTargets_; }

private:
    void deliverTouch(const InputEvent& ev);
    void deliverKey(const KeyEvent& ev);
    void deliverSystem(SystemEventType t);

    EngineConfig config_;
    std::unique_ptr<Backend> backend_;
    Console console_;
    std::unique_ptr<FontLibrary> fonts_;
    std::unique_ptr<Resources> resources_;
    std::unique_ptr<Platform> platform_;
    std::unique_ptr<Network> network_;
    std::unique_ptr<Audio> audio_;
    GroupPtr stage_;
    std::unique_ptr<Physics> physics_;
    std::unique_ptr<Scenes> scenes_;
    std::unique_ptr<Particles> particles_;
    std::unique_ptr<Dialogs> dialogs_;
    Timers timers_;
    Tweens tweens_;
    ContentArea area_;
    std::mt19937 rng_;
    double now_ = 0;
    uint64_t frame_ = 0;
    double longestFrameWallMs_ = 0;
    uint64_t longestFrameAt_ = 0;
    bool quit_ = false;
    bool lastKeyHandled_ = false;
    std::deque<InputEvent> input_;
    Listeners<std::function<void(const FrameEvent&)>> frameListeners_;
    Listeners<std::function<void(SystemEventType)>> systemListeners_;
    Listeners<KeyListener> keyListeners_;
    std::map<Phase, Listeners<std::function<void(const FrameEvent&)>>> updaters_;
    std::function<void()> preFrame_;
    std::function<void(const InputEvent&)> inputObserver_;
    std::map<std::string, std::weak_ptr<DisplayObject>> tapTargets_;
    struct Finger {
        float xStart = 0, yStart = 0;
    };
    std::map<int, Finger> fingers_;
    std::vector<std::weak_ptr<DisplayObject>> touchTakers_;  // objects with touch listeners, front-most first
    uint64_t touchTakersVersion_ = 0;
    std::vector<std::shared_ptr<DisplayObject>> touchHits_;
};

}  // namespace eng
