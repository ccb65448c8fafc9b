#pragma once
// Sound without a device (headless runs, tests, machines without audio). It keeps the state
// a game asks about, on the realtime clock (which headless runs advance by 1/60 s a frame):
//   a clip whose length is known (WAV) plays for that long, or until stopped when looping;
//   a looping clip of unknown length plays until stopped;
//   a one-shot clip of unknown length, or one that does not exist, reads as not playing
//   right after play.
// Pausing freezes the remaining time; a paused voice is not playing.
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/audio/AudioBackend.h"

namespace engine {

class NullAudioBackend : public AudioBackend {
public:
    VoiceId createVoice() override;
    void destroyVoice(VoiceId voice) override;
    void play(VoiceId voice, const std::string& clip, bool loop, float volume) override;
    void stop(VoiceId voice) override;
    void pause(VoiceId voice) override;
    void resume(VoiceId voice) override;
    void setVolume(VoiceId, float) override {}
    bool isPlaying(VoiceId voice) const override;
    bool clipExists(const std::string& clip) const override;
    bool isNull() const override { return true; }

    int playCount() const { return plays_; }

private:
    struct Voice {
        bool active = false;  // started and not stopped or finished
        bool paused = false;
        bool loop = false;
        std::optional<double> endsAt;  // realtime; none: until stopped
        double remainingWhenPaused = 0;
    };
    std::optional<double> durationOf(const std::string& clip) const;
    std::unordered_map<VoiceId, Voice> voices_;
    mutable std::unordered_map<std::string, std::optional<double>> durations_;
    VoiceId next_ = 0;
    int plays_ = 0;
};

}  // namespace engine
