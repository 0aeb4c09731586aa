// The looks of the levels (tools/levels/check_looks.py): every level built in
// each world's wall material differs from world 1 in its images only, every
// image it names is there for the game, and the thin and slanted bars and the
// portal pairs build what they say. A resource folder without one material
// piece shows the check naming the missing image.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/run_halt.hpp"
#include "tests/support/temp_dir.hpp"

using testsupport::runCommand;
using testsupport::TempDir;
namespace fs = std::filesystem;

namespace {

const fs::path kSource = fs::path(HALT_SOURCE_RESOURCES).parent_path();

std::string quoted(const std::string& s) { return "'" + s + "'"; }

testsupport::RunResult runLooks(const std::string& resources) {
    return runCommand("python3 " + quoted((kSource / "tools" / "levels" / "check_looks.py").string()) +
                      " --binary " + quoted(HALT_BINARY) + " --resources " + quoted(resources));
}

bool havePython() { return std::system("command -v python3 >/dev/null 2>&1") == 0; }

}  // namespace

TEST(LevelLooks, EveryWorldsMaterialChangesTheImagesOnly) {
    if (!havePython()) GTEST_SKIP() << "python3 is not installed: the looks cannot be checked";
    auto r = runLooks(HALT_SOURCE_RESOURCES);
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("images only"), std::string::npos) << r.output;
}

TEST(LevelLooks, AMissingPieceOfAMaterialIsNamed) {
    if (!havePython()) GTEST_SKIP() << "python3 is not installed: the looks cannot be checked";
    TempDir dir;
    const fs::path src = HALT_SOURCE_RESOURCES;
    fs::create_directories(dir.path() / "Images");
    fs::copy(src / "Images" / "Level", dir.path() / "Images" / "Level", fs::copy_options::recursive);
    for (const char* f : {"LevelAnimations.png", "LevelAnimations@2x.png", "LevelAnimations-hd.png"})
        fs::copy(src / "Images" / f, dir.path() / "Images" / f);
    fs::create_directories(dir.path() / "Levels");
    fs::copy(src / "Levels" / "SH_Level.pshs", dir.path() / "Levels" / "SH_Level.pshs");
    for (const char* f : {"Ice_64x8.png", "Ice_64x8@2x.png", "Ice_64x8-hd.png"})
        fs::remove(dir.path() / "Images" / "Level" / f);

    auto r = runLooks(dir.str());
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find("no image Level/Ice_64x8.png"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("sprite 'Wall_1': field 'image': no file 'Images/Level/Ice_64x8.png'"), std::string::npos)
        << "halt --check should refuse the thin bar's missing image too:\n" << r.output;
}
