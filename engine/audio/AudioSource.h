#pragma once
// One sound of an object. play() restarts the clip from its beginning; loop, volume and mute
// apply at once when changed. The clip is a resource name under Sound/ without extension
// ("Sound/se_shoot" is Resources/Sound/se_shoot.wav or .ogg, given as "se_shoot").
// isPlaying follows the backend; in headless runs that is the Null backend's bookkeeping
// (see NullAudioBackend.h).
#include <string>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSource : public Component {
public:
    AudioSource() = default;
    explicit AudioSource(std::string clipName) : clip(std::move(clipName)) {}

    std::string clip;
    // The name the play log records for this source (AudioSystem::played); empty: not logged.
    std::string label;
    bool playOnAwake = false;

    void play();
    void stop();
    void pause();
    void unPause();
    bool isPlaying() const;

    bool loop() const { return loop_; }
    void setLoop(bool loop) { loop_ = loop; }  // takes effect at the next play
    float volume() const { return volume_; }
    void setVolume(float v);
    bool mute() const { return mute_; }
    void setMute(bool m);

    void awake() override;
    void onDisable() override;
    void onDestroy() override;

private:
    VoiceId voice();
    float effectiveVolume() const { return mute_ ? 0.0f : volume_; }
    VoiceId voice_ = -1;
    int generation_ = -1;
    bool loop_ = false;
    float volume_ = 1;
    bool mute_ = false;
};

}  // namespace engine
