// Device and platform: what the game may ask of the phone (or the desktop that
// stands in for it), and the record of every call it made.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace eng {

struct DeviceInfo {
    std::string store = "none";  // "apple", "google", "amazon" or "none"
    std::string kind = "phone";  // "phone" or "tablet"
    std::string model = "iPhone";
    int pixelW = 640, pixelH = 960;
    float dpi = 326;  // approximate screen density, pixels per inch
    bool densityKnown = true;
    // The device locale; the backend sets it to the first preferred one.
    std::string localeLanguage = "en", localeCountry = "US";
    // The locales the user prefers, best first, as "de_DE" or "nl".
    std::vector<std::string> preferredLocales;
    // Where the player's data is kept; unless the caller sets it, the per-user
    // data folder the backend found (empty when the system has none).
    std::string documentsDir;
    // The resource folder; unless the caller sets it, the folder "resources"
    // next to the program (empty when there is none).
    std::string resourceDir;
    bool headless = true;
    bool networkOn = true;  // false: downloads fail and store pages cannot be shown
    // A phone or a tablet as the headless backend and the window's first size know them.
    static DeviceInfo forKind(const std::string& kind);
};

// Calls that leave the game: addresses, store pages, videos, the end of the app.
// Every call is recorded; the window backend also carries it out.
class Platform {
public:
    struct Call {
        std::string what;  // "openURL", "showStorePage", "playVideo", "exit", ...
        std::string arg;
    };
    // Opens an http(s) address in the system browser. Any other scheme is refused.
    bool openURL(const std::string& url);
    // Shows the store page of an app (its id in the device's store); answers
    // whether it could be shown. Never without a network; in the window the
    // store's web page opens in the system browser; a headless run only records it.
    bool showStorePage(const std::string& appId);
    // Plays a video full screen; `done` runs when it ends (at once where no player exists).
    void playVideo(const std::string& path, std::function<void()> done);
    void requestExit();
    bool exitRequested() const { return exitRequested_; }
    // Device settings the game switches at start (idle timer, status bar, ...).
    void setDeviceOption(const std::string& option, bool on);
    const std::vector<Call>& calls() const { return calls_; }

    // What the backend does for real; unset means recording only.
    std::function<bool(const std::string&)> urlOpener;
    std::function<bool(const std::string&)> storePageOpener;
    std::function<void(const std::string&, std::function<void()>)> videoPlayer;
    std::function<void()> exitHandler;
    bool networkOn = true;

private:
    std::vector<Call> calls_;
    bool exitRequested_ = false;
};

}  // namespace eng
