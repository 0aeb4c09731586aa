// The Localizer: the shipped string tables, the language chosen at start,
// and broken or missing files.
#include "localisation/localizer.hpp"
#include "localisation/fonts.hpp"

#include "engine/console.hpp"
#include "tests/support/temp_dir.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

// Holds one folder per situation: boot, broken_list, broken_default and no_default. HALT_TEST_DATA
// must be a string literal supplied by the build.
const std::string kFixtures = std::string(HALT_TEST_DATA) + "/localisation";

// Every key the game looks up.
std::vector<std::string> gameKeys() {
    // 76 fixed keys. The loops below add 13 credits lines, 18 achievement keys and 4 leaderboard
    // texts, which makes the 111 that the English table is checked against. A key added to the
    // game has to be added here and to that number.
    std::vector<std::string> keys = {
        ": all levels solved!", "App Store", "Congratulations!", "Fail", "Game Center Offline", "Game Center",
        "Google Play Games Offline", "High Score Reported!", "Need help?", "Network Error",
        "Now upload world time - APPLE", "Now upload world time - GOOGLE", "Now upload world time", "OK",
        "Play levels again to get better!", "Please check your internet connection", "SHOW LEADERBOARDS",
        "Solve all levels first", "Thank you for playing - LONG", "Thank you for playing - SHORT",
        "Tip 1 - Rotation", "Tip 1", "Tip 2 - Halt Button HERO", "Tip 2", "Tip 3 - Rotate both ways", "Tip 3",
        "Tip 4 - Rotate faster!", "Tip 4", "Tip 5 - skip levels", "Tip 5", "Tip 6 - Limited Halts!", "Tip 6",
        "Tip 7 - use buttons", "Tip 7", "User is not logged into Game Center", "WORLD 0",
        "Watch level help videos!", "achievements", "bonus levels", "comicText1", "comicText2", "comicText3",
        "credits", "don't show again", "tarnwick domain", "tarnwick link", "game center button", "game over!",
        "get bonus levels", "help", "language", "leaderboards", "level", "log in", "log out", "new record!",
        "no thanks", "options", "paused", "play", "promo apps android", "promo apps fire", "promo apps ipad",
        "promo apps iphone", "rate halt", "reset game", "sfx off", "sfx on", "show video", "skip level",
        "world01 bonus", "world01", "world02", "world03", "world04", "you did it!"};
    for (int i = 1; i <= 13; ++i) keys.push_back("credits text " + std::to_string(i));
    // The desktop's achievements and leaderboard views.
    for (const char* a : {"world01finished", "world02finished", "world03finished", "world04finished",
                          "unlockedbonuslevels", "escapedWithoutHalt", "curiousAboutApps", "moreThan50Tries",
                          "escapedin2sec"}) {
        // Two keys for each achievement: its title and, with " text" at the end, its description.
        keys.push_back(std::string("achievement ") + a);
        keys.push_back(std::string("achievement ") + a + " text");
    }
    for (const char* k : {"not earned yet", "this week", "all time", "no times yet"}) keys.push_back(k);
    return keys;
}

// A Localizer that has already read the folder, together with the console that recorded its
// complaints. The console is declared first because members are built in that order and loc
// receives its address; it is also destroyed last, so loc never outlives it.
struct Loaded {
    eng::Console console;
    Localizer loc;
    explicit Loaded(const std::string& dir) : loc(dir, &console) {
        // Echo goes off before initiate(), so that the expected complaints of broken folders do
        // not fill the test output. The lines can still be read from the console afterwards.
        console.setEcho(false);
        loc.initiate();
    }
};

