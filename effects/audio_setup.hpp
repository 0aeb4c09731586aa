// The game's sounds: three thunder sounds that go with the lightning bolt, and
// one music track that loops on channel 1 from the main menu on.
//
// Channels 1 and 2 are reserved, so that sounds played on "any free channel"
// never take them: channel 1 carries the music, channel 2 nothing. The two
// sound flags (`sfxOn` and `musicOn` of the menu record) are always switched
// together; the functions here take them from the caller, which owns them.
#pragma once

#include <functional>
#include <random>
#include <string>

namespace eng {
class Audio;
class Engine;
class Resources;
}  // namespace eng

namespace halt {

// Handles of the loaded sounds (-1 = not loaded; playing it does nothing).
struct Sounds {
    int sndLighning1 = -1;      // "SND_single_lightning_bolt_new.mp3"
    int sndLighning2 = -1;      // "SND_single_thunder_clap_with_rumble_1_new.mp3"
    int sndLighning3 = -1;      // "SND_single_thunder_clap_with_rumble_2_new.mp3"
    int theme75_Mastered = -1;  // "MUSIC_Theme75_Mastered_kl.mp3"
};

constexpr int kMusicChannel = 1;
constexpr int kReservedChannels = 2;
// The pause before the music starts (after the main menu opens, or after the
// sound switch is turned on while nothing is playing).
constexpr double kMusicStartDelayMs = 100;

// A delayed call: the game hands in its own delayedCall. Without one, the
// functions below use the engine's timers.
using DelayedCallFn = std::function<void(double delayMs, std::function<void()> fn)>;

// Loads the four sounds whole from the top of the resource folder. A missing
// or broken file leaves its handle at -1 (the audio module says so on the
// console); the game plays on without it. True when all four loaded.
bool loadSounds(eng::Audio& audio, const eng::Resources& resources, Sounds& sounds);

// Reserves channels 1 and 2 (done once when the main menu opens).
void reserveAudioChannels(eng::Audio& audio);

// With `sfxOn`, plays one of the three thunder sounds, chosen with equal
// chances, on a free unreserved channel. Returns the channel, or 0 when
// nothing was played.
int playLightningSound(eng::Audio& audio, const Sounds& sounds, bool sfxOn, std::mt19937& random);

// Starts the music on channel 1, looping without end, when `musicOn` and the
// channel is neither playing nor paused.
void startDelayedBackgroundAudiolistener(eng::Audio& audio, const Sounds& sounds, bool musicOn);

// When the main menu opens: reserves the channels and, when `musicOn`, starts
// the music 100 ms later. `musicOn` is read again when the delay is over, so
// it must outlive the delay (the menu record lives for the whole run).
void startMusicWhenMenuOpens(eng::Engine& engine, const Sounds& sounds, const bool& musicOn,
                             const DelayedCallFn& delayedCall = {});

// Brings the music back after the sound switch was turned on: resumes
// channel 1 when it is paused, or else, when it is not playing, starts it
// 100 ms later. Does nothing unless `musicOn`.
void resumeMusicAfterPauseOrSuspend(eng::Engine& engine, const Sounds& sounds, const bool& musicOn,
                                    const DelayedCallFn& delayedCall = {});

// The sound button: when the music is on, turns both flags off and pauses
// channel 1 if it is playing; otherwise turns both on and brings the music
// back. Returns the value to store as the setting "soundOff".
bool switchSound(eng::Engine& engine, const Sounds& sounds, bool& sfxOn, bool& musicOn,
                 const DelayedCallFn& delayedCall = {});

}  // namespace halt
