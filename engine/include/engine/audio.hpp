// Audio: sounds loaded whole into memory and played on numbered channels.
//
// Channels are numbered from 1. Reserved channels (1..n) are only used when a
// sound is played on them by number; "any free channel" skips them.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace eng {

// What actually makes the noise: SDL_mixer in a window, nothing in headless runs.
class Mixer {
public:
    virtual ~Mixer() = default;
    // Returns a handle >= 0 and the sound's length in ms (0 when unknown), or -1.
    virtual int load(const std::string& path, double& lengthMs, std::string& error) = 0;
    virtual void play(int channel, int sound, bool loopForever) = 0;
    virtual void pause(int channel) = 0;
    virtual void resume(int channel) = 0;
    virtual void stop(int channel) = 0;
    virtual void setVolume(int channel, float v) = 0;
};

class Console;
class Resources;

class Audio {
public:
    static constexpr int kChannels = 32;
    Audio(std::unique_ptr<Mixer> mixer, Console* console);
    ~Audio();

    // Loads a sound file whole; -1 and a console line when it cannot.
    int loadSound(const std::string& path);
    // A sound of the resource folder, by its name there: a name or link that
    // leads out of the folder is refused (-1, with a console line).
    int loadSound(const Resources& resources, const std::string& name);
    void reserveChannels(int n);
    int reservedChannels() const { return reserved_; }
    // Plays on `channel` (1-based) or, with 0, on the first free unreserved one.
    // Returns the channel used, or 0 when none is free or the sound is unknown.
    int play(int sound, int channel = 0, bool loopForever = false);
    void pause(int channel);
    void resume(int channel);
    void stop(int channel);
    void setVolume(int channel, float v);
    bool isPlaying(int channel) const;  // playing and not paused
    bool isPaused(int channel) const;
    // Advances the channels' clocks; a sound that has played its length is over.
    void update(double nowMs);

    struct Played {
        double atMs;
        std::string file;
        int channel;
        bool loop;
    };
    const std::vector<Played>& played() const { return played_; }
    std::string soundFile(int sound) const;
    int channelSound(int channel) const;

private:
    struct Sound {
        std::string path;
        double lengthMs = 0;
        int handle = -1;
    };
    struct Channel {
        int sound = -1;
        bool playing = false, paused = false, loop = false;
        double startedMs = 0, playedMs = 0;
    };
    bool valid(int ch) const { return ch >= 1 && ch <= kChannels; }
    std::unique_ptr<Mixer> mixer_;
    Console* console_;
    std::vector<Sound> sounds_;
    std::vector<Channel> channels_;
    int reserved_ = 0;
    double now_ = 0;
    std::vector<Played> played_;
};

// A mixer that makes no noise: lengths come from the file headers (WAV, and
// the frame header of a constant-bit-rate MP3), time from the engine clock.
std::unique_ptr<Mixer> makeSilentMixer();
// SDL_mixer on the default audio device; falls back to silence when none opens.
std::unique_ptr<Mixer> makeSdlMixer(Console* console);

}  // namespace eng
