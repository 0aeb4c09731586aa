#include "main/shell/session.hpp"

#include <SDL.h>

#include <filesystem>

#include "engine/backend.hpp"

namespace halt {

namespace fs = std::filesystem;

std::string defaultResourceDir() {
    if (char* base = SDL_GetBasePath()) {
        fs::path p = fs::path(base) / "resources";
        SDL_free(base);
        std::error_code ec;
        if (fs::is_directory(p, ec)) return p.string();
    }
#ifdef HALT_SOURCE_RESOURCES
    return HALT_SOURCE_RESOURCES;
#else
    return "resources";
#endif
}

std::string defaultDocumentsDir() {
    if (char* pref = SDL_GetPrefPath("tarnwick", "halt")) {
        std::string s = pref;
        SDL_free(pref);
        return s;
    }
    return "halt-documents";
}

namespace {
void parseLocale(const std::string& locale, std::string& language, std::string& country) {
    // "de_DE", "pt-BR", "de_DE.UTF-8", "nl"
    std::string l = locale.substr(0, locale.find_first_of(".@"));
    auto sep = l.find_first_of("_-");
    language = l.substr(0, sep);
    country = sep == std::string::npos ? "" : l.substr(sep + 1);
}

std::string systemLocale() {
    if (SDL_Locale* list = SDL_GetPreferredLocales()) {
        std::string s;
        if (list[0].language) {
            s = list[0].language;
            if (list[0].country) s += std::string("_") + list[0].country;
        }
        SDL_free(list);
        if (!s.empty()) return s;
    }
    return "en_US";
}
}  // namespace

std::unique_ptr<Session> Session::create(const LaunchOptions& options, std::string& error) {
    auto s = std::make_unique<Session>();
    eng::EngineConfig cfg;
    cfg.device = eng::DeviceInfo::forKind(options.device);
    cfg.device.store = options.store;
    cfg.device.networkOn = options.network != "off";
    // Headless runs do not depend on the machine they run on.
    std::string locale = !options.locale.empty() ? options.locale : options.headless ? "en_US" : systemLocale();
    parseLocale(locale, cfg.device.localeLanguage, cfg.device.localeCountry);
    cfg.device.documentsDir = options.documents.empty() ? defaultDocumentsDir() : options.documents;
    cfg.device.resourceDir = options.resources.empty() ? defaultResourceDir() : options.resources;
    cfg.contentW = config::kContentWidth;
    cfg.contentH = config::kContentHeight;
    cfg.seed = options.seed;
    std::error_code ec;
    if (!fs::is_directory(cfg.device.resourceDir, ec)) {
        error = "resource folder not found: " + cfg.device.resourceDir;
        return nullptr;
    }
    auto backend = options.headless ? eng::makeHeadlessBackend() : eng::makeSdlBackend();
    s->engine = std::make_unique<eng::Engine>(std::move(backend), cfg);
    s->app = std::make_unique<App>(*s->engine, options);
    s->automation = std::make_unique<eng::Automation>(*s->engine);
    App* app = s->app.get();
    s->automation->addDumpProvider([app](nlohmann::json& d) { app->addToDump(d); });
    s->app->addScriptSteps(*s->automation);
    s->app->load();
    // The app-start event arrives once the module has loaded.
    s->engine->queueSystem(eng::SystemEventType::Start);
    return s;
}

Session::~Session() {
    automation.reset();
    app.reset();
    engine.reset();
}

}  // namespace halt
