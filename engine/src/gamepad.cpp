/*
 * Translates SDL game controller events into the engine's key events, named "pad:" plus SDL's
 * button name, and turns the left stick's horizontal axis into two on/off keys. start() has to
 * bring up the SDL subsystem first; then handle() opens pads as they appear and closes them as
 * they go. Open pads are kept by joystick instance id, together with the last stick direction, so
 * that each press can be matched by a release.
 */
#include "engine/gamepad.hpp"

#include <SDL.h>

#include "engine/engine.hpp"

namespace eng {

Gamepads::~Gamepads() {
    // Pads are closed while the subsystem is still up; quitting it first would leave these
    // pointers stale.
    for (auto& [id, pad] : controllers_)
        if (pad.controller) SDL_GameControllerClose(static_cast<SDL_GameController*>(pad.controller));
    controllers_.clear();
    if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool Gamepads::start() {
    // Repeated calls do not initialise SDL again, so the single quit in the destructor balances.
    // After a failure started_ stays false and a later call tries again.
    if (started_) return true;
    started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    return started_;
}

bool Gamepads::handle(const SDL_Event& e, Engine& engine) {
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED: {
            SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which);
            if (!c) {
                engine.console().log(std::string("Gamepad: cannot open: ") + SDL_GetError());
                return true;
            }
            // In an added event `which` is a device index, while the other events carry the
            // instance id, so the map key has to come from the opened joystick.
            int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
            if (controllers_.count(id)) {
                SDL_GameControllerClose(c);  // already open: the open above took another reference
                return true;
            }
            controllers_[id].controller = c;
            const char* name = SDL_GameControllerName(c);
            engine.console().log(std::string("Gamepad: ") + (name ? name : "a controller") + " connected");
            return true;
        }
        case SDL_CONTROLLERDEVICEREMOVED: {
            auto it = controllers_.find(e.cdevice.which);
            if (it == controllers_.end()) return true;
            // A stick held when the pad goes lets go.
            if (it->second.stick != 0)
                engine.queueKey(it->second.stick < 0 ? "pad:stickleft" : "pad:stickright", "up");
            SDL_GameControllerClose(static_cast<SDL_GameController*>(it->second.controller));
            controllers_.erase(it);
            return true;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const char* name = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(e.cbutton.button));
            if (name) engine.queueKey(std::string("pad:") + name, e.type == SDL_CONTROLLERBUTTONDOWN ? "down" : "up");
            return true;
        }
        case SDL_CONTROLLERAXISMOTION: {
            if (e.caxis.axis != SDL_CONTROLLER_AXIS_LEFTX) return true;
            auto it = controllers_.find(e.caxis.which);
            if (it == controllers_.end()) return true;
            int& stick = it->second.stick;
            const int v = e.caxis.value;
            int now = stick;
            // Two thresholds keep a stick resting near one of them from flickering: at kPushed or
            // beyond it counts as pushed, within kReleased as centred, and in between `now` keeps
            // the previous direction.
            if (v <= -kPushed) now = -1;
            else if (v >= kPushed) now = 1;
            else if (v > -kReleased && v < kReleased) now = 0;
            if (now != stick) {
                // The old direction is released before the new one is pressed, so a jump from left
                // to right sends stickleft up, then stickright down.
                if (stick != 0) engine.queueKey(stick < 0 ? "pad:stickleft" : "pad:stickright", "up");
                if (now != 0) engine.queueKey(now < 0 ? "pad:stickleft" : "pad:stickright", "down");
                stick = now;
            }
            return true;
        }
        default: return false;
    }
}

}  // namespace eng
