// Localizer: reading the string tables and answering texts by key.
#include "localisation/localizer.hpp"

#include "engine/console.hpp"
#include "engine/files.hpp"
#include "engine/resources.hpp"

#include <pugixml.hpp>

#include <cctype>
#include <set>
#include <utility>

namespace {

std::string lowerAscii(std::string s) {
    // std::tolower is undefined for negative values, which a plain char can hold for bytes above
    // 127, hence the cast to unsigned char first.
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string trimmed(const std::string& s) {
    const char* ws = " \t\r\n";
    const auto b = s.find_first_not_of(ws);
    // Text of nothing but white space ends here, so the second search below is sure to find a
    // character. For "  de\n" it gives b = 2 and e = 3, and two characters are kept.
    if (b == std::string::npos) return {};
    const auto e = s.find_last_not_of(ws);
    return s.substr(b, e - b + 1);
}

std::string describe(const pugi::xml_parse_result& r) {
    return std::string(r.description()) + " (at byte " + std::to_string(r.offset) + ")";
}

// Reads and parses an XML file of the resource folder: through the folder's
// resolver, so that a name or a link leading out of it is refused, and no
// larger than a document may be. False with the reason when it cannot.
bool loadXml(const std::string& resourceDir, const std::string& file, pugi::xml_document& doc, std::string& why) {
    const eng::Resources folder(resourceDir, nullptr, nullptr);
    const std::optional<std::string> path = folder.resolve(file);
    if (!path) {
        why = "it leads out of the resource folder";
        return false;
    }
    eng::FileRead read = eng::readWholeFile(*path, eng::kMaxDocumentBytes);
    if (read.status == eng::FileRead::Status::TooLarge) {
        why = "it is " + read.error;
        return false;
    }
    if (read.status != eng::FileRead::Status::Read) {
        why = read.status == eng::FileRead::Status::Missing ? "no such file" : read.error;
        return false;
    }
    // load_buffer parses a copy of the bytes that the document owns, so the nodes stay valid after
    // `read` is gone.
    const pugi::xml_parse_result r = doc.load_buffer(read.bytes.data(), read.bytes.size());
    if (!r) {
        why = describe(r);
        return false;
    }
    return true;
}

}  // namespace

// With no dot, slash or digit allowed, a name cannot form a path: "language_fr" passes, "../fr"
// and "fr2" do not.
bool isValidLanguageName(const std::string& name) {
    if (name.empty()) return false;
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || c == '_')) return false;
    return true;
}

std::string languageCodeAtStart(const std::string& settingValue, const std::string& localeLanguage,
                                const std::string& localeCountry) {
    // A stored code is returned exactly as it is; only the locale's parts are lowered. "PT" with
    // "BR" gives "br", "PT" with "PT" gives "pt".
    if (!settingValue.empty() && settingValue != "not set") return settingValue;
    std::string code = lowerAscii(localeLanguage);
    if (code == "pt" && lowerAscii(localeCountry) == "br") code = "br";
    return code;
}

LocaleParts splitLocale(const std::string& locale) {
    // The suffix has to go before the search for a separator, since it may hold one itself:
    // "de.UTF-8" would otherwise split into "de.UTF" and "8". Without a suffix the search gives
    // npos and substr keeps the whole text.
    std::string s = locale.substr(0, locale.find_first_of(".@"));  // drop ".UTF-8", "@euro"
    const auto sep = s.find_first_of("_-");
    if (sep == std::string::npos) return {s, {}};
    // Only the first separator splits, so "zh_Hant_TW" gives the country part "Hant_TW".
    return {s.substr(0, sep), s.substr(sep + 1)};
}

Localizer::Localizer(std::string resourceDir, eng::Console* console)
    : resourceDir_(std::move(resourceDir)), console_(console) {}

