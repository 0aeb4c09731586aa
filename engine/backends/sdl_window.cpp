// Window backend: a real SDL window. The window shows the device's screen
// (phone 2:3, tablet 3:4) at the largest size that fits, centred in a dark
// frame; the content area is scaled by one factor to fill that screen and
// cropped, centred. F11 and Alt+Enter switch full screen on and off, and the
// window's size is kept between runs in "window.json" of the documents folder.
// Mouse and touch act as fingers, the mouse wheel arrives as the keys
// "WheelUp" and "WheelDown", game controllers as the "pad:" keys, Escape (and
// the Android back button) as the back key, focus loss and the application
// events as suspend and resume.
#include <SDL.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/backend.hpp"
#include "engine/device.hpp"
#include "engine/engine.hpp"
#include "sdl_system.hpp"
#include "engine/network.hpp"
#include "engine/files.hpp"
#include "engine/gamepad.hpp"

namespace eng {

namespace {

// The window's size and mode as the last run left them.
struct WindowPlacement {
    int width = 0, height = 0;  // 0: none stored
    bool fullscreen = false;
};

constexpr int kMinWindowSide = 160, kMaxWindowSide = 16384;
constexpr std::uintmax_t kMaxPlacementBytes = 4096;
constexpr const char* kPlacementFile = "window.json";

// Reads the stored placement; a missing file is no placement, a broken one a
// message and no placement (the file stays as it is until the next save).
WindowPlacement loadWindowPlacement(const std::string& documentsDir, Console& console) {
    WindowPlacement p;
    if (documentsDir.empty()) return p;
    namespace fs = std::filesystem;
    const fs::path path = fs::path(documentsDir) / kPlacementFile;
    std::error_code ec;
    if (!fs::exists(path, ec)) return p;
    const std::uintmax_t size = fs::file_size(path, ec);
    if (ec || size > kMaxPlacementBytes) {
        console.log("Window: " + path.string() + " is not a window size (too large); using the first size");
        return p;
    }
    std::ifstream f(path, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    nlohmann::json j = nlohmann::json::parse(ss.str(), nullptr, false);
    auto side = [&](const char* key) {
        return j.is_object() && j.contains(key) && j[key].is_number_integer() && j[key].get<long long>() >= kMinWindowSide &&
               j[key].get<long long>() <= kMaxWindowSide;
    };
    if (!side("width") || !side("height") || (j.contains("fullscreen") && !j["fullscreen"].is_boolean())) {
        console.log("Window: " + path.string() + " is not a window size; using the first size");
        return p;
    }
    p.width = j["width"].get<int>();
    p.height = j["height"].get<int>();
    p.fullscreen = j.value("fullscreen", false);
    return p;
}

// Writes the placement atomically, so a crash never leaves half a file.
void saveWindowPlacement(const std::string& documentsDir, const WindowPlacement& p, Console& console) {
    if (documentsDir.empty() || p.width <= 0 || p.height <= 0) return;
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::create_directories(documentsDir, ec);
    const std::string text =
        nlohmann::json{{"width", p.width}, {"height", p.height}, {"fullscreen", p.fullscreen}}.dump() + "\n";
    const FileWrite written = writeFileAtomically((fs::path(documentsDir) / kPlacementFile).string(), text);
    if (!written) console.log("Window: cannot store the window size: " + written.error);
}

class SdlBackend : public Backend {
public:
    ~SdlBackend() override {
        if (window_ && console_) saveWindowPlacement(documentsDir_, placement(), *console_);
        gamepads_.reset();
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
        deviceW_ = device.pixelW;
        deviceH_ = device.pixelH;
        documentsDir_ = device.documentsDir;
        WindowPlacement stored = loadWindowPlacement(documentsDir_, console);
        int w = stored.width, h = stored.height;
        if (w <= 0 || h <= 0) firstWindowSize(w, h);
        windowedW_ = w;
        windowedH_ = h;
        Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        SDL_DisplayMode desktop;
        if (stored.fullscreen) {
            flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
            // Made at the display's size from the start, so it covers the display
            // even where no window manager carries out the switch.
            if (SDL_GetDesktopDisplayMode(0, &desktop) == 0 && desktop.w > 0 && desktop.h > 0) {
                w = desktop.w;
                h = desktop.h;
            }
        }
        window_ = SDL_CreateWindow("Halt!", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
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
        // The textures hold the images now; they are decoded again if the renderer loses them.
        renderer_->setReleaseImagePixels(true);
        SDL_RendererInfo info;
        if (SDL_GetRendererInfo(sdlRenderer_, &info) == 0)
            console.log(std::string("Window: drawing with the ") + info.name + " renderer");
        SDL_DisableScreenSaver();  // the idle timer is off while the game is in front
        // The device keeps its own pixels and density: the window only shows its screen.
        gamepads_ = std::make_unique<Gamepads>();
        if (!gamepads_->start()) console.log(std::string("Gamepad: none can be used: ") + SDL_GetError());
        start_ = SDL_GetTicks64();
        return true;
    }

    bool windowKey(const KeyEvent& key) override {
        if (key.keyName != "F11") return false;
        if (key.phase == "down") toggleFullscreen();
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
        if (w <= 0 || h <= 0) w = deviceW_, h = deviceH_;
        area_ = ContentArea::framed(contentW, contentH, deviceW_, deviceH_, w, h);
        return area_;
    }

    void pollInput(Engine& engine) override {
        if (exitWanted_) engine.requestQuit();
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
                case SDL_QUIT: engine.requestQuit(); break;
                case SDL_MOUSEBUTTONDOWN:
                    // A press on the frame is not on the device's screen.
                    if (e.button.button == SDL_BUTTON_LEFT && onScreen(e.button.x, e.button.y)) {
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
                    Vec2 p = area_.outputToContent(e.tfinger.x * area_.outputW, e.tfinger.y * area_.outputH);
                    engine.queueTouch(ph, p.x, p.y, 100 + static_cast<int>(e.tfinger.fingerId % 1000));
                    break;
                }
                case SDL_MOUSEWHEEL: {
                    // One step of the wheel is one press of "WheelUp" or "WheelDown".
                    int steps = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
                    const char* name = steps > 0 ? "WheelUp" : "WheelDown";
                    for (int i = 0; i < std::min(std::abs(steps), 10); ++i) {
                        engine.queueKey(name, "down");
                        engine.queueKey(name, "up");
                    }
                    break;
                }
                case SDL_KEYDOWN:
                case SDL_KEYUP: {
                    if (e.key.repeat) break;
                    std::string name;
                    SDL_Keycode k = e.key.keysym.sym;
                    if ((k == SDLK_RETURN || k == SDLK_KP_ENTER) && (e.key.keysym.mod & KMOD_ALT)) {
                        if (e.type == SDL_KEYDOWN) toggleFullscreen();
                        break;
                    }
                    if (k == SDLK_ESCAPE || k == SDLK_AC_BACK) name = "back";
                    else name = SDL_GetKeyName(k);
                    engine.queueKey(name, e.type == SDL_KEYDOWN ? "down" : "up");
                    break;
                }
                case SDL_WINDOWEVENT:
                    if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && !fullscreen()) {
                        windowedW_ = e.window.data1;
                        windowedH_ = e.window.data2;
                    }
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
                case SDL_RENDER_DEVICE_RESET:
                    // The driver dropped every texture: they are made again as they are drawn.
                    if (renderer_) renderer_->forgetTextures();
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
                default:
                    if (gamepads_) gamepads_->handle(e, engine);
                    break;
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
        // What the player sees: the whole window, frame and all.
        renderer_->draw(engine.stage(), area_);
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, area_.outputW, area_.outputH, 32, SDL_PIXELFORMAT_RGBA32);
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
    // Window coordinates may differ from renderer pixels on high-density screens.
    void toOutput(int px, int py, float& ox, float& oy) const {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window_, &ww, &wh);
        ox = static_cast<float>(px) * (ww > 0 ? static_cast<float>(area_.outputW) / static_cast<float>(ww) : 1.0f);
        oy = static_cast<float>(py) * (wh > 0 ? static_cast<float>(area_.outputH) / static_cast<float>(wh) : 1.0f);
    }
    bool onScreen(int px, int py) const {
        float ox, oy;
        toOutput(px, py, ox, oy);
        return area_.onScreen(ox, oy);
    }
    void queueMouse(Engine& engine, TouchPhase ph, int px, int py) {
        float ox, oy;
        toOutput(px, py, ox, oy);
        Vec2 p = area_.outputToContent(ox, oy);
        engine.queueTouch(ph, p.x, p.y, 1);
    }

    // The device's own size, made smaller (same shape) until it fits the
    // display it opens on, with room for the desktop's bars.
    void firstWindowSize(int& w, int& h) const {
        w = deviceW_;
        h = deviceH_;
        SDL_Rect usable;
        if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return;
        const double s = std::min({1.0, 0.9 * usable.w / w, 0.9 * usable.h / h});
        w = std::max(kMinWindowSide, static_cast<int>(w * s));
        h = std::max(kMinWindowSide, static_cast<int>(h * s));
    }
    bool fullscreen() const {
        return window_ && (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP));
    }
    void toggleFullscreen() {
        if (!window_) return;
        const bool on = !fullscreen();
        // The window is also sized by hand, so the switch holds where no window
        // manager carries it out.
        SDL_DisplayMode desktop;
        const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
        if (on && SDL_GetDesktopDisplayMode(display, &desktop) == 0) {
            SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED_DISPLAY(display), SDL_WINDOWPOS_CENTERED_DISPLAY(display));
            SDL_SetWindowSize(window_, desktop.w, desktop.h);
        }
        if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0 && console_)
            console_->log(std::string("Window: cannot switch full screen: ") + SDL_GetError());
        if (!on && windowedW_ > 0 && windowedH_ > 0) {
            SDL_SetWindowSize(window_, windowedW_, windowedH_);
            SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED_DISPLAY(display), SDL_WINDOWPOS_CENTERED_DISPLAY(display));
        }
        if (console_) saveWindowPlacement(documentsDir_, placement(), *console_);
    }
    WindowPlacement placement() const {
        WindowPlacement p;
        p.width = windowedW_;
        p.height = windowedH_;
        p.fullscreen = fullscreen();
        return p;
    }

    Console* console_ = nullptr;
    std::string store_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<Gamepads> gamepads_;
    ContentArea area_;
    int deviceW_ = 640, deviceH_ = 960;
    int windowedW_ = 0, windowedH_ = 0;  // the window's size when not full screen
    std::string documentsDir_;
    Uint64 start_ = 0;
    bool mouseDown_ = false, suspended_ = false, exitWanted_ = false;
};

}  // namespace

std::unique_ptr<Backend> makeSdlBackend() { return std::make_unique<SdlBackend>(); }

}  // namespace eng
