/*
 * Turns launch options into a running game and takes it apart again. Device data is settled in
 * layers: the options first, then what the backend describes of the system, then an explicit
 * locale, then fallbacks for folders still empty. The application and the automation driver are
 * both built on the finished engine, and the automation gets the application's steps before the
 * game loads.
 */
#include "main/shell/session.hpp"

#include "engine/backend.hpp"
#include "engine/files.hpp"
#include "localisation/localizer.hpp"

namespace halt {

namespace {

// Who the per-user data folder belongs to (~/.local/share/tarnwick/halt/).
constexpr const char* kOrganisation = "tarnwick";
constexpr const char* kApplication = "halt";

// The resource folder when none is given and none is next to the program.
std::string sourceTreeResourceDir() {
#ifdef HALT_SOURCE_RESOURCES
    return HALT_SOURCE_RESOURCES;
#else
    return "resources";
#endif
}

}  // namespace

std::unique_ptr<Session> Session::create(const LaunchOptions& options, std::string& error) {
    auto s = std::make_unique<Session>();
    auto backend = options.headless ? eng::makeHeadlessBackend() : eng::makeSdlBackend();
    eng::EngineConfig cfg;
    // Replaces the whole device record, so it has to come before the fields set one by one below.
    cfg.device = eng::DeviceInfo::forKind(options.device);
    cfg.device.store = options.store;
    cfg.device.documentsDir = options.documents;
    cfg.device.resourceDir = options.resources;
    backend->describeSystem(cfg.device, kOrganisation, kApplication);
    // Comes after describeSystem so that a locale given in the options has the last word.
    if (!options.locale.empty()) {
        LocaleParts parts = splitLocale(options.locale);
        cfg.device.localeLanguage = std::move(parts.language);
        cfg.device.localeCountry = std::move(parts.country);
    }
    if (cfg.device.documentsDir.empty()) cfg.device.documentsDir = "halt-documents";
    if (cfg.device.resourceDir.empty()) cfg.device.resourceDir = sourceTreeResourceDir();
    // Only the exact word "off" disables the network; an empty or misspelt value leaves it on.
    cfg.device.networkOn = options.network != "off";
    cfg.contentW = config::kContentWidth;
    cfg.contentH = config::kContentHeight;
    cfg.seed = options.seed;
    if (!eng::folderExists(cfg.device.resourceDir)) {
        error = "resource folder not found: " + cfg.device.resourceDir;
        return nullptr;
    }
    s->engine = std::make_unique<eng::Engine>(std::move(backend), cfg);
    s->app = std::make_unique<App>(*s->engine, options);
    s->automation = std::make_unique<eng::Automation>(*s->engine);
    App* app = s->app.get();
    app->addDumpTo(*s->automation);
    s->app->addScriptSteps(*s->automation);
    s->app->load();
    // The app-start event arrives once the module has loaded.
    s->engine->queueSystem(eng::SystemEventType::Start);
    return s;
}

// The engine goes last because the other two were constructed from a reference to it. After a
// failed create the pointers are still empty, and reset does nothing.
Session::~Session() {
    automation.reset();
    app.reset();
    engine.reset();
}

}  // namespace halt
