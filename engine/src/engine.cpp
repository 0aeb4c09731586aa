/*
 * Runs the game frame by frame and owns the subsystems that take part. Each step() moves the clock
 * on, polls the backend, empties the input queue, then updates network, timers, frame listeners,
 * tweens, the phase updaters and audio before it presents the picture. The queue functions only
 * append to input_, and listeners hear of those events when step() drains it. The constructor
 * hands the subsystems to one another and to the stage, so the order of building and of teardown
 * matters.
 */
#include "engine/engine.hpp"

#include <SDL.h>

#include <algorithm>
#include <chrono>

#include "engine/backend.hpp"

namespace eng {

// The switch has no default, so compilers can warn when a new enumerator lacks a name. A value
// outside the enum ends up as "?".
const char* systemEventName(SystemEventType t) {
    switch (t) {
        case SystemEventType::Start: return "applicationStart";
        case SystemEventType::Suspend: return "applicationSuspend";
        case SystemEventType::Resume: return "applicationResume";
        case SystemEventType::Exit: return "applicationExit";
    }
    return "?";
}

// Members are initialised in the order the class declares them, not the order written here. rng_
// reads config_.seed, so config_ has to be declared before it.
Engine::Engine(std::unique_ptr<Backend> backend, EngineConfig config)
    : config_(std::move(config)), backend_(std::move(backend)), rng_(config_.seed) {
    // The backend decides whether the run is headless. The flag is set before open() so that the
    // device settings passed along agree with it.
    config_.device.headless = backend_->headless();
    backend_->open(config_.device, console_);
    area_ = backend_->area(config_.contentW, config_.contentH);
    fonts_ = std::make_unique<FontLibrary>(&console_);
    resources_ = std::make_unique<Resources>(config_.device.resourceDir, &console_, fonts_.get());
    resources_->setContentScale(area_.scale);
    platform_ = std::make_unique<Platform>();
    platform_->networkOn = config_.device.networkOn;
    backend_->configurePlatform(*platform_);
    // Headless runs stay on this machine: loopback only.
    network_ = std::make_unique<Network>(config_.device.documentsDir,
                                         Network::Policy{config_.device.networkOn, backend_->headless()}, &console_);
    audio_ = std::make_unique<Audio>(backend_->makeMixer(console_), &console_);
    // The stage has to exist before scenes and particles are built, since both are handed it
    // below.
    stage_ = std::make_shared<Group>();
    stage_->name = "";
    physics_ = std::make_unique<Physics>(&console_);
    scenes_ = std::make_unique<Scenes>(*resources_, *physics_, console_, stage_.get(),
                                       static_cast<float>(config_.contentW), static_cast<float>(config_.contentH));
    // The built-in updaters capture this and use the subsystem pointers at call time, so they must
    // be gone before those pointers are reset; the destructor clears updaters_ first for that
    // reason.
    addUpdater(Phase::Physics, "physics", [this](const FrameEvent&) { physics_->update(); });
    addUpdater(Phase::Animation, "scenes", [this](const FrameEvent& fe) { scenes_->update(fe); });
    particles_ = std::make_unique<Particles>(*resources_, rng_, *stage_, static_cast<float>(config_.contentW),
                                             static_cast<float>(config_.contentH));
    addUpdater(Phase::Particles, "particles", [this](const FrameEvent& fe) { particles_->frame(fe.deltaMs); });
    dialogs_ = std::make_unique<Dialogs>(*this);
}

// Callbacks go before the objects they may use: timers, tweens, frame listeners and updaters are
// dropped while scenes, physics and stage still exist. The stage goes last here because particles
// and scenes were built on it.
Engine::~Engine() {
    network_.reset();  // running requests end here, without their listeners
    timers_.clear();
    tweens_.clear();
    frameListeners_.clear();
    updaters_.clear();
    particles_.reset();
    scenes_.reset();
    physics_.reset();
    dialogs_.reset();
    stage_.reset();
}

Audio& Engine::audio() { return *audio_; }

bool Engine::isHeadless() const { return backend_->headless(); }

void Engine::addFrameListener(const std::string& key, std::function<void(const FrameEvent&)> fn) {
    frameListeners_.add(key, std::move(fn));
}
void Engine::removeFrameListener(const std::string& key) { frameListeners_.remove(key); }
bool Engine::hasFrameListener(const std::string& key) const { return frameListeners_.has(key); }
void Engine::addSystemListener(const std::string& key, std::function<void(SystemEventType)> fn) {
    systemListeners_.add(key, std::move(fn));
}
void Engine::removeSystemListener(const std::string& key) { systemListeners_.remove(key); }
void Engine::addKeyListener(const std::string& key, KeyListener fn) { keyListeners_.add(key, std::move(fn)); }
void Engine::removeKeyListener(const std::string& key) { keyListeners_.remove(key); }
bool Engine::hasKeyListener(const std::string& key) const { return keyListeners_.has(key); }
// The first updater of a phase creates that phase's list. step() runs the phases in its own fixed
// order, whatever the order of registration.
void Engine::addUpdater(Phase phase, const std::string& key, std::function<void(const FrameEvent&)> fn) {
    updaters_[phase].add(key, std::move(fn));
}
void Engine::removeUpdater(Phase phase, const std::string& key) { updaters_[phase].remove(key); }

void Engine::queueTouch(TouchPhase phase, float x, float y, int id) {
    InputEvent e;
    e.type = InputEvent::Type::Touch;
    e.phase = phase;
    e.x = x;
    e.y = y;
    e.id = id;
    input_.push_back(e);
}

void Engine::queueKey(const std::string& keyName, const std::string& phase) {
    InputEvent e;
    e.type = InputEvent::Type::Key;
    e.key = {keyName, phase};
    input_.push_back(e);
}

void Engine::queueSystem(SystemEventType t) {
    InputEvent e;
    e.type = InputEvent::Type::System;
    e.system = t;
    input_.push_back(e);
}

// Delivers at once, past the queue, so inputObserver_ does not see this event and it may arrive
// outside step().
void Engine::sendSystemEvent(SystemEventType t) { deliverSystem(t); }

void Engine::deliverTouch(const InputEvent& ev) {
    TouchEvent te;
    te.phase = ev.phase;
    te.x = ev.x;
    te.y = ev.y;
    te.id = ev.id;
    // A finger's start point is set when it goes down, or by its first event if no Began was seen.
    // A Moved at (40, 50) for an unknown id therefore reports (40, 50) as its start too.
    if (ev.phase == TouchPhase::Began || !fingers_.count(ev.id)) fingers_[ev.id] = {ev.x, ev.y};
    te.xStart = fingers_[ev.id].xStart;
    te.yStart = fingers_[ev.id].yStart;
    // The start point is already copied into te, so the entry can go; the same id starts afresh
    // with its next touch.
    if (ev.phase == TouchPhase::Ended || ev.phase == TouchPhase::Cancelled) fingers_.erase(ev.id);
    // Front-most object under the finger first; an object that does not handle
    // the touch passes it on to what lies below. Only objects with touch
    // listeners can take it: they are gathered from the stage when a touch
    // begins (and again if the stage changed since), and each later event of
    // the touch is hit-tested against them alone.
    if (ev.phase == TouchPhase::Began || touchTakersVersion_ != touchTakersVersion()) {
        touchTakers_.clear();
        collectTouchTakers(*stage_, touchTakers_);
        touchTakersVersion_ = touchTakersVersion();
    }
    // A reused buffer, swapped out so that a listener may deliver touches too.
    std::vector<std::shared_ptr<DisplayObject>> keep;
    keep.swap(touchHits_);
    {
        // Nothing moves while the takers are tested.
        HitTestPass pass;
        // The takers are weak references, so objects destroyed since the gathering drop out here.
        // The shared pointers in keep hold the hit ones alive until dispatch is over, even if a
        // listener removes them.
        for (const auto& w : touchTakers_)
            if (auto o = w.lock(); o && takesTouchAt(*o, *stage_, {ev.x, ev.y})) keep.push_back(std::move(o));
    }
    for (auto& h : keep) {
        // An earlier listener in this loop may have removed an object or its touch listeners after
        // the hits were collected, so both are checked again right before dispatch. The stage is
        // exempt from the removal test.
        if (h->isRemoved() && h.get() != stage_.get()) continue;
        if (!h->hasTouchListeners()) continue;
        if (h->dispatchTouch(te)) break;
    }
    // Clearing releases the objects but keeps the capacity, which the swap hands back for the next
    // touch.
    keep.clear();
    keep.swap(touchHits_);
}

// lastKeyHandled_ starts as false, so while the listeners run it does not show the result of an
// earlier key.
void Engine::deliverKey(const KeyEvent& ev) {
    lastKeyHandled_ = false;
    // The window's own keys (full screen) come first and go no further.
    if (backend_->windowKey(ev)) {
        lastKeyHandled_ = true;
        return;
    }
    lastKeyHandled_ = keyListeners_.dispatchUntil([&](const KeyListener& fn) { return fn(ev); });
}

void Engine::deliverSystem(SystemEventType t) {
    systemListeners_.dispatch(t);
}

// Runs one whole frame. The order of the calls is part of the behaviour: input is delivered before
// timers and listeners run, and those run before the phase updaters, so a change made by a touch
// can be seen by later stages of the same frame.
void Engine::step() {
    const auto wallStart = std::chrono::steady_clock::now();
    double prev = now_;
    now_ = backend_->nextFrameTime(now_);
    ++frame_;
    area_ = backend_->area(config_.contentW, config_.contentH);
    // deltaMs is the step of the backend's clock, not measured wall time: going from 1000 to 1016
    // gives 16, however long the work took.
    FrameEvent fe{now_, now_ - prev, frame_};

    // A copy, so the hook may replace or clear itself.
    if (auto hook = preFrame_) hook();
    backend_->pollInput(*this);
    while (!input_.empty()) {
        // The event is copied and popped before delivery, so a listener may queue more input. Such
        // events join the end of the queue and are still delivered in this frame.
        InputEvent ev = input_.front();
        input_.pop_front();
        // The observer sees each queued event before any listener does, including keys that the
        // window then takes for itself.
        if (inputObserver_) inputObserver_(ev);
        switch (ev.type) {
            case InputEvent::Type::Touch: deliverTouch(ev); break;
            case InputEvent::Type::Key: deliverKey(ev.key); break;
            case InputEvent::Type::System: deliverSystem(ev.system); break;
        }
    }
    network_->update();
    timers_.update(now_);
    frameListeners_.dispatch(fe);
    tweens_.update(now_);
    // The order is spelled out here and does not depend on how updaters_ is sorted. Using find()
    // avoids creating an empty list for a phase without updaters.
    for (Phase p : {Phase::Physics, Phase::Animation, Phase::Particles}) {
        auto it = updaters_.find(p);
        if (it != updaters_.end()) it->second.dispatch(fe);
    }
    audio_->update(now_);
    // Presenting comes after every update, so the picture shows this frame's state.
    backend_->present(*this);
    auto elapsedMs = [&] {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wallStart).count();
    };
    // The window waits for the display; a headless run waits here, and only
    // while a transfer runs, so that network timeouts meet game time.
    if (backend_->headless() && network_->running() > 0) network_->wait(kFrameMs - elapsedMs());
    // Measured again after the wait, so time spent waiting for a transfer counts towards the
    // frame's wall time.
    const double took = elapsedMs();
    // The strict comparison keeps the earliest frame when two take equally long.
    if (took > longestFrameWallMs_) {
        longestFrameWallMs_ = took;
        longestFrameAt_ = frame_;
    }
}

// quit_ is tested between frames only, so the frame in which it is set still runs to its end.
void Engine::run() {
    while (!quit_) step();
}

bool Engine::screenshot(const std::string& path, std::string* error) { return backend_->screenshot(*this, path, error); }

// Holds the object weakly, so registering does not keep it alive. Registering a name again
// replaces the earlier object.
void Engine::registerTapTarget(const std::string& name, std::weak_ptr<DisplayObject> obj) { tapTargets_[name] = obj; }
void Engine::unregisterTapTarget(const std::string& name) { tapTargets_.erase(name); }

// A registered name wins over the stage search; if its object is gone, the search is used instead.
// The shared pointer locked here ends on return, so the caller gets a borrowed pointer that is
// good only while something else owns the object.
DisplayObject* Engine::findTapTarget(const std::string& name) {
    auto it = tapTargets_.find(name);
    if (it != tapTargets_.end())
        if (auto p = it->second.lock()) return p.get();
    return stage_->findByName(name);
}

}  // namespace eng
