// The settings store: defaults, reading and keeping aside unusable files,
// atomic writes that fail safely, typed reads and the new-game reset.
#include "main/progress/settings.hpp"

#include "engine/console.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "tests/support/file_size_limit.hpp"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Binary mode keeps the bytes as they are, so backups can be compared exactly. A file that cannot
// be opened gives an empty string, not an error.
std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces whatever the file held. The parent folder must exist already; a failed write goes
// unnoticed here.
void writeText(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// Gives each test its own folder and console. The documents folder is named but not created, so a
// test can tell whether the store made it; putFile creates it when a test wants a file in place
// first.
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        // Names of parameterised suites and tests contain slashes, which would turn the one folder
        // name into several nested folders.
        for (char& c : name)
            if (c == '/') c = '_';
        // The process id keeps test processes running at the same time apart, the test name keeps
        // tests within one process apart.
        root_ = fs::temp_directory_path() / ("halt-settings-" + std::to_string(::getpid()) + "-" + name);
        // A run that crashed may have left a folder of the same name, and its files would pass for
        // this test's own.
        fs::remove_all(root_);
        fs::create_directories(root_);
        docs_ = root_ / "Documents";
        console_.setEcho(false);
    }
    void TearDown() override {
        // With the error code overload a failed cleanup does not throw out of the teardown.
        std::error_code ec;
        fs::remove_all(root_, ec);
    }

    // A store on the documents folder that has read its file, as at load.
    std::unique_ptr<halt::SettingsStore> openStore(const fs::path& dir) {
        // The store reports through this pointer on later saves and reads too, so the console has
        // to outlive it. Being a fixture member, it does.
        auto store = std::make_unique<halt::SettingsStore>(dir.string(), &console_);
        store->readSettingsFile();
        return store;
    }
    std::unique_ptr<halt::SettingsStore> openStore() { return openStore(docs_); }

    void putFile(const std::string& text) {
        fs::create_directories(docs_);
        writeText(docs_ / "settings.json", text);
    }
    // Throws when the file is missing or is not valid JSON, so using it also checks that a save
    // left a complete document.
    json fileJson() const { return json::parse(readText(docs_ / "settings.json")); }

    // Finds backups by the start of their name, as the rest differs from one to the next. The
    // order is whatever the folder listing gives, so a test with several has to sort. The check
    // for a missing folder comes first because the iterator would throw on it.
    std::vector<fs::path> backups() const {
        std::vector<fs::path> found;
        if (!fs::exists(docs_)) return found;
        for (const auto& entry : fs::directory_iterator(docs_))
            if (entry.path().filename().string().rfind("settings.json.corrupt-", 0) == 0)
                found.push_back(entry.path());
        return found;
    }

    fs::path root_;
    fs::path docs_;
    eng::Console console_;
};

TEST_F(SettingsTest, FirstRunGivesEachKeyItsDefaultWithoutStoringOrWriting) {
    const auto store = openStore();
    // The expected values are json rather than int or bool so that one table can hold each kind of
    // default and its type can be compared as well.
    const struct {
        std::string key;
        json expected;
    } cases[] = {
        {halt::worldHighestLevelKey(2), 1},
        {halt::worldHighestLevelKey(4), 1},
        {"highestBonusLevel", 26},
        {"lastWorldPlayed", 1},
        {"language", "not set"},
        {halt::levelTimeKey(3, 7), -1},
        {halt::levelTimeKey(1, 37), -1},
        {"oldleveltimeformat", -1},  // "leveltime" anywhere in the key
        {"unixtimeXML", 0},
        {"skip_bonus", 0},
        {halt::skipWorldKey(3), 0},
        {halt::worldFinishedInfoShownKey(1), false},
        {halt::tipShownKey(7), false},
        {"soundOff", false},
        {"hasVisitedCAP", false},
        {"keyNobodyEverSaved", false},
    };
    for (const auto& c : cases) {
        const json value = store->loadSetting(c.key);
        EXPECT_EQ(value, c.expected) << c.key;
        // JSON numbers compare equal across integer and floating types, so equality alone would
        // let -1.0 pass for -1.
        EXPECT_EQ(value.type(), c.expected.type()) << c.key;
    }
    EXPECT_EQ(store->loadInt("highestBonusLevel"), 26);
    EXPECT_EQ(store->loadInt(halt::levelTimeKey(2, 5)), -1);
    EXPECT_EQ(store->loadString("language"), "not set");
    EXPECT_FALSE(store->loadBool("appRated"));

    // A default is worked out at each read and not put into the settings; otherwise the next save
    // would write keys the game never set.
    EXPECT_TRUE(store->settings().empty());
    EXPECT_FALSE(fs::exists(docs_)) << "reading defaults must not create anything";
    EXPECT_TRUE(console_.lines().empty());
}

