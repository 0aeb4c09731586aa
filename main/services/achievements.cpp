/*
 * Passes the key to the game services' recorder as an "unlockAchievement" call.
 */
#include "main/services/services.hpp"
#include "main/shell/app.hpp"

namespace halt {

void awardAchievement(App& app, const std::string& key) { app.services.record("unlockAchievement", key); }

}  // namespace halt
