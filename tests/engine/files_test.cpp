// The engine's whole-file read and its atomic write: a write replaces the file
// in one step or fails and leaves the old file and no temporary file behind.
#include "engine/files.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/support/file_size_limit.hpp"
#include "tests/support/temp_dir.hpp"

namespace fs = std::filesystem;

namespace {

// Whether this process can really not create a file in `dir` (root can anyway).
bool folderRefusesWrites(const fs::path& dir) {
    // Opening the probe for writing creates it, so it is removed again to leave the folder as it
    // was. The stream is closed by then, since the temporary ends with the condition.
    const fs::path probe = dir / "probe";
    if (std::ofstream(probe)) {
        fs::remove(probe);
        return false;
    }
    return true;
}

TEST(AtomicWrite, CreatesAndReplacesTheFileAndLeavesNoTemporaryFile) {
    testsupport::TempDir dir;
    const std::string path = dir.file("state.json");
    ASSERT_TRUE(eng::writeFileAtomically(path, "first"));
    EXPECT_EQ(dir.read("state.json"), "first");
    const eng::FileWrite second = eng::writeFileAtomically(path, "second, longer");
    EXPECT_TRUE(second.ok);
    EXPECT_TRUE(second.error.empty());
    EXPECT_EQ(dir.read("state.json"), "second, longer");
    EXPECT_FALSE(fs::exists(path + ".tmp"));
}

TEST(AtomicWrite, ATemporaryFileLeftByACrashIsReplaced) {
    testsupport::TempDir dir;
    // The leftover is longer than the new text (9 bytes against 5), so appending to it or not
    // cutting it short would show in the result.
    dir.write("state.json.tmp", "half a fi");
    ASSERT_TRUE(eng::writeFileAtomically(dir.file("state.json"), "whole"));
    EXPECT_EQ(dir.read("state.json"), "whole");
    EXPECT_FALSE(fs::exists(dir.file("state.json.tmp")));
}

TEST(AtomicWrite, IntoAMissingFolderFailsAndMakesNothing) {
    testsupport::TempDir dir;
    const eng::FileWrite w = eng::writeFileAtomically(dir.file("not-there/state.json"), "x");
    EXPECT_FALSE(w);
    // The temporary file sits beside the target and is what cannot be made, so its name is in the
    // message. Parent folders are not created on the way.
    EXPECT_NE(w.error.find("state.json.tmp"), std::string::npos) << w.error;
    EXPECT_FALSE(fs::exists(dir.path() / "not-there"));
}

TEST(AtomicWrite, IntoAReadOnlyFolderLeavesTheOldFile) {
    testsupport::TempDir dir;
    dir.write("state.json", "old");
    // Read and enter but no write: the old file stays readable, while no new name can be made
    // beside it.
    fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
    const bool refuses = folderRefusesWrites(dir.path());
    const eng::FileWrite w = eng::writeFileAtomically(dir.file("state.json"), "new");
    // Write permission comes back before the skip or a check can end the test, because files in
    // the folder could not be deleted without it.
    fs::permissions(dir.path(), fs::perms::owner_all);
    if (!refuses) GTEST_SKIP() << "this user may write into a read-only folder (root)";
    EXPECT_FALSE(w);
    EXPECT_FALSE(w.error.empty());
    EXPECT_EQ(dir.read("state.json"), "old");
    EXPECT_FALSE(fs::exists(dir.file("state.json.tmp")));
}

TEST(AtomicWrite, AWriteStoppedPartWayLeavesTheOldFileAndNoTemporaryFile) {
    testsupport::TempDir dir;
    dir.write("state.json", "old");
    // Declared outside the block so that the result outlives the limit, which ends before the
    // checks run. The text has 25 bytes, so a limit of 4 cannot hold it.
    eng::FileWrite w;
    {
        const testsupport::FileSizeLimit full(4);  // as a full disk
        w = eng::writeFileAtomically(dir.file("state.json"), "much more than four bytes");
    }
    EXPECT_FALSE(w);
    EXPECT_NE(w.error.find("cannot write state.json.tmp"), std::string::npos) << w.error;
    EXPECT_EQ(dir.read("state.json"), "old");
    EXPECT_FALSE(fs::exists(dir.file("state.json.tmp")));
}

TEST(AtomicWrite, SomethingElseOnTheTemporaryNameIsLeftAndTheWriteFails) {
    testsupport::TempDir dir;
    dir.write("state.json", "old");
    // A folder with something in it can neither be opened for writing nor removed like a stale
    // file, so the write has to give up.
    fs::create_directories(dir.path() / "state.json.tmp" / "inside");
    EXPECT_FALSE(eng::writeFileAtomically(dir.file("state.json"), "new"));
    EXPECT_EQ(dir.read("state.json"), "old");
    EXPECT_TRUE(fs::exists(dir.path() / "state.json.tmp" / "inside"));
}

TEST(NewFile, IsWrittenOnceAndNeverOverwritten) {
    testsupport::TempDir dir;
    ASSERT_TRUE(eng::writeNewFile(dir.file("backup"), "kept"));
    const eng::FileWrite again = eng::writeNewFile(dir.file("backup"), "other");
    EXPECT_FALSE(again);
    EXPECT_TRUE(again.nameTaken);
    EXPECT_EQ(dir.read("backup"), "kept");
}

TEST(ReadWholeFile, TellsMissingFromUnreadable) {
    testsupport::TempDir dir;
    // The explicit length of 14 keeps the zero byte and what follows; built from the literal
    // alone, the string would end after 5 bytes.
    dir.write("a.txt", std::string("bytes\0and more", 14));
    const eng::FileRead read = eng::readWholeFile(dir.file("a.txt"));
    EXPECT_EQ(read.status, eng::FileRead::Status::Read);
    EXPECT_EQ(read.bytes, std::string("bytes\0and more", 14));
    EXPECT_EQ(eng::readWholeFile(dir.file("none.txt")).status, eng::FileRead::Status::Missing);
    EXPECT_EQ(eng::readWholeFile(dir.file("none/a.txt")).status, eng::FileRead::Status::Missing);
    // A path that runs through a plain file counts as missing, like one through an absent folder.
    // A folder itself does exist, so reading it gives Failed and a message instead.
    EXPECT_EQ(eng::readWholeFile(dir.file("a.txt/x")).status, eng::FileRead::Status::Missing);
    fs::create_directories(dir.path() / "folder");
    const eng::FileRead folder = eng::readWholeFile(dir.file("folder"));
    EXPECT_EQ(folder.status, eng::FileRead::Status::Failed);
    EXPECT_FALSE(folder.error.empty());
}

// Folders are made with their parents; a file in the way is not a folder, and
// each check tells a file from a folder.
TEST(Folders, AreMadeWithTheirParentsAndToldFromFiles) {
    testsupport::TempDir dir;
    EXPECT_TRUE(eng::makeFolders(dir.file("a/b/c")));
    EXPECT_TRUE(eng::makeFolders(dir.file("a/b/c")));  // already there
    EXPECT_TRUE(eng::folderExists(dir.file("a/b/c")));
    EXPECT_FALSE(eng::fileExists(dir.file("a/b/c")));
    dir.write("f.txt", "x");
    EXPECT_TRUE(eng::fileExists(dir.file("f.txt")));
    EXPECT_FALSE(eng::folderExists(dir.file("f.txt")));
    EXPECT_FALSE(eng::fileExists(dir.file("none.txt")));
    std::string why;
    // No folder can go below a plain file; the optional second argument receives the reason.
    EXPECT_FALSE(eng::makeFolders(dir.file("f.txt/sub"), &why));
    EXPECT_FALSE(why.empty());
}

}  // namespace
