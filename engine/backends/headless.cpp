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
    bool screenshot(Engine& engine, const std::string& path, std::string* error) override {
        const ContentArea& a = engine.contentArea();
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, a.pixelW, a.pixelH, 32, SDL_PIXELFORMAT_RGBA32);
        if (!s) {
            if (error) *error = SDL_GetError();
            return false;
        }
        SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
        if (!r) {
            if (error) *error = SDL_GetError();
            SDL_FreeSurface(s);
            return false;
        }
        bool ok;
        {
            Renderer renderer(r);
            renderer.draw(engine.stage(), a);
            SDL_RenderPresent(r);
            ok = savePng(s, path, error);
        }
        SDL_DestroyRenderer(r);
        SDL_FreeSurface(s);
        return ok;
    }

private:
    DeviceInfo device_;
    uint64_t frames_ = 0;
};

}  // namespace

std::unique_ptr<Backend> makeHeadlessBackend() { return std::make_unique<HeadlessBackend>(); }

}  // namespace eng
