// Backends: where frames, input, pixels and sound come from.
//   - the window backend: a real SDL window, mouse and touch as fingers, sound;
//   - the headless backend: no window, no sound, a virtual clock of exactly
//     1000/60 ms per frame, pixels only when a screenshot is asked for.
#pragma once

#include <memory>
#include <string>

#include "engine/audio.hpp"
#include "engine/render.hpp"

namespace eng {

class Engine;
class Platform;
struct DeviceInfo;
struct KeyEvent;

class Backend {
public:
    virtual ~Backend() = default;
    virtual bool headless() const = 0;
    // Fills what the system knows of this machine: the preferred locales (and
    // the device locale from them), the resource folder next to the program and
    // the per-user data folder of `application` by `organisation` (made if
    // missing). A folder the caller has set already is kept, and the system is
    // not asked for it. Called before the engine is made. The headless backend
    // answers "en_US" on every machine; its folders are the machine's.
    virtual void describeSystem(DeviceInfo& device, const std::string& organisation,
                                const std::string& application) = 0;
    // Called once by the engine before anything else; may adjust the device
    // (the window's real size). Returns false when the backend cannot run.
    virtual bool open(DeviceInfo& device, Console& console) = 0;
    virtual std::unique_ptr<Mixer> makeMixer(Console& console) = 0;
    virtual void configurePlatform(Platform& platform) { (void)platform; }
    // The system timer for the next frame, given the previous one.
    virtual double nextFrameTime(double previousMs) = 0;
    // Queues the input that arrived since the last call.
    virtual void pollInput(Engine& engine) = 0;
    // The pixels the content area is shown on now (the window may have changed).
    virtual ContentArea area(int contentW, int contentH) = 0;
    // Shows the frame (window backend); nothing in headless runs.
    virtual void present(Engine& engine) = 0;
    // Draws the stage and writes it as PNG.
    virtual bool screenshot(Engine& engine, const std::string& path, std::string* error) = 0;
    // A key the window keeps for itself (full screen on F11); true when it took it.
    virtual bool windowKey(const KeyEvent& key) {
        (void)key;
        return false;
    }
};

std::unique_ptr<Backend> makeHeadlessBackend();
std::unique_ptr<Backend> makeSdlBackend();

}  // namespace eng
