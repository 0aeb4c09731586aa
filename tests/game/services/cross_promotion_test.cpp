/*
 * These tests run the whole game headless with scripted taps and waits, then check the JSON dump
 * it gives of its settings, alerts, network activity and platform calls. The first group lets the
 * game fetch a small time stamp file from a loopback server and checks when a stamp is accepted,
 * stored and allowed to clear the flag for news already seen. The others open the sibling game's
 * poster from the main menu and follow the rating question that can stand before the bonus levels.
 * Settings that a case needs at boot are written to the documents folder before the game starts.
 */
#include <gtest/gtest.h>

#include "main/menus/menus.hpp"
#include "engine/network.hpp"
#include "main/services/cross_promotion.hpp"
#include "tests/support/game_fixture.hpp"
#include "tests/support/loopback_http.hpp"

using nlohmann::json;
using testsupport::Game;
using testsupport::HttpReply;
using testsupport::LoopbackHttp;

namespace {

// The stamp is pasted in without escaping. A caller can therefore close the element and open a
// second one to get a file with several stamps.
std::string stampFile(const std::string& stamp) {
    return "<?xml version=\"1.0\"?><promo><news>7</news><unixtimeupdate>" + stamp + "</unixtimeupdate></promo>";
}

// One start of the game against `base`: waits until the download has ended and
// the main menu shows, and answers the dump.
json startAgainst(Game& g, const std::string& base, const std::string& locale = "en_US") {
    g.s.reset();
    g.start("none", [&](halt::LaunchOptions& o) {
        // Without a base address a headless run sends no request at all, so a test that wants the
        // download must set it here, before the boot.
        o.promoBase = base;
        o.locale = locale;
    });
    // The first wait allows 20 s, twice the request's limit, so a refused or hanging request has
    // also ended and been handled before the dump is taken.
    g.run(R"([{"waitUntil": {"network.running": []}, "timeout": 20000},
              {"waitUntil": {"userIsViewing": "MENU_MAIN"}, "timeout": 5000}])");
    return g.dump();
}

// The game ran its frames all along: no frame waited for the transfer. A frame
// that did would last about the request's time limit (5 s to connect, 10 s in
// all); the bound leaves room for a slow scene load in a sanitizer build on a
// busy machine (one took just over a second).
void expectNoStall(const json& d) {
    // At 4000 ms the bound lies below the 5 s connect limit, so a frame that sat through even a
    // failed connect would break it.
    EXPECT_LT(d["frameTimes"]["longestWallMs"].get<double>(), 4000) << d["frameTimes"].dump();
}

// One English poster stands for the whole set. Tests that load the picture skip themselves when it
// is absent.
bool advertsBuilt(Game& g) {
    return std::filesystem::exists(g.res.path() / "H2_AD_02_iOS" / "H2_Ad_02_EN.jpg");
}

// To the main menu with its buttons live.
void toMainMenu(Game& g, const std::string& store = "none", const std::string& locale = "en_US",
                const std::string& network = "on") {
    // No promo base is set here, so no stamp download runs beside the test and the alerts and
    // settings it sees come from its own steps.
    g.start(store, [&](halt::LaunchOptions& o) {
        o.locale = locale;
        o.network = network;
    });
    g.run(R"([{"waitUntil": {"userIsViewing": "MENU_MAIN"}, "timeout": 5000}])");
}

// Both texts must match exactly, and neither order nor number of calls is checked. Where a test
// expects no call, the argument has to be the very one the app would pass, or the check proves
// nothing.
bool called(const json& d, const std::string& what, const std::string& arg) {
    for (auto& c : d["platformCalls"]["calls"])
        if (c["what"] == what && c["arg"] == arg) return true;
    return false;
}

}  // namespace

