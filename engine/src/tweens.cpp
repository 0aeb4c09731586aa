/*
 * Moves properties of display objects over time. A new tween stores its target and the wanted
 * values; update adds the clock time passed to each running tween, fixes the start and end values
 * once the delay is over, and has apply write the eased value. Ending, cancelling and rewinding
 * mark a tween finished, and the list is swept only at the end of update, so completion actions
 * can do so during the loop. Targets are held weakly, so a tween does not keep its object alive.
 */
#include "engine/tweens.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/timers.hpp"

namespace eng {

float ease(Easing e, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (e) {
        case Easing::Linear: return t;
        case Easing::OutQuad: return -t * (t - 2);
        case Easing::InQuad: return t * t;
        case Easing::InOutQuad: return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
        case Easing::InOutSine: return -0.5f * (std::cos(std::numbers::pi_v<float> * t) - 1);
    }
    return t;
}

TweenPtr Tweens::make(const ObjectPtr& obj, std::initializer_list<std::pair<Prop, float>> values, TweenParams p,
                      double nowMs, bool relative) {
    auto t = std::make_shared<Tween>();
    t->target_ = obj;
    // cancelAllOf compares this address and does not follow it.
    t->rawTarget_ = obj.get();
    for (auto& [prop, v] : values) t->channels_.push_back({prop, v});
    t->relative_ = relative;
    t->p_ = std::move(p);
    t->lastClock_ = nowMs;
    if (!obj || obj->isRemoved()) t->finished_ = true;  // an object that is gone never moves
    if (!t->finished_) tweens_.push_back(t);
    return t;
}

TweenPtr Tweens::to(const ObjectPtr& obj, std::initializer_list<std::pair<Prop, float>> values, TweenParams p,
                    double nowMs) {
    return make(obj, values, std::move(p), nowMs, false);
}

TweenPtr Tweens::by(const ObjectPtr& obj, std::initializer_list<std::pair<Prop, float>> deltas, TweenParams p,
                    double nowMs) {
    return make(obj, deltas, std::move(p), nowMs, true);
}

void Tweens::pause(const TweenPtr& t) {
    if (t && !t->finished_) t->paused_ = true;
}

void Tweens::resume(const TweenPtr& t, double nowMs) {
    if (t && !t->finished_ && t->paused_) {
        t->paused_ = false;
        t->lastClock_ = nowMs;
    }
}

void Tweens::cancel(const TweenPtr& t) {
    if (t) t->finished_ = true;
}

void Tweens::rewind(const TweenPtr& t) {
    if (!t) return;
    // Before the start, from holds no value read from the object, so there is nothing to put back.
    if (t->started_)
        if (auto o = t->target_.lock())
            for (auto& c : t->channels_) o->prop(c.prop) = c.from;
    t->finished_ = true;
}

void Tweens::cancelAllOf(DisplayObject* obj) {
    for (auto& t : tweens_)
        if (t->rawTarget_ == obj) t->finished_ = true;
}

void Tweens::apply(Tween& t, double runMs) {
    auto o = t.target_.lock();
    if (!o) return;
    const TweenParams& p = t.p_;
    double dur = std::max(p.timeMs, 1e-6);
    double pos = runMs / dur;  // iterations done, fractional
    bool done = p.iterations > 0 && pos >= p.iterations;
    double iter = done ? p.iterations - 1 : std::floor(pos);
    double frac = done ? 1.0 : pos - iter;
    // Odd iterations run back under reflect: with timeMs 100, a run of 120 gives iteration 1 and
    // frac 0.2, eased at 0.8. Two reflected iterations therefore end at the start value.
    bool backwards = p.reflect && (static_cast<long long>(iter) % 2 == 1);
    float k = ease(p.easing, static_cast<float>(backwards ? 1.0 - frac : frac));
    for (auto& c : t.channels_) o->prop(c.prop) = c.from + (c.to - c.from) * k;
}

void Tweens::update(double nowMs) {
    // Tweens made by completion actions join the list and first move next update.
    size_t n = tweens_.size();
    for (size_t i = 0; i < n && i < tweens_.size(); ++i) {
        // A completion action may add tweens and make the vector reallocate; this copy of the
        // pointer stays valid.
        TweenPtr t = tweens_[i];
        if (t->finished_) continue;
        auto o = t->target_.lock();
        if (!o || o->isRemoved()) {
            t->finished_ = true;
            continue;
        }
        if (t->paused_) {
            // The clock moves on while elapsed_ stands still, so paused time is not counted.
            t->lastClock_ = nowMs;
            continue;
        }
        t->elapsed_ += nowMs - t->lastClock_;
        t->lastClock_ = nowMs;
        if (t->elapsed_ < t->p_.delayMs - kSameMomentMs) continue;
        if (!t->started_) {
            t->started_ = true;
            // Start values are read after the delay, not in make: an object moved from 5 to 20
            // meanwhile goes to 30 with a relative 10.
            for (auto& c : t->channels_) {
                c.from = o->prop(c.prop);
                c.to = t->relative_ ? c.from + c.value : c.value;
            }
        }
        double run = std::max(0.0, t->elapsed_ - t->p_.delayMs);
        const bool done = t->p_.iterations > 0 && run >= t->p_.timeMs * t->p_.iterations - kSameMomentMs;
        if (done) run = t->p_.timeMs * t->p_.iterations;
        apply(*t, run);
        if (done) {
            // Set before the action runs, so the action already sees this tween as ended.
            t->finished_ = true;
            if (t->p_.onComplete) {
                auto fn = t->p_.onComplete;
                fn();
            }
        }
    }
    tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(), [](const TweenPtr& t) { return t->finished_; }),
                  tweens_.end());
}

}  // namespace eng
