// Fuzz target: "settings.json" as the game reads it at boot, reads its keys
// and writes it back (the boot save).
#include <cstddef>
#include <cstdint>

#include "engine/console.hpp"
#include "fuzz/fuzz_support.hpp"
#include "main/progress/settings.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzzsupport::Scratch scratch;
    scratch.clear("docs");
    scratch.write("docs/settings.json", fuzzsupport::bytes(data, size));
    eng::Console console;
    console.setEcho(false);
    halt::SettingsStore store(scratch.file("docs"), &console);
    store.readSettingsFile();
    for (const char* key : {"world01HighestLevel", "highestBonusLevel", "leveltime_1_1", "lastWorldPlayed",
                            "unixtimeXML", "soundOn", "language", "appRated"})
        (void)store.loadSetting(key);
    (void)store.loadInt("world01HighestLevel");
    (void)store.loadInt("highestBonusLevel");
    (void)store.loadInt("leveltime_1_1");
    (void)store.loadBool("appRated");
    (void)store.loadString("language");
    store.saveSetting("lastWorldPlayed", 1);
    return 0;
}
