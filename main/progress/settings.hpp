// SettingsStore: everything Halt! remembers between runs.
//
// The settings live in one JSON object, kept in memory for the whole run and
// written through to "settings.json" in the documents folder on every change.
// Reading never fails: a missing file is the first run, and a file that does
// not hold a JSON object is put aside as "settings.json.corrupt-<time>" and
// play starts from the defaults. Writing never throws: the file is replaced
// atomically (temporary file, fsync, rename), and a failed write keeps the
// value in memory, leaves the old file as it was and says so on the console.
#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>

#include <cstddef>
#include <set>
#include <string>

namespace eng {
class Console;
}

namespace halt {

// Keys that carry a world or level number. World numbers have two digits in
// the "world0n..." keys and one digit elsewhere; level numbers never have a
// leading zero. Bonus levels 26 to 50 are filed under world 1.
std::string worldHighestLevelKey(int world);        // "world02HighestLevel"
std::string worldFinishedInfoShownKey(int world);   // "world02FinishedInfoShown"
std::string worldFinishedKey(int world);            // "world02finished"
std::string levelTimeKey(int world, int level);     // "leveltime_1_37"
std::string skipWorldKey(int world);                // "skip_world_2"
std::string tipShownKey(int tip);                   // "tip3Shown"

// The default a key has while it has never been saved.
nlohmann::json defaultSetting(const std::string& key);

class SettingsStore {
public:
    static constexpr const char* kFileName = "settings.json";
    // The temporary file of a save: the name eng::writeFileAtomically gives it.
    static constexpr const char* kTempFileName = "settings.json.tmp";
    static constexpr const char* kBackupPrefix = "settings.json.corrupt-";
    // Ours stays below 10 KB (fewer than 170 keys of plain values). A larger
    // file, or one nested deeper, is unusable and kept aside byte for byte;
    // one past kMaxReadBytes is not even read, and not replaced either.
    static constexpr std::size_t kMaxFileBytes = 256 * 1024;
    static constexpr std::size_t kMaxReadBytes = 64 * 1024 * 1024;
    static constexpr int kMaxDepth = 8;

    // `console` may be null (no diagnostic lines then).
    SettingsStore(std::string documentsDir, eng::Console* console);

    // Reads "settings.json" once while the game loads and replaces the
    // in-memory settings with what it holds (an empty object when there is
    // nothing usable). Returns the settings.
    const nlohmann::json& readSettingsFile();

    // The stored value, or the key's default. Never stores the default and
    // never touches the file.
    nlohmann::json loadSetting(const std::string& key) const;

    // Typed reads. A stored value of another type (say "highestBonusLevel":
    // "abc" in a hand-edited file) gives the key's default and one console
    // line for that key. loadInt accepts whole numbers in the key's range only
    // (levels 1 to 25, bonus levels 26 to 50, worlds 1 to 4, times -1 to 3600
    // seconds, ...): out of range gives the default, or the top of the range
    // where that loses nothing (a time over an hour, a level past the last).
    // The stored value stays until the game saves the key.
    int loadInt(const std::string& key) const;
    bool loadBool(const std::string& key) const;
    std::string loadString(const std::string& key) const;

    // Stores the value in memory, then rewrites the whole file. Returns false
    // when the file could not be written; the value stays set for this run.
    bool saveSetting(const std::string& key, nlohmann::json value);

    // Writes the whole in-memory object to "settings.json", creating the
    // documents folder when it is missing. Returns false (with one console
    // line) when the write failed; the old file is then left as it was.
    bool writeSettingsFile();

    // The settings side of starting a new game from the settings menu. The
    // app's resetGame runs, in this order:
    //   1. resetProgressKeys(bonusLevelsMaxLevel): every stored level time
    //      back to -1, "lastWorldPlayed" 1, worlds 1 and 2 open up to level
    //      25, worlds 3 and 4 at level 1, "highestBonusLevel" to the last
    //      bonus level, "appRated" false, and last the save of
    //      "websiteVideoHelpInfoShown" false, which writes the file once with
    //      all of these. resetGame copies the same values into the world
    //      records and the menu fields (read them back with loadInt/loadBool).
    //   2. resetGame resets the achievements at the game service.
    //   3. resetAchievementKeys(): the seven resettable achievement keys to
    //      false ("world03finished" and "world04finished" stay), then the
    //      file is written again.
    // The finished-info, tip, sound, language, network-time, more-apps and
    // skip keys are left as they are. Each returns false when its write failed.
    bool resetProgressKeys(int bonusLevelsMaxLevel);
    bool resetAchievementKeys();
    // Both steps back to back, for callers without a game service step.
    bool resetSettingsForNewGame(int bonusLevelsMaxLevel);

    const nlohmann::json& settings() const { return settings_; }
    const std::string& documentsDir() const { return documentsDir_; }
    std::string filePath() const;

private:
    void log(const std::string& line) const;
    // Keeps unusable file content aside; false when that failed.
    bool keepAside(const std::string& bytes, const std::string& why);
    std::string makeBackup(const std::string& bytes, std::string& name) const;
    void reportWrongType(const std::string& key, const char* wanted) const;

    std::string documentsDir_;
    eng::Console* console_;
    nlohmann::json settings_ = nlohmann::json::object();

    // Content of an unusable settings file whose backup could not be made
    // yet. While it is set, the file is not replaced: each write first tries
    // the backup again.
    bool backupPending_ = false;
    // The file was too large to be read or kept: no write replaces it.
    bool keepFile_ = false;
    std::string pendingBytes_;
    std::string pendingWhy_;

    // Keys already reported for a wrong stored type, so that a menu reading
    // the same key every frame does not flood the console.
    mutable std::set<std::string> reportedKeys_;
};

}  // namespace halt
