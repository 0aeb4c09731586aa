// The game's sounds: loading, the thunder that goes with every bolt, the music
// on channel 1 and the sound switch.
#include "effects/audio_setup.hpp"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <filesystem>

#include "engine/backend.hpp"
#include "tests/support/temp_dir.hpp"
#include "engine/engine.hpp"
#include "engine/resources.hpp"

namespace {

using halt::Sounds;

// Gives each test a fresh headless engine with the real sound files loaded. Time passes only
// through `step`, so delays and track lengths are measured in engine time and a minute of music
// takes no minute to test.
class AudioSetup : public ::testing::Test {
protected:
    void SetUp() override {
        eng::EngineConfig cfg;
        cfg.device = eng::DeviceInfo::forKind("phone");
        cfg.device.resourceDir = HALT_SOURCE_RESOURCES;
        e = std::make_unique<eng::Engine>(eng::makeHeadlessBackend(), cfg);
        e->console().setEcho(false);
        // A fatal failure here makes googletest skip the test body, so the tests may rely on valid
        // handles.
        ASSERT_TRUE(halt::loadSounds(audio(), e->resources(), sounds));
    }
    eng::Audio& audio() { return e->audio(); }
    // Steps whole frames until at least `ms` have passed, so it can overshoot by up to a frame: 80
    // ms takes 5 frames, or 83.3 ms.
    void runMs(double ms) {
        const double until = e->nowMs() + ms;
        while (e->nowMs() < until) e->step();
    }
    // The main menu opens with the music on: it is playing 100 ms later.
    void openWithMusic() {
        halt::startMusicWhenMenuOpens(*e, sounds, musicOn);
        runMs(150);
        ASSERT_TRUE(audio().isPlaying(halt::kMusicChannel));
    }

