// Localizer: the game's string tables, one per language, read once at start.
//
// "languages.xml" in the resource folder lists the languages (the text of each
// child of the root) and names the default one (the root's "default"
// attribute). Each language has its table in "<name>.xml": one child of the
// root per string, the key in its "name" attribute, the text as its content.
// Every text the game shows is looked up here by key when it is made.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace eng {
class Console;
}

class Localizer {
public:
    using StringTable = std::map<std::string, std::string>;

    // What "languages.xml" says.
    struct Settings {
        std::string defaultLanguage;        // empty when the file names none
        std::vector<std::string> languages;  // in file order, each name once
    };

    // The text for a key that the current table does not hold.
    static constexpr const char* kMissingText = "NO STRING";

    // `resourceDir` is the folder that holds "languages.xml" and the tables;
    // notes about broken or missing files go to `console` (may be null).
    Localizer(std::string resourceDir, eng::Console* console);
    Localizer(const Localizer&) = delete;             // currentLanguage points into languages
    Localizer& operator=(const Localizer&) = delete;

    // Reads "languages.xml" and every table it lists, then makes the default
    // language current. Reading again starts from scratch.
    //  - A broken or missing "languages.xml": a console line naming it, no
    //    languages, no current language.
    //  - A list entry that is not a plain name of lower-case letters and "_"
    //    is refused with a console line (names become file names).
    //  - A table that cannot be read: a console line naming the file, and the
    //    language is left out of `languages`.
    //  - No default named: a console note; no language is current until one is set.
    //  - A default named whose table was not read: the placeholder table (an
    //    empty one) becomes current under the default's name, so every text
    //    shows "NO STRING". The game then runs with visibly missing texts
    //    rather than blank buttons, and behaves as for any other missing key.
    void initiate();

    // Makes the language `name` (e.g. "language_fr") current. A name without a
    // table changes nothing and writes a console note; the result tells which.
    bool setCurrentLanguage(const std::string& name);

    // The current language's name, or std::nullopt when none is current.
    std::optional<std::string> getCurrentLanguageName() const;

    // The current text for `key`; "NO STRING" when the current table has no
    // such key; an empty text (and a console note) when no language is current.
    std::string getString(const std::string& key) const;

    std::map<std::string, StringTable> languages;  // name -> table, for each table read
    const StringTable* currentLanguage = nullptr;  // the table in use, or none
    std::optional<std::string> currentLanguageName;
    Settings settings;

private:
    bool readLanguageList();
    bool readTable(const std::string& name, StringTable& out) const;

    std::string resourceDir_;
    eng::Console* console_;
    StringTable placeholder_;  // current when the default's table could not be read
};

// True for a usable language name: one or more of a-z and "_".
bool isValidLanguageName(const std::string& name);

// The language code to start with: the stored setting "language" unless it
// is "not set" (or empty), else the device locale's language in lower case,
// with Portuguese in Brazil ("pt" + country "br", any case) giving "br".
std::string languageCodeAtStart(const std::string& settingValue, const std::string& localeLanguage,
                                const std::string& localeCountry);

// Splits a locale such as "pt_BR", "pt-BR", "pt_BR.UTF-8" or "de" into its
// language and country parts (the country may be empty).
struct LocaleParts {
    std::string language;
    std::string country;
};
LocaleParts splitLocale(const std::string& locale);
