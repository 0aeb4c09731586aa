#include "main/services/services.hpp"
#include "main/shell/app.hpp"

namespace halt {

nlohmann::json GameServices::toJson() const {
    nlohmann::json achievements = nlohmann::json::array(), scores = nlohmann::json::array(),
                   views = nlohmann::json::array(), all = nlohmann::json::array();
    for (const auto& r : requests_) {
        all.push_back({{"what", r.what}, {"arg", r.arg}, {"value", r.value}});
        if (r.what == "unlockAchievement") achievements.push_back(r.arg);
        else if (r.what == "setHighScore") scores.push_back({{"board", r.arg}, {"value", r.value}});
        else if (r.what == "showView") views.push_back(r.arg);
    }
    return {{"signedIn", isSignedIn}, {"mode", mode_}, {"achievements", achievements},
            {"scores", scores}, {"views", views}, {"requests", all}};
}

bool isPlayerConnected(const App& app) { return app.services.isSignedIn; }

bool isGameCircleReady(const App&) { return false; }

}  // namespace halt
