// The sibling game's advert and the network-time check.
#include "main/services/cross_promotion.hpp"

#include <pugixml.hpp>

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <sstream>

#include "config/config.hpp"
#include "engine/engine.hpp"
#include "engine/files.hpp"
#include "main/menus/menus.hpp"
#include "main/shell/alerts.hpp"
#include "main/shell/app.hpp"

namespace halt {

namespace {

constexpr const char* kUnixtimeFile = "unixtime.xml";
// The time file is tiny; the download refuses more, and so does the reader.
constexpr std::uintmax_t kUnixtimeMaxBytes = 64 * 1024;
// Stamps are seconds; anything beyond what a double holds exactly is no stamp.
constexpr double kLargestStamp = 9007199254740992.0;  // 2^53

// The advert's layout, in content points.
constexpr float kAdW = 254, kAdH = 381, kAdX = 160, kAdY = 240;
constexpr float kCloseW = 128, kCloseH = 128, kCloseX = 260, kCloseY = 60;
constexpr float kStoreW = 256, kStoreH = 128, kStoreX = 160, kStoreY = 390;
// The touch areas are all but invisible, yet still take touches.
constexpr float kAreaAlpha = 0.01f;

std::shared_ptr<eng::Rect> touchArea(App& app, const char* name, float x, float y, float w, float h) {
    auto r = eng::newRect(&app.engine().stage(), x, y, w, h);
    r->name = name;
    r->alpha = kAreaAlpha;
    return r;
}

// The text of an element as a whole number of seconds, rounded down; 0 when it
// holds no number.
double stampOf(const pugi::xml_node& node) {
    std::string text = node.text().get();
    const char* start = text.c_str();
    char* end = nullptr;
    errno = 0;
    double v = std::strtod(start, &end);
    while (end && *end && std::isspace(static_cast<unsigned char>(*end))) ++end;
    if (end == start || (end && *end) || errno == ERANGE || !std::isfinite(v)) return 0;
    v = std::floor(v);
    if (v < 0 || v > kLargestStamp) return 0;
    return v;
}

}  // namespace

void showAdForHalt2(App& app, bool keepMenuActive) {
    GameRecord& game = app.game;
    if (game.H2AdIsVisible) return;
    if (game.fileNameH2Ad.empty()) {
        // No advert on this platform: the sibling game's page in the browser.
        app.engine().platform().openURL(config::kSiblingWebPage);
        return;
    }
    if (!keepMenuActive) removeMenuMainTouchListener(app);
    game.H2AdCloseButton = touchArea(app, "H2AdCloseButton", kCloseX, kCloseY, kCloseW, kCloseH);
    game.H2AdCloseButton->addTouchListener("closeAdForHalt2", [&app](const eng::TouchEvent&) {
        closeAdForHalt2(app);
        return true;
    });
    game.H2WebLinkButton = touchArea(app, "H2WebLinkButton", kStoreX, kStoreY, kStoreW, kStoreH);
    game.H2WebLinkButton->addTouchListener("goToAppStore",
                                           [&app](const eng::TouchEvent& t) { return goToAppStore(app, t); });
    // Above both areas, without a touch handler of its own: touches pass through.
    game.H2Ad = app.engine().resources().newImageRect(&app.engine().stage(), game.fileNameH2Ad, kAdW, kAdH);
    game.H2Ad->x = kAdX;
    game.H2Ad->y = kAdY;
    game.H2Ad->name = "H2Ad";
    game.H2AdIsVisible = true;
}

void closeAdForHalt2(App& app) {
    GameRecord& game = app.game;
    if (!game.H2AdIsVisible) return;
    for (auto* area : {&game.H2AdCloseButton, &game.H2WebLinkButton}) {
        if (!*area) continue;
        (*area)->removeTouchListener("closeAdForHalt2");
        (*area)->removeTouchListener("goToAppStore");
        (*area)->removeSelf();
        area->reset();
    }
    if (game.H2Ad) {
        game.H2Ad->removeSelf();
        game.H2Ad.reset();
    }
    addMenuMainTouchListener(app);
    game.H2AdIsVisible = false;
}

bool goToAppStore(App& app, const eng::TouchEvent& touch) {
    if (touch.phase != eng::TouchPhase::Began) return true;
    const char* target =
        app.platform == "ANDROID" ? config::kSiblingGooglePlayPackage : config::kSiblingAppleAppId;
    // The store page opens in front of the game; the menu is ready when the player comes back.
    if (app.engine().platform().showStorePage(target)) {
        closeAdForHalt2(app);
        return true;
    }
    Localizer& L = app.localizer;
    showGameAlert(app, L.getString("Network Error"), L.getString("Please check your internet connection"),
                  {L.getString("OK")});
    return true;
}

void App::startUnixtimeDownload() {
    // Runs that must stay on this machine fetch only from a --promo-base.
    if (engine_.isHeadless() && options_.promoBase.empty()) return;
    if (menu.unixtimeXMLURL.empty()) return;
    unixtimeDownload_ = engine_.network().download(menu.unixtimeXMLURL, kUnixtimeFile, [this](const eng::DownloadEvent& e) {
        unixtimeDownload_ = 0;
        networkListenerRequestForUnixtimeXML(*this, e);
    });
}

void networkListenerRequestForUnixtimeXML(App& app, const eng::DownloadEvent& event) {
    if (event.isError || event.status == 404) return;
    // Only a complete answer with a 2xx status is stored; otherwise there is nothing new to read.
    if (event.file.empty()) return;
    // Read once, within the cap, and parsed from those bytes: a file that grew
    // after the download is refused, never parsed.
    eng::FileRead file = eng::readWholeFile(event.file, kUnixtimeMaxBytes);
    if (file.status == eng::FileRead::Status::TooLarge) {
        app.engine().console().log("unixtime.xml: refused: it is " + file.error + ", the most a time file may be (64 KB); ignored");
        return;
    }
    if (file.status != eng::FileRead::Status::Read) {
        app.engine().console().log("unixtime.xml: cannot be read (" + file.error + "); ignored");
        return;
    }
    auto doc = std::make_shared<pugi::xml_document>();
    pugi::xml_parse_result r = doc->load_buffer(file.bytes.data(), file.bytes.size());
    if (!r) {
        app.engine().console().log(std::string("unixtime.xml: not XML (") + r.description() + "); ignored");
        return;
    }
    app.menu.UnixtimeXMLData = std::move(doc);
    parseXML(app);
}

void parseXML(App& app) {
    if (!app.menu.UnixtimeXMLData) return;
    double stamp = 0;
    for (pugi::xml_node child : app.menu.UnixtimeXMLData->document_element().children())
        if (std::string(child.name()) == "unixtimeupdate") stamp = stampOf(child);
    const nlohmann::json stored = app.loadSetting("unixtimeXML");
    const double seen = stored.is_number() ? stored.get<double>() : 0;
    if (seen < stamp) {
        app.saveSetting("unixtimeXML", static_cast<long long>(stamp));
        app.saveSetting("hasVisitedCAP", false);
    }
}

nlohmann::json unixtimeXMLDump(const MenuRecord& menu) {
    if (!menu.UnixtimeXMLData) return nullptr;
    std::ostringstream out;
    menu.UnixtimeXMLData->document_element().print(out, "", pugi::format_raw);
    return out.str();
}

}  // namespace halt
