#include "main/progress/settings.hpp"

#include "engine/console.hpp"
#include "engine/files.hpp"
#include "engine/json_limits.hpp"

#include <climits>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

namespace halt {

namespace fs = std::filesystem;
using nlohmann::json;

// ---------------------------------------------------------------- keys

namespace {

std::string twoDigitWorld(int world) { return "world0" + std::to_string(world); }

}  // namespace

std::string worldHighestLevelKey(int world) { return twoDigitWorld(world) + "HighestLevel"; }
std::string worldFinishedInfoShownKey(int world) { return twoDigitWorld(world) + "FinishedInfoShown"; }
std::string worldFinishedKey(int world) { return twoDigitWorld(world) + "finished"; }
std::string levelTimeKey(int world, int level) {
    return "leveltime_" + std::to_string(world) + "_" + std::to_string(level);
}
std::string skipWorldKey(int world) { return "skip_world_" + std::to_string(world); }
std::string tipShownKey(int tip) { return "tip" + std::to_string(tip) + "Shown"; }

// ---------------------------------------------------------------- defaults

namespace {

enum class Match { Exact, Contains };

struct DefaultRule {
    const char* key;
    Match match;
    json value;
};

// Every key that does not default to false. Booleans (the finished-info,
// tip, achievement, sound, rating and more-apps flags) and any key we do not
// know fall through to false. A level time is any key with "leveltime" in it.
const std::vector<DefaultRule>& defaultRules() {
    static const std::vector<DefaultRule> rules = {
        {"world01HighestLevel", Match::Exact, 1},
        {"world02HighestLevel", Match::Exact, 1},
        {"world03HighestLevel", Match::Exact, 1},
        {"world04HighestLevel", Match::Exact, 1},
        {"highestBonusLevel", Match::Exact, 26},
        {"lastWorldPlayed", Match::Exact, 1},
        {"language", Match::Exact, "not set"},
        {"unixtimeXML", Match::Exact, 0},
        {"skip_world_1", Match::Exact, 0},
        {"skip_world_2", Match::Exact, 0},
        {"skip_world_3", Match::Exact, 0},
        {"skip_world_4", Match::Exact, 0},
        {"skip_bonus", Match::Exact, 0},
        {"leveltime", Match::Contains, -1},
    };
    return rules;
}

// The achievements a new game takes back. The world 3 and 4 achievements are
// kept on purpose: a new game opens worlds 1 and 2 only.
constexpr const char* kResettableAchievements[] = {
    "world01finished", "world02finished",  "escapedin2sec",       "escapedWithoutHalt",
    "curiousAboutApps", "moreThan50Tries", "unlockedbonuslevels",
};

// Short text of a value for a console line.
std::string shortDump(const json& value) {
    std::string text = value.dump(-1, ' ', false, json::error_handler_t::replace);
    if (text.size() > 60) text = text.substr(0, 57) + "...";
    return text;
}

std::optional<int> asWholeInt(const json& value) {
    if (value.is_number_integer() && !value.is_number_unsigned()) {
        const auto n = value.get<std::int64_t>();
        if (n >= INT_MIN && n <= INT_MAX) return static_cast<int>(n);
    } else if (value.is_number_unsigned()) {
        const auto n = value.get<std::uint64_t>();
        if (n <= static_cast<std::uint64_t>(INT_MAX)) return static_cast<int>(n);
    } else if (value.is_number_float()) {
        const double d = value.get<double>();
        if (std::isfinite(d) && d == std::trunc(d) && d >= INT_MIN && d <= INT_MAX)
            return static_cast<int>(d);
    }
    return std::nullopt;
}

// The values a whole-number key may hold. Out of range gives the default; with
// `clampHigh`, a value above the range gives the top of it instead (a level
// time over an hour is an hour; a level open past the last is the last).
struct IntRange {
    int lo, hi;
    bool clampHigh;
};

bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

std::optional<IntRange> rangeOf(const std::string& key) {
    constexpr int kLastWorldLevel = 25, kFirstBonusLevel = 26, kLastBonusLevel = 50, kWorlds = 4;
    if (startsWith(key, "world0") && key.size() == 19 && key.compare(7, 12, "HighestLevel") == 0)
        return IntRange{1, kLastWorldLevel, true};
    if (key == "highestBonusLevel") return IntRange{kFirstBonusLevel, kLastBonusLevel, true};
    if (key == "lastWorldPlayed") return IntRange{1, kWorlds, false};
    if (startsWith(key, "skip_")) return IntRange{0, kLastBonusLevel, false};
    if (key == "unixtimeXML") return IntRange{0, INT_MAX, false};
    // A best time: -1 (none yet) or whole seconds up to an hour.
    if (key.find("leveltime") != std::string::npos) return IntRange{-1, 3600, true};
    return std::nullopt;
}

}  // namespace

json defaultSetting(const std::string& key) {
    for (const auto& rule : defaultRules()) {
        const bool hit = rule.match == Match::Exact ? key == rule.key
                                                    : key.find(rule.key) != std::string::npos;
        if (hit) return rule.value;
    }
    return false;
}

// ---------------------------------------------------------------- store

SettingsStore::SettingsStore(std::string documentsDir, eng::Console* console)
    : documentsDir_(std::move(documentsDir)), console_(console) {}

std::string SettingsStore::filePath() const { return (fs::path(documentsDir_) / kFileName).string(); }

void SettingsStore::log(const std::string& line) const {
    if (console_) console_->log(line);
}

const json& SettingsStore::readSettingsFile() {
    settings_ = json::object();
    reportedKeys_.clear();
    backupPending_ = false;
    pendingBytes_.clear();
    pendingWhy_.clear();

    keepFile_ = false;
    eng::FileRead file = eng::readWholeFile(filePath(), kMaxReadBytes);
    if (file.status == eng::FileRead::Status::TooLarge) {
        // Too large even to keep a copy of: the file stays where it is, as it is.
        keepFile_ = true;
        log("settings.json is unusable (it " + eng::fileSizeFault(kMaxReadBytes + 1, kMaxReadBytes) +
            "); started with default settings and will not replace it this run");
        return settings_;
    }
    if (file.status != eng::FileRead::Status::Read) {
        // No file is the first run. A file we cannot read at all has no bytes
        // to keep aside; play starts from the defaults and the next save
        // replaces it (or fails on its own, and says so).
        if (file.status == eng::FileRead::Status::Failed)
            log("settings.json cannot be read (" + file.error +
                "); starting with default settings, the next save tries to replace it");
        return settings_;
    }
    std::string bytes = std::move(file.bytes);
    if (bytes.empty()) {
        log("settings.json is empty; starting with default settings");
        return settings_;
    }

    std::string why;
    if (bytes.size() > kMaxFileBytes)
        why = "it " + eng::fileSizeFault(bytes.size(), kMaxFileBytes);
    else if (const std::string deep = eng::jsonDepthFault(bytes, kMaxDepth); !deep.empty())
        why = "it " + deep;
    else try {
        json parsed = json::parse(bytes, nullptr, /*allow_exceptions=*/false);
        if (parsed.is_discarded())
            why = "it is not valid JSON";
        else if (!parsed.is_object())
            why = std::string("it holds a JSON ") + parsed.type_name() + ", not an object";
        else
            settings_ = std::move(parsed);
    } catch (const std::exception& e) {
        why = std::string("it cannot be decoded: ") + e.what();
    }
    if (why.empty()) return settings_;

    // The player's progress may still be in there: keep the bytes before any
    // save can replace the file.
    if (!keepAside(bytes, why)) {
        backupPending_ = true;
        pendingBytes_ = std::move(bytes);
        pendingWhy_ = why;
    }
    return settings_;
}

// Copies `bytes` into a new "settings.json.corrupt-<unix time>" file; a name
// that is taken (an earlier backup) gets "-1", "-2", ... added, so no backup
// is ever overwritten. Returns the error text, empty on success.
std::string SettingsStore::makeBackup(const std::string& bytes, std::string& name) const {
    return eng::keepCopyAside(documentsDir_, kBackupPrefix, bytes, name).error;
}

bool SettingsStore::keepAside(const std::string& bytes, const std::string& why) {
    std::string name;
    const std::string error = makeBackup(bytes, name);
    if (error.empty()) {
        log("settings.json is unusable (" + why + "); kept its " + std::to_string(bytes.size()) +
            " bytes as " + name + " and started with default settings");
        return true;
    }
    log("settings.json is unusable (" + why + ") and could not be kept aside (" + error +
        "); started with default settings and will not replace settings.json before it is kept");
    return false;
}

bool SettingsStore::writeSettingsFile() {
    const auto fail = [this](const std::string& what) {
        log("could not save settings.json (" + what +
            "); the change holds for this run, the old file is left as it was");
        return false;
    };

    if (!documentsDir_.empty()) {
        std::string why;
        if (!eng::makeFolders(documentsDir_, &why)) return fail("cannot create the documents folder: " + why);
    }

    if (keepFile_) return fail("the old file is too large to be kept aside, so it is not replaced");

    if (backupPending_) {
        // An unusable file is still waiting for its backup; try once more
        // before anything replaces it.
        std::string name;
        const std::string error = makeBackup(pendingBytes_, name);
        if (!error.empty()) return fail("the unusable old file could not be kept aside: " + error);
        log("kept the unusable settings.json (" + pendingWhy_ + ") as " + name + " before saving");
        backupPending_ = false;
        pendingBytes_.clear();
        pendingWhy_.clear();
    }

    std::string text;
    try {
        text = settings_.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
    } catch (const std::exception& e) {
        return fail(std::string("cannot encode the settings: ") + e.what());
    }

    // Through the temporary file kTempFileName next to the real one, so the
    // old file is replaced in one step or not at all.
    const eng::FileWrite written = eng::writeFileAtomically(filePath(), text);
    if (!written) return fail(written.error);
    return true;
}

json SettingsStore::loadSetting(const std::string& key) const {
    const auto it = settings_.find(key);
    if (it != settings_.end()) return *it;
    return defaultSetting(key);
}

void SettingsStore::reportWrongType(const std::string& key, const char* wanted) const {
    if (!reportedKeys_.insert(key).second) return;
    log("setting \"" + key + "\" holds " + shortDump(settings_.at(key)) + ", not " + wanted +
        "; using its default " + shortDump(defaultSetting(key)));
}

int SettingsStore::loadInt(const std::string& key) const {
    const json fallback = defaultSetting(key);
    const int fallbackInt = asWholeInt(fallback).value_or(0);
    const auto it = settings_.find(key);
    if (it == settings_.end()) return fallbackInt;
    const auto n = asWholeInt(*it);
    if (!n) {
        reportWrongType(key, "a whole number");
        return fallbackInt;
    }
    const std::optional<IntRange> range = rangeOf(key);
    if (!range || (*n >= range->lo && *n <= range->hi)) return *n;
    const int used = range->clampHigh && *n > range->hi ? range->hi : fallbackInt;
    if (reportedKeys_.insert(key).second)
        log("setting \"" + key + "\" holds " + std::to_string(*n) + ", outside " + std::to_string(range->lo) +
            " to " + std::to_string(range->hi) + "; using " + std::to_string(used));
    return used;
}

bool SettingsStore::loadBool(const std::string& key) const {
    const json fallback = defaultSetting(key);
    const bool fallbackBool = fallback.is_boolean() && fallback.get<bool>();
    const auto it = settings_.find(key);
    if (it == settings_.end()) return fallbackBool;
    if (it->is_boolean()) return it->get<bool>();
    reportWrongType(key, "true or false");
    return fallbackBool;
}

std::string SettingsStore::loadString(const std::string& key) const {
    const json fallback = defaultSetting(key);
    const std::string fallbackText = fallback.is_string() ? fallback.get<std::string>() : std::string();
    const auto it = settings_.find(key);
    if (it == settings_.end()) return fallbackText;
    if (it->is_string()) return it->get<std::string>();
    reportWrongType(key, "a text");
    return fallbackText;
}

bool SettingsStore::saveSetting(const std::string& key, json value) {
    settings_[key] = std::move(value);
    reportedKeys_.erase(key);
    return writeSettingsFile();
}

bool SettingsStore::resetProgressKeys(int bonusLevelsMaxLevel) {
    // Only level times that were saved are reset; the others stay absent and
    // keep their default of no time.
    for (auto item : settings_.items())
        if (item.key().find("leveltime") != std::string::npos) item.value() = -1;
    settings_["lastWorldPlayed"] = 1;
    settings_[worldHighestLevelKey(1)] = 25;
    settings_[worldHighestLevelKey(2)] = 25;
    settings_[worldHighestLevelKey(3)] = 1;
    settings_[worldHighestLevelKey(4)] = 1;
    settings_["highestBonusLevel"] = bonusLevelsMaxLevel;
    settings_["appRated"] = false;
    reportedKeys_.clear();
    // This save writes everything above in one go.
    return saveSetting("websiteVideoHelpInfoShown", false);
}

bool SettingsStore::resetAchievementKeys() {
    for (const char* key : kResettableAchievements) settings_[key] = false;
    reportedKeys_.clear();
    return writeSettingsFile();
}

bool SettingsStore::resetSettingsForNewGame(int bonusLevelsMaxLevel) {
    const bool progressSaved = resetProgressKeys(bonusLevelsMaxLevel);
    const bool achievementsSaved = resetAchievementKeys();
    return progressSaved && achievementsSaved;
}

}  // namespace halt
