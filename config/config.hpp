// Start-up configuration: the content area, the build switches and the store profile.
#pragma once

#include <string>
#include <vector>

namespace halt::config {

// The logical portrait screen every position of the game is given on.
constexpr int kContentWidth = 320;
constexpr int kContentHeight = 480;
constexpr int kFramesPerSecond = 60;

// Scene runtime folders.
inline constexpr const char* kImagesFolder = "Images";
inline constexpr const char* kLevelsFolder = "Levels";

// Build switches.
constexpr bool MODE_GREEN = false;
constexpr bool MODE_SHOW_TOUCH = false;
constexpr bool USER_CAN_RATE_APP = true;

// What the store target decides.
struct StoreProfile {
    std::string platform;  // "IOS", "ANDROID" or "FIRE"
    bool videoTutorial = false;  // VIDEO_TUTORIAL
};

// apple: "IOS" with the help video; google: "ANDROID"; amazon: "FIRE"; any
// other target (a build for no store): "IOS" without the help video.
StoreProfile storeProfile(const std::string& store);

// An achievement: the game's own key and its Google Play id.
struct Achievement {
    std::string key;
    std::string googlePlayId;
};

// Store identifiers of the game itself (for its store page), per store.
inline constexpr const char* kAppleAppId = "id1000000001";
inline constexpr const char* kGooglePlayPackage = "example.tarnwick.halt";
inline constexpr const char* kAmazonPackage = "example.tarnwick.halt";

// The sibling game "HALT! 2": its App Store id and its Google Play package (the
// advert's store area), and its page on the maker's site (the "HALT! 2" button
// on "FIRE", which shows no advert).
inline constexpr const char* kSiblingAppleAppId = "id1000000002";
inline constexpr const char* kSiblingGooglePlayPackage = "example.tarnwick.halt2";
inline constexpr const char* kSiblingWebPage = "https://www.tarnwick.example/apps/halt2.html";

// The nine achievements in their order, each with its Google Play id.
std::vector<Achievement> achievements();

// The help video of each level of a world, indexed by level number (index 0
// unused): levels 1 to 40 of world 1 (bonus levels 26 to 40 included) and 1 to
// 25 of the other worlds. Every address asks for the high-definition version.
std::vector<std::string> helpVideoLinks(int world);

// The maker's own site, on our placeholder domain.
inline constexpr const char* kVideoHost = "https://video.tarnwick.example/halt";

}  // namespace halt::config

namespace halt::config {

// The leaderboard of world w (1 to 4) at each service: Game Center
// "halt.world0w", GameCircle "halt_world0w", and the id Google Play Games gave it.
std::string gameCenterLeaderboard(int world);
std::string gameCircleLeaderboard(int world);
std::string googlePlayLeaderboard(int world);

// The connection test before a leaderboard upload: a well-known public web
// host of the window build, as a numeric address (no name lookup), on port 80.
// Headless runs test a loopback port nobody listens on instead, so they never
// leave the machine unless a host is given on the command line.
inline constexpr const char* kConnectionTestHost = "1.1.1.1";
constexpr int kConnectionTestPort = 80;
inline constexpr const char* kHeadlessConnectionTestHost = "127.0.0.1";
constexpr int kHeadlessConnectionTestPort = 1;
constexpr double kConnectionTestTimeoutMs = 2000;

}  // namespace halt::config