// Boot stage 1: the stored code or the locale's, then that language if it has
// a table, then the font of the code.
struct StartChoice {
    // The name the Localizer reports after the choice. It can differ from the language of the
    // font, which follows the code alone.
    std::string language;
    std::string font;
};
// Puts the start-up steps together: split the locale, let the stored setting or the locale give a
// code, try that language, then pick the font by code and platform. With "nl_NL" the code is "nl",
// but the language stays "language_en" when there is no Dutch table.
StartChoice chooseAtStart(Localizer& loc, const std::string& setting, const std::string& locale,
                          const std::string& platform) {
    const LocaleParts parts = splitLocale(locale);
    const std::string code = languageCodeAtStart(setting, parts.language, parts.country);
    // The result is ignored on purpose: if the language has no table, the one set by initiate()
    // stays.
    loc.setCurrentLanguage("language_" + code);
    return {loc.getCurrentLanguageName().value_or("<none>"), setCorrectFont(code, platform)};
}

}  // namespace

// The lists are compared element by element, so the order counts too: "language_br" comes after
// "language_ko", not in alphabetical place.
TEST(ShippedTables, ListTwelveLanguagesWithEnglishAsDefault) {
    Loaded l(HALT_SOURCE_RESOURCES);
    const std::vector<std::string> expected = {"language_de", "language_en", "language_es", "language_fr",
                                               "language_it", "language_ja", "language_ko", "language_br",
                                               "language_pt", "language_zh", "language_ru", "language_th"};
    EXPECT_EQ(l.loc.settings.languages, expected);
    EXPECT_EQ(l.loc.settings.defaultLanguage, "language_en");
    EXPECT_EQ(l.loc.getCurrentLanguageName(), "language_en");
}

TEST(ShippedTables, EnglishHoldsEveryKeyTheGameUses) {
    Loaded l(HALT_SOURCE_RESOURCES);
    const auto keys = gameKeys();
    // Guards the list itself before it is used: a key dropped from or added to gameKeys() stops
    // the test here.
    ASSERT_EQ(keys.size(), 111u);
    ASSERT_TRUE(l.loc.languages.count("language_en"));
    const auto& english = l.loc.languages.at("language_en");
    for (const auto& key : keys) EXPECT_TRUE(english.count(key)) << "missing key '" << key << "'";
    // With every key found above, equal sizes mean that the table holds nothing beyond the list. A
    // key listed twice in gameKeys() would also fail here.
    EXPECT_EQ(english.size(), keys.size());
}

// Every listed language has a table, read without a complaint, with a text
// for every key of the English table and no key beyond it.
TEST(ShippedTables, EveryTableHoldsEveryEnglishKeyAndNothingElse) {
    Loaded l(HALT_SOURCE_RESOURCES);
    // Any console line at all is a failure, and its text is shown so that the faulty table can be
    // found.
    for (const auto& line : l.console.lines()) ADD_FAILURE() << "console: " << line;
    ASSERT_TRUE(l.loc.languages.count("language_en"));
    const auto& english = l.loc.languages.at("language_en");
    for (const auto& lang : l.loc.settings.languages) {
        SCOPED_TRACE(lang);
        // Fatal, because at() on the next line would throw for a language without a table.
        ASSERT_TRUE(l.loc.languages.count(lang)) << "no table read";
        const auto& table = l.loc.languages.at(lang);
        for (const auto& [key, text] : english) {
            const auto it = table.find(key);
            // Also fatal, since the iterator is followed on the next line and must not be the end.
            ASSERT_NE(it, table.end()) << "missing key '" << key << "'";
            EXPECT_FALSE(it->second.empty()) << "empty text for '" << key << "'";
        }
        // The opposite direction: a misspelt key in a translation shows up here as unknown, and
        // above as missing.
        for (const auto& [key, text] : table) EXPECT_TRUE(english.count(key)) << "unknown key '" << key << "'";
    }
}

