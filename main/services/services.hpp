// Game services: sign-in, achievements and leaderboards of the platform's
// game service. Until a real service is wired in, every request is recorded and
// answered by the stand-in that --service selects.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace halt {

class GameServices {
public:
    // "signed-in", "signed-out" or "unavailable" (the --service flag).
    explicit GameServices(std::string mode) : mode_(std::move(mode)) {}

    struct Request {
        std::string what;  // "init", "resetAchievements", "unlockAchievement", "setHighScore", "showView"
        std::string arg;
        double value = 0;
    };
    void record(const std::string& what, const std::string& arg = "", double value = 0) {
        requests_.push_back({what, arg, value});
    }
    const std::vector<Request>& requests() const { return requests_; }
    const std::string& mode() const { return mode_; }
    bool isSignedIn = false;

    nlohmann::json toJson() const;

private:
    std::string mode_;
    std::vector<Request> requests_;
};

class App;

// Unlocks an achievement at the game service (recorded by the stand-in).
void awardAchievement(App& app, const std::string& key);

}  // namespace halt
