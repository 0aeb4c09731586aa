// Sprites of the scene runtime: sheet frames, animations with frame
// notifications, path movements; and the scrolling of parallax nodes.
#include <algorithm>
#include <cmath>

#include "engine/resources.hpp"
#include "engine/scene.hpp"

namespace eng {

namespace {
// A path point counts as reached this close (content points).
constexpr float kReached = 0.01f;
// Frames one update may advance at most (a huge time step must not spin).
constexpr int kMaxFramesPerUpdate = 1000;
}  // namespace

// ---------------------------------------------------------------- Sheet look-ups

int Sheet::spriteIndex(const std::string& n) const {
    // Linear search in stored order, so with duplicate names the first match wins; -1 means no
    // match and must be tested before indexing.
    for (size_t i = 0; i < sprites.size(); ++i)
        if (sprites[i].name == n) return static_cast<int>(i);
    return -1;
}

// The pointer refers to the sheet's own element, and Sprite keeps it as anim_, so the animations
// must stay in place while a sprite uses one.
const SheetAnimation* Sheet::animation(const std::string& n) const {
    for (const auto& a : animations)
        if (a.name == n) return &a;
    return nullptr;
}

const Sheet* SheetDocument::sheet(const std::string& n) const {
    for (const auto& s : sheets)
        if (s.name == n) return &s;
    return nullptr;
}

// ---------------------------------------------------------------- Sprite

Sprite::Sprite() : Image(Kind::Sprite) {}

Sprite::~Sprite() = default;

// The sheet's rectangle is scaled to the loaded variant's pixels, while the drawn size w and h
// stays unscaled. At a scale of 1.5, x 10 becomes 15 and w 33 becomes 49.5, rounded to 50.
void Sprite::showRect(const SheetSprite& s) {
    float vs = data && data->variantScale > 0 ? data->variantScale : 1.0f;
    srcX = static_cast<int>(std::lround(static_cast<float>(s.x) * vs));
    srcY = static_cast<int>(std::lround(static_cast<float>(s.y) * vs));
    srcW = static_cast<int>(std::lround(static_cast<float>(s.w) * vs));
    srcH = static_cast<int>(std::lround(static_cast<float>(s.h) * vs));
    w = s.width;
    h = s.height;
}

bool Sprite::showSheetSprite(const std::string& spriteName) {
    if (!sheet_) return false;
    int i = sheet_->spriteIndex(spriteName);
    // An unknown name leaves the current picture and animation untouched.
    if (i < 0) return false;
    anim_ = nullptr;
    playing_ = ended_ = false;
    index_ = 0;
    acc_ = 0;
    ++generation_;
    showRect(sheet_->sprites[static_cast<size_t>(i)]);
    return true;
}

bool Sprite::prepareAnimation(const std::string& animName) {
    if (!sheet_) return false;
    const SheetAnimation* a = sheet_->animation(animName);
    // Refusing an animation without frames here lets showFrame(0) and the clamp in setFrame rely
    // on at least one frame.
    if (!a || a->frames.empty()) return false;
    anim_ = a;
    playing_ = ended_ = false;
    loopsDone_ = 0;
    acc_ = 0;
    ++generation_;
    showFrame(0);
    return true;
}

const std::string& Sprite::animationName() const {
    static const std::string none;
    return anim_ ? anim_->name : none;
}

int Sprite::numFrames() const { return anim_ ? static_cast<int>(anim_->frames.size()) : 1; }

// Takes a zero-based index that must be in range: setFrame clamps it and advanceAnimation wraps it
// before calling.
void Sprite::showFrame(int index) {
    index_ = index;
    if (!anim_ || !sheet_) return;
    const SheetFrame& f = anim_->frames[static_cast<size_t>(index)];
    showRect(sheet_->sprites[static_cast<size_t>(f.sprite)]);
}

void Sprite::play() {
    if (!anim_) return;
    // After a finished run, play starts over with a fresh loop count; after a pause it goes on
    // from the current frame, which then gets its full time again.
    if (ended_) {
        ended_ = false;
        loopsDone_ = 0;
        showFrame(0);
    }
    if (!playing_) acc_ = 0;
    playing_ = true;
    ++generation_;
    wake();
}

// Frame and loop count are kept for a later play. The new generation also ends a catch-up loop
// when a listener pauses.
void Sprite::pause() {
    playing_ = false;
    ++generation_;
}

// Frames are counted from 1 here and from 0 in index_: with 4 frames, 9 is clamped to 4 and shows
// index 3. playing_ is left alone, so a running animation continues from the new frame.
void Sprite::setFrame(int frame) {
    if (!anim_) return;
    int n = numFrames();
    frame = std::clamp(frame, 1, n);
    ended_ = false;
    acc_ = 0;
    ++generation_;
    showFrame(frame - 1);
}

void Sprite::addFrameListener(const std::string& key, FrameListener fn) { frameListeners_.add(key, std::move(fn)); }

void Sprite::removeFrameListener(const std::string& key) { frameListeners_.remove(key); }

bool Sprite::hasFrameListener(const std::string& key) const { return frameListeners_.has(key); }

void Sprite::notify(int index) {
    if (frameListeners_.empty() || !anim_) return;
    auto keep = weak_from_this().lock();  // a listener may drop the last reference
    // Copy the frame's info: a listener may switch to another animation.
    const nlohmann::json info = anim_->frames[static_cast<size_t>(index)].userInfo;
    FrameNotification ev{this, index + 1, info};
    frameListeners_.dispatch(ev);
}

void Sprite::advanceAnimation(double ms) {
    if (!playing_ || !anim_ || scenePaused_ || isRemoved()) return;
    acc_ += ms;
    int guard = 0;
    // One update may pass several frames, and the remainder is carried over: with frameMs 100, a
    // step of 250 from zero advances two frames and leaves 50.
    while (playing_ && anim_ && acc_ >= anim_->frameMs && guard++ < kMaxFramesPerUpdate) {
        acc_ -= anim_->frameMs;
        int n = numFrames();
        int next = index_ + 1;
        if (next >= n) {
            ++loopsDone_;
            // A loops value of 0 repeats without end. With loops 2 and 3 frames, the run ends when
            // the third frame's time is up for the second time.
            if (anim_->loops != 0 && loopsDone_ >= anim_->loops) {
                // Played to its end: it rests on the last frame.
                playing_ = false;
                ended_ = true;
                acc_ = 0;
                break;
            }
            next = 0;
        }
        showFrame(next);
        uint64_t gen = ++generation_;
        notify(next);
        // A listener jumped, paused or changed the animation: that wins.
        if (generation_ != gen) break;
    }
    // Time still owed after the capped number of frames is dropped, or the following updates would
    // keep catching up.
    if (guard >= kMaxFramesPerUpdate) acc_ = 0;
}

// ---------------------------------------------------------------- path movement

void Sprite::setPath(const PathMovement& movement) {
    path_ = movement;
    hasPath_ = movement.points.size() >= 2 && movement.speed > 0;
    pathRunning_ = pathFinished_ = anchored_ = false;
    target_ = 0;
    direction_ = 1;
    wake();  // a body still driven by the last path is stopped at the next frame
}

void Sprite::startPath() {
    if (!hasPath_ || pathFinished_) return;
    pathRunning_ = true;
    wake();
}

void Sprite::pausePath() {
    pathRunning_ = false;
    stopDriving();
}

// Clears the velocity only if the path set it, so one given to the body by other code survives a
// pausePath.
void Sprite::stopDriving() {
    if (!driving_) return;
    driving_ = false;
    if (Body* b = body(); b && b->isValid()) b->setLinearVelocity(0, 0);
}

void Sprite::wake() {
    if (tracker_ && !listed_ && needsUpdate()) tracker_->enlist(*this);
}

// Moves target_ to the next point; false means a Once path is at its last. BackAndForth over 3
// points visits 0, 1, 2, 1, 0. It needs at least two points, which hasPath_ ensures, or the turn
// would leave the range.
bool Sprite::nextTarget() {
    int n = static_cast<int>(path_.points.size());
    switch (path_.mode) {
        case PathMode::Once:
            if (target_ + 1 >= n) return false;
            ++target_;
            return true;
        case PathMode::Loop:
            target_ = (target_ + 1) % n;
            return true;
        case PathMode::BackAndForth:
            if (target_ + direction_ < 0 || target_ + direction_ >= n) direction_ = -direction_;
            target_ += direction_;
            return true;
    }
    return false;
}

void Sprite::stepPath(float seconds) {
    if (!hasPath_) return;
    if (!pathRunning_ || pathFinished_ || scenePaused_ || isRemoved()) {
        stopDriving();
        return;
    }
    if (!anchored_) {
        // The path is laid from where the sprite stands when it first moves, so
        // a layer shifted after loading takes its paths along.
        anchor_ = {x, y};
        anchored_ = true;
        target_ = 0;
        direction_ = 1;
    }
    const int n = static_cast<int>(path_.points.size());
    // Points are offsets from the anchor: anchor (100, 50) and point (20, 0) give (120, 50). It is
    // evaluated anew after each nextTarget, which changes target_.
    auto targetPoint = [&] {
        Vec2 p = path_.points[static_cast<size_t>(target_)];
        return Vec2{anchor_.x + p.x, anchor_.y + p.y};
    };
    Body* b = body();
    bool byVelocity = b && b->isValid() && b->type() != BodyType::Static;
    if (byVelocity) {
        // Moved by the physics step: aim the velocity at the next point, never
        // overshooting it, so bodies resting on the sprite ride along.
        Vec2 pos{x, y};
        // Skips points already reached. The bound is needed because Loop and BackAndForth never
        // run out of targets, so coinciding points would spin for ever.
        for (int i = 0; i <= 2 * n; ++i) {
            Vec2 t = targetPoint();
            float d = std::hypot(t.x - pos.x, t.y - pos.y);
            if (d > kReached) {
                // Slows down for a near point: at speed 100 with 1 left and a step of 0.02 s, the
                // velocity is 50, which covers just that distance.
                float v = std::min(path_.speed, d / seconds);
                b->setLinearVelocity((t.x - pos.x) / d * v, (t.y - pos.y) / d * v);
                driving_ = true;
                return;
            }
            if (!nextTarget()) break;
        }
        pathFinished_ = true;
        pathRunning_ = false;
        stopDriving();
        // stopDriving does nothing if the path never drove the body, as when all points lie where
        // it stands, so the velocity is cleared here too.
        b->setLinearVelocity(0, 0);
        return;
    }
    // Moved directly: spend this frame's distance along the path.
    float budget = path_.speed * seconds;
    Vec2 pos{x, y};
    // Distance left at a point is spent on the next leg: a budget of 10 with the target 4 away
    // leaves 6. Coinciding points use no budget, so the number of legs is bounded as well.
    for (int i = 0; i <= 4 * n && budget > 0; ++i) {
        Vec2 t = targetPoint();
        float d = std::hypot(t.x - pos.x, t.y - pos.y);
        if (d <= budget) {
            pos = t;
            budget -= d;
            if (!nextTarget()) {
                pathFinished_ = true;
                pathRunning_ = false;
                break;
            }
        } else {
            pos.x += (t.x - pos.x) / d * budget;
            pos.y += (t.y - pos.y) / d * budget;
            budget = 0;
        }
    }
    x = pos.x;
    y = pos.y;
}

// ---------------------------------------------------------------- Parallax

void Parallax::advance(double seconds) {
    if (paused_ || !group_ || group_->isRemoved() || speed_ == 0) return;
    float span = wrapTo_ - wrapFrom_;
    if (span <= 0) return;
    for (auto& [weak, ratio] : ratios_) {
        auto o = weak.lock();
        if (!o) continue;
        o->x += static_cast<float>(direction_ * speed_ * ratio * seconds);
        // Keeps x in the range from wrapFrom_ up to but excluding wrapTo_, even after a step of
        // several spans. For -100 to 300, x 310 becomes -90.
        if (o->x < wrapFrom_ || o->x >= wrapTo_) {
            o->x = wrapFrom_ + std::fmod(o->x - wrapFrom_, span);
            // fmod keeps the sign of its first argument, so a node that left on the low side needs
            // one span more: -110 becomes 290.
            if (o->x < wrapFrom_) o->x += span;
            // Adding the span to a tiny negative remainder can round to exactly wrapTo_, which is
            // outside the range.
            if (o->x >= wrapTo_) o->x = wrapFrom_;
        }
    }
}

}  // namespace eng