// Files already on players' devices use these spellings, so a changed helper would lose their
// progress. The world number is padded to two digits in the world keys, but not in the level time
// and skip keys.
TEST_F(SettingsTest, KeyHelpersSpellTheStoredKeys) {
    EXPECT_EQ(halt::worldHighestLevelKey(2), "world02HighestLevel");
    EXPECT_EQ(halt::worldFinishedInfoShownKey(3), "world03FinishedInfoShown");
    EXPECT_EQ(halt::worldFinishedKey(4), "world04finished");
    EXPECT_EQ(halt::levelTimeKey(3, 7), "leveltime_3_7");
    EXPECT_EQ(halt::levelTimeKey(1, 37), "leveltime_1_37");
    EXPECT_EQ(halt::skipWorldKey(1), "skip_world_1");
    EXPECT_EQ(halt::tipShownKey(5), "tip5Shown");
}

TEST_F(SettingsTest, FirstSaveCreatesTheFolderAndWritesOnlySavedKeys) {
    // Set before the store is opened, as the store takes its folder when it is made. Three levels
    // are missing, so creating just the last one would not be enough.
    docs_ = root_ / "not" / "yet" / "there";
    const auto store = openStore();
    ASSERT_TRUE(store->saveSetting("highestBonusLevel", 26));
    // 26 is also the default of this key, yet it is stored: a save does not leave out values that
    // equal their default.
    EXPECT_EQ(fileJson(), json({{"highestBonusLevel", 26}}));
    EXPECT_FALSE(fs::exists(docs_ / "settings.json.tmp"));
}

// The default must depend on whether the key is present, not on whether its value looks empty.
// Otherwise the empty language would come back as "not set" and the level time 0 as -1.
TEST_F(SettingsTest, StoredFalsyValuesAreReturnedNotReplacedByDefaults) {
    {
        // The inner block ends this store's life, so the second one can know the values only from
        // the file.
        const auto store = openStore();
        ASSERT_TRUE(store->saveSetting("soundOff", true));
        ASSERT_TRUE(store->saveSetting("soundOff", false));
        EXPECT_EQ(store->loadSetting("soundOff"), json(false));
        ASSERT_TRUE(store->saveSetting("skip_bonus", 0));
        ASSERT_TRUE(store->saveSetting("language", ""));
        ASSERT_TRUE(store->saveSetting(halt::levelTimeKey(2, 3), 0));
        ASSERT_TRUE(store->saveSetting("lastWorldPlayed", 3));
    }
    // A new run reads back exactly what was saved.
    const auto store = openStore();
    EXPECT_EQ(store->loadSetting("soundOff"), json(false));
    EXPECT_EQ(store->loadSetting("skip_bonus"), json(0));
    EXPECT_EQ(store->loadInt("skip_bonus"), 0);
    EXPECT_EQ(store->loadString("language"), "");
    EXPECT_EQ(store->loadInt(halt::levelTimeKey(2, 3)), 0);
    EXPECT_EQ(store->loadInt("lastWorldPlayed"), 3);
    // Five keys from six saves, as soundOff was written twice.
    EXPECT_EQ(store->settings().size(), 5u);
    EXPECT_TRUE(console_.lines().empty());
}

// The parameter is the raw text of settings.json, so each suite of contents below runs through the
// same checks.
class BrokenSettingsFileTest : public SettingsTest,
                               public ::testing::WithParamInterface<std::string> {};

