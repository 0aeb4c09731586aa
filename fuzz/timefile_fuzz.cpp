// Fuzz target: the network-time file ("unixtime.xml") as a finished download
// hands it to the game: size check, XML parse, the stamp compared and saved.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/network.hpp"
#include "fuzz/fuzz_support.hpp"
#include "main/services/cross_promotion.hpp"
#include "main/shell/session.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzzsupport::Scratch scratch;
    static std::unique_ptr<halt::Session> session = [] {
        halt::LaunchOptions o;
        o.headless = true;
        o.network = "off";
        o.documents = scratch.file("docs");
        o.resources = HALT_SOURCE_RESOURCES;
        std::string err;
        auto s = halt::Session::create(o, err);
        if (!s) __builtin_trap();
        s->engine->console().setEcho(false);
        return s;
    }();
    halt::App& app = *session->app;
    // A fresh stamp each time, so that a newer one in the input is saved.
    app.saveSetting("unixtimeXML", 0);
    scratch.write("dl/unixtime.xml", fuzzsupport::bytes(data, size));
    eng::DownloadEvent event;
    event.url = "http://127.0.0.1:1/unixtime.xml";
    event.status = 200;
    event.file = scratch.file("dl/unixtime.xml");
    halt::networkListenerRequestForUnixtimeXML(app, event);
    return 0;
}
