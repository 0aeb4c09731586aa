#include "main/progress/settings.hpp"

#include "engine/console.hpp"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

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

std::string errnoText(int err) { return std::strerror(err); }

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

// Writes all of `bytes`; false with errno set on failure.
bool writeAll(int fd, const std::string& bytes) {
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// Reads the whole file; returns 0 or the errno of the failure (ENOENT or
// ENOTDIR for a file that is not there).
int readAll(const std::string& path, std::string& out) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno;
    out.clear();
    char buffer[8192];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int err = errno;
            ::close(fd);
            return err;
        }
        if (n == 0) break;
        out.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return 0;
}

// Makes a finished rename or new file in `dir` survive a power cut. Best
// effort: a folder that cannot be synced still holds the file.
void syncDirectory(const fs::path& dir) {
    const std::string name = dir.empty() ? std::string(".") : dir.string();
    const int fd = ::open(name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    (void)::fsync(fd);
    ::close(fd);
}

// Writes `bytes` into a new file at `path` that must not exist yet, and
// syncs it. On failure the partly written file is removed and the error text
// is returned; an empty text means success. `exists` is set when the name
// was already taken (nothing was touched then).
std::string writeNewFile(const fs::path& path, const std::string& bytes, bool& exists) {
    exists = false;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        exists = (errno == EEXIST);
        return "cannot create " + path.filename().string() + ": " + errnoText(errno);
    }
    std::string error;
    if (!writeAll(fd, bytes))
        error = "cannot write " + path.filename().string() + ": " + errnoText(errno);
    else if (::fsync(fd) != 0)
        error = "cannot flush " + path.filename().string() + ": " + errnoText(errno);
    if (::close(fd) != 0 && error.empty())
        error = "cannot close " + path.filename().string() + ": " + errnoText(errno);
    // The file was made by us (O_EXCL), so removing it takes nothing away.
    if (!error.empty()) ::unlink(path.c_str());
    return error;
}

}  // namespace

std::string writeFileAtomically(const std::filesystem::path& path, const std::string& bytes) {
    const fs::path dir = path.parent_path();
    std::error_code ec;
    if (!dir.empty()) fs::create_directories(dir, ec);
    const fs::path temp = fs::path(path.string() + ".tmp");
    (void)::unlink(temp.c_str());
    bool exists = false;
    const std::string error = writeNewFile(temp, bytes, exists);
    if (!error.empty()) return error;
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const int err = errno;
        ::unlink(temp.c_str());
        return "cannot replace " + path.filename().string() + ": " + errnoText(err);
    }
    syncDirectory(dir);
    return "";
}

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

    std::string bytes;
    if (const int err = readAll(filePath(), bytes); err != 0) {
        // No file is the first run. A file we cannot read at all has no bytes
        // to keep aside; play starts from the defaults and the next save
        // replaces it (or fails on its own, and says so).
        if (err != ENOENT && err != ENOTDIR)
            log("settings.json cannot be read (" + errnoText(err) +
                "); starting with default settings, the next save tries to replace it");
        return settings_;
    }
    if (bytes.empty()) {
        log("settings.json is empty; starting with default settings");
        return settings_;
    }

    std::string why;
    try {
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
    const fs::path dir(documentsDir_);
    const std::string stamp = std::to_string(static_cast<long long>(std::time(nullptr)));
    for (int n = 0; n < 1000; ++n) {
        name = kBackupPrefix + stamp + (n == 0 ? "" : "-" + std::to_string(n));
        bool exists = false;
        const std::string error = writeNewFile(dir / name, bytes, exists);
        if (exists) continue;
        if (error.empty()) syncDirectory(dir);
        return error;
    }
    return "no free backup name";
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
    const fs::path dir(documentsDir_);
    const auto fail = [this](const std::string& what) {
        log("could not save settings.json (" + what +
            "); the change holds for this run, the old file is left as it was");
        return false;
    };

    if (!documentsDir_.empty()) {
        std::error_code ec;
        fs::create_directories(dir, ec);
        if (ec) return fail("cannot create the documents folder: " + ec.message());
    }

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

    // A fresh temporary file next to the real one, so that the rename below
    // replaces the old file in one step. A temporary file left by a crash is
    // ours and goes first; anything else in its place makes the save fail.
    const fs::path temp = dir / kTempFileName;
    (void)::unlink(temp.c_str());
    bool exists = false;
    const std::string error = writeNewFile(temp, text, exists);
    if (!error.empty()) return fail(error);
    if (::rename(temp.c_str(), filePath().c_str()) != 0) {
        const int err = errno;
        ::unlink(temp.c_str());
        return fail("cannot replace settings.json: " + errnoText(err));
    }
    syncDirectory(dir);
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
    if (const auto n = asWholeInt(*it)) return *n;
    reportWrongType(key, "a whole number");
    return fallbackInt;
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
