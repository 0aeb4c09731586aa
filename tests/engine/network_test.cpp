/*
 * Runs eng::Network against a small HTTP server on the loopback address and checks both what the
 * listener is told and what ends up in the documents folder. A download only moves forward while
 * update() is called, so fetch() plays the part of the frame loop: it starts the download, then
 * alternates update() and wait() until the event arrives. Each test has its own temporary folder,
 * so counting the files in it shows whether a failed or cancelled download left something behind.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>

#include "engine/console.hpp"
#include "engine/network.hpp"
#include "tests/support/loopback_http.hpp"
#include "tests/support/temp_dir.hpp"

using testsupport::HttpReply;
using testsupport::LoopbackHttp;
using testsupport::TempDir;

namespace {

// Polls like the engine does, once a "frame", until the listener ran; records
// the longest single poll.
struct Fetch {
    // Stays empty if the listener did not run within the allowed polls.
    std::optional<eng::DownloadEvent> event;
    double longestPollMs = 0;
    int polls = 0;
};

// Saves under the fixed name got.xml, so a test can put an old file there first and see whether it
// was replaced.
Fetch fetch(eng::Network& net, const std::string& url, eng::DownloadLimits limits = {}, int maxPolls = 2000) {
    Fetch f;
    net.download(url, "got.xml", [&](const eng::DownloadEvent& e) { f.event = e; }, limits);
    while (!f.event && f.polls < maxPolls) {
        // Only update() is timed. The wait below is meant to take time, while a slow update()
        // would hold up a frame.
        auto t = std::chrono::steady_clock::now();
        net.update();
        f.longestPollMs = std::max(
            f.longestPollMs, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count());
        ++f.polls;
        net.wait(5);
    }
    return f;
}

size_t filesIn(const TempDir& dir) {
    size_t n = 0;
    for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(dir.path())) ++n;
    return n;
}

}  // namespace

// isError and status answer different questions: a 404 or 500 is a complete answer and no error,
// yet its body is not stored. A download that breaks off is an error with status 0.
TEST(Network, AnswersAreStoredOnlyWhenCompleteAndSuccessful) {
    struct Case {
        const char* what;
        HttpReply reply;
        bool isError;
        int status;
        bool stored;
    };
    // 70 * 1024 is 71680 bytes, more than the default DownloadLimits that fetch() passes on allow.
    const std::string big(70 * 1024, 'x');
    const Case cases[] = {
        {"200 is stored", {200, "<a>new</a>"}, false, 200, true},
        {"404 keeps the old file", {404, "<a>new</a>"}, false, 404, false},
        {"500 keeps the old file", {500, "<html>oops</html>", "text/html"}, false, 500, false},
        {"over the cap fails", {200, big}, true, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir docs;
        docs.write("got.xml", "<a>old</a>");
        LoopbackHttp server([&](const std::string&) { return c.reply; });
        eng::Console console;
        console.setEcho(false);
        eng::Network net(docs.str(), {true, true}, &console);
        Fetch f = fetch(net, server.base() + "/t.xml");
        ASSERT_TRUE(f.event);
        EXPECT_EQ(f.event->isError, c.isError) << f.event->error;
        EXPECT_EQ(f.event->status, c.status);
        EXPECT_EQ(!f.event->file.empty(), c.stored);
        EXPECT_EQ(docs.read("got.xml"), c.stored ? c.reply.body : "<a>old</a>");
        // The count is 1 in every case: got.xml was there before the download, and a stored answer
        // replaces it.
        EXPECT_EQ(filesIn(docs), 1u) << "no temporary file is left behind";
        EXPECT_LT(f.longestPollMs, 200);
    }
}

TEST(Network, RedirectsAreFollowedAndLimited) {
    // /loop leads back to itself, /away to a host that is not loopback, and /ftp out of HTTP. The
    // rules for a first address must hold for redirect targets too.
    LoopbackHttp server([](const std::string& path) -> HttpReply {
        if (path == "/hop") return {302, "", "text/plain", "/final"};
        if (path == "/loop") return {302, "", "text/plain", "/loop"};
        if (path == "/away") return {301, "", "text/plain", "http://halt.invalid/x"};
        if (path == "/ftp") return {301, "", "text/plain", "ftp://127.0.0.1/x"};
        return {200, "<a>final</a>"};
    });
    TempDir docs;
    eng::Console console;
    console.setEcho(false);
    eng::Network net(docs.str(), {true, true}, &console);
    Fetch ok = fetch(net, server.base() + "/hop");
    ASSERT_TRUE(ok.event);
    EXPECT_FALSE(ok.event->isError) << ok.event->error;
    EXPECT_EQ(docs.read("got.xml"), "<a>final</a>");
    for (const char* path : {"/loop", "/away", "/ftp"}) {
        SCOPED_TRACE(path);
        Fetch f = fetch(net, server.base() + path);
        ASSERT_TRUE(f.event);
        EXPECT_TRUE(f.event->isError);
        EXPECT_TRUE(f.event->file.empty());
    }
    // The loop stopped after three redirects: the first request and three more.
    auto paths = server.paths();
    EXPECT_EQ(std::count(paths.begin(), paths.end(), "/loop"), 4);
    // The three failed redirects used the same file name, so the file from /hop must have survived
    // them.
    EXPECT_EQ(docs.read("got.xml"), "<a>final</a>");
}

TEST(Network, RefusesWhatItMustNotFetchWithoutTouchingTheNetwork) {
    TempDir docs;
    eng::Console console;
    console.setEcho(false);
    eng::Network local(docs.str(), {true, true}, &console);
    for (const char* url : {"http://localhost:9/x", "https://halt.invalid/x", "http://10.0.0.1/x", "ftp://127.0.0.1/x",
                            "file:///etc/passwd", "not an address"}) {
        SCOPED_TRACE(url);
        // Three polls are enough because a refusal needs no answer from outside.
        Fetch f = fetch(local, url, {}, 3);
        ASSERT_TRUE(f.event) << "refused at once";
        EXPECT_TRUE(f.event->isError);
    }
    // The first flag switches the network as a whole; the address is a loopback one, so only the
    // switch can be the reason for the refusal.
    eng::Network off(docs.str(), {false, true}, &console);
    Fetch f = fetch(off, "http://127.0.0.1:9/x", {}, 3);
    ASSERT_TRUE(f.event);
    EXPECT_TRUE(f.event->isError);
    EXPECT_EQ(f.event->error, "the network is off");
    // A file name is only ever a name inside the documents folder.
    std::optional<eng::DownloadEvent> bad;
    local.download("http://127.0.0.1:9/x", "../escape.xml", [&](const eng::DownloadEvent& e) { bad = e; });
    local.update();
    ASSERT_TRUE(bad);
    EXPECT_TRUE(bad->isError);
    EXPECT_EQ(filesIn(docs), 0u);
}

TEST(Network, ASilentServerTimesOutAndARefusedConnectionFails) {
    LoopbackHttp server([](const std::string&) { return HttpReply{.neverAnswer = true}; });
    TempDir docs;
    eng::Console console;
    console.setEcho(false);
    eng::Network net(docs.str(), {true, true}, &console);
    eng::DownloadLimits quick;
    // The server never answers, so this limit is what ends the request. It is long enough for well
    // over ten polls, which shows that update() returns while the request is pending.
    quick.totalTimeoutMs = 400;
    Fetch silent = fetch(net, server.base() + "/x", quick);
    ASSERT_TRUE(silent.event);
    EXPECT_TRUE(silent.event->isError);
    EXPECT_NE(silent.event->error.find("timed out"), std::string::npos) << silent.event->error;
    EXPECT_GT(silent.polls, 10) << "polled all along";
    EXPECT_LT(silent.longestPollMs, 100);
    // Nothing listens on this port, so the failure comes from the connection itself and not from
    // the time limit.
    Fetch refused = fetch(net, "http://127.0.0.1:" + std::to_string(LoopbackHttp::closedPort()) + "/x");
    ASSERT_TRUE(refused.event);
    EXPECT_TRUE(refused.event->isError);
    EXPECT_EQ(filesIn(docs), 0u);
}

TEST(Network, ARequestRunningAtTheEndIsCancelledQuietly) {
    LoopbackHttp server([](const std::string&) { return HttpReply{.neverAnswer = true}; });
    TempDir docs;
    bool called = false;
    {
        // The inner block destroys the Network while its request is still open. The flag and the
        // folder outlive it, so a late call or a leftover file would be seen.
        eng::Network net(docs.str(), {true, true}, nullptr);
        net.download(server.base() + "/x", "got.xml", [&](const eng::DownloadEvent&) { called = true; });
        for (int i = 0; i < 20; ++i) {
            net.update();
            net.wait(2);
        }
        // Without this check the test could pass on a request that had already ended.
        EXPECT_EQ(net.running(), 1u);
    }
    EXPECT_FALSE(called);
    EXPECT_EQ(filesIn(docs), 0u);
}

TEST(Network, StorePagesOnTheWeb) {
    EXPECT_EQ(eng::storeWebPage("google", "example.tarnwick.halt2"),
              "https://play.google.com/store/apps/details?id=example.tarnwick.halt2");
    EXPECT_EQ(eng::storeWebPage("none", "id1000000002"), "https://apps.apple.com/app/id1000000002");
    // & and = would change the query of the address, so such an id gives an empty string.
    EXPECT_EQ(eng::storeWebPage("google", "a&b=c"), "");
}
