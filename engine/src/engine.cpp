#include "engine/engine.hpp"

#include <SDL.h>

#include <algorithm>

#include "engine/backend.hpp"

namespace eng {

const char* systemEventName(SystemEventType t) {
    switch (t) {
        case SystemEventType::Start: return "applicationStart";
        case SystemEventType::Suspend: return "applicationSuspend";
        case SystemEventType::Resume: return "applicationResume";
        case SystemEventType::Exit: return "applicationExit";
    }
    return "?";
}

Engine::Engine(std::unique_ptr<Backend> backend, EngineConfig config)
    : config_(std::move(config)), backend_(std::move(backend)), rng_(config_.seed) {
    config_.device.headless = backend_->headless();
    backend_->open(config_.device, console_);
    area_ = backend_->area(config_.contentW, config_.contentH);
    fonts_ = std::make_unique<FontLibrary>(&console_);
    resources_ = std::make_unique<Resources>(config_.device.resourceDir, &console_, fonts_.get());
    resources_->setContentScale(area_.scale);
    platform_ = std::make_unique<Platform>();
    backend_->configurePlatform(*platform_);
    audio_ = std::make_unique<Audio>(backend_->makeMixer(console_), &console_);
    stage_ = std::make_shared<Group>();
    stage_->name = "";
    physics_ = std::make_unique<Physics>(&console_);
    scenes_ = std::make_unique<Scenes>(*resources_, *physics_, console_, stage_.get(),
                                       static_cast<float>(config_.contentW), static_cast<float>(config_.contentH));
    addUpdater(Phase::Physics, "physics", [this](const FrameEvent&) { physics_->update(); });
    addUpdater(Phase::Animation, "scenes", [this](const FrameEvent& fe) { scenes_->update(fe); });
    particles_ = std::make_unique<Particles>(*resources_, rng_, *stage_, static_cast<float>(config_.contentW),
                                             static_cast<float>(config_.contentH));
    addUpdater(Phase::Particles, "particles", [this](const FrameEvent& fe) { particles_->frame(fe.deltaMs); });
    dialogs_ = std::make_unique<Dialogs>(*this);
}

Engine::~Engine() {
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

template <class F>
void Engine::addKeyed(std::vector<Keyed<F>>& v, const std::string& key, F fn) {
    for (auto& k : v)
        if (k.key == key) {
            k.fn = std::move(fn);
            return;
        }
    v.push_back({key, std::move(fn)});
}

template <class F>
void Engine::removeKeyed(std::vector<Keyed<F>>& v, const std::string& key) {
    if (dispatching_ > 0) {
        // Listeners are being called: leave a gap, closed once they are done.
        for (auto& k : v)
            if (k.key == key) {
                k.fn = nullptr;
                k.key.clear();
                gaps_ = true;
            }
        return;
    }
    v.erase(std::remove_if(v.begin(), v.end(), [&](const Keyed<F>& k) { return k.key == key; }), v.end());
}

template <class F, class... A>
void Engine::dispatchKeyed(std::vector<Keyed<F>>& v, A&&... args) {
    ++dispatching_;
    // Listeners added while calling wait for the next frame; each call works on
    // its own copy, so a listener may add or remove others (or itself).
    const size_t n = v.size();
    for (size_t i = 0; i < n && i < v.size(); ++i) {
        if (!v[i].fn) continue;
        F fn = v[i].fn;
        fn(args...);
    }
    if (--dispatching_ == 0 && gaps_) {
        gaps_ = false;
        auto compact = [](auto& list) {
            list.erase(std::remove_if(list.begin(), list.end(), [](const auto& k) { return !k.fn && k.key.empty(); }),
                       list.end());
        };
        compact(frameListeners_);
        compact(systemListeners_);
        for (auto& [phase, list] : updaters_) compact(list);
    }
}

void Engine::addFrameListener(const std::string& key, std::function<void(const FrameEvent&)> fn) {
    addKeyed(frameListeners_, key, std::move(fn));
}
void Engine::removeFrameListener(const std::string& key) { removeKeyed(frameListeners_, key); }
bool Engine::hasFrameListener(const std::string& key) const {
    return std::any_of(frameListeners_.begin(), frameListeners_.end(), [&](const auto& k) { return k.key == key; });
}
void Engine::addSystemListener(const std::string& key, std::function<void(SystemEventType)> fn) {
    addKeyed(systemListeners_, key, std::move(fn));
}
void Engine::removeSystemListener(const std::string& key) { removeKeyed(systemListeners_, key); }
void Engine::addKeyListener(const std::string& key, KeyListener fn) { addKeyed(keyListeners_, key, std::move(fn)); }
void Engine::removeKeyListener(const std::string& key) { removeKeyed(keyListeners_, key); }
bool Engine::hasKeyListener(const std::string& key) const {
    return std::any_of(keyListeners_.begin(), keyListeners_.end(), [&](const auto& k) { return k.key == key; });
}
void Engine::addUpdater(Phase phase, const std::string& key, std::function<void(const FrameEvent&)> fn) {
    addKeyed(updaters_[phase], key, std::move(fn));
}
void Engine::removeUpdater(Phase phase, const std::string& key) { removeKeyed(updaters_[phase], key); }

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

void Engine::sendSystemEvent(SystemEventType t) { deliverSystem(t); }

void Engine::deliverTouch(const InputEvent& ev) {
    TouchEvent te;
    te.phase = ev.phase;
    te.x = ev.x;
    te.y = ev.y;
    te.id = ev.id;
    if (ev.phase == TouchPhase::Began || !fingers_.count(ev.id)) fingers_[ev.id] = {ev.x, ev.y};
    te.xStart = fingers_[ev.id].xStart;
    te.yStart = fingers_[ev.id].yStart;
    if (ev.phase == TouchPhase::Ended || ev.phase == TouchPhase::Cancelled) fingers_.erase(ev.id);
    // Front-most object under the finger first; an object that does not handle
    // the touch passes it on to what lies below.
    std::vector<DisplayObject*> hits;
    collectTouchTargets(*stage_, {ev.x, ev.y}, hits);
    std::vector<std::shared_ptr<DisplayObject>> keep;
    keep.reserve(hits.size());
    for (auto* h : hits) keep.push_back(h->shared_from_this());
    for (auto& h : keep) {
        if (h->isRemoved() && h.get() != stage_.get()) continue;
        if (!h->hasTouchListeners()) continue;
        if (h->dispatchTouch(te)) break;
    }
}

void Engine::deliverKey(const KeyEvent& ev) {
    lastKeyHandled_ = false;
    if (backend_->windowKey(ev)) {
        lastKeyHandled_ = true;
        return;
    }
    auto listeners = keyListeners_;
    for (auto& k : listeners)
        if (k.fn && k.fn(ev)) {
            lastKeyHandled_ = true;
            break;
        }
}

void Engine::deliverSystem(SystemEventType t) {
    dispatchKeyed(systemListeners_, t);
}

void Engine::step() {
    double prev = now_;
    now_ = backend_->nextFrameTime(now_);
    ++frame_;
    area_ = backend_->area(config_.contentW, config_.contentH);
    FrameEvent fe{now_, now_ - prev, frame_};

    // A copy, so the hook may replace or clear itself.
    if (auto hook = preFrame_) hook();
    backend_->pollInput(*this);
    while (!input_.empty()) {
        InputEvent ev = input_.front();
        input_.pop_front();
        if (inputObserver_) inputObserver_(ev);
        switch (ev.type) {
            case InputEvent::Type::Touch: deliverTouch(ev); break;
            case InputEvent::Type::Key: deliverKey(ev.key); break;
            case InputEvent::Type::System: deliverSystem(ev.system); break;
        }
    }
    timers_.update(now_);
    dispatchKeyed(frameListeners_, fe);
    tweens_.update(now_);
    for (Phase p : {Phase::Physics, Phase::Animation, Phase::Particles}) {
        auto it = updaters_.find(p);
        if (it != updaters_.end()) dispatchKeyed(it->second, fe);
    }
    audio_->update(now_);
    backend_->present(*this);
}

void Engine::run() {
    while (!quit_) step();
}

bool Engine::screenshot(const std::string& path, std::string* error) { return backend_->screenshot(*this, path, error); }

void Engine::registerTapTarget(const std::string& name, std::weak_ptr<DisplayObject> obj) { tapTargets_[name] = obj; }
void Engine::unregisterTapTarget(const std::string& name) { tapTargets_.erase(name); }

DisplayObject* Engine::findTapTarget(const std::string& name) {
    auto it = tapTargets_.find(name);
    if (it != tapTargets_.end())
        if (auto p = it->second.lock()) return p.get();
    return stage_->findByName(name);
}

}  // namespace eng
