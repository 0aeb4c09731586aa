/*
 * Holds unlocked achievements and board times in two maps and mirrors them in one JSON file.
 * Reading empties the maps and refills them through decode; unlock, addScore and
 * onResetAchievements change a map and then write the whole file again. Calls arrive by two
 * routes: one set of handlers is gated by connected_ and answers a listener, the other is gated by
 * ready_ and answers nobody. Reading also settles keepUnusableFile_, which every write obeys, so
 * it must come before the first change; otherwise that write would replace the stored profile with
 * a nearly empty one.
 */
#include "main/services/local_profile.hpp"

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/console.hpp"
#include "engine/files.hpp"

namespace halt {

namespace fs = std::filesystem;
using nlohmann::json;

LocalProfile::LocalProfile(eng::Engine& engine, std::string documentsDir, eng::Console* console)
    : eng::GameService(engine), documentsDir_(std::move(documentsDir)), console_(console) {}

std::string LocalProfile::filePath() const { return (fs::path(documentsDir_) / kFileName).string(); }

// The console may be null; the line is then dropped, so callers need no check of their own.
void LocalProfile::log(const std::string& line) const {
    if (console_) console_->log(line);
}

// Looks the board up with find, since operator[] would create an empty board that then counts
// towards kMaxBoards. The caller gets a copy, which later scores don't change.
std::vector<LocalProfile::Entry> LocalProfile::entries(const std::string& board) const {
    auto it = boards_.find(board);
    return it == boards_.end() ? std::vector<Entry>{} : it->second;
}

namespace {

// Applied both to ids from the file and to new ones, so an id that was accepted once can be read
// back. The length is in bytes.
bool validId(const std::string& id) { return !id.empty() && id.size() <= LocalProfile::kMaxIdLength; }
// Dates between 1970 and the year 5000; values of a world time, in seconds or
// milliseconds, up to a few years.
bool validDate(const json& v) { return v.is_number_integer() && v.get<int64_t>() >= 0 && v.get<int64_t>() < 95617584000; }
// The same range as in addScore; keep the two equal, or a saved score could make the whole file
// unusable at the next start.
bool validValue(const json& v) { return v.is_number() && v.get<double>() >= 0 && v.get<double>() <= 1e12; }

// Best (lowest) first; on a tie the earlier one.
bool better(const LocalProfile::Entry& a, const LocalProfile::Entry& b) {
    // A strict order, as std::sort demands: two entries with equal value and date are neither
    // before the other.
    return a.value != b.value ? a.value < b.value : a.date < b.date;
}

// Keeps the best and the newest entries of a board, best first.
void prune(std::vector<LocalProfile::Entry>& list) {
    // Needed even when nothing is dropped, because addScore appends its entry at the end.
    std::sort(list.begin(), list.end(), better);
    if (list.size() <= LocalProfile::kKeptBest + LocalProfile::kKeptNewest) return;
    // With 60 entries the best 25 stay, the other 35 are ordered newest first and cut to 25, and
    // 10 are lost. The early return above guarantees that more than 25 remain here, so the resize
    // only ever shrinks.
    std::vector<LocalProfile::Entry> rest(list.begin() + LocalProfile::kKeptBest, list.end());
    std::stable_sort(rest.begin(), rest.end(), [](auto& a, auto& b) { return a.date > b.date; });
    rest.resize(LocalProfile::kKeptNewest);
    list.resize(LocalProfile::kKeptBest);
    list.insert(list.end(), rest.begin(), rest.end());
    // The newest entries were appended in date order; readers of the board rely on best first.
    std::sort(list.begin(), list.end(), better);
}

}  // namespace

// Fills local maps and moves them into the members only after the last check, so a file that is
// broken halfway through loads nothing at all. A missing "achievements" or "boards" key counts as
// empty; "version" is not looked at.
std::string LocalProfile::decode(const std::string& bytes) {
    json doc = json::parse(bytes, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded()) return "it is not valid JSON";
    if (!doc.is_object()) return std::string("it holds a JSON ") + doc.type_name() + ", not an object";
    std::map<std::string, int64_t> unlocked;
    std::map<std::string, std::vector<Entry>> boards;
    if (doc.contains("achievements")) {
        const json& a = doc["achievements"];
        if (!a.is_object() || a.size() > kMaxAchievements) return "its achievements are not a short list of dates";
        for (auto& [id, date] : a.items()) {
            // The id may be far longer than allowed, which can be the very fault, so the message
            // quotes only its first 64 bytes.
            if (!validId(id) || !validDate(date)) return "achievement \"" + id.substr(0, kMaxIdLength) + "\" is broken";
            unlocked[id] = date.get<int64_t>();
        }
    }
    if (doc.contains("boards")) {
        const json& b = doc["boards"];
        if (!b.is_object() || b.size() > kMaxBoards) return "its leaderboards are not a short list";
        for (auto& [id, list] : b.items()) {
            if (!validId(id) || !list.is_array() || list.size() > kMaxEntriesRead)
                return "leaderboard \"" + id.substr(0, kMaxIdLength) + "\" is broken";
            auto& out = boards[id];
            for (const json& e : list) {
                if (!e.is_object() || !e.contains("value") || !e.contains("date") || !validValue(e["value"]) ||
                    !validDate(e["date"]))
                    return "an entry of leaderboard \"" + id + "\" is broken";
                out.push_back({e["value"].get<double>(), e["date"].get<int64_t>()});
            }
            prune(out);
        }
    }
    unlocked_ = std::move(unlocked);
    boards_ = std::move(boards);
    return "";
}

// Sorts the outcomes by whether later saves may replace the file: yes when it is missing, empty,
// usable or copied aside; no when it is too large, unreadable or could not be copied.
void LocalProfile::readProfileFile() {
    unlocked_.clear();
    boards_.clear();
    keepUnusableFile_ = false;
    eng::FileRead file = eng::readWholeFile(filePath(), kMaxFileBytes);
    if (file.status == eng::FileRead::Status::Missing) return;
    std::string why;
    if (file.status == eng::FileRead::Status::TooLarge) {
        // Too big to be ours: leave it where it is, untouched, for good.
        keepUnusableFile_ = true;
        log("profile.json is larger than " + std::to_string(kMaxFileBytes / 1024) +
            " KiB; starting with an empty profile and leaving the file as it is");
        return;
    }
    if (file.status != eng::FileRead::Status::Read) {
        keepUnusableFile_ = true;
        log("profile.json cannot be read (" + file.error + "); starting with an empty profile");
        return;
    }
    const std::string& bytes = file.bytes;
    if (bytes.empty()) {
        log("profile.json is empty; starting with an empty profile");
        return;
    }
    why = decode(bytes);
    if (why.empty()) return;
    std::string name;
    const std::string error = eng::keepCopyAside(documentsDir_, kBackupPrefix, bytes, name).error;
    if (error.empty()) {
        log("profile.json is unusable (" + why + "); kept its " + std::to_string(bytes.size()) + " bytes as " +
            name + " and started with an empty profile");
    } else {
        keepUnusableFile_ = true;
        log("profile.json is unusable (" + why + ") and could not be kept aside (" + error +
            "); started with an empty profile and will not replace the file");
    }
}

bool LocalProfile::writeProfileFile() {
    // Silent, because the reason was logged when the file was read; changes then last for this run
    // only.
    if (keepUnusableFile_) return false;
    json doc = {{"version", 1}, {"achievements", json::object()}, {"boards", json::object()}};
    for (auto& [id, date] : unlocked_) doc["achievements"][id] = date;
    for (auto& [id, list] : boards_) {
        json& out = doc["boards"][id] = json::array();
        // Each inner pair starts with a string, so the JSON library builds an object with "value"
        // and "date", not an array of arrays.
        for (auto& e : list) out.push_back({{"value", e.value}, {"date", e.date}});
    }
    std::string why;
    // An empty folder name means the working directory, where there is nothing to create.
    const bool folder = documentsDir_.empty() || eng::makeFolders(documentsDir_, &why);
    std::string error = !folder ? "cannot create the documents folder: " + why
                                : eng::writeFileAtomically((fs::path(documentsDir_) / kFileName).string(),
                                                      doc.dump(2) + "\n").error;
    if (error.empty()) return true;
    log("could not save profile.json (" + error + "); the change holds for this run, the old file is left as it was");
    return false;
}

void LocalProfile::unlock(const std::string& id) {
    // A second unlock changes nothing, so the date of the first one stays.
    if (!validId(id) || unlocked_.count(id)) return;
    // decode refuses a file with more than 64 achievements, so a 65th is dropped here to keep the
    // saved file readable.
    if (unlocked_.size() >= kMaxAchievements) return;
    unlocked_[id] = calendarSeconds();
    writeProfileFile();
}

void LocalProfile::addScore(const std::string& board, double value) {
    // Written as a negated range so that NaN, which fails every comparison, is refused too; it
    // would break the sort order.
    if (!validId(board) || !(value >= 0 && value <= 1e12)) return;
    // Only a new board is refused at the limit; the existing ones still take scores.
    if (!boards_.count(board) && boards_.size() >= kMaxBoards) return;
    auto& list = boards_[board];
    list.push_back({value, calendarSeconds()});
    prune(list);
    writeProfileFile();
}

void LocalProfile::onInit(const std::string& provider, eng::ServiceListener listener) {
    connected_ = true;
    answerLater(std::move(listener), {"init", false, "", provider, 0});
}

void LocalProfile::onLogin(bool userInitiated, eng::ServiceListener listener) {
    connected_ = true;
    answerLater(std::move(listener), {"login", false, "", "", 0});
}

// An unlock below 100 percent is answered as a success but stored nowhere. Signed out, nothing is
// stored and the answer says so.
void LocalProfile::onUnlockAchievement(const std::string& id, double percent, eng::ServiceListener listener) {
    if (connected_ && percent >= 100) unlock(id);
    answerLater(std::move(listener), {"unlockAchievement", !connected_, connected_ ? "" : "signed out", id, percent});
}

void LocalProfile::onSetHighScore(const std::string& board, double value, eng::ServiceListener listener) {
    if (connected_) addScore(board, value);
    answerLater(std::move(listener), {"setHighScore", !connected_, connected_ ? "" : "signed out", board, value});
}

void LocalProfile::onShowAchievements() {
    if (onShowAchievementsView) onShowAchievementsView();
}

// The empty board leaves the choice to the view, which takes the current world's.
void LocalProfile::onShowLeaderboards(const std::string& timeScope) {
    if (onShowLeaderboardView) onShowLeaderboardView("", timeScope);
}

void LocalProfile::onShowLeaderboardOverlay(const std::string& board) {
    if (onShowLeaderboardView) onShowLeaderboardView(board, "AllTime");
}

// Clears the achievements alone; the board times stay and are written back with the file.
void LocalProfile::onResetAchievements() {
    unlocked_.clear();
    writeProfileFile();
}

void LocalProfile::onStartOverlayService() {
    // There is no listener here; both flags are set in the callback, so until it runs the two
    // handlers below store nothing.
    answerLater({}, {"startOverlayService", false, "", "", 0}, [this] {
        ready_ = true;
        connected_ = true;
    });
}

void LocalProfile::onSetAchievementPercent(const std::string& id, double percent) {
    if (ready_ && percent >= 100) unlock(id);
}

void LocalProfile::onSubmitScore(const std::string& board, double value) {
    if (ready_) addScore(board, value);
}

}  // namespace halt
