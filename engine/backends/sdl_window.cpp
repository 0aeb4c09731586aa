// Window backend: a real SDL window. The content area is scaled by one factor to
// fill the window and cropped, centred. Mouse and touch act as fingers, Escape
// (and the Android back button) arrives as the back key, focus loss and the
// application events arrive as suspend and resume.
#include <SDL.h>

#include "engine/backend.hpp"
#include "engine/device.hpp"
#include "engine/engine.hpp"
#include "sdl_system.hpp"
#include "engine/network.hpp"

namespace eng {

namespace {

class SdlBackend : public Backend {
public:
    ~SdlBackend() override {
        renderer_.reset();
        if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
        if (window_) SDL_DestroyWindow(window_);
    }
    bool headless() const override { return false; }

    void describeSystem(DeviceInfo& device, const std::string& organisation,
                        const std::string& application) override {
        device.preferredLocales = systemPreferredLocales();
        setDeviceLocale(device, device.preferredLocales);
        fillSystemFolders(device, organisation, application);
    }

    bool open(DeviceInfo& device, Console& console) override {
        console_ = &console;
        store_ = device.store;
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
            console.log(std::string("Window: cannot start video: ") + SDL_GetError());
            return false;
        }
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        window_ = SDL_CreateWindow("Halt!", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, device.pixelW,
                                   device.pixelH, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window_) {
            console.log(std::string("Window: cannot open a window: ") + SDL_GetError());
            return false;
        }
        sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!sdlRenderer_) sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        if (!sdlRenderer_) {
            console.log(std::string("Window: no renderer: ") + SDL_GetError());
            return false;
        }
        renderer_ = std::make_unique<Renderer>(sdlRenderer_);
        SDL_RendererInfo info;
        if (SDL_GetRendererInfo(sdlRenderer_, &info) == 0)
            console.log(std::string("Window: drawing with the ") + info.name + " renderer");
        SDL_DisableScreenSaver();  // the idle timer is off while the game is in front
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(sdlRenderer_, &w, &h);
        device.pixelW = w;
        device.pixelH = h;
        float ddpi = 0;
        if (SDL_GetDisplayDPI(0, &ddpi, nullptr, nullptr) == 0 && ddpi > 0) device.dpi = ddpi;
        start_ = SDL_GetTicks64();
        return true;
    }

    std::unique_ptr<Mixer> makeMixer(Console& console) override { return makeSdlMixer(&console); }

    void configurePlatform(Platform& platform) override {
        platform.urlOpener = [](const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; };
        // A desktop has no store app: the store's web page opens in the browser.
        platform.storePageOpener = [this](const std::string& appId) {
            std::string url = storeWebPage(store_, appId);
            return !url.empty() && SDL_OpenURL(url.c_str()) == 0;
        };
        platform.exitHandler = [this]() { exitWanted_ = true; };
    }

    double nextFrameTime(double previousMs) override {
        // Pace to 60 frames per second when vsync does not do it for us.
        const double frame = 1000.0 / 60.0;
        double now = static_cast<double>(SDL_GetTicks64() - start_);
        double wanted = previousMs + frame;
        if (now < wanted - 1) SDL_Delay(static_cast<Uint32>(wanted - now - 0.5));
        return static_cast<double>(SDL_GetTicks64() - start_);
    }

    ContentArea area(int contentW, int contentH) override {
        int w = 0, h = 0;
        if (sdlRenderer_) SDL_GetRendererOutputSize(sdlRenderer_, &w, &h);
        if (w <= 0 || h <= 0) w = 640, h = 960;
        area_ = ContentArea::fit(contentW, contentH, w, h);
        return area_;
    }

