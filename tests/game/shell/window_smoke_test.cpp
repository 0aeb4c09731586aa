// The window backend under a virtual X server: the game opens a real window,
// runs frames on the wall clock and writes what the window shows.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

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
