// The level results screen: the outcome, a cup for a record, and home, again
// and next (or skip).
#pragma once

namespace halt {

class App;

void showMenuOver(App& app);
void menuOverIsShown(App& app);
void disableMenuOverButtons(App& app);
void hideMenuOver(App& app);
void replayFromMenuOver(App& app);
// A record on a world's last level: the world is complete.
void showWorldCompletionAlert(App& app);
// The home button's way back, also the back key's on this screen.
void menuOverGoHome(App& app);

}  // namespace halt
