#pragma once
// Where sound goes. Each AudioSource owns one voice (a mixer channel in the SDL backend), so
// sounds of different sources never cut each other off, and playing a source again restarts
// it. Clips are resource names under Sound/ (the .wav or .ogg is found by Resources).
#include <string>

namespace engine {

using VoiceId = int;  // -1: no voice

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual VoiceId createVoice() = 0;
    virtual void destroyVoice(VoiceId voice) = 0;
    // Starts `clip` on the voice from its beginning (stopping what it played).
    virtual void play(VoiceId voice, const std::string& clip, bool loop, float volume) = 0;
    virtual void stop(VoiceId voice) = 0;
    virtual void pause(VoiceId voice) = 0;
    virtual void resume(VoiceId voice) = 0;
    virtual void setVolume(VoiceId voice, float volume) = 0;
    // Sounding now: started and neither stopped, paused nor finished.
    virtual bool isPlaying(VoiceId voice) const = 0;
    // Whether the clip can be found and read.
    virtual bool clipExists(const std::string& clip) const = 0;
    virtual bool isNull() const { return false; }
};

}  // namespace engine
