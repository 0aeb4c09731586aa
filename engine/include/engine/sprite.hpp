// Sprites: images that show sheet frames, play animations with frame
// notifications and follow path movements.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/custom_record.hpp"
#include "engine/display.hpp"
#include "engine/listeners.hpp"
#include "engine/sheet.hpp"

namespace eng {

class Scene;
class Scenes;
class Sprite;

struct FrameNotification {
    Sprite* sprite = nullptr;
    int frame = 1;                    // 1-based
    const nlohmann::json& userInfo;   // the frame's user info; an empty object when it has none
};
using FrameListener = std::function<void(const FrameNotification&)>;

enum class PathMode { Once, Loop, BackAndForth };

struct PathMovement {
    std::vector<Vec2> points;         // relative to the sprite's position when the movement starts
    float speed = 0;                  // content points per second
    PathMode mode = PathMode::Once;
    bool startAtLaunch = false;
};

// An image that shows frames of a sheet (or one image file), with an object
// tag, an animation, a path movement and a custom property record. Drawn like an
// Image through its source rectangle.
class Sprite : public Image {
public:
    Sprite();
    ~Sprite() override;

    int tag = 0;

    // --- sheet frames
    const Sheet* sheet() const { return sheet_; }
    // Shows one sprite of the sheet, still; drops the animation. False when missing.
    bool showSheetSprite(const std::string& spriteName);

    // --- animation (frames are numbered from 1, as the game counts them)
    // Takes an animation of the sprite's sheet and shows its frame 1, paused.
    bool prepareAnimation(const std::string& animName);
    const std::string& animationName() const;
    // Plays from the current frame; an animation that has played to its end starts again.
    void play();
    void pause();
    bool isPlaying() const { return playing_; }
    // Jumps to a frame (clamped); raises no notification.
    void setFrame(int frame);
    int frame() const { return index_ + 1; }
    int numFrames() const;
    // Raised whenever a playing animation advances onto a frame.
    void addFrameListener(const std::string& key, FrameListener fn);
    void removeFrameListener(const std::string& key);
    bool hasFrameListener(const std::string& key) const;

    // --- custom properties: the record of the scene file, or null
    CustomRecord* customProperties() const { return record_.get(); }
    void setCustomProperties(std::unique_ptr<CustomRecord> r) { record_ = std::move(r); }

    // --- path movement
    bool hasPath() const { return hasPath_; }
    const PathMovement& pathMovement() const { return path_; }
    void setPath(const PathMovement& movement);
    // Starts the movement, or resumes it where it was paused. A finished "once"
    // movement stays at its end.
    void startPath();
    void pausePath();
    bool isPathRunning() const { return pathRunning_; }
    bool isPathFinished() const { return pathFinished_; }

    // The scene that built the sprite, while it stands.
    Scene* scene() const { return scene_; }

    // --- driven by Scenes once a frame
    // Has the frame anything to do for it: an animation playing, or a path
    // under way (or one that still drives its body)? Only such sprites are on
    // the Scenes' list of sprites to visit: they join it when an animation
    // plays or a path starts, and leave it the first frame they have nothing
    // more to do (or are gone).
    bool needsUpdate() const { return (playing_ && anim_) || (hasPath_ && (pathRunning_ || driving_)); }
    void advanceAnimation(double ms);
    void stepPath(float seconds);

private:
    friend class Scene;
    friend class Scenes;
    void showFrame(int index);
    void showRect(const SheetSprite& s);
    void notify(int index);
    bool nextTarget();
    void stopDriving();
    // Puts the sprite on its Scenes' list of sprites to visit, if it has
    // something to do and is not on it yet.
    void wake();

    SheetDocumentPtr doc_;
    const Sheet* sheet_ = nullptr;
    const SheetAnimation* anim_ = nullptr;
    int index_ = 0;
    double acc_ = 0;
    bool playing_ = false, ended_ = false;
    int loopsDone_ = 0;
    uint64_t generation_ = 0;
    Listeners<FrameListener> frameListeners_;
    std::unique_ptr<CustomRecord> record_;

    PathMovement path_;
    bool hasPath_ = false, pathRunning_ = false, pathFinished_ = false, anchored_ = false, driving_ = false;
    Vec2 anchor_;
    int target_ = 0, direction_ = 1;

    Scene* scene_ = nullptr;
    bool scenePaused_ = false;

    Scenes* tracker_ = nullptr;   // the Scenes that drives the sprite, once tracked
    uint64_t trackOrder_ = 0;     // when it was tracked: sprites are visited in this order
    bool listed_ = false;         // on the tracker's list of sprites to visit
};
using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace eng
