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
    // The surface, its renderer and the textures drawn on it stay from one
    // screenshot to the next; a new content size makes them again.
    bool screenshot(Engine& engine, const std::string& path, std::string* error) override {
        const ContentArea& a = engine.contentArea();
        if (!surface_ || surface_->w != a.pixelW || surface_->h != a.pixelH) {
            dropRenderer();
            surface_ = SDL_CreateRGBSurfaceWithFormat(0, a.pixelW, a.pixelH, 32, SDL_PIXELFORMAT_RGBA32);
            if (!surface_) {
                if (error) *error = SDL_GetError();
                return false;
            }
            sdlRenderer_ = SDL_CreateSoftwareRenderer(surface_);
            if (!sdlRenderer_) {
                if (error) *error = SDL_GetError();
                dropRenderer();
                return false;
            }
            renderer_ = std::make_unique<Renderer>(sdlRenderer_);
        }
        renderer_->draw(engine.stage(), a);
        SDL_RenderPresent(sdlRenderer_);
        renderer_->trimTextures();
        return savePng(surface_, path, error);
    }
    ~HeadlessBackend() override { dropRenderer(); }

private:
    void dropRenderer() {
        renderer_.reset();
        if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
        if (surface_) SDL_FreeSurface(surface_);
        sdlRenderer_ = nullptr;
        surface_ = nullptr;
    }

    DeviceInfo device_;
    uint64_t frames_ = 0;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
};

}  // namespace

std::unique_ptr<Backend> makeHeadlessBackend() { return std::make_unique<HeadlessBackend>(); }

}  // namespace eng