TEST_P(BrokenSettingsFileTest, IsReadAsEmptyAndItsBytesAreKeptAside) {
    const std::string broken = GetParam();
    putFile(broken);
    const auto store = openStore();
    EXPECT_TRUE(store->settings().is_object());
    EXPECT_TRUE(store->settings().empty());
    EXPECT_EQ(store->loadInt("highestBonusLevel"), 26);

    const auto kept = backups();
    // Exactly one backup, and it has to hold the original bytes, not a parsed and rewritten form.
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(readText(kept[0]), broken);
    EXPECT_TRUE(console_.contains(kept[0].filename().string())) << "the console names the backup";
    EXPECT_EQ(readText(docs_ / "settings.json"), broken) << "reading alone changes nothing";

    // The boot-time save replaces the file; the backup stays as it was.
    ASSERT_TRUE(store->saveSetting("highestBonusLevel", 26));
    // Nothing from the unusable file is carried over, not even values that could still be made out
    // in the text.
    EXPECT_EQ(fileJson(), json({{"highestBonusLevel", 26}}));
    EXPECT_EQ(readText(kept[0]), broken);
}

// The first three are valid JSON but not objects, so a check for parse errors alone would let them
// through. The last is an object cut off before its closing brace.
INSTANTIATE_TEST_SUITE_P(Contents, BrokenSettingsFileTest,
                         ::testing::Values("[1, 2, 3]", "\"just a text\"", "42",
                                           "{\"world01HighestLevel\": 12, \"leveltime_1_3\": 4"));

// Past a limit, a file is unusable like an undecodable one: kept aside byte for
// byte before the boot save replaces it. A member nested 100,000 deep used to
// overflow the stack when that save wrote it back.
std::string nested(const std::string& open, const std::string& close, int depth) {
    // With "[" and "]" at depth 2 the text is {"world01HighestLevel": 12, "deep": [[]]}. The
    // readable level number in front would show up in the settings if a refused file were used in
    // part.
    std::string text = "{\"world01HighestLevel\": 12, \"deep\": ";
    for (int i = 0; i < depth; ++i) text += open;
    for (int i = 0; i < depth; ++i) text += close;
    return text + "}";
}

// The padded text is well formed and just one object deep, so its size, a little over 300 KiB, is
// what makes it unusable.
INSTANTIATE_TEST_SUITE_P(PastALimit, BrokenSettingsFileTest,
                         ::testing::Values(nested("[", "]", 100000), nested("{\"a\":", "}", 9),
                                           "{\"pad\": \"" + std::string(300 * 1024, 'x') + "\"}"));

TEST_F(SettingsTest, NestingWithinTheLimitIsRead) {
    // Seven arrays within the outer object make eight levels in all. The file is used whole: the
    // level number 12 arrives and no backup is made.
    putFile(nested("[", "]", 7));
    const auto store = openStore();
    EXPECT_EQ(store->loadInt(halt::worldHighestLevelKey(1)), 12);
    EXPECT_TRUE(backups().empty());
}

TEST_F(SettingsTest, ANamedPipeInThePlaceOfTheFileDoesNotHangTheStart) {
    fs::create_directories(docs_);
    // Opening a pipe for reading normally blocks until something opens it for writing, and here
    // nothing does. The store therefore has to find out what kind of file it is without such an
    // open, or the test would never end.
    ASSERT_EQ(::mkfifo((docs_ / "settings.json").c_str(), 0600), 0);
    const auto store = openStore();
    EXPECT_TRUE(store->settings().empty());
    EXPECT_TRUE(console_.contains("settings.json cannot be read (not a regular file)"));
}

// One stored number and what a read makes of it. Equal numbers mean the value is in range, from
// which the test also concludes that no console line is due.
struct RangeCase {
    std::string key;
    int stored;
    int read;  // what loadInt gives
};

class SettingsRangeTest : public SettingsTest, public ::testing::WithParamInterface<RangeCase> {};