    std::unique_ptr<eng::Engine> e;
    Sounds sounds;
    // Passed on to the functions under test, which read them and, in `switchSound`, flip them.
    // They are members so that they are still there when a delayed start looks at `musicOn` in a
    // later frame.
    bool sfxOn = true, musicOn = true;
};

TEST_F(AudioSetup, LoadsTheFourSoundsFromTheResourceFolder) {
    const std::vector<std::pair<int, std::string>> expected = {
        {sounds.sndLighning1, "SND_single_lightning_bolt_new.mp3"},
        {sounds.sndLighning2, "SND_single_thunder_clap_with_rumble_1_new.mp3"},
        {sounds.sndLighning3, "SND_single_thunder_clap_with_rumble_2_new.mp3"},
        {sounds.theme75_Mastered, "MUSIC_Theme75_Mastered_kl.mp3"},
    };
    for (auto& [handle, file] : expected) {
        // A sound that could not be loaded has the handle -1.
        ASSERT_GE(handle, 0) << file;
        EXPECT_EQ(audio().soundFile(handle), std::string(HALT_SOURCE_RESOURCES) + "/" + file);
    }
}

// The lengths come from the MP3 frame headers; each thunder is over on its own.
TEST_F(AudioSetup, EachThunderEndsAfterItsLength) {
    // The shortest and longest accepted playing time of each thunder, in milliseconds.
    const std::vector<std::pair<int, std::pair<double, double>>> lengths = {
        {sounds.sndLighning1, {1500, 1800}}, {sounds.sndLighning2, {2500, 2800}}, {sounds.sndLighning3, {2800, 3100}}};
    for (auto& [sound, range] : lengths) {
        const double start = e->nowMs();
        int ch = audio().play(sound);
        ASSERT_GT(ch, 0);
        while (audio().isPlaying(ch) && e->nowMs() - start < 10000) e->step();
        // The loop gives up after 10 seconds, so a sound that never ends fails the upper limit
        // below instead of hanging the test.
        EXPECT_GE(e->nowMs() - start, range.first);
        EXPECT_LE(e->nowMs() - start, range.second);
    }
}

// Sounds used to be opened directly: a link in the folder pointing out of it
// was read and played.
TEST_F(AudioSetup, ASoundLinkedFromOutsideTheFolderIsRefused) {
    // `dir` plays the resource folder and gets three real files; the music exists only in
    // `outside` and is reached through a link, so it is the one sound that must be refused.
    testsupport::TempDir dir, outside;
    for (const char* f : {"SND_single_lightning_bolt_new.mp3", "SND_single_thunder_clap_with_rumble_1_new.mp3",
                          "SND_single_thunder_clap_with_rumble_2_new.mp3"})
        std::filesystem::copy_file(std::string(HALT_SOURCE_RESOURCES) + "/" + f, dir.file(f));
    std::filesystem::copy_file(std::string(HALT_SOURCE_RESOURCES) + "/MUSIC_Theme75_Mastered_kl.mp3",
                               outside.file("MUSIC_Theme75_Mastered_kl.mp3"));
    std::filesystem::create_symlink(outside.file("MUSIC_Theme75_Mastered_kl.mp3"),
                                    dir.file("MUSIC_Theme75_Mastered_kl.mp3"));
    const eng::Resources linked(dir.str(), nullptr, nullptr);
    Sounds some;
    // One refused sound makes the whole result false, but the others are still loaded and usable.
    EXPECT_FALSE(halt::loadSounds(audio(), linked, some));
    EXPECT_GE(some.sndLighning1, 0);
    EXPECT_EQ(some.theme75_Mastered, -1);
    EXPECT_TRUE(e->console().contains("refused sound 'MUSIC_Theme75_Mastered_kl.mp3'"));
}

TEST_F(AudioSetup, MissingSoundsAreRefusedAndPlayNothing) {
    Sounds none;
    const eng::Resources missing("/nonexistent/resources", nullptr, nullptr);
    EXPECT_FALSE(halt::loadSounds(audio(), missing, none));
    EXPECT_EQ(none.sndLighning1, -1);
    EXPECT_EQ(none.theme75_Mastered, -1);
    const size_t before = audio().played().size();
    std::mt19937 random(1);
    // Channel 0 means nothing was played: even with the sound on, a handle of -1 starts nothing.
    EXPECT_EQ(halt::playLightningSound(audio(), none, true, random), 0);
    halt::startMusicWhenMenuOpens(*e, none, musicOn);
    // Runs past the 100 ms delay, so that a delayed start would have happened by now.
    runMs(200);
    EXPECT_FALSE(audio().isPlaying(halt::kMusicChannel));
    EXPECT_EQ(audio().played().size(), before);
}

TEST_F(AudioSetup, MusicStartsOnChannelOneLoopingWhenTheMenuOpens) {
    halt::startMusicWhenMenuOpens(*e, sounds, musicOn);
    // The channels are reserved at once, not when the music starts, so a thunder during the delay
    // cannot take channel 1.
    EXPECT_EQ(audio().reservedChannels(), 2);
    runMs(80);
    EXPECT_FALSE(audio().isPlaying(halt::kMusicChannel));
    runMs(40);
    ASSERT_TRUE(audio().isPlaying(halt::kMusicChannel));
    EXPECT_EQ(audio().channelSound(halt::kMusicChannel), sounds.theme75_Mastered);
    ASSERT_FALSE(audio().played().empty());
    EXPECT_EQ(audio().played().back().channel, halt::kMusicChannel);
    EXPECT_TRUE(audio().played().back().loop);
    // The start is due after 100 ms but happens in a frame, so it may be up to one frame off.
    EXPECT_NEAR(audio().played().back().atMs, 100, eng::Engine::kFrameMs + 1e-6);
    // Longer than the track: it loops, and it is never started twice.
    const size_t plays = audio().played().size();
    runMs(60000);
    EXPECT_TRUE(audio().isPlaying(halt::kMusicChannel));
    EXPECT_EQ(audio().played().size(), plays);
    // A second start while the music is playing must leave it alone; the play log stays as long as
    // it was.
    halt::startDelayedBackgroundAudiolistener(audio(), sounds, musicOn);
    EXPECT_EQ(audio().played().size(), plays);
}

TEST_F(AudioSetup, MusicOffWhenTheMenuOpensStartsNothing) {
    musicOn = false;
    halt::startMusicWhenMenuOpens(*e, sounds, musicOn);
    // The reservation does not depend on the music flag, so channel 1 is still free if the music
    // is switched on later.
    EXPECT_EQ(audio().reservedChannels(), 2);
    runMs(1000);
    EXPECT_FALSE(audio().isPlaying(halt::kMusicChannel));
    EXPECT_TRUE(audio().played().empty());
}

TEST_F(AudioSetup, ThunderIsPickedEvenlyAndNeverTakesTheReservedChannels) {
    openWithMusic();
    std::mt19937 random(7);
    std::map<int, int> picks;
    for (int i = 0; i < 300; ++i) {
        int ch = halt::playLightningSound(audio(), sounds, sfxOn, random);
        // Channels 1 and 2 are reserved, so a thunder gets 3 or higher; 0 would mean that none was
        // free.
        ASSERT_GT(ch, 2);
        ++picks[audio().channelSound(ch)];
        // Frees the channel again; otherwise the 300 plays would run out of channels.
        audio().stop(ch);
    }
    // Three different handles, so the music is never picked as a thunder.
    ASSERT_EQ(picks.size(), 3u);
    for (int s : {sounds.sndLighning1, sounds.sndLighning2, sounds.sndLighning3}) {
        // 300 picks among three sounds average 100 each. The fixed seed makes the counts
        // repeatable, and the limits leave 30 either way.
        EXPECT_GT(picks[s], 70) << s;
        EXPECT_LT(picks[s], 130) << s;
    }
    // With every free channel busy there is no thunder, and the music is untouched.
    for (int i = 0; i < eng::Audio::kChannels - 2; ++i)
        EXPECT_GT(halt::playLightningSound(audio(), sounds, sfxOn, random), 2);
    // The loop above has filled all channels but the two reserved ones, so this call finds none.
    EXPECT_EQ(halt::playLightningSound(audio(), sounds, sfxOn, random), 0);
    EXPECT_EQ(audio().channelSound(halt::kMusicChannel), sounds.theme75_Mastered);
    EXPECT_FALSE(audio().isPlaying(2));
}

TEST_F(AudioSetup, SoundOffPlaysNoThunder) {
    std::mt19937 random(1);
    const size_t before = audio().played().size();
    for (int i = 0; i < 10; ++i) EXPECT_EQ(halt::playLightningSound(audio(), sounds, false, random), 0);
    EXPECT_EQ(audio().played().size(), before);
}

TEST_F(AudioSetup, SwitchOffPausesTheMusicAndOnResumesItWhereItWas) {
    openWithMusic();
    runMs(2000);
    // Remembered to tell resuming from restarting: a new start would add an entry to the play log,
    // a resume does not.
    const size_t plays = audio().played().size();

    EXPECT_TRUE(halt::switchSound(*e, sounds, sfxOn, musicOn));  // "soundOff" becomes true
    EXPECT_FALSE(sfxOn);
    EXPECT_FALSE(musicOn);
    EXPECT_TRUE(audio().isPaused(halt::kMusicChannel));
    std::mt19937 random(1);
    EXPECT_EQ(halt::playLightningSound(audio(), sounds, sfxOn, random), 0);
    // Nothing brings the music back while the sound is off.
    halt::resumeMusicAfterPauseOrSuspend(*e, sounds, musicOn);
    halt::startDelayedBackgroundAudiolistener(audio(), sounds, musicOn);
    // Far longer than the 100 ms delay, so a start scheduled by either call above would show.
    runMs(3000);
    EXPECT_TRUE(audio().isPaused(halt::kMusicChannel));

    EXPECT_FALSE(halt::switchSound(*e, sounds, sfxOn, musicOn));  // "soundOff" becomes false
    EXPECT_TRUE(sfxOn);
    EXPECT_TRUE(musicOn);
    EXPECT_TRUE(audio().isPlaying(halt::kMusicChannel));  // at once: resumed, not started again
    runMs(500);
    EXPECT_EQ(audio().played().size(), plays);
    EXPECT_EQ(audio().channelSound(halt::kMusicChannel), sounds.theme75_Mastered);
}

TEST_F(AudioSetup, SoundOffAtStartThenSwitchedOnStartsTheMusic100msLater) {
    sfxOn = musicOn = false;
    halt::startMusicWhenMenuOpens(*e, sounds, musicOn);
    runMs(1000);
    ASSERT_TRUE(audio().played().empty());

    const double switchedAt = e->nowMs();
    EXPECT_FALSE(halt::switchSound(*e, sounds, sfxOn, musicOn));
    EXPECT_TRUE(musicOn);
    // Unlike after a pause, there is no music on the channel to resume, so the switch schedules a
    // delayed start instead.
    EXPECT_FALSE(audio().isPlaying(halt::kMusicChannel));
    runMs(80);
    EXPECT_FALSE(audio().isPlaying(halt::kMusicChannel));
    runMs(40);
    ASSERT_TRUE(audio().isPlaying(halt::kMusicChannel));
    ASSERT_EQ(audio().played().size(), 1u);
    EXPECT_EQ(audio().played()[0].channel, halt::kMusicChannel);
    EXPECT_TRUE(audio().played()[0].loop);
    // The delay counts from the switch, not from the opening of the menu a second earlier.
    EXPECT_NEAR(audio().played()[0].atMs - switchedAt, 100, eng::Engine::kFrameMs + 1e-6);
}

// The delayed start reads the flag when it is due: switched on and off again
// within the 100 ms, the sound stays silent.
TEST_F(AudioSetup, SwitchedOnAndOffWithinTheDelayStaysSilent) {
    sfxOn = musicOn = false;
    halt::startMusicWhenMenuOpens(*e, sounds, musicOn);
    halt::switchSound(*e, sounds, sfxOn, musicOn);
    // Half of the delay: the start scheduled by the first switch is still pending when the second
    // one clears the flag.
    runMs(50);
    EXPECT_TRUE(halt::switchSound(*e, sounds, sfxOn, musicOn));
    runMs(500);
    EXPECT_FALSE(audio().isPlaying(halt::kMusicChannel));
    EXPECT_TRUE(audio().played().empty());
}

TEST_F(AudioSetup, DelaysGoThroughTheGivenDelayedCall) {
    std::vector<std::pair<double, std::function<void()>>> calls;
    // Records the delay and the callback instead of running anything, so the test decides when the
    // call happens.
    halt::DelayedCallFn delayedCall = [&](double ms, std::function<void()> fn) { calls.emplace_back(ms, fn); };
    halt::startMusicWhenMenuOpens(*e, sounds, musicOn, delayedCall);
    // With a delayed call given, the engine's own timers must stay unused.
    EXPECT_EQ(e->timers().count(), 0u);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].first, 100);
    // Running the recorded callback by hand starts the music at once, without a single engine
    // step.
    calls[0].second();
    EXPECT_TRUE(audio().isPlaying(halt::kMusicChannel));
}

}  // namespace
