// Gamepads: SDL's game controllers as key events. A button arrives as the key
// "pad:" + its name ("pad:a", "pad:start", "pad:leftshoulder", "pad:dpleft"),
// the left stick pushed far enough to a side as "pad:stickleft" or
// "pad:stickright", each with "down" and "up" like any key. Which game action
// a key stands for is the game's business.
#pragma once

#include <map>
#include <string>

union SDL_Event;

namespace eng {

class Engine;

class Gamepads {
public:
    Gamepads() = default;
    ~Gamepads();
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;

    // Starts SDL's game-controller support; false (nothing else changes) when
    // the system has none.
    bool start();
    // Looks at one SDL event: opens and closes controllers as they come and
    // go, and queues their buttons and stick as keys. True when the event was a
    // controller's.
    bool handle(const SDL_Event& event, Engine& engine);
    int open() const { return static_cast<int>(controllers_.size()); }

    // The stick counts as pushed beyond this much of its travel, and as back
    // once it is under the lower mark (so a stick held near the mark does not flicker).
    static constexpr int kPushed = 16000, kReleased = 9000;

private:
    struct Pad {
        void* controller = nullptr;  // SDL_GameController
        int stick = 0;                // -1 pushed left, 1 pushed right, 0 at rest
    };
    std::map<int, Pad> controllers_;  // by joystick instance id
    bool started_ = false;
};

}  // namespace eng
