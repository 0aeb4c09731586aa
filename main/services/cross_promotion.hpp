// The sibling game's advert over the main menu, and the network-time check that
// tells whether the maker's cross-promotion pages have news.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace eng {
struct DownloadEvent;
struct TouchEvent;
}  // namespace eng

namespace halt {

class App;
struct MenuRecord;

// Lays the advert of "HALT! 2" over the main menu (with `keepMenuActive` false
// the menu below stops reacting). On "FIRE", which has no advert, the sibling
// game's page opens in the browser instead.
void showAdForHalt2(App& app, bool keepMenuActive);
// Removes the advert and its two touch areas; the main menu reacts again.
void closeAdForHalt2(App& app);
// The store area: a touch-down shows the sibling game's store page (closing the
// advert), or the "Network Error" alert. Every touch counts as handled.
bool goToAppStore(App& app, const eng::TouchEvent& touch);

// The download of "unixtime.xml" ended: reads the stored file and checks it.
void networkListenerRequestForUnixtimeXML(App& app, const eng::DownloadEvent& event);
// Takes the stamp of the last "unixtimeupdate" child of the read file; a newer
// one than "unixtimeXML" is saved and clears "hasVisitedCAP".
void parseXML(App& app);
// The read file's root element as text (null before it was read), for dumps.
nlohmann::json unixtimeXMLDump(const MenuRecord& menu);

}  // namespace halt
