// Fuzz target: the string tables. Each input is read twice: as a language's
// table under a fixed "languages.xml", and as "languages.xml" itself beside a
// fixed table.
#include <cstddef>
#include <cstdint>

#include "engine/console.hpp"
#include "fuzz/fuzz_support.hpp"
#include "localisation/localizer.hpp"

namespace {

constexpr const char* kLanguages = R"(<languages default="language_en"><l>language_en</l></languages>)";
constexpr const char* kTable = R"(<strings><s name="MENU_PLAY">Play</s><s name="EMPTY"></s></strings>)";

void readAll(const fuzzsupport::Scratch& scratch) {
    eng::Console console;
    console.setEcho(false);
    Localizer loc(scratch.file("res"), &console);
    loc.initiate();
    (void)loc.getString("MENU_PLAY");
    (void)loc.getString("");
    for (const auto& entry : loc.languages) loc.setCurrentLanguage(entry.first);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzzsupport::Scratch scratch;
    const std::string input = fuzzsupport::bytes(data, size);
    scratch.clear("res");
    scratch.write("res/languages.xml", kLanguages);
    scratch.write("res/language_en.xml", input);
    readAll(scratch);
    scratch.write("res/languages.xml", input);
    scratch.write("res/language_en.xml", kTable);
    readAll(scratch);
    return 0;
}