TEST(ShippedTables, TextsThatAreJoinedOrOpenedFitTheirUse) {
    Loaded l(HALT_SOURCE_RESOURCES);
    for (const auto& lang : l.loc.settings.languages) {
        SCOPED_TRACE(lang);
        ASSERT_TRUE(l.loc.setCurrentLanguage(lang));
        // The help-video text runs straight into the web address.
        const std::string video = l.loc.getString("Watch level help videos!");
        // Without the blank at the end the sentence and the address would run together. back()
        // needs a text that is not empty; a missing key still gives "NO STRING".
        EXPECT_EQ(video.back(), ' ');
        EXPECT_EQ(l.loc.getString("tarnwick domain"), "tarnwick.example");
        // rfind with position 0 looks only at the start of the text, so a result of 0 means that
        // it begins with this prefix.
        EXPECT_EQ(l.loc.getString("tarnwick link").rfind("https://www.tarnwick.example/", 0), 0u);
        for (const std::string key : {"promo apps iphone", "promo apps ipad", "promo apps android", "promo apps fire"}) {
            const std::string url = l.loc.getString(key);
            EXPECT_EQ(url.rfind("https://www.tarnwick.example/", 0), 0u) << key;
            // ".html" has five characters, so the last five are cut out and compared.
            EXPECT_EQ(url.substr(url.size() - 5), ".html") << key;  // the network-time file is the .xml beside it
        }
        // The language button names the language in itself, so no two tables share it.
        for (const auto& other : l.loc.settings.languages) {
            // A language is not compared with itself, as its name would always match. Each pair is
            // checked twice, once from either side.
            if (other == lang) continue;
            EXPECT_NE(l.loc.languages.at(other).at("language"), l.loc.getString("language")) << other;
        }
    }
}

TEST(Localizer, MissingKeyGivesNoString) {
    Loaded l(HALT_SOURCE_RESOURCES);
    // A key that the current table lacks gives this marker, whereas having no current language
    // gives an empty text.
    EXPECT_EQ(l.loc.getString("Tip 9"), "NO STRING");
    EXPECT_EQ(l.loc.getString("play"), "Play");
    ASSERT_TRUE(l.loc.setCurrentLanguage("language_de"));
    EXPECT_EQ(l.loc.getString("Tip 9"), "NO STRING");  // no fallback to English
    EXPECT_EQ(l.loc.getString("play"), "Spielen");
}

TEST(Localizer, TableRules) {
    // The boot folder has flaws built in on purpose: a repeated key, an entry with another element
    // name and one without a name attribute. None of them stops the table from being used.
    Loaded l(kFixtures + "/boot");
    EXPECT_EQ(l.loc.getString("level"), "Level");                       // a repeated key keeps its last text
    EXPECT_EQ(l.loc.getString("Watch level help videos!"), "Help videos at ");  // blanks kept
    // Entries are recognised by their name attribute, whatever the element is called.
    EXPECT_EQ(l.loc.getString("element names do not matter"), "still read");
    EXPECT_TRUE(l.console.contains("language_en.xml: 1 entries without a \"name\" attribute"));
}

// String tables used to be opened directly: a link in the folder pointing out
// of it was read and used.
TEST(Localizer, ATableLinkedFromOutsideTheFolderIsRefused) {
    // dir acts as the resource folder, and outside holds the file that the link leads to.
    testsupport::TempDir dir, outside;
    std::filesystem::copy(kFixtures + "/boot", dir.path(), std::filesystem::copy_options::recursive);
    // The table is well formed and has a known key, so it is refused for where it lies and not for
    // what it contains.
    outside.write("language_de.xml", "<strings><string name=\"play\">Geheim</string></strings>");
    // The copied file has to go first, because create_symlink fails when the name already exists.
    std::filesystem::remove(dir.path() / "language_de.xml");
    std::filesystem::create_symlink(outside.file("language_de.xml"), dir.file("language_de.xml"));
    Loaded l(dir.str());
    EXPECT_FALSE(l.loc.setCurrentLanguage("language_de"));
    EXPECT_TRUE(l.console.contains("language_de.xml: it leads out of the resource folder; language left out"));
    // Only the linked table is left out; the English one from the same folder still serves.
    EXPECT_EQ(l.loc.getString("level"), "Level");
}

