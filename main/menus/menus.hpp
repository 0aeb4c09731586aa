// The menu screens: every screen is a scene with a "MAIN_LAYER" layer and its
// buttons, found by object tag and told apart by unique name. Screens slide in
// and out by moving their layer; a press shows the button pressed, draws a
// lightning bolt to the finger and plays a thunder clap.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/scene.hpp"

namespace eng {
struct TouchEvent;
}

namespace halt {

class App;

// --- shared by every screen
void loadMenus(App& app);
void createMenuTexts(App& app);
void setMenuTexts(App& app);
// The cross-promotion page of the language and platform, and the network-time
// file beside it (".html" becomes ".xml"); --promo-base replaces the address's base.
void setPromoPageAddress(App& app);
std::string withPromoBase(const std::string& address, const std::string& base);
void animateButtonPress(App& app, const eng::SpritePtr& button);
void playLightningSound(App& app);
// The feedback of a press that acts: the button's pressed frame, a bolt from
// (fromX, fromY) to the finger and a thunder clap.
void pressFeedback(App& app, const eng::SpritePtr& button, float fromX, float fromY, const eng::TouchEvent& touch);

// --- the screens
void showMenuMain(App& app, bool fromStart);
void hideMenuMain(App& app);
// The main menu's buttons stop or start reacting (the sibling-game advert lies over them).
void removeMenuMainTouchListener(App& app);
void addMenuMainTouchListener(App& app);
void showMenuSettings(App& app, bool forward);
void hideMenuSettings(App& app, bool forward);
// The achievements caption white (and its icon active) when the achievements
// can be shown, else grey.
void colourAchievementsButton(App& app);
// The language the settings menu's language button switches to from the
// current one ("language_de" gives "en"), or nothing for a language outside
// the cycle. Fire skips Korean.
std::optional<std::string> nextLanguageCode(const std::string& currentLanguageName, const std::string& platform);
void showMenuChooseWorld(App& app, bool forward);
// On resume: a rating made in the store while the game was away shows on the
// bonus-levels button at once (where that caption applies).
void refreshBonusLevelsCaption(App& app);
void hideMenuChooseWorld(App& app, bool forward);
void showMenuChoosePrison(App& app, bool forward);
void hideMenuChoosePrison(App& app, bool forward);
void updatePrisonButtons(App& app);
void showMenuHelp(App& app, bool forward);
void hideMenuHelp(App& app, bool forward);
void showMenuAbout(App& app, bool forward);
void hideMenuAbout(App& app, bool forward);
void showMenuComics(App& app);
void rateApp(App& app);
void rateAppAlertListener(App& app, int index);

// The back key on a menu screen does what the screen's own back button does.
void backKeyOnMenu(App& app, const std::string& screen);

}  // namespace halt
