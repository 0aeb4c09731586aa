// The operating system is the engine's business: no file of the game (main/,
// CustomClasses/, localisation/, effects/, config/) includes an SDL header, a
// POSIX I/O header (unistd.h, fcntl.h, sys/...) or a Box2D header. The game asks
// the engine for files, folders, locales and physics instead.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/include_line.hpp"

namespace fs = std::filesystem;

namespace {

const fs::path kRepo = fs::path(HALT_TEST_DATA).parent_path().parent_path();
const char* const kGameFolders[] = {"main", "CustomClasses", "localisation", "effects", "config"};

// What `header` (as written between <> or "") belongs to, if it is forbidden.
std::optional<std::string> forbiddenKind(const std::string& header) {
    auto startsWith = [&](const char* prefix) { return header.rfind(prefix, 0) == 0; };
    // SDL.h, SDL_mixer.h, SDL2/SDL_ttf.h: an SDL header at the top or in SDL2/.
    const std::string sdl = startsWith("SDL2/") ? header.substr(5) : header;
    if (sdl.rfind("SDL", 0) == 0 && sdl.find('/') == std::string::npos) return "SDL";
    if (header == "unistd.h" || header == "fcntl.h" || startsWith("sys/")) return "POSIX I/O";
    // Files are read and written through engine/files.hpp.
    if (header == "fstream") return "file streams";
    if (startsWith("box2d/") || startsWith("Box2D/") || startsWith("b2_")) return "Box2D";
    return std::nullopt;
}

// The headers `path` includes, with their line numbers.
std::vector<std::pair<int, std::string>> includesOf(const fs::path& path) {
    std::vector<std::pair<int, std::string>> out;
    std::ifstream in(path);
    std::string line;
    for (int n = 1; std::getline(in, line); ++n)
        if (auto header = testsupport::includedHeader(line)) out.emplace_back(n, std::move(*header));
    return out;
}

bool isSource(const fs::path& p) {
    const std::string ext = p.extension().string();
    return ext == ".cpp" || ext == ".hpp" || ext == ".h" || ext == ".cc" || ext == ".inl";
}

TEST(OsSeam, TheCheckKnowsEachForbiddenKind) {
    EXPECT_EQ(forbiddenKind("SDL.h"), "SDL");
    EXPECT_EQ(forbiddenKind("SDL_mixer.h"), "SDL");
    EXPECT_EQ(forbiddenKind("SDL2/SDL_ttf.h"), "SDL");
    EXPECT_EQ(forbiddenKind("unistd.h"), "POSIX I/O");
    EXPECT_EQ(forbiddenKind("fcntl.h"), "POSIX I/O");
    EXPECT_EQ(forbiddenKind("sys/stat.h"), "POSIX I/O");
    EXPECT_EQ(forbiddenKind("box2d/box2d.h"), "Box2D");
    EXPECT_EQ(forbiddenKind("Box2D/Box2D.h"), "Box2D");
    EXPECT_EQ(forbiddenKind("fstream"), "file streams");
    EXPECT_EQ(forbiddenKind("filesystem"), std::nullopt);
    EXPECT_EQ(forbiddenKind("engine/physics.hpp"), std::nullopt);
    EXPECT_EQ(forbiddenKind("main/shell/sdl_like.hpp"), std::nullopt);
}

TEST(OsSeam, TheIncludeReaderFindsTheHeaderOfEachDirective) {
    using testsupport::includedHeader;
    EXPECT_EQ(includedHeader("#include <SDL.h>"), "SDL.h");
    EXPECT_EQ(includedHeader("  #  include\t\"sys/stat.h\" // why"), "sys/stat.h");
    EXPECT_EQ(includedHeader("#include<box2d/box2d.h>"), "box2d/box2d.h");
    EXPECT_EQ(includedHeader("// #include <SDL.h>"), std::nullopt);
    EXPECT_EQ(includedHeader("#define INCLUDE <SDL.h>"), std::nullopt);
    EXPECT_EQ(includedHeader("#include_next <SDL.h>"), std::nullopt);
    EXPECT_EQ(includedHeader("#include <>"), std::nullopt);
    EXPECT_EQ(includedHeader("#include <SDL.h"), std::nullopt);
}

TEST(OsSeam, NoGameFileIncludesSdlPosixIoFileStreamsOrBox2d) {
    int scanned = 0;
    for (const char* folder : kGameFolders) {
        const fs::path root = kRepo / folder;
        ASSERT_TRUE(fs::is_directory(root)) << root;
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            if (!entry.is_regular_file() || !isSource(entry.path())) continue;
            ++scanned;
            for (const auto& [line, header] : includesOf(entry.path()))
                if (const auto kind = forbiddenKind(header))
                    ADD_FAILURE() << fs::relative(entry.path(), kRepo).string() << ":" << line << " includes "
                                  << header << " (" << *kind << "); ask the engine instead";
        }
    }
    EXPECT_GT(scanned, 50) << "the game's sources were not found under " << kRepo;
}

}  // namespace
