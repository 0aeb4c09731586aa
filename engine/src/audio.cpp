/*
 * Plays sounds on numbered channels and keeps its own record of each channel, apart from the mixer
 * that makes the noise. loadSound turns a file into a sound index, play puts that sound on a
 * channel and logs it, and update advances the clock that decides when a sound has ended. The
 * mixer is either silent or SDL_mixer bound at run time; both report lengths, so channels run out
 * even without an audio device. update must be called regularly, because it sets the time used in
 * the log and frees finished channels.
 */
#include "engine/audio.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdio>
#include <fstream>
#include <vector>

#include "engine/console.hpp"
#include "engine/resources.hpp"
#include "lazy_library.hpp"

namespace eng {

// One entry more than kChannels lets a channel number index the vector directly. Entry 0 stays
// unused, since 0 means "pick one" as an argument of play and "not played" as its result.
Audio::Audio(std::unique_ptr<Mixer> mixer, Console* console)
    : mixer_(std::move(mixer)), console_(console), channels_(kChannels + 1) {}

Audio::~Audio() = default;

// The result is an index into sounds_, not the mixer's handle, and the two can differ: a mixer
// without a device uses up a handle even for a file it refuses, so the next sound may have index 0
// and handle 1.
int Audio::loadSound(const std::string& path) {
    double len = 0;
    std::string err;
    int h = mixer_->load(path, len, err);
    if (h < 0) {
        if (console_) console_->log("Audio: cannot load sound " + path + ": " + err);
        return -1;
    }
    sounds_.push_back({path, len, h});
    return static_cast<int>(sounds_.size()) - 1;
}

int Audio::loadSound(const Resources& resources, const std::string& name) {
    const std::optional<std::string> path = resources.resolve(name);
    if (!path) {
        if (console_) console_->log("Audio: refused sound '" + name + "': it is not inside the resource folder");
        return -1;
    }
    return loadSound(*path);
}

// Channels 1 to n are left out of the automatic choice in play but can still be named outright.
// With n = 2 the search starts at channel 3; with all of them reserved it finds none.
void Audio::reserveChannels(int n) { reserved_ = std::max(0, std::min(n, kChannels)); }

// Returns the channel used, or 0 when nothing was started. A channel named by the caller is taken
// over even if it is busy; channel 0 asks for the first free unreserved one.
int Audio::play(int sound, int channel, bool loopForever) {
    if (sound < 0 || sound >= static_cast<int>(sounds_.size())) return 0;
    if (channel == 0) {
        // A paused channel still counts as playing, so its sound is not displaced here.
        for (int c = reserved_ + 1; c <= kChannels; ++c)
            if (!channels_[c].playing) {
                channel = c;
                break;
            }
        if (channel == 0) return 0;
    }
    if (!valid(channel)) return 0;
    Channel& ch = channels_[channel];
    // The whole entry is replaced, so a pause or the played time of the previous sound does not
    // carry over.
    ch = Channel{sound, true, false, loopForever, now_, 0};
    mixer_->play(channel, sounds_[sound].handle, loopForever);
    std::string file = sounds_[sound].path;
    auto slash = file.find_last_of('/');
    if (slash != std::string::npos) file = file.substr(slash + 1);
    played_.push_back({now_, file, channel, loopForever});
    // Bounds the log: the 1001st entry drops the oldest 500 and leaves 501, so positions in
    // played_ are not stable.
    if (played_.size() > 1000) played_.erase(played_.begin(), played_.begin() + 500);
    return channel;
}

void Audio::pause(int channel) {
    if (!valid(channel) || !channels_[channel].playing || channels_[channel].paused) return;
    channels_[channel].paused = true;
    mixer_->pause(channel);
}

void Audio::resume(int channel) {
    if (!valid(channel) || !channels_[channel].paused) return;
    channels_[channel].paused = false;
    mixer_->resume(channel);
}

void Audio::stop(int channel) {
    if (!valid(channel)) return;
    channels_[channel] = Channel{};
    mixer_->stop(channel);
}

void Audio::setVolume(int channel, float v) {
    if (valid(channel)) mixer_->setVolume(channel, v);
}

bool Audio::isPlaying(int channel) const {
    return valid(channel) && channels_[channel].playing && !channels_[channel].paused;
}

bool Audio::isPaused(int channel) const { return valid(channel) && channels_[channel].paused; }

// The end of a sound is worked out from game time, without asking the mixer. Paused channels
// gather no time, so a 1000 ms sound paused at 400 ms still has 600 ms to go after resume.
void Audio::update(double nowMs) {
    double dt = nowMs - now_;
    now_ = nowMs;
    for (int c = 1; c <= kChannels; ++c) {
        Channel& ch = channels_[c];
        if (!ch.playing || ch.paused) continue;
        ch.playedMs += dt;
        double len = sounds_[ch.sound].lengthMs;
        // A length of 0 means unknown: such a sound, like a looping one, holds its channel until
        // it is stopped or replaced.
        if (!ch.loop && len > 0 && ch.playedMs >= len) ch = Channel{};
    }
}

std::string Audio::soundFile(int sound) const {
    return sound >= 0 && sound < static_cast<int>(sounds_.size()) ? sounds_[sound].path : "";
}

int Audio::channelSound(int channel) const { return valid(channel) ? channels_[channel].sound : -1; }

namespace {

// Length of a WAV or a constant-bit-rate MP3 from its headers, in ms (0 = unknown).
double headerLengthMs(const std::string& path, bool& readable) {
    std::ifstream f(path, std::ios::binary);
    readable = static_cast<bool>(f);
    if (!f) return 0;
    // The whole file is read because the WAV loader works from this memory and the MP3 length is
    // derived from the file size.
    std::vector<unsigned char> b((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    size_t size = b.size();
    if (size >= 44 && b[0] == 'R' && b[1] == 'I' && b[2] == 'F' && b[3] == 'F') {
        SDL_AudioSpec format;
        Uint8* buf = nullptr;
        Uint32 len = 0;
        SDL_RWops* rw = SDL_RWFromConstMem(b.data(), static_cast<int>(size));
        // The argument 1 makes SDL close rw itself, on failure too.
        if (SDL_LoadWAV_RW(rw, 1, &format, &buf, &len)) {
            int bytes = SDL_AUDIO_BITSIZE(format.format) / 8 * format.channels;
            SDL_FreeWAV(buf);
            // PCM bytes over bytes per sample frame over rate: 176400 bytes of 16-bit stereo at
            // 44100 Hz give 176400 / 4 / 44100 = 1 s, so 1000.
            return bytes > 0 && format.freq > 0 ? 1000.0 * len / bytes / format.freq : 0;
        }
        readable = false;
        return 0;
    }
    size_t pos = 0;
    // Skips an ID3v2 tag: a 10-byte header, then a size stored as four 7-bit groups. Size bytes 0,
    // 0, 2, 1 mean 2 * 128 + 1 = 257, so the search starts at 267.
    if (size >= 10 && b[0] == 'I' && b[1] == 'D' && b[2] == '3')
        pos = 10 + ((b[6] & 0x7f) << 21 | (b[7] & 0x7f) << 14 | (b[8] & 0x7f) << 7 | (b[9] & 0x7f));
    static const int kBitratesV1L3[16] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0};
    static const int kBitratesV2L3[16] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0};
    for (; pos + 4 <= size; ++pos) {
        // A frame header begins with eleven set bits. The same pattern can occur by chance in
        // other data, so the fields are checked below and the search moves on by one byte if they
        // do not fit.
        if (b[pos] != 0xff || (b[pos + 1] & 0xe0) != 0xe0) continue;
        int version = (b[pos + 1] >> 3) & 3;  // 3 = MPEG1, 2 = MPEG2, 0 = MPEG2.5
        int layer = (b[pos + 1] >> 1) & 3;    // 1 = layer III
        int bri = (b[pos + 2] >> 4) & 15;
        if (layer != 1 || version == 1 || bri == 0 || bri == 15) continue;
        int kbps = version == 3 ? kBitratesV1L3[bri] : kBitratesV2L3[bri];
        // The first frame's bit rate stands for the whole file: 160000 bytes at 128 kbit/s give
        // 10000 ms.
        return (size - pos) * 8.0 / kbps;  // bits / (kbit/s) = ms
    }
    readable = false;
    return 0;
}

// Makes no sound but still reads each file for its length, so missing files are reported and Audio
// can end sounds on time.
class SilentMixer : public Mixer {
public:
    int load(const std::string& path, double& lengthMs, std::string& error) override {
        bool readable = false;
        lengthMs = headerLengthMs(path, readable);
        if (!readable) {
            error = "missing or not a WAV/MP3 file";
            return -1;
        }
        return next_++;
    }
    void play(int, int, bool) override {}
    void pause(int) override {}
    void resume(int) override {}
    void stop(int) override {}
    void setVolume(int, float) override {}

private:
    int next_ = 0;
};

// SDL_mixer, loaded when a window's game first opens the audio device (see
// lazy_library.hpp): a headless game never does.
struct MixerLibrary {
    // decltype takes just the function's type from the SDL_mixer header, so naming it here creates
    // no link dependency on the library.
    decltype(&::Mix_OpenAudio) OpenAudio = nullptr;
    decltype(&::Mix_Init) Init = nullptr;
    decltype(&::Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&::Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&::Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&::Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&::Mix_Quit) Quit = nullptr;
    decltype(&::Mix_LoadWAV_RW) LoadWAV_RW = nullptr;
    decltype(&::Mix_PlayChannelTimed) PlayChannelTimed = nullptr;
    decltype(&::Mix_Pause) Pause = nullptr;
    decltype(&::Mix_Resume) Resume = nullptr;
    decltype(&::Mix_Volume) Volume = nullptr;
    std::string error;  // why it cannot be used; empty when it can
};

// Bound once, on the first call, and kept until the program ends, so an SdlMixer can hold a plain
// reference to it.
const MixerLibrary& mixerLibrary() {
    static const MixerLibrary mixer = [] {
        static LazyLibrary lib("libSDL2_mixer-2.0.so.0");
        MixerLibrary m;
        lib.bind(m.OpenAudio, "Mix_OpenAudio");
        lib.bind(m.Init, "Mix_Init");
        lib.bind(m.AllocateChannels, "Mix_AllocateChannels");
        lib.bind(m.HaltChannel, "Mix_HaltChannel");
        lib.bind(m.FreeChunk, "Mix_FreeChunk");
        lib.bind(m.CloseAudio, "Mix_CloseAudio");
        lib.bind(m.Quit, "Mix_Quit");
        lib.bind(m.LoadWAV_RW, "Mix_LoadWAV_RW");
        lib.bind(m.PlayChannelTimed, "Mix_PlayChannelTimed");
        lib.bind(m.Pause, "Mix_Pause");
        lib.bind(m.Resume, "Mix_Resume");
        lib.bind(m.Volume, "Mix_Volume");
        m.error = lib.error();
        return m;
    }();
    return mixer;
}

// While open_ is false, playback calls do nothing but load still hands out handles and lengths, so
// a game runs on without a device.
class SdlMixer : public Mixer {
public:
    explicit SdlMixer(Console* console) : mix_(mixerLibrary()) {
        if (!mix_.error.empty()) {
            if (console) console->log("Audio: no sound mixer, playing silently: " + mix_.error);
            return;
        }
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || mix_.OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
            if (console) console->log(std::string("Audio: no audio device, playing silently: ") + SDL_GetError());
            return;
        }
        mix_.Init(MIX_INIT_MP3);
        // SDL_mixer numbers channels from 0 and Audio uses 1 to kChannels, hence one more.
        mix_.AllocateChannels(Audio::kChannels + 1);
        open_ = true;
    }
    ~SdlMixer() override {
        if (!open_) return;
        // Playback on all channels (-1) stops before the chunks it reads from are freed, and the
        // chunks go before the device closes.
        mix_.HaltChannel(-1);
        for (auto* c : chunks_) mix_.FreeChunk(c);
        mix_.CloseAudio();
        mix_.Quit();
    }
    int load(const std::string& path, double& lengthMs, std::string& error) override {
        bool readable = false;
        lengthMs = headerLengthMs(path, readable);
        if (!open_) {
            if (!readable) error = "missing or not a WAV/MP3 file";
            // The null entry keeps handles equal to positions in chunks_; play skips null chunks.
            chunks_.push_back(nullptr);
            return readable ? static_cast<int>(chunks_.size()) - 1 : -1;
        }
        // With the device open, SDL_mixer decides whether a file loads, and the length from the
        // headers is replaced by that of the decoded data.
        Mix_Chunk* c = mix_.LoadWAV_RW(SDL_RWFromFile(path.c_str(), "rb"), 1);
        if (!c) {
            error = SDL_GetError();
            return -1;
        }
        int bytes = 4;  // 16-bit stereo, as opened
        lengthMs = 1000.0 * c->alen / bytes / 44100.0;
        chunks_.push_back(c);
        return static_cast<int>(chunks_.size()) - 1;
    }
    void play(int channel, int sound, bool loopForever) override {
        // SDL_mixer counts extra repeats: -1 loops without end, 0 plays once. The last -1 sets no
        // time limit.
        if (open_ && sound >= 0 && sound < static_cast<int>(chunks_.size()) && chunks_[sound])
            mix_.PlayChannelTimed(channel, chunks_[sound], loopForever ? -1 : 0, -1);
    }
    void pause(int channel) override {
        if (open_) mix_.Pause(channel);
    }
    void resume(int channel) override {
        if (open_) mix_.Resume(channel);
    }
    void stop(int channel) override {
        if (open_) mix_.HaltChannel(channel);
    }
    void setVolume(int channel, float v) override {
        // Scales 0 to 1 onto SDL_mixer's 0 to 128, dropping fractions: 0.5 becomes 64.
        if (open_) mix_.Volume(channel, static_cast<int>(v * MIX_MAX_VOLUME));
    }

private:
    const MixerLibrary& mix_;
    bool open_ = false;
    std::vector<Mix_Chunk*> chunks_;
};

}  // namespace

std::unique_ptr<Mixer> makeSilentMixer() { return std::make_unique<SilentMixer>(); }
std::unique_ptr<Mixer> makeSdlMixer(Console* console) { return std::make_unique<SdlMixer>(console); }

}  // namespace eng