// False only when the file cannot be read or parsed. A list without one usable name still gives
// true, and initiate then goes on to the default language with no tables loaded.
bool Localizer::readLanguageList() {
    const std::string path = resourceDir_ + "/languages.xml";
    pugi::xml_document doc;
    std::string why;
    if (!loadXml(resourceDir_, "languages.xml", doc, why)) {
        if (console_) console_->log("Localizer: cannot read " + path + ": " + why);
        return false;
    }
    const pugi::xml_node root = doc.document_element();
    // The default is not checked against the name rule here. It never becomes a file name by
    // itself, because initiate reads tables for the listed names only.
    settings.defaultLanguage = trimmed(root.attribute("default").as_string());
    // The set only spots repeats; the vector keeps the order of the file.
    std::set<std::string> seen;
    for (const pugi::xml_node child : root.children()) {
        if (child.type() != pugi::node_element) continue;
        const std::string name = trimmed(child.text().get());
        if (!isValidLanguageName(name)) {
            if (console_)
                console_->log("Localizer: " + path + " lists the language name '" + name +
                              "', refused: only a-z and _ are allowed");
            continue;
        }
        if (seen.insert(name).second) settings.languages.push_back(name);
    }
    return true;
}

// Adds to `out` without clearing it, so the caller passes an empty table. Entries without a key
// are counted and reported in one line, and do not make the read fail.
bool Localizer::readTable(const std::string& name, StringTable& out) const {
    const std::string path = resourceDir_ + "/" + name + ".xml";
    pugi::xml_document doc;
    std::string why;
    if (!loadXml(resourceDir_, name + ".xml", doc, why)) {
        if (console_) console_->log("Localizer: cannot read " + path + ": " + why + "; language left out");
        return false;
    }
    int unnamed = 0;
    for (const pugi::xml_node child : doc.document_element().children()) {
        if (child.type() != pugi::node_element) continue;
        const pugi::xml_attribute key = child.attribute("name");
        if (!key) {
            ++unnamed;
            continue;
        }
        // The text is not trimmed, unlike the language names. An element without text stores an
        // empty string, which getString returns as such and not as the missing text.
        out[key.value()] = child.text().get();  // a key given twice keeps its last text
    }
    if (unnamed > 0 && console_)
        console_->log("Localizer: " + path + ": " + std::to_string(unnamed) +
                      " entries without a \"name\" attribute were skipped");
    return true;
}

void Localizer::initiate() {
    languages.clear();
    // This pointer leads into the tables just cleared, so it is reset before the early return
    // below can leave it dangling.
    currentLanguage = nullptr;
    currentLanguageName.reset();
    settings = Settings{};

    if (!readLanguageList()) return;

    for (const auto& name : settings.languages) {
        StringTable table;
        // A table enters the map only after a full read, so a language found in `languages` is one
        // that setCurrentLanguage can use.
        if (readTable(name, table)) languages[name] = std::move(table);
    }

    if (settings.defaultLanguage.empty()) {
        if (console_)
            console_->log("Localizer: " + resourceDir_ + "/languages.xml names no default language");
        return;
    }
    if (languages.count(settings.defaultLanguage)) {
        setCurrentLanguage(settings.defaultLanguage);
        return;
    }
    // The default was named but its table is missing or broken (or the list
    // lacks it): keep the game running on visibly missing texts.
    if (console_)
        console_->log("Localizer: the default language '" + settings.defaultLanguage +
                      "' has no string table; its texts show " + kMissingText);
    placeholder_.clear();
    currentLanguage = &placeholder_;
    currentLanguageName = settings.defaultLanguage;
}

bool Localizer::setCurrentLanguage(const std::string& name) {
    const auto it = languages.find(name);
    if (it == languages.end()) {
        if (console_) console_->log("Localizer: no string table for the language '" + name + "'");
        return false;
    }
    // A std::map does not move its elements when others are added, so this address holds until the
    // entry is removed, as initiate does when it clears the map.
    currentLanguage = &it->second;
    currentLanguageName = name;
    return true;
}

std::optional<std::string> Localizer::getCurrentLanguageName() const { return currentLanguageName; }

std::string Localizer::getString(const std::string& key) const {
    if (!currentLanguage) {
        if (console_) console_->log("Localizer: no current language for the text '" + key + "'");
        return {};
    }
    const auto it = currentLanguage->find(key);
    return it == currentLanguage->end() ? std::string(kMissingText) : it->second;
}