TEST(NetworkTime, ANewerStampIsSavedAndClearsTheVisitedFlag) {
    std::string stamp = "100";
    // The handler captures the stamp by reference, so assigning a new value later changes the
    // answer of the running server without restarting it.
    LoopbackHttp server([&](const std::string&) { return HttpReply{200, stampFile(stamp)}; });
    Game g;
    json d = startAgainst(g, server.base());
    EXPECT_EQ(d["settings"]["unixtimeXML"], 100);
    EXPECT_EQ(d["settings"]["hasVisitedCAP"], false);
    EXPECT_TRUE(d["alerts"].empty());
    expectNoStall(d);
    // The address is the language's promo page with ".xml" for ".html", on the given base.
    ASSERT_EQ(server.paths().size(), 1u);
    EXPECT_EQ(server.paths()[0], "/apps/halt_iphone.xml");
    EXPECT_EQ(d["network"]["finished"][0]["url"], server.base() + "/apps/halt_iphone.xml");

    // The player has looked at the news since; the same stamp changes nothing.
    g.app().saveSetting("hasVisitedCAP", true);
    // This is a second start on the same documents, so the saved 100 meets a served 100. Only a
    // greater stamp counts as news, and the visited flag set just before must survive.
    d = startAgainst(g, server.base());
    EXPECT_EQ(d["settings"]["unixtimeXML"], 100);
    EXPECT_EQ(d["settings"]["hasVisitedCAP"], true);

    stamp = "101";
    // 101 is newer than the saved 100 by the smallest step, which is enough to save it and to
    // clear the flag again.
    d = startAgainst(g, server.base());
    EXPECT_EQ(d["settings"]["unixtimeXML"], 101);
    EXPECT_EQ(d["settings"]["hasVisitedCAP"], false);

    // The German page lives under its own path; the last of several stamps counts.
    stamp = "150</unixtimeupdate><unixtimeupdate>120";
    // The body now holds 150 and then 120. Both are above the saved 101, so either would be
    // accepted, and the 120 found below shows which of the two was used.
    d = startAgainst(g, server.base(), "de_DE");
    EXPECT_EQ(server.paths().back(), "/de/apps/halt_iphone.xml");
    EXPECT_EQ(d["settings"]["unixtimeXML"], 120);
}