    void pollInput(Engine& engine) override {
        if (exitWanted_) engine.requestQuit();
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
                case SDL_QUIT: engine.requestQuit(); break;
                case SDL_MOUSEBUTTONDOWN:
                    if (e.button.button == SDL_BUTTON_LEFT) {
                        mouseDown_ = true;
                        queueMouse(engine, TouchPhase::Began, e.button.x, e.button.y);
                    }
                    break;
                case SDL_MOUSEMOTION:
                    if (mouseDown_) queueMouse(engine, TouchPhase::Moved, e.motion.x, e.motion.y);
                    break;
                case SDL_MOUSEBUTTONUP:
                    if (e.button.button == SDL_BUTTON_LEFT && mouseDown_) {
                        mouseDown_ = false;
                        queueMouse(engine, TouchPhase::Ended, e.button.x, e.button.y);
                    }
                    break;
                case SDL_FINGERDOWN:
                case SDL_FINGERMOTION:
                case SDL_FINGERUP: {
                    TouchPhase ph = e.type == SDL_FINGERDOWN   ? TouchPhase::Began
                                    : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                             : TouchPhase::Moved;
                    Vec2 p = area_.pixelToContent(e.tfinger.x * area_.pixelW, e.tfinger.y * area_.pixelH);
                    engine.queueTouch(ph, p.x, p.y, 100 + static_cast<int>(e.tfinger.fingerId % 1000));
                    break;
                }
                case SDL_KEYDOWN:
                case SDL_KEYUP: {
                    if (e.key.repeat) break;
                    std::string name;
                    SDL_Keycode k = e.key.keysym.sym;
                    if (k == SDLK_ESCAPE || k == SDLK_AC_BACK) name = "back";
                    else name = SDL_GetKeyName(k);
                    engine.queueKey(name, e.type == SDL_KEYDOWN ? "down" : "up");
                    break;
                }
                case SDL_WINDOWEVENT:
                    if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                        if (!suspended_) {
                            suspended_ = true;
                            engine.queueSystem(SystemEventType::Suspend);
                        }
                    } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
                               e.window.event == SDL_WINDOWEVENT_RESTORED) {
                        if (suspended_) {
                            suspended_ = false;
                            engine.queueSystem(SystemEventType::Resume);
                        }
                    }
                    break;
                case SDL_APP_WILLENTERBACKGROUND:
                    if (!suspended_) {
                        suspended_ = true;
                        engine.queueSystem(SystemEventType::Suspend);
                    }
                    break;
                case SDL_APP_DIDENTERFOREGROUND:
                    if (suspended_) {
                        suspended_ = false;
                        engine.queueSystem(SystemEventType::Resume);
                    }
                    break;
                default: break;
            }
        }
    }

    void present(Engine& engine) override {
        if (!renderer_) return;
        renderer_->draw(engine.stage(), area_);
        SDL_RenderPresent(sdlRenderer_);
        if (engine.frameNumber() % 120 == 0) renderer_->trimTextures();
    }

    bool screenshot(Engine& engine, const std::string& path, std::string* error) override {
        if (!renderer_) {
            if (error) *error = "no window";
            return false;
        }
        renderer_->draw(engine.stage(), area_);
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, area_.pixelW, area_.pixelH, 32, SDL_PIXELFORMAT_RGBA32);
        if (!s) {
            if (error) *error = SDL_GetError();
            return false;
        }
        bool ok = SDL_RenderReadPixels(sdlRenderer_, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) == 0;
        if (!ok && error) *error = SDL_GetError();
        if (ok) ok = savePng(s, path, error);
        SDL_FreeSurface(s);
        return ok;
    }

private:
    void queueMouse(Engine& engine, TouchPhase ph, int px, int py) {
        // Window coordinates may differ from renderer pixels on high-density screens.
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window_, &ww, &wh);
        float sx = ww > 0 ? static_cast<float>(area_.pixelW) / ww : 1;
        float sy = wh > 0 ? static_cast<float>(area_.pixelH) / wh : 1;
        Vec2 p = area_.pixelToContent(px * sx, py * sy);
        engine.queueTouch(ph, p.x, p.y, 1);
    }

    Console* console_ = nullptr;
    std::string store_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    ContentArea area_;
    Uint64 start_ = 0;
    bool mouseDown_ = false, suspended_ = false, exitWanted_ = false;
};

}  // namespace

std::unique_ptr<Backend> makeSdlBackend() { return std::make_unique<SdlBackend>(); }

}  // namespace eng
