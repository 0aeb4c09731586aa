// The window backend under a virtual X server: the game opens a real window,
// runs frames on the wall clock and writes what the window shows.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include <nlohmann/json.hpp>

#include "tests/support/run_halt.hpp"
#include "tests/support/temp_dir.hpp"

TEST(Window, OpensUnderAVirtualDisplayAndTakesAScreenshot) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    testsupport::TempDir dir;
    dir.write("s.json", R"([{"wait": 300}, {"screenshot": ")" + dir.file("w.png") + R"("}, {"quit": true}])");
    // The window build fetches the network-time file from the configured
    // address; a test reaches nothing outside this machine.
    auto r = testsupport::runHalt("--network off --documents " + dir.file("docs") + " --script " + dir.file("s.json"),
                                  // The X and GL libraries keep a few blocks until exit; they are not ours.
                                  "ASAN_OPTIONS=\"${ASAN_OPTIONS:-}:detect_leaks=0\" SDL_AUDIODRIVER=dummy "
                                  "xvfb-run -a -s '-screen 0 1024x1024x24'");
    ASSERT_EQ(r.status, 0) << r.output;
    std::string png = dir.read("w.png");
    ASSERT_GT(png.size(), 24u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
}

namespace {
// Runs the game in a window on a virtual display of the given size.
testsupport::RunResult runInWindow(const testsupport::TempDir& dir, const std::string& screen, const std::string& args) {
    dir.write("s.json", R"([{"waitUntil": {"bootStage": 6}}, {"wait": 1200}, {"dump": ")" + dir.file("d.json") +
                            R"("}, {"screenshot": ")" + dir.file("w.png") + R"("}, {"quit": true}])");
    return testsupport::runHalt("--documents " + dir.file("docs") + " --script " + dir.file("s.json") + " " + args,
                                "ASAN_OPTIONS=\"${ASAN_OPTIONS:-}:detect_leaks=0\" SDL_AUDIODRIVER=dummy "
                                "xvfb-run -a -s '-screen 0 " + screen + "x24'");
}
}  // namespace

// Whatever the window's shape, it shows the device's whole screen, centred in
// a frame, and remembers its size for the next run.
TEST(Window, ShowsTheWholeDeviceScreenCentredAndRemembersItsSize) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    struct Case {
        const char* what;
        const char* screen;
        const char* stored;  // window.json before the run
        const char* args;
        int outW, outH, screenX, pixelW, pixelH;
        float originY;
    } cases[] = {
        {"phone, 1920 x 1080 window", "1920x1080", R"({"width": 1920, "height": 1080})", "", 1920, 1080, 600, 720, 1080, 0},
        {"tablet, full screen at 1280 x 720", "1280x720", R"({"width": 800, "height": 600, "fullscreen": true})",
         "--device tablet", 1280, 720, 370, 540, 720, 26.67f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::TempDir dir;
        dir.write("docs/window.json", c.stored);
        auto r = runInWindow(dir, c.screen, c.args);
        ASSERT_EQ(r.status, 0) << r.output;
        auto d = nlohmann::json::parse(dir.read("d.json"));
        const auto& a = d["contentArea"];
        EXPECT_EQ(a["outputW"], c.outW);
        EXPECT_EQ(a["outputH"], c.outH);
        EXPECT_EQ(a["screenX"], c.screenX);
        EXPECT_EQ(a["screenY"], 0);
        EXPECT_EQ(a["pixelW"], c.pixelW);
        EXPECT_EQ(a["pixelH"], c.pixelH);
        EXPECT_NEAR(a["originY"].get<double>(), c.originY, 0.01);
        // the screenshot is the whole window, frame and all
        std::string png = dir.read("w.png");
        ASSERT_GT(png.size(), 24u);
        auto be32 = [&](size_t at) {
            return (static_cast<unsigned char>(png[at]) << 24) | (static_cast<unsigned char>(png[at + 1]) << 16) |
                   (static_cast<unsigned char>(png[at + 2]) << 8) | static_cast<unsigned char>(png[at + 3]);
        };
        EXPECT_EQ(be32(16), static_cast<unsigned>(c.outW));
        EXPECT_EQ(be32(20), static_cast<unsigned>(c.outH));
        // the size the run ended with is kept
        auto kept = nlohmann::json::parse(dir.read("docs/window.json"), nullptr, false);
        ASSERT_TRUE(kept.is_object());
        EXPECT_TRUE(kept["width"].is_number_integer());
        EXPECT_EQ(kept["fullscreen"], std::string(c.stored).find("true") != std::string::npos);
    }
}

TEST(Window, ABrokenWindowSizeFileIsNamedAndTheFirstSizeUsed) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    for (const char* broken : {"{\"width\": 99999999, \"height\": 10}", "not json at all", "[1, 2]"}) {
        SCOPED_TRACE(broken);
        testsupport::TempDir dir;
        dir.write("docs/window.json", broken);
        auto r = runInWindow(dir, "1024x768", "");
        ASSERT_EQ(r.status, 0) << r.output;
        EXPECT_NE(r.output.find("is not a window size"), std::string::npos) << r.output;
        auto d = nlohmann::json::parse(dir.read("d.json"));
        EXPECT_GT(d["contentArea"]["outputW"].get<int>(), 100);
    }
}

TEST(Window, F11SwitchesFullScreenAndTheSwitchIsKept) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    testsupport::TempDir dir;
    dir.write("docs/window.json", R"({"width": 640, "height": 480})");
    dir.write("s.json", R"([{"waitUntil": {"bootStage": 6}}, {"press": "F11"}, {"wait": 800}, {"dump": ")" +
                            dir.file("d.json") + R"("}, {"quit": true}])");
    auto r = testsupport::runHalt("--documents " + dir.file("docs") + " --script " + dir.file("s.json"),
                                  "ASAN_OPTIONS=\"${ASAN_OPTIONS:-}:detect_leaks=0\" SDL_AUDIODRIVER=dummy "
                                  "xvfb-run -a -s '-screen 0 1280x720x24'");
    ASSERT_EQ(r.status, 0) << r.output;
    auto a = nlohmann::json::parse(dir.read("d.json"))["contentArea"];
    EXPECT_EQ(a["outputW"], 1280);
    EXPECT_EQ(a["outputH"], 720);
    EXPECT_EQ(a["screenX"], 400);  // the phone's 480 x 720 in the middle
    auto kept = nlohmann::json::parse(dir.read("docs/window.json"));
    EXPECT_EQ(kept["fullscreen"], true);
    EXPECT_EQ(kept["width"], 640) << "the windowed size is kept for the way back";
}