TEST(NetworkTime, AFailedOrUselessAnswerChangesAndShowsNothing) {
    struct Case {
        const char* what;
        HttpReply reply;
        // When set, the game is pointed at a port where nobody listens, and the reply of the case
        // is never served.
        bool refused = false;
    };
    // The content is valid and its stamp newer, followed by 70 KB of blanks. Only the size, above
    // the 64 KB cap, can be the reason for refusing it.
    const std::string padded = stampFile("200") + std::string(70 * 1024, ' ');
    // Each case starts from a saved stamp of 100. Several bodies carry 200, which would show up in
    // the settings if it were accepted. 100.9 becomes 100, which is not newer than the saved
    // value, and 1e300 is far outside what an integer stamp can hold.
    const Case cases[] = {
        {"404, even with a newer stamp", {404, stampFile("200")}},
        {"500 with an HTML page", {500, "<html><body><h1>Internal error</h1></body></html>", "text/html"}},
        {"not XML", {200, "unixtimeupdate = 200"}},
        {"no unixtimeupdate child", {200, "<promo><update>200</update></promo>"}},
        {"no number in it", {200, stampFile("soon")}},
        {"a fraction rounds down", {200, stampFile("100.9")}},
        {"a stamp beyond reason", {200, stampFile("1e300")}},
        {"larger than the cap", {200, padded}},
        {"connection refused", {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoopbackHttp server([&](const std::string&) { return c.reply; });
        Game g;
        // The flag starts as true because a wrongly accepted stamp would clear it. Starting from
        // false, that mistake would not show.
        g.docs.write("settings.json", R"({"unixtimeXML": 100, "hasVisitedCAP": true})");
        g.docs.write("unixtime.xml", stampFile("100"));
        std::string base =
            c.refused ? "http://127.0.0.1:" + std::to_string(LoopbackHttp::closedPort()) : server.base();
        json d = startAgainst(g, base);
        EXPECT_EQ(d["settings"]["unixtimeXML"], 100);
        EXPECT_EQ(d["settings"]["hasVisitedCAP"], true);
        EXPECT_TRUE(d["alerts"].empty());
        // A single entry means the failure ended the request and was not followed by another
        // attempt.
        EXPECT_EQ(d["network"]["finished"].size(), 1u);
        expectNoStall(d);
        // The file of the last start is only ever replaced by a complete, successful answer.
        if (c.reply.status != 200 || c.refused || c.reply.body.size() > 64 * 1024) {
            // Answers with status 200 that fit the cap are left out of this check, since they may
            // replace the file even when their content is of no use, such as the stamp "soon".
            EXPECT_EQ(g.docs.read("unixtime.xml"), stampFile("100"));
        }
    }
}

TEST(NetworkTime, TheReaderCapsTheStoredFileItself) {
    // The file the download stored is read within 64 KB, whatever it has
    // become since: a grown file is refused with one line, never parsed.
    struct Case {
        const char* what;
        // A case without bytes writes no file at all, so the reader meets a missing one.
        std::string bytes;
        long long stamp;
        const char* line;
    };
    // Blanks after the root element are legal XML, so padding changes the size and nothing else.
    // The first case comes to exactly 65536 bytes and is read, the second to 65537 and is refused.
    const std::string fits = stampFile("300");
    const Case cases[] = {
        {"a stamp within the cap", fits + std::string(64 * 1024 - fits.size(), ' '), 300, nullptr},
        {"one byte past it", fits + std::string(64 * 1024 - fits.size() + 1, ' '), 100,
         "unixtime.xml: refused: it is larger than 65536 bytes, the most a time file may be (64 KB); ignored"},
        {"gone", "", 100, "unixtime.xml: cannot be read (No such file or directory); ignored"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Game g;
        g.docs.write("settings.json", R"({"unixtimeXML": 100})");
        toMainMenu(g);
        const std::string file = g.docs.file("stored.xml");
        if (!c.bytes.empty()) g.docs.write("stored.xml", c.bytes);
        // The event is built by hand and given straight to the listener. No download takes part,
        // so the limit seen here is the reader's own and not that of the transfer.
        eng::DownloadEvent e;
        e.status = 200;
        e.file = file;
        halt::networkListenerRequestForUnixtimeXML(g.app(), e);
        EXPECT_EQ(g.dump()["settings"]["unixtimeXML"], c.stamp);
        if (c.line) {
            EXPECT_TRUE(g.engine().console().contains(c.line));
        }
    }
}

TEST(NetworkTime, ASilentServerNeverHoldsTheGameUp) {
    LoopbackHttp server([](const std::string&) { return HttpReply{.neverAnswer = true}; });
    Game g;
    g.docs.write("settings.json", R"({"unixtimeXML": 100, "hasVisitedCAP": true})");
    // The game is started directly, since the shared helper would wait for the request to end
    // before it looks for the menu.
    g.start("none", [&](halt::LaunchOptions& o) { o.promoBase = server.base(); });
    // The boot goes on while the request hangs.
    g.run(R"([{"waitUntil": {"userIsViewing": "MENU_MAIN"}, "timeout": 5000}])");
    // The request must still be running once the menu shows. An empty list here would mean that
    // the boot had waited for it.
    EXPECT_EQ(g.dump()["network"]["running"].size(), 1u);
    // The request is given up after about 10 s, some 600 frames at 60 a second. The 200 demanded
    // below leave room for a slow machine but not for a loop that stood still.
    g.run(R"([{"waitUntil": {"network.running": []}, "timeout": 30000}])");
    json d = g.dump();
    // Frames ran all the while (about 60 a second), until the request gave up at its timeout.
    EXPECT_GE(d["frame"].get<int>(), 200);
    EXPECT_EQ(d["network"]["finished"][0]["isError"], true);
    EXPECT_NE(d["network"]["finished"][0]["error"].get<std::string>().find("timed out"), std::string::npos);
    EXPECT_EQ(d["settings"]["unixtimeXML"], 100);
    EXPECT_EQ(d["settings"]["hasVisitedCAP"], true);
    EXPECT_TRUE(d["alerts"].empty());
    expectNoStall(d);
}

TEST(NetworkTime, AHeadlessRunWithoutPromoBaseFetchesNothing) {
    Game g;
    g.start();
    g.run(R"([{"waitUntil": {"userIsViewing": "MENU_MAIN"}, "timeout": 5000}])");
    json d = g.dump();
    EXPECT_TRUE(d["network"]["running"].empty());
    EXPECT_TRUE(d["network"]["finished"].empty());
    // The address the window build would use.
    EXPECT_EQ(g.app().menu.unixtimeXMLURL, "https://www.tarnwick.example/apps/halt_iphone.xml");
    // Only the scheme and host are replaced and the path stays. The base given here ends in a
    // slash, which must not be doubled in the result.
    EXPECT_EQ(halt::withPromoBase("https://www.tarnwick.example/de/apps/halt_ipad.html", "http://127.0.0.1:81/"),
              "http://127.0.0.1:81/de/apps/halt_ipad.html");
}

TEST(Advert, ThePosterFollowsTheLanguage) {
    struct Case {
        const char* store;
        const char* locale;
        const char* file;
    };
    // The folder follows the store, with the plain build sharing the iOS one, and the ending
    // follows the language. Thai and Dutch get the English poster.
    const Case cases[] = {
        {"none", "pt_BR", "H2_AD_02_iOS/H2_Ad_02_PT.jpg"},     {"none", "th_TH", "H2_AD_02_iOS/H2_Ad_02_EN.jpg"},
        {"none", "nl_NL", "H2_AD_02_iOS/H2_Ad_02_EN.jpg"},     {"google", "ja_JP", "H2_AD_02_Google/H2_Ad_02_JA.jpg"},
        {"apple", "de_DE", "H2_AD_02_iOS/H2_Ad_02_DE.jpg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        Game g;
        // The skip leaves the whole test, not just this round of the loop.
        if (!advertsBuilt(g)) GTEST_SKIP() << "adverts not built";
        g.options.service = "signed-in";  // so the achievement reaches the service
        toMainMenu(g, c.store, c.locale);
        g.run(R"([{"tap": "ButtonMenuMainApps"}, {"wait": 100}])");
        json d = g.dump();
        EXPECT_EQ(d["game"]["fileNameH2Ad"], c.file);
        EXPECT_EQ(d["game"]["H2AdIsVisible"], true);
        // This has to be an assertion that stops the test, because the size checks below
        // dereference the poster.
        ASSERT_TRUE(g.app().game.H2Ad);
        EXPECT_FALSE(g.engine().console().contains("not loaded")) << "the poster is there";
        EXPECT_FLOAT_EQ(g.app().game.H2Ad->width(), 254);
        EXPECT_FLOAT_EQ(g.app().game.H2Ad->height(), 381);
        // Opening the poster earns this achievement. On Google Play it is recorded only when the
        // service has answered, so the 100 ms wait after the tap has to cover that answer.
        EXPECT_EQ(g.app().loadSetting("curiousAboutApps"), true);
    }
}

TEST(Advert, OnlyItsTwoAreasReactAndTheMenuBelowIsDeaf) {
    Game g;
    toMainMenu(g);
    // The point at 60, 200 lies in neither of the poster's areas, and the two buttons lie beneath
    // it. The long final wait gives a wrongly started menu change time to show.
    g.run(R"([{"tap": "ButtonMenuMainApps"}, {"wait": 50},
              {"tap": [60, 200]}, {"tap": "ButtonMenuMainStart"}, {"tap": "ButtonMenuMainHelp"}, {"wait": 1500}])");
    json d = g.dump();
    EXPECT_EQ(d["game"]["H2AdIsVisible"], true);
    EXPECT_EQ(d["userIsViewing"], "MENU_MAIN");
    EXPECT_FALSE(called(d, "showStorePage", "id1000000002"));
    // The close area closes it, and the menu reacts again.
    g.run(R"([{"tap": "H2AdCloseButton"}, {"wait": 50}])");
    EXPECT_EQ(g.dump()["game"]["H2AdIsVisible"], false);
    // Closing also lets go of the poster object, not just the visible flag.
    EXPECT_FALSE(g.app().game.H2Ad);
    g.run(R"([{"tap": "ButtonMenuMainStart"}, {"waitUntil": {"userIsViewing": "MENU_WORLD"}, "timeout": 3000}])");
}

TEST(Advert, TheStoreAreaOpensTheStorePageOrSaysWhyNot) {
    for (const char* network : {"on", "off"}) {
        SCOPED_TRACE(network);
        Game g;
        toMainMenu(g, "google", "en_US", network);
        g.run(R"([{"tap": "ButtonMenuMainApps"}, {"wait": 50}, {"tap": "H2WebLinkButton"}, {"wait": 50}])");
        json d = g.dump();
        // The call is recorded on both networks, so it shows only that the page was asked for.
        // Whether it opened is seen from the poster, which closes on success and stays beside the
        // alert on failure.
        EXPECT_TRUE(called(d, "showStorePage", "example.tarnwick.halt2"));
        if (std::string(network) == "on") {
            EXPECT_EQ(d["game"]["H2AdIsVisible"], false);
            EXPECT_TRUE(d["alerts"].empty());
        } else {
            EXPECT_EQ(d["game"]["H2AdIsVisible"], true);
            ASSERT_EQ(d["alerts"].size(), 1u);
            EXPECT_EQ(d["alerts"][0]["title"], g.app().localizer.getString("Network Error"));
        }
    }
}

TEST(Advert, TheBackKeyEndsTheAppAsOnTheBareMenu) {
    Game g;
    toMainMenu(g, "google");
    // The poster does not take the back key for itself, so the key reaches the main menu's own
    // handling and asks for the end of the app.
    g.run(R"([{"tap": "ButtonMenuMainApps"}, {"wait": 50}, {"key": "back"}, {"wait": 20}])");
    EXPECT_EQ(g.dump()["platformCalls"]["exitRequested"], true);
}

TEST(Advert, OnFireTheButtonOpensTheSiblingGamesPage) {
    Game g;
    toMainMenu(g, "amazon");
    g.run(R"([{"tap": "ButtonMenuMainApps"}, {"wait": 50}])");
    json d = g.dump();
    EXPECT_EQ(d["game"]["H2AdIsVisible"], false);
    EXPECT_TRUE(called(d, "openURL", "https://www.tarnwick.example/apps/halt2.html"));
    // Reaching the world menu shows that no unseen poster was left behind to swallow the taps.
    g.run(R"([{"wait": 1400}, {"tap": "ButtonMenuMainStart"}, {"waitUntil": {"userIsViewing": "MENU_WORLD"}, "timeout": 3000}])");
}

TEST(Rating, RateNowOnFireOpensTheBonusLevelsWhenTheStorePageShows) {
    for (const char* network : {"on", "off"}) {
        SCOPED_TRACE(network);
        Game g;
        toMainMenu(g, "amazon", "en_US", network);
        // Answer 2 presses the second button of the rating question, the one that rates now.
        g.run(R"([{"tap": "ButtonMenuMainStart"}, {"waitUntil": {"userIsViewing": "MENU_WORLD"}, "timeout": 3000},
                  {"tap": "ButtonMenuChooseWorldBonusLevels"}, {"wait": 50}, {"answer": 2}, {"wait": 50}])");
        json d = g.dump();
        EXPECT_TRUE(called(d, "showStorePage", "example.tarnwick.halt"));
        if (std::string(network) == "off") {
            // A store page that could not be shown does not count as a rating, so the levels stay
            // closed and the rest of the round is skipped.
            EXPECT_EQ(d["menu"]["appRated"], false);
            ASSERT_FALSE(d["alerts"].empty());
            EXPECT_EQ(d["alerts"][0]["title"], g.app().localizer.getString("Network Error"));
            continue;
        }
        EXPECT_EQ(d["menu"]["appRated"], true);
        // The rating is kept in the menu's record and in the stored settings, so it holds for the
        // next start as well.
        EXPECT_EQ(d["settings"]["appRated"], true);
        EXPECT_TRUE(d["alerts"].empty());
        // The second tap must lead straight to the level menu, without the rating question.
        g.run(R"([{"wait": 600}, {"tap": "ButtonMenuChooseWorldBonusLevels"},
                  {"waitUntil": {"userIsViewing": "MENU_PRISON"}, "timeout": 3000}])");
        EXPECT_EQ(g.dump()["menu"]["playBonusLevelsNow"], true);
    }
}

// Which builds open the bonus levels at once and which ask for a rating first:
// the App Store build, the plain build (which plays as one) and Google Play
// outside Russian and Japanese open them; Google Play in those two languages
// and Amazon ask, until the game has been rated.
TEST(Rating, TheBonusLevelsOpenAtOnceOrAfterARatingByStoreAndLanguage) {
    struct Case {
        const char* store;
        const char* locale;
        bool rated, opens;
    };
    // Google Play in Japanese is asked while the same store in Russian is already rated, so the
    // pair covers both languages and both outcomes.
    for (const Case& c : {Case{"apple", "ru_RU", false, true}, Case{"google", "en_US", false, true},
                          Case{"google", "ja_JP", false, false}, Case{"google", "ru_RU", true, true},
                          Case{"amazon", "en_US", false, false}, Case{"amazon", "en_US", true, true},
                          Case{"none", "ja_JP", false, true}}) {
        SCOPED_TRACE(std::string(c.store) + " " + c.locale + (c.rated ? " rated" : ""));
        Game g;
        if (c.rated) g.docs.write("settings.json", R"({"appRated": true})");
        toMainMenu(g, c.store, c.locale);
        g.run(R"([{"tap": "ButtonMenuMainStart"}, {"waitUntil": {"userIsViewing": "MENU_WORLD"}, "timeout": 3000},
                  {"tap": "ButtonMenuChooseWorldBonusLevels"}, {"wait": 50}])");
        json d = g.dump();
        // The flag is already set 50 ms after the tap, before the change to the level menu has
        // finished, so it tells the two outcomes apart early.
        EXPECT_EQ(d["menu"]["playBonusLevelsNow"], c.opens);
        if (c.opens) {
            EXPECT_TRUE(d["alerts"].empty());
            g.run(R"([{"waitUntil": {"userIsViewing": "MENU_PRISON"}, "timeout": 3000}])");
        } else {
            ASSERT_FALSE(d["alerts"].empty());
            EXPECT_EQ(d["alerts"][0]["title"], g.app().localizer.getString("get bonus levels"));
        }
    }
}
