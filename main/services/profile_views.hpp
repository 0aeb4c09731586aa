// The local profile's own views, drawn over the game in its style: the nine
// achievement badges with their names, descriptions and dates, and a world's
// leaderboard with the best world times of this week and of all time. A view
// is closed by its button or the back key.
#pragma once

#include <string>

namespace halt {

class App;

void showAchievementsView(App& app);
// `board` empty: the current world's leaderboard. `timeScope` "Week" puts
// this week's times first.
void showLeaderboardView(App& app, const std::string& board, const std::string& timeScope);
bool serviceViewIsOpen(const App& app);
void closeServiceView(App& app);
// "2026-01-31" for a date in seconds since 1970.
std::string calendarDate(long long seconds);

}  // namespace halt
