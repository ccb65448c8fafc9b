/*
 * Forwards one object's playback requests to the current backend through a voice that is made at
 * the first play with a clip. The voice number is kept with the backend generation it was made
 * under, and stop, pause, volume changes and queries reach the backend only while that generation
 * is still current. Volume and mute live here and are combined at each hand-over, so both can be
 * set before a voice exists.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"

namespace engine {

VoiceId AudioSource::voice() {
    // A voice of a replaced backend means nothing to the new one.
    if (voice_ < 0 || generation_ != AudioSystem::generation()) {
        voice_ = AudioSystem::backend().createVoice();
        generation_ = AudioSystem::generation();
    }
    return voice_;
}

void AudioSource::play() {
    // Logged before the clip check, so a labelled source without a clip still appears in the play
    // log.
    if (!label.empty()) AudioSystem::recordPlay(label);
    if (clip.empty()) return;
    AudioSystem::backend().play(voice(), clip, loop_, effectiveVolume());
}

void AudioSource::stop() {
    if (voice_ >= 0 && generation_ == AudioSystem::generation()) AudioSystem::backend().stop(voice_);
}

void AudioSource::pause() {
    if (voice_ >= 0 && generation_ == AudioSystem::generation()) AudioSystem::backend().pause(voice_);
}

void AudioSource::unPause() {
    if (voice_ >= 0 && generation_ == AudioSystem::generation()) AudioSystem::backend().resume(voice_);
}

bool AudioSource::isPlaying() const {
    return voice_ >= 0 && generation_ == AudioSystem::generation() && AudioSystem::backend().isPlaying(voice_);
}

void AudioSource::setVolume(float v) {
    volume_ = std::clamp(v, 0.0f, 1.0f);
    if (voice_ >= 0 && generation_ == AudioSystem::generation())
        AudioSystem::backend().setVolume(voice_, effectiveVolume());
}

void AudioSource::setMute(bool m) {
    mute_ = m;
    if (voice_ >= 0 && generation_ == AudioSystem::generation())
        AudioSystem::backend().setVolume(voice_, effectiveVolume());
}

void AudioSource::awake() {
    if (playOnAwake) play();
}

void AudioSource::onDisable() { stop(); }

void AudioSource::onDestroy() {
    if (voice_ >= 0 && generation_ == AudioSystem::generation()) AudioSystem::backend().destroyVoice(voice_);
    // A later play() would then ask for a new voice.
    voice_ = -1;
}

}  // namespace engine
