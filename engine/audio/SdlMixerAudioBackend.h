#pragma once
// Sound through SDL2_mixer: every voice is its own mixer channel (the channel count grows as
// sources are created), clips are loaded once as chunks and shared by all voices. A long clip
// (the music) is streamed instead of decoded whole, which would hold up the frame that starts
// it by tens of milliseconds; one long clip sounds at a time, on the voice that last played one.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

class SdlMixerAudioBackend : public AudioBackend {
public:
    // Opens the default device; null (with a logged reason) when there is none, so the caller
    // can fall back to the Null backend.
    static std::unique_ptr<SdlMixerAudioBackend> open();
    ~SdlMixerAudioBackend() override;

    VoiceId createVoice() override;
    void destroyVoice(VoiceId voice) override;
    void play(VoiceId voice, const std::string& clip, bool loop, float volume) override;
    void stop(VoiceId voice) override;
    void pause(VoiceId voice) override;
    void resume(VoiceId voice) override;
    void setVolume(VoiceId voice, float volume) override;
    bool isPlaying(VoiceId voice) const override;
    bool clipExists(const std::string& clip) const override;

private:
    SdlMixerAudioBackend() = default;
    Mix_Chunk* chunk(const std::string& clip);
    Mix_Music* stream(const std::string& clip);            // null when the clip is short enough to decode
    std::unordered_map<std::string, Mix_Chunk*> chunks_;   // misses kept as null
    std::unordered_map<std::string, Mix_Music*> streams_;  // short clips kept as null
    VoiceId streamVoice_ = -1;                             // the voice the stream sounds on
    std::vector<bool> used_;                               // channel index -> taken
};

}  // namespace engine
