/*
 * Loads the game's sounds and decides when the music on its reserved channel starts, pauses and
 * comes back. Opening the menu and turning the sound on both lead to startMusicLater, which waits
 * and then leaves the final decision to startDelayedBackgroundAudiolistener. That function looks
 * at the flag and the channel anew, so calls that overlap during the delay do not start the music
 * twice.
 */
#include "effects/audio_setup.hpp"

#include "engine/engine.hpp"
#include "engine/resources.hpp"

namespace halt {

namespace {

void later(eng::Engine& engine, const DelayedCallFn& delayedCall, double delayMs, std::function<void()> fn) {
    if (delayedCall)
        delayedCall(delayMs, std::move(fn));
    else
        engine.performWithDelay(delayMs, std::move(fn));
}

// Starts the music after the usual pause, reading the flag when it is due.
void startMusicLater(eng::Engine& engine, const Sounds& sounds, const bool& musicOn,
                     const DelayedCallFn& delayedCall) {
    eng::Audio* audio = &engine.audio();
    const bool* flag = &musicOn;
    // The handles are copied because the call runs after this function has returned. The flag is
    // kept as a pointer, so switching the sound off during the delay still stops the start.
    Sounds handles = sounds;
    later(engine, delayedCall, kMusicStartDelayMs,
          [audio, flag, handles] { startDelayedBackgroundAudiolistener(*audio, handles, *flag); });
}

}  // namespace

bool loadSounds(eng::Audio& audio, const eng::Resources& resources, Sounds& sounds) {
    auto load = [&](const char* file) { return audio.loadSound(resources, file); };
    // All four are tried even when one fails, so a single bad file does not cost the others.
    sounds.sndLighning1 = load("SND_single_lightning_bolt_new.mp3");
    sounds.sndLighning2 = load("SND_single_thunder_clap_with_rumble_1_new.mp3");
    sounds.sndLighning3 = load("SND_single_thunder_clap_with_rumble_2_new.mp3");
    sounds.theme75_Mastered = load("MUSIC_Theme75_Mastered_kl.mp3");
    return sounds.sndLighning1 >= 0 && sounds.sndLighning2 >= 0 && sounds.sndLighning3 >= 0 &&
           sounds.theme75_Mastered >= 0;
}

void reserveAudioChannels(eng::Audio& audio) { audio.reserveChannels(kReservedChannels); }

int playLightningSound(eng::Audio& audio, const Sounds& sounds, bool sfxOn, std::mt19937& random) {
    // Without sound effects the generator is not advanced either.
    if (!sfxOn) return 0;
    const int pick = std::uniform_int_distribution<int>(1, 3)(random);
    const int sound = pick == 1 ? sounds.sndLighning1 : pick == 2 ? sounds.sndLighning2 : sounds.sndLighning3;
    if (sound < 0) return 0;
    return audio.play(sound, 0);
}

void startDelayedBackgroundAudiolistener(eng::Audio& audio, const Sounds& sounds, bool musicOn) {
    if (!musicOn || sounds.theme75_Mastered < 0) return;
    // Off and on again within the delay can leave two starts pending; the second finds the channel
    // playing and returns here. A paused track is left for resume().
    if (audio.isPaused(kMusicChannel) || audio.isPlaying(kMusicChannel)) return;
    audio.play(sounds.theme75_Mastered, kMusicChannel, true);
}

void startMusicWhenMenuOpens(eng::Engine& engine, const Sounds& sounds, const bool& musicOn,
                             const DelayedCallFn& delayedCall) {
    reserveAudioChannels(engine.audio());
    if (musicOn) startMusicLater(engine, sounds, musicOn, delayedCall);
}

void resumeMusicAfterPauseOrSuspend(eng::Engine& engine, const Sounds& sounds, const bool& musicOn,
                                    const DelayedCallFn& delayedCall) {
    if (!musicOn) return;
    eng::Audio& audio = engine.audio();
    // A paused track goes on at once from where it stopped; only a silent channel gets a delayed
    // start.
    if (audio.isPaused(kMusicChannel))
        audio.resume(kMusicChannel);
    else if (!audio.isPlaying(kMusicChannel))
        startMusicLater(engine, sounds, musicOn, delayedCall);
}

bool switchSound(eng::Engine& engine, const Sounds& sounds, bool& sfxOn, bool& musicOn,
                 const DelayedCallFn& delayedCall) {
    // musicOn alone decides the direction, and sfxOn is then set to match it.
    if (musicOn) {
        sfxOn = false;
        musicOn = false;
        if (engine.audio().isPlaying(kMusicChannel)) engine.audio().pause(kMusicChannel);
        return true;
    }
    sfxOn = true;
    musicOn = true;
    // The flags must be set first, as this call returns at once while musicOn is false.
    resumeMusicAfterPauseOrSuspend(engine, sounds, musicOn, delayedCall);
    return false;
}

}  // namespace halt