// The function only picks a code and does not look at the tables: "nl" comes back although no
// Dutch table is shipped. Brazil is the one country here that changes the result, turning "pt"
// into "br".
TEST(LanguageAtStart, CodeFromSettingOrLocale) {
    struct Case {
        const char* setting;
        const char* language;
        const char* country;
        const char* code;
    };
    const Case cases[] = {
        {"not set", "pt", "BR", "br"},  // Brazilian Portuguese
        {"not set", "PT", "br", "br"},  // case does not matter
        {"not set", "pt", "PT", "pt"},
        {"not set", "pt", "", "pt"},
        {"not set", "br", "FR", "br"},  // Breton shares the code
        {"not set", "nl", "NL", "nl"},
        {"not set", "DE", "AT", "de"},
        {"ru", "de", "DE", "ru"},  // a stored choice beats the locale
        {"", "fr", "FR", "fr"},    // an empty setting counts as not set
    };
    for (const auto& c : cases)
        EXPECT_EQ(languageCodeAtStart(c.setting, c.language, c.country), c.code)
            << c.setting << " / " << c.language << "_" << c.country;
}

// Both "_" and "-" separate the language from the country, and an encoding after "." or a modifier
// after "@" is dropped: "pt-BR.UTF-8" gives "pt" and "BR". Parts that are absent come back as
// empty strings. The case is kept, since languageCodeAtStart does not depend on it.
TEST(LanguageAtStart, SplitLocale) {
    EXPECT_EQ(splitLocale("pt_BR").language, "pt");
    EXPECT_EQ(splitLocale("pt_BR").country, "BR");
    EXPECT_EQ(splitLocale("pt-BR.UTF-8").country, "BR");
    EXPECT_EQ(splitLocale("de_DE@euro").country, "DE");
    EXPECT_EQ(splitLocale("nl").language, "nl");
    EXPECT_EQ(splitLocale("nl").country, "");
    EXPECT_EQ(splitLocale("").language, "");
}

TEST(LanguageAtStart, PicksTableAndFont) {
    struct Case {
        const char* setting;
        const char* locale;
        const char* platform;
        const char* language;
        const char* font;
    };
    const Case cases[] = {
        {"not set", "pt_BR", "IOS", "language_br", "MostraNuova"},
        {"not set", "pt_PT", "IOS", "language_pt", "MostraNuova"},
        {"not set", "br_FR", "IOS", "language_br", "MostraNuova"},
        {"not set", "nl_NL", "IOS", "language_en", "MostraNuova"},  // no Dutch table: the default stays
        {"not set", "nl_NL", "ANDROID", "language_en", "mostra_nuova_regular"},
        {"ru", "de_DE", "IOS", "language_ru", "PT Sans Narrow"},
        {"ru", "de_DE", "FIRE", "language_ru", "PTN57F_0"},
        {"not set", "de_DE", "IOS", "language_de", "MostraNuova"},
        {"not set", "ja_JP", "ANDROID", "language_en", "Halt1Jap"},  // the font follows the code without a table
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.setting) + " " + c.locale + " " + c.platform);
        // Loaded anew for each case, because a chosen language stays set. With a shared object the
        // "nl_NL" rows would report the language of the row before instead of the default.
        Loaded l(kFixtures + "/boot");
        const StartChoice got = chooseAtStart(l.loc, c.setting, c.locale, c.platform);
        EXPECT_EQ(got.language, c.language);
        EXPECT_EQ(got.font, c.font);
    }
}

TEST(Localizer, RefusesBadNamesAndUnreadableTables) {
    Loaded l(kFixtures + "/boot");
    std::set<std::string> names;
    // Collected in a set, so the check does not depend on the order in which the tables are
    // stored.
    for (const auto& [name, table] : l.loc.languages) names.insert(name);
    EXPECT_EQ(names, (std::set<std::string>{"language_br", "language_de", "language_en", "language_pt", "language_ru"}));
    // Names become file names, so anything but a-z and _ is refused.
    EXPECT_TRUE(l.console.contains("'Language-FR', refused"));
    EXPECT_TRUE(l.console.contains("'../../etc/passwd', refused"));
    // Seven names are listed but only five have tables. A name refused for its characters never
    // enters this list, while one whose file is missing or broken stays in it without a table.
    EXPECT_EQ(l.loc.settings.languages,
              (std::vector<std::string>{"language_de", "language_en", "language_br", "language_pt", "language_ru",
                                        "language_gone", "language_broken"}));
    EXPECT_TRUE(l.console.contains("language_gone.xml"));
    EXPECT_TRUE(l.console.contains("language_broken.xml"));
    EXPECT_EQ(l.loc.getCurrentLanguageName(), "language_en");

    // A language left out cannot be chosen; the current one stays.
    EXPECT_FALSE(l.loc.setCurrentLanguage("language_broken"));
    EXPECT_TRUE(l.console.contains("no string table for the language 'language_broken'"));
    EXPECT_EQ(l.loc.getCurrentLanguageName(), "language_en");
    EXPECT_EQ(l.loc.getString("play"), "Play");
}

