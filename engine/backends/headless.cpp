// Headless backend: a virtual clock, no window, no sound. Pixels are drawn only
// for a screenshot, by the same renderer the window uses (on a software surface).
#include <SDL.h>

#include "engine/backend.hpp"
#include "engine/device.hpp"
#include "engine/engine.hpp"
#include "sdl_system.hpp"

namespace eng {

namespace {

class HeadlessBackend : public Backend {
public:
    bool headless() const override { return true; }
    void describeSystem(DeviceInfo& device, const std::string& organisation,
                        const std::string& application) override {
        // A headless run does not depend on the language of the machine it runs on.
        device.preferredLocales = {"en_US"};
        setDeviceLocale(device, device.preferredLocales);
        fillSystemFolders(device, organisation, application);
    }
    bool open(DeviceInfo& device, Console&) override {
        device_ = device;
        return true;
    }
    std::unique_ptr<Mixer> makeMixer(Console&) override { return makeSilentMixer(); }
    double nextFrameTime(double) override {
        ++frames_;
        return static_cast<double>(frames_) * 1000.0 / 60.0;
    }
    void pollInput(Engine&) override {}
    ContentArea area(int contentW, int contentH) override {
        return ContentArea::fit(contentW, contentH, device_.pixelW, device_.pixelH);
    }
    void present(Engine&) override {}
    // The picture, its renderers and the textures drawn on it stay from one
    // screenshot to the next; a new content size makes them again. It is
    // drawn in bands of rows at once, one a core this process may use.
    bool screenshot(Engine& engine, const std::string& path, std::string* error) override {
        const ContentArea& a = engine.contentArea();
        if (!canvas_ || canvas_->width() != a.pixelW || canvas_->height() != a.pixelH) {
            canvas_.reset();
            canvas_ = std::make_unique<SoftwareCanvas>(a.pixelW, a.pixelH, drawingBands());
            if (!canvas_->ok()) {
                if (error) *error = canvas_->error();
                canvas_.reset();
                return false;
            }
        }
        canvas_->draw(engine.stage(), a);
        canvas_->renderer().trimTextures();
        return canvas_->save(path, error);
    }

private:
    DeviceInfo device_;
    uint64_t frames_ = 0;
    std::unique_ptr<SoftwareCanvas> canvas_;
};

}  // namespace

std::unique_ptr<Backend> makeHeadlessBackend() { return std::make_unique<HeadlessBackend>(); }

}  // namespace eng
