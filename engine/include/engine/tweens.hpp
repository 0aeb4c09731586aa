// Tweens: numeric properties of display objects moved over time with easing.
//
// A tween takes its start values from the object when its delay has passed, so
// a tween queued behind another starts where the first one left the object.
// Removing the object ends its tweens without calling their completion.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/display.hpp"

namespace eng {

enum class Easing { Linear, OutQuad, InOutSine, InQuad, InOutQuad };
float ease(Easing e, float t);

struct TweenParams {
    double timeMs = 500;
    double delayMs = 0;
    Easing easing = Easing::Linear;
    int iterations = 1;    // 0 = endless
    bool reflect = false;  // every second iteration runs backwards
    std::function<void()> onComplete;
};

class Tween;
using TweenPtr = std::shared_ptr<Tween>;

class Tween {
public:
    bool isActive() const { return !finished_; }
    bool isPaused() const { return paused_; }
    DisplayObject* target() const { return target_.lock().get(); }

private:
    friend class Tweens;
    std::weak_ptr<DisplayObject> target_;
    DisplayObject* rawTarget_ = nullptr;
    struct Channel {
        Prop prop;
        float value;  // target value, or delta for relative tweens
        float from = 0, to = 0;
    };
    std::vector<Channel> channels_;
    bool relative_ = false;
    TweenParams p_;
    double elapsed_ = 0;   // time run so far, delay included
    double lastClock_ = 0;
    bool started_ = false, finished_ = false, paused_ = false;
};

class Tweens {
public:
    // Moves the listed properties to the given values.
    TweenPtr to(const ObjectPtr& obj, std::initializer_list<std::pair<Prop, float>> values, TweenParams p,
                double nowMs);
    // Moves the listed properties by the given amounts.
    TweenPtr by(const ObjectPtr& obj, std::initializer_list<std::pair<Prop, float>> deltas, TweenParams p,
                double nowMs);
    void pause(const TweenPtr& t);
    void resume(const TweenPtr& t, double nowMs);
    // Stops without calling the completion.
    void cancel(const TweenPtr& t);
    // Puts the object back to the values the tween started from and stops it.
    void rewind(const TweenPtr& t);
    void cancelAllOf(DisplayObject* obj);
    void update(double nowMs);
    size_t count() const { return tweens_.size(); }
    void clear() { tweens_.clear(); }

private:
    TweenPtr make(const ObjectPtr& obj, std::initializer_list<std::pair<Prop, float>> values, TweenParams p,
                  double nowMs, bool relative);
    void apply(Tween& t, double runMs);
    std::vector<TweenPtr> tweens_;
};

}  // namespace eng
