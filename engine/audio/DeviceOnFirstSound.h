#pragma once
// A sound backend that opens the real one (an audio device) when the first voice is made,
// which is when something first plays: opening a device and closing it again cost a start
// and a short run that play nothing tens of milliseconds. When the device cannot be opened,
// sound goes to the Null backend. Voices and clips are the opened backend's.
#include <functional>
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace engine {

class DeviceOnFirstSound : public AudioBackend {
public:
    using Open = std::function<std::unique_ptr<AudioBackend>()>;
    explicit DeviceOnFirstSound(Open open) : open_(std::move(open)) {}

    VoiceId createVoice() override { return device().createVoice(); }
    void destroyVoice(VoiceId voice) override {
        if (device_) device_->destroyVoice(voice);
    }
    void play(VoiceId voice, const std::string& clip, bool loop, float volume) override {
        device().play(voice, clip, loop, volume);
    }
    void stop(VoiceId voice) override {
        if (device_) device_->stop(voice);
    }
    void pause(VoiceId voice) override {
        if (device_) device_->pause(voice);
    }
    void resume(VoiceId voice) override {
        if (device_) device_->resume(voice);
    }
    void setVolume(VoiceId voice, float volume) override {
        if (device_) device_->setVolume(voice, volume);
    }
    bool isPlaying(VoiceId voice) const override { return device_ && device_->isPlaying(voice); }
    bool clipExists(const std::string& clip) const override;
    // Whether the device has been opened (or found missing).
    bool opened() const { return device_ != nullptr; }

private:
    AudioBackend& device();
    Open open_;
    std::unique_ptr<AudioBackend> device_;
};

}  // namespace engine
