/*
 * Plays sound through SDL2_mixer, using the voice number directly as the channel number. play()
 * first tries the single music stream, which takes clips longer than eight seconds, and otherwise
 * plays a cached chunk on the voice's own channel. streamVoice_ records which voice holds the
 * stream, so that later calls for that voice reach the music. Instances come only from open(), and
 * the destructor undoes what it set up.
 */
#include "engine/audio/SdlMixerAudioBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <unistd.h>
#endif

#include "engine/audio/ClipInfo.h"
#include "engine/core/Log.h"
#include "engine/core/MediaLibraries.h"

namespace engine {

namespace {
// Maps 0..1 to the mixer's 0..128, rounding to the nearest step: 0.5 gives 64, and values outside
// the range are clamped first.
int mixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

// Sound drivers (ALSA above all) print their own lines straight to stderr while SDL probes
// them, a screen of them on a machine without sound. They are held back while the device
// opens; SDL's own error is the one line that says why there is no sound.
class QuietStderr {
public:
    QuietStderr() {
#if defined(__unix__) || defined(__APPLE__)
        // Text already buffered must go out to the real stderr before the descriptor is swapped.
        std::fflush(stderr);
        saved_ = ::dup(STDERR_FILENO);
        int null = ::open("/dev/null", O_WRONLY);
        // Swapping the descriptor itself also catches libraries that write to it without going
        // through stdio. It is done only if the old one was saved, since it could not be restored
        // otherwise.
        if (saved_ >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
        if (null >= 0) ::close(null);
#endif
    }
    ~QuietStderr() {
#if defined(__unix__) || defined(__APPLE__)
        if (saved_ < 0) return;
        // Flushes what was buffered during the quiet time into the null device, before the real
        // stderr comes back.
        std::fflush(stderr);
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
#endif
    }
    // A copy would restore and close the same saved descriptor a second time.
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;
};
}  // namespace

namespace {
// Set once open() found the library; every other member runs only on an opened backend.
const SoundFunctions& mix() { return *MediaLibraries::sound(); }
}  // namespace

std::unique_ptr<SdlMixerAudioBackend> SdlMixerAudioBackend::open() {
    if (!MediaLibraries::sound()) {
        Log::info("canopysling: no SDL2_mixer, playing silently");
        return nullptr;
    }
    // Declared outside the quiet block so that the reason is logged after stderr has been
    // restored. The error text is copied before the clean-up calls, which could change it.
    std::string problem;
    {
        QuietStderr quiet;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            problem = SDL_GetError();
        } else {
            mix().Mix_Init(MIX_INIT_OGG);
            if (mix().Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
                problem = Mix_GetError();
                mix().Mix_Quit();
                SDL_QuitSubSystem(SDL_INIT_AUDIO);
            }
        }
    }
    if (!problem.empty()) {
        Log::info("canopysling: no audio device, playing silently (" + problem + ")");
        return nullptr;
    }
    mix().Mix_AllocateChannels(16);
    auto backend = std::unique_ptr<SdlMixerAudioBackend>(new SdlMixerAudioBackend());
    // used_ must have as many entries as the mixer has channels, because an index into it is a
    // channel number.
    backend->used_.assign(16, false);
    return backend;
}

SdlMixerAudioBackend::~SdlMixerAudioBackend() {
    // Playback is halted before chunks and music are freed, and they are freed before the mixer
    // that loaded them closes.
    mix().Mix_HaltChannel(-1);
    mix().Mix_HaltMusic();
    for (auto& [name, c] : chunks_)
        if (c) mix().Mix_FreeChunk(c);
    for (auto& [name, m] : streams_)
        if (m) mix().Mix_FreeMusic(m);
    mix().Mix_CloseAudio();
    mix().Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

VoiceId SdlMixerAudioBackend::createVoice() {
    auto it = std::find(used_.begin(), used_.end(), false);
    // With every channel taken, the number doubles: 16 become 32 and the new voice is 16. The
    // resize invalidates the iterator, so it is rebuilt from the old size.
    if (it == used_.end()) {
        std::size_t old = used_.size();
        used_.resize(old * 2, false);
        mix().Mix_AllocateChannels(static_cast<int>(used_.size()));
        it = used_.begin() + static_cast<std::ptrdiff_t>(old);
    }
    *it = true;
    return static_cast<VoiceId>(it - used_.begin());
}

void SdlMixerAudioBackend::destroyVoice(VoiceId voice) {
    if (voice < 0 || static_cast<std::size_t>(voice) >= used_.size()) return;
    // Halts the sound before the channel is marked free, so the next owner does not inherit it.
    stop(voice);
    used_[static_cast<std::size_t>(voice)] = false;
}

Mix_Chunk* SdlMixerAudioBackend::chunk(const std::string& clip) {
    // A null entry counts as a hit, so a clip that failed to load is neither tried nor logged
    // again.
    if (auto it = chunks_.find(clip); it != chunks_.end()) return it->second;
    Mix_Chunk* c = nullptr;
    if (auto p = ClipInfo::path(clip)) {
        c = mix().Mix_LoadWAV(p->string().c_str());
        if (!c) Log::error(p->string() + ": " + Mix_GetError());
    }
    chunks_[clip] = c;
    return c;
}

Mix_Music* SdlMixerAudioBackend::stream(const std::string& clip) {
    constexpr double kStreamSeconds = 8;
    if (auto it = streams_.find(clip); it != streams_.end()) return it->second;
    Mix_Music* m = nullptr;
    auto seconds = ClipInfo::duration(clip);
    // A clip of exactly 8 seconds, or of unknown length, is not streamed; play() then falls back
    // to chunk().
    if (auto p = ClipInfo::path(clip); p && seconds && *seconds > kStreamSeconds) {
        m = mix().Mix_LoadMUS(p->string().c_str());
        if (!m) Log::error(p->string() + ": " + Mix_GetError());
    }
    streams_[clip] = m;
    return m;
}

bool SdlMixerAudioBackend::clipExists(const std::string& clip) const { return ClipInfo::path(clip).has_value(); }

void SdlMixerAudioBackend::play(VoiceId voice, const std::string& clip, bool loop, float volume) {
    if (voice < 0) return;
    // Also gives up the stream if this voice held it. Otherwise a short clip played next would be
    // reported through the state of the music.
    stop(voice);
    if (Mix_Music* m = stream(clip)) {
        // Takes the stream over from any other voice. That voice is then judged by its own
        // channel, which is idle, so it reads as not playing.
        streamVoice_ = voice;
        mix().Mix_VolumeMusic(mixVolume(volume));
        // The mixer loops forever on -1 and plays once on 0.
        mix().Mix_PlayMusic(m, loop ? -1 : 0);
        return;
    }
    Mix_Chunk* c = chunk(clip);
    if (!c) return;
    mix().Mix_Volume(voice, mixVolume(volume));
    mix().Mix_PlayChannel(voice, c, loop ? -1 : 0);
}

void SdlMixerAudioBackend::stop(VoiceId voice) {
    // SDL2_mixer takes channel -1 to mean all channels, so a negative voice passed on would
    // silence every source. It would also match an unset streamVoice_.
    if (voice < 0) return;
    mix().Mix_HaltChannel(voice);
    if (voice == streamVoice_) {
        mix().Mix_HaltMusic();
        streamVoice_ = -1;
    }
}
void SdlMixerAudioBackend::pause(VoiceId voice) {
    if (voice < 0) return;
    mix().Mix_Pause(voice);
    if (voice == streamVoice_) mix().Mix_PauseMusic();
}
void SdlMixerAudioBackend::resume(VoiceId voice) {
    if (voice < 0) return;
    mix().Mix_Resume(voice);
    if (voice == streamVoice_) mix().Mix_ResumeMusic();
}
void SdlMixerAudioBackend::setVolume(VoiceId voice, float volume) {
    if (voice < 0) return;
    mix().Mix_Volume(voice, mixVolume(volume));
    if (voice == streamVoice_) mix().Mix_VolumeMusic(mixVolume(volume));
}
bool SdlMixerAudioBackend::isPlaying(VoiceId voice) const {
    if (voice < 0) return false;
    // The mixer still counts paused music as playing, so the pause has to be asked about
    // separately. The same holds for channels below.
    if (voice == streamVoice_) return mix().Mix_PlayingMusic() != 0 && mix().Mix_PausedMusic() == 0;
    return mix().Mix_Playing(voice) != 0 && mix().Mix_Paused(voice) == 0;
}

}  // namespace engine