// Correction happens at the read and leaves the store alone: loadInt gives the corrected number
// while loadSetting still gives the stored one.
TEST_P(SettingsRangeTest, OutOfRangeGivesTheDefaultOrTheNearestValueAndKeepsTheStoredOne) {
    const RangeCase& c = GetParam();
    putFile(json({{c.key, c.stored}}).dump());
    const auto store = openStore();
    EXPECT_EQ(store->loadInt(c.key), c.read);
    EXPECT_EQ(store->loadInt(c.key), c.read);
    // Two reads came before this, so a count of one also shows that the same key is not reported
    // twice.
    EXPECT_EQ(console_.lines().size(), c.read == c.stored ? 0u : 1u);
    EXPECT_EQ(store->loadSetting(c.key), json(c.stored)) << "kept until the game writes the key";
}

// Level numbers and times go to the nearest bound: 99 becomes 25, 51 becomes 50 and 2147483647
// becomes 3600. A last world of 9 and a skip_world_2 of 4000 fall back to their defaults instead,
// 1 and 0, as the nearest value would be a wrong guess there. 25, 50 and 671 are in range and come
// back unchanged.
INSTANTIATE_TEST_SUITE_P(
    Keys, SettingsRangeTest,
    ::testing::Values(RangeCase{"world01HighestLevel", 0, 1}, RangeCase{"world01HighestLevel", -3, 1},
                      RangeCase{"world02HighestLevel", 25, 25}, RangeCase{"world03HighestLevel", 99, 25},
                      RangeCase{"highestBonusLevel", 10, 26}, RangeCase{"highestBonusLevel", 50, 50},
                      RangeCase{"highestBonusLevel", 51, 50}, RangeCase{"lastWorldPlayed", 9, 1},
                      RangeCase{"leveltime_1_3", 2147483647, 3600}, RangeCase{"leveltime_1_3", 671, 671},
                      RangeCase{"leveltime_2_4", -5, -1}, RangeCase{"skip_world_2", 4000, 0},
                      RangeCase{"unixtimeXML", -1, 0}),
    [](const ::testing::TestParamInfo<RangeCase>& param) {
        // GoogleTest needs a unique name for each case. Several cases share a key, so the index is
        // added: world01HighestLevel_0 and world01HighestLevel_1.
        std::string name = param.param.key + "_" + std::to_string(param.index);
        // Test names may not hold characters such as spaces or dots. The cast is needed because
        // isalnum is undefined for negative char values.
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

// Each putFile overwrites the one before, so the earlier bytes survive only in a backup. The three
// opens follow closely on one another, so the backup names must differ even then.
TEST_F(SettingsTest, LaterBrokenFilesNeverOverwriteAnEarlierBackup) {
    putFile("[1]");
    openStore();
    putFile("{broken");
    openStore();
    putFile("[3]");
    openStore();

    std::vector<std::string> contents;
    for (const auto& path : backups()) contents.push_back(readText(path));
    // The folder listing has no fixed order. Sorted by byte, "[" comes before "{", which gives the
    // order expected below.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"[1]", "[3]", "{broken"}));
}

TEST_F(SettingsTest, UnreadableFileStartsFromDefaultsAndSaysSo) {
    // A folder where the file should be: it opens but cannot be read, and it
    // cannot be renamed over either, so the save fails and says so.
    fs::create_directories(docs_ / "settings.json");
    const auto store = openStore();
    EXPECT_TRUE(store->settings().empty());
    EXPECT_TRUE(console_.contains("settings.json cannot be read"));
    // No bytes could be read, so there is nothing to keep aside.
    EXPECT_TRUE(backups().empty());

    EXPECT_FALSE(store->saveSetting("soundOff", true));
    // A failed save still changes the value in memory, so the player's choice holds for the rest
    // of the run.
    EXPECT_TRUE(store->loadBool("soundOff"));
    EXPECT_TRUE(fs::is_directory(docs_ / "settings.json"));
    // The temporary file was written before the rename failed or not at all; either way none may
    // remain.
    EXPECT_FALSE(fs::exists(docs_ / "settings.json.tmp"));
}

TEST_F(SettingsTest, WritesLeaveOneValidJsonObjectAndNoTemporaryFile) {
    const auto store = openStore();
    for (int level = 1; level <= 25; ++level)
        ASSERT_TRUE(store->saveSetting(halt::levelTimeKey(2, level), level * 10));
    ASSERT_TRUE(store->saveSetting("language", "de"));
    // A temporary file left by an earlier crash does not get in the way.
    writeText(docs_ / "settings.json.tmp", "half a fi");
    ASSERT_TRUE(store->saveSetting("soundOff", true));

    const json onDisk = fileJson();
    EXPECT_EQ(onDisk, store->settings());
    // 25 level times, the language and soundOff.
    EXPECT_EQ(onDisk.size(), 27u);
    EXPECT_FALSE(fs::exists(docs_ / "settings.json.tmp"));
}

// Memory and disk may differ after a failed save: the store holds 8 while the file still says 7,
// until a later save succeeds.
TEST_F(SettingsTest, FailedWriteKeepsTheOldFileAndTheValueInMemory) {
    putFile("{\"world01HighestLevel\": 7}");
    const std::string before = readText(docs_ / "settings.json");
    const auto store = openStore();

    // Something that is not our temporary file sits on its name.
    fs::create_directories(docs_ / "settings.json.tmp" / "inside");
    const std::size_t linesBefore = console_.lines().size();
    // Starts as true so that the check below passes only if the call really returned false.
    bool saved = true;
    EXPECT_NO_THROW(saved = store->saveSetting(halt::worldHighestLevelKey(1), 8));
    EXPECT_FALSE(saved);
    // One line per failed save, counted from here because opening the store could have written
    // lines of its own.
    EXPECT_EQ(console_.lines().size(), linesBefore + 1);
    EXPECT_TRUE(console_.contains("could not save settings.json"));
    EXPECT_EQ(store->loadInt(halt::worldHighestLevelKey(1)), 8);
    EXPECT_EQ(readText(docs_ / "settings.json"), before);
    EXPECT_TRUE(fs::exists(docs_ / "settings.json.tmp" / "inside")) << "only our own files are removed";

    // Once the way is clear, the next save writes every value held in memory.
    fs::remove_all(docs_ / "settings.json.tmp");
    ASSERT_TRUE(store->saveSetting("soundOff", true));
    // The 8 comes from the save that failed. Each save writes the whole settings object, so
    // nothing has to be queued or repeated.
    EXPECT_EQ(fileJson(), json({{"world01HighestLevel", 8}, {"soundOff", true}}));
}

TEST_F(SettingsTest, DocumentsFolderThatCannotBeMadeFailsWithoutThrowing) {
    // A plain file takes the place of the parent folder, so the documents folder cannot be created
    // below it, whatever rights the user running the test has.
    writeText(root_ / "plainFile", "x");
    const auto store = openStore(root_ / "plainFile" / "Documents");
    bool saved = true;
    EXPECT_NO_THROW(saved = store->saveSetting("highestBonusLevel", 27));
    EXPECT_FALSE(saved);
    EXPECT_EQ(store->loadInt("highestBonusLevel"), 27);
    // The one line belongs to the failed save. Reading from a folder that is not there is an
    // ordinary first run and says nothing.
    EXPECT_EQ(console_.lines().size(), 1u);
    EXPECT_EQ(readText(root_ / "plainFile"), "x");
}

TEST_F(SettingsTest, FullDiskLeavesTheOldFileAndNoTemporaryFile) {
    putFile("{\"world02HighestLevel\": 3}");
    const std::string before = readText(docs_ / "settings.json");
    const auto store = openStore();
    bool saved = true;
    {
        // The key alone is longer than 8 bytes, so the write cannot finish. The block keeps the
        // limit to the save and away from the checks after it.
        const testsupport::FileSizeLimit full(8);  // the write stops part way, as on a full disk
        saved = store->saveSetting(halt::worldHighestLevelKey(2), 4);
    }
    EXPECT_FALSE(saved);
    EXPECT_EQ(readText(docs_ / "settings.json"), before);
    // The partial text went to the temporary file, never to settings.json, and had to be removed
    // after the failure.
    EXPECT_FALSE(fs::exists(docs_ / "settings.json.tmp"));
    EXPECT_EQ(store->loadInt(halt::worldHighestLevelKey(2)), 4);
    EXPECT_EQ(console_.lines().size(), 1u);
}

TEST_F(SettingsTest, BrokenFileIsNotReplacedBeforeItsBackupSucceeds) {
    const std::string broken = "[\"what was my progress?\"]";
    putFile(broken);
    // Declared outside the block because the same store must live on after the limit is gone: it
    // has to remember that the old bytes are not yet kept.
    std::unique_ptr<halt::SettingsStore> store;
    bool savedWhileFull = true;
    {
        const testsupport::FileSizeLimit full(8);
        store = openStore();
        // Refused although it is a save of good data: writing now would destroy the sole copy of
        // the old bytes.
        savedWhileFull = store->saveSetting("soundOff", true);
    }
    EXPECT_TRUE(console_.contains("could not be kept aside"));
    EXPECT_FALSE(savedWhileFull);
    EXPECT_EQ(readText(docs_ / "settings.json"), broken);
    EXPECT_TRUE(backups().empty()) << "a partial backup is not left behind";

    // With room again the next save keeps the old bytes first.
    ASSERT_TRUE(store->saveSetting("language", "fr"));
    const auto kept = backups();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(readText(kept[0]), broken);
    // soundOff comes from the refused save. It stayed in memory and went out with the language.
    EXPECT_EQ(fileJson(), json({{"soundOff", true}, {"language", "fr"}}));
}

// A number is accepted as an int if it is whole and fits. 25.0 is read as 25, while 12.5 has a
// fraction and 1e30 is too large, so both give their defaults. Neither true for a number nor 3 for
// a switch is converted.
TEST_F(SettingsTest, WrongStoredTypesGiveTheDefaultAndOneConsoleLine) {
    putFile(R"({
        "highestBonusLevel": "abc",
        "world01HighestLevel": 25.0,
        "world02HighestLevel": 1e30,
        "lastWorldPlayed": true,
        "leveltime_1_3": 12.5,
        "soundOff": 3,
        "appRated": true,
        "language": 7
    })");
    const auto store = openStore();
    EXPECT_EQ(store->loadInt("highestBonusLevel"), 26);
    EXPECT_EQ(store->loadInt("highestBonusLevel"), 26);
    EXPECT_EQ(store->loadInt(halt::worldHighestLevelKey(1)), 25);
    EXPECT_EQ(store->loadInt(halt::worldHighestLevelKey(2)), 1);
    EXPECT_EQ(store->loadInt("lastWorldPlayed"), 1);
    EXPECT_EQ(store->loadInt(halt::levelTimeKey(1, 3)), -1);
    EXPECT_FALSE(store->loadBool("soundOff"));
    EXPECT_TRUE(store->loadBool("appRated"));
    EXPECT_EQ(store->loadString("language"), "not set");

    // One line per bad key, however often it is read.
    EXPECT_EQ(console_.lines().size(), 6u);
    EXPECT_TRUE(console_.contains("\"highestBonusLevel\" holds \"abc\""));
    // loadSetting still hands out what is stored.
    EXPECT_EQ(store->loadSetting("highestBonusLevel"), json("abc"));
}

// The seven achievements a new game takes back.
const char* const kResetAchievements[] = {
    "world01finished", "world02finished",  "escapedin2sec",       "escapedWithoutHalt",
    "curiousAboutApps", "moreThan50Tries", "unlockedbonuslevels",
};

TEST_F(SettingsTest, ResetOnAFreshStoreOpensWorldsOneAndTwoAndAllBonusLevels) {
    const auto store = openStore();
    // The argument becomes the highest open bonus level.
    ASSERT_TRUE(store->resetSettingsForNewGame(50));

    json expected = {
        {"lastWorldPlayed", 1},      {"world01HighestLevel", 25}, {"world02HighestLevel", 25},
        {"world03HighestLevel", 1},  {"world04HighestLevel", 1},  {"highestBonusLevel", 50},
        {"appRated", false},         {"websiteVideoHelpInfoShown", false},
    };
    for (const char* key : kResetAchievements) expected[key] = false;
    // Comparing whole objects also catches a key too many: eight progress keys and seven
    // achievements, nothing else.
    EXPECT_EQ(store->settings(), expected);
    EXPECT_EQ(fileJson(), expected);
    EXPECT_EQ(store->loadInt(halt::levelTimeKey(1, 26)), -1) << "no level times appear";
}

TEST_F(SettingsTest, ResetClearsEveryTimeIncludingSkippedLevelsAndKeepsTheRest) {
    // The file mixes keys the reset must change with keys it must leave alone. Two of the seven
    // achievements are present, so the reset has to add the other five as well as change these.
    putFile(R"({
        "leveltime_1_3": 671, "leveltime_2_25": 95, "leveltime_1_37": 30,
        "world01HighestLevel": 25, "world03HighestLevel": 14, "highestBonusLevel": 38,
        "lastWorldPlayed": 3, "appRated": true, "websiteVideoHelpInfoShown": true,
        "world01finished": true, "escapedin2sec": true,
        "world03finished": true, "world04finished": true,
        "world01FinishedInfoShown": true, "tip2Shown": true, "soundOff": true,
        "language": "de", "unixtimeXML": 1700000000, "hasVisitedCAP": true,
        "skip_world_2": 7, "skip_bonus": 30
    })");
    const auto store = openStore();

    // resetGame talks to the game service between the two steps; the file
    // already holds the progress reset by then, the achievements not yet.
    ASSERT_TRUE(store->resetProgressKeys(50));
    const json afterFirstWrite = fileJson();
    EXPECT_EQ(afterFirstWrite["leveltime_1_3"], -1);
    EXPECT_EQ(afterFirstWrite["websiteVideoHelpInfoShown"], false);
    // Still true at this point, which shows that the progress step does not touch the
    // achievements.
    EXPECT_EQ(afterFirstWrite["world01finished"], true);

    ASSERT_TRUE(store->resetAchievementKeys());
    // A second store reads the file, so the checks below are about what was written and not about
    // the first store's memory.
    const auto reread = openStore();
    const json& s = reread->settings();
    // A cleared time is stored as -1, the same value a missing key gives, so both read as no time.
    // This covers the 671 of a skipped level and the bonus level 37 too.
    for (const char* key : {"leveltime_1_3", "leveltime_2_25", "leveltime_1_37"}) EXPECT_EQ(s.at(key), -1) << key;
    EXPECT_EQ(s.at("world01HighestLevel"), 25);
    EXPECT_EQ(s.at("world02HighestLevel"), 25);
    EXPECT_EQ(s.at("world03HighestLevel"), 1);
    EXPECT_EQ(s.at("world04HighestLevel"), 1);
    EXPECT_EQ(s.at("highestBonusLevel"), 50);
    EXPECT_EQ(s.at("lastWorldPlayed"), 1);
    EXPECT_EQ(s.at("appRated"), false);
    EXPECT_EQ(s.at("websiteVideoHelpInfoShown"), false);
    for (const char* key : kResetAchievements) EXPECT_EQ(s.at(key), false) << key;

    // The finished marks of worlds 3 and 4 are not among the seven achievements, so they stay,
    // unlike those of worlds 1 and 2.
    const json untouched = {
        {"world03finished", true}, {"world04finished", true}, {"world01FinishedInfoShown", true},
        {"tip2Shown", true},       {"soundOff", true},        {"language", "de"},
        {"unixtimeXML", 1700000000}, {"hasVisitedCAP", true}, {"skip_world_2", 7},
        {"skip_bonus", 30},
    };
    for (const auto& [key, value] : untouched.items()) EXPECT_EQ(s.at(key), value) << key;
    // 21 keys from the file, the highest levels of worlds 2 and 4, and the five achievements it
    // did not hold.
    EXPECT_EQ(s.size(), 28u) << "the reset adds only the keys it sets";
}

}  // namespace
