// The local profile: the desktop's game service. The player is signed in as
// the local player; the achievements earned and the world times sent are kept
// in "profile.json" in the documents folder, beside the settings, and shown in
// the game's own achievements and leaderboard views. It needs no network.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/game_service.hpp"

namespace eng {
class Console;
}

namespace halt {

class LocalProfile : public eng::GameService {
public:
    static constexpr const char* kFileName = "profile.json";
    static constexpr const char* kTempFileName = "profile.json.tmp";
    static constexpr const char* kBackupPrefix = "profile.json.corrupt-";
    // Limits on what a profile file may hold; a file beyond them is unusable.
    static constexpr size_t kMaxFileBytes = 256 * 1024;
    static constexpr size_t kMaxAchievements = 64;
    static constexpr size_t kMaxBoards = 16;
    static constexpr size_t kMaxEntriesRead = 200;
    static constexpr size_t kMaxIdLength = 64;
    // What a board keeps: its best times and its newest ones.
    static constexpr size_t kKeptBest = 25, kKeptNewest = 25;

    struct Entry {
        double value = 0;
        int64_t date = 0;  // seconds since 1970
    };

    LocalProfile(eng::Engine& engine, std::string documentsDir, eng::Console* console);

    // Reads "profile.json" once at start. A missing file is an empty profile;
    // a file that cannot be used is kept aside byte for byte first.
    void readProfileFile();
    // Writes the whole profile; false (with one console line) when it failed,
    // the old file is then left as it was.
    bool writeProfileFile();

    // Achievement id to the date it was first unlocked.
    const std::map<std::string, int64_t>& unlocked() const { return unlocked_; }
    // A board's entries, best (lowest) first; empty for a board never used.
    std::vector<Entry> entries(const std::string& board) const;
    std::string filePath() const;

    // The game draws the views: the achievements, and a leaderboard (empty
    // board: the one the game is showing, for the time scope asked).
    std::function<void()> onShowAchievementsView;
    std::function<void(const std::string& board, const std::string& timeScope)> onShowLeaderboardView;

protected:
    void onInit(const std::string& provider, eng::ServiceListener listener) override;
    void onLogin(bool userInitiated, eng::ServiceListener listener) override;
    void onLogout() override { connected_ = false; }
    bool connected() const override { return connected_; }
    void onUnlockAchievement(const std::string& id, double percent, eng::ServiceListener listener) override;
    void onSetHighScore(const std::string& board, double value, eng::ServiceListener listener) override;
    void onShowAchievements() override;
    void onShowLeaderboards(const std::string& timeScope) override;
    void onResetAchievements() override;
    void onStartOverlayService() override;
    bool ready() const override { return ready_; }
    void onSetAchievementPercent(const std::string& id, double percent) override;
    void onSubmitScore(const std::string& board, double value) override;
    void onShowAchievementsOverlay() override { onShowAchievements(); }
    void onShowLeaderboardOverlay(const std::string& board) override;

private:
    void log(const std::string& line) const;
    void unlock(const std::string& id);
    void addScore(const std::string& board, double value);
    // Empty when `bytes` hold a usable profile (then loaded), else why not.
    std::string decode(const std::string& bytes);

    std::string documentsDir_;
    eng::Console* console_;
    bool connected_ = false;
    bool ready_ = false;
    // An unusable file that could not be kept aside is never replaced.
    bool keepUnusableFile_ = false;
    std::map<std::string, int64_t> unlocked_;
    std::map<std::string, std::vector<Entry>> boards_;
};

}  // namespace halt
