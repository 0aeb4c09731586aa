/*
 * Supplies fixed screen figures for a device kind and passes platform requests on to optional
 * hooks. Each request is added to calls_ before any check, so refused ones are recorded too. Where
 * no hook is set, a request that passes its checks counts as done.
 */
#include "engine/device.hpp"

namespace eng {

DeviceInfo DeviceInfo::forKind(const std::string& kind) {
    DeviceInfo d;
    if (kind == "tablet") {
        d.kind = "tablet";
        d.model = "iPad";
        d.pixelW = 768;
        d.pixelH = 1024;
        d.dpi = 132;
    } else {
        d.kind = "phone";
        d.model = "iPhone";
        d.pixelW = 640;
        d.pixelH = 960;
        d.dpi = 326;
    }
    return d;
}

bool Platform::openURL(const std::string& url) {
    calls_.push_back({"openURL", url});
    bool web = url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
    if (!web) return false;
    // The cast matters where char is signed: bytes from 0x80 up would otherwise be negative and be
    // refused as control characters.
    for (char c : url)
        if (static_cast<unsigned char>(c) < 0x21 || c == '"' || c == '\\') return false;
    return urlOpener ? urlOpener(url) : true;
}

bool Platform::showStorePage(const std::string& appId) {
    calls_.push_back({"showStorePage", appId});
    if (!networkOn) return false;
    return storePageOpener ? storePageOpener(appId) : true;
}

void Platform::playVideo(const std::string& path, std::function<void()> done) {
    calls_.push_back({"playVideo", path});
    // Without a player, done runs before playVideo() returns, so callers must be ready for the
    // callback inside the call.
    if (videoPlayer) videoPlayer(path, std::move(done));
    else if (done) done();
}

void Platform::requestExit() {
    calls_.push_back({"exit", ""});
    exitRequested_ = true;
    if (exitHandler) exitHandler();
}

void Platform::setDeviceOption(const std::string& option, bool on) {
    calls_.push_back({"deviceOption", option + (on ? "=on" : "=off")});
}

}  // namespace eng