// A list that cannot be read and a folder that does not exist must end the same way: a complaint
// with the path, no tables and a null current language. Asking for a text still returns, with an
// empty string.
TEST(Localizer, BrokenLanguageListLeavesNoLanguage) {
    for (const std::string& dir : {kFixtures + "/broken_list", kFixtures + "/does_not_exist"}) {
        SCOPED_TRACE(dir);
        Loaded l(dir);
        EXPECT_TRUE(l.console.contains(dir + "/languages.xml"));
        EXPECT_TRUE(l.loc.languages.empty());
        EXPECT_TRUE(l.loc.settings.languages.empty());
        EXPECT_EQ(l.loc.currentLanguage, nullptr);
        EXPECT_EQ(l.loc.getCurrentLanguageName(), std::nullopt);
        const auto before = l.console.lines().size();
        EXPECT_EQ(l.loc.getString("play"), "");
        // Each request without a language adds exactly one line, so the count from before the call
        // is compared.
        EXPECT_EQ(l.console.lines().size(), before + 1);
        EXPECT_TRUE(l.console.contains("no current language for the text 'play'"));
    }
}

// The default keeps its name as the current language although its table could not be read. Texts
// are therefore "NO STRING" and not empty, and switching to a language with a good table brings
// the real ones back.
TEST(Localizer, BrokenDefaultTableShowsNoString) {
    Loaded l(kFixtures + "/broken_default");
    EXPECT_TRUE(l.console.contains("broken_default/language_en.xml"));
    EXPECT_FALSE(l.loc.languages.count("language_en"));
    EXPECT_EQ(l.loc.getCurrentLanguageName(), "language_en");
    EXPECT_EQ(l.loc.getString("play"), "NO STRING");
    EXPECT_EQ(l.loc.getString("options"), "NO STRING");
    ASSERT_TRUE(l.loc.setCurrentLanguage("language_de"));
    EXPECT_EQ(l.loc.getString("play"), "Spielen");
}

// The tables are read all the same, so choosing one by name is enough to get texts.
TEST(Localizer, NoDefaultMeansNoLanguageUntilOneIsSet) {
    Loaded l(kFixtures + "/no_default");
    EXPECT_TRUE(l.console.contains("names no default language"));
    EXPECT_EQ(l.loc.getCurrentLanguageName(), std::nullopt);
    EXPECT_EQ(l.loc.getString("play"), "");
    ASSERT_TRUE(l.loc.setCurrentLanguage("language_de"));
    EXPECT_EQ(l.loc.getString("play"), "Spielen");
}

TEST(Localizer, InitiateAgainStartsFresh) {
    Loaded l(kFixtures + "/boot");
    ASSERT_TRUE(l.loc.setCurrentLanguage("language_ru"));
    // The second read replaces the first: the default is current again instead of Russian, and the
    // 5 tables and 7 listed names have not doubled.
    l.loc.initiate();
    EXPECT_EQ(l.loc.getCurrentLanguageName(), "language_en");
    EXPECT_EQ(l.loc.languages.size(), 5u);
    EXPECT_EQ(l.loc.settings.languages.size(), 7u);
}

// The console pointer may be null. This folder and these calls would each cause a complaint, so
// the places that report have to cope without a console and still give the same results.
TEST(Localizer, WorksWithoutConsole) {
    Localizer loc(kFixtures + "/broken_list", nullptr);
    loc.initiate();
    EXPECT_EQ(loc.getString("play"), "");
    EXPECT_FALSE(loc.setCurrentLanguage("language_en"));
}
