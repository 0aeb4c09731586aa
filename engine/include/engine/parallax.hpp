// Parallax nodes: groups whose children scroll and wrap around.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/display.hpp"

namespace eng {

class Scene;

// A group whose children scroll horizontally at a speed, each wrapping around
// within [wrapFrom, wrapTo) of the group's x.
class Parallax {
public:
    const std::string& name() const { return name_; }
    const GroupPtr& group() const { return group_; }
    // Content points per second (each child times its own ratio).
    void setSpeed(float pointsPerSecond) { speed_ = pointsPerSecond; }
    float speed() const { return speed_; }
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    bool isPaused() const { return paused_; }
    void advance(double seconds);

private:
    friend class Scene;
    std::string name_;
    GroupPtr group_;
    float speed_ = 0;
    int direction_ = -1;  // -1 scrolls left, +1 right
    float wrapFrom_ = 0, wrapTo_ = 0;
    bool paused_ = false;
    std::vector<std::pair<std::weak_ptr<DisplayObject>, float>> ratios_;
};
using ParallaxPtr = std::shared_ptr<Parallax>;

}  // namespace eng
