/*
 * Holds the one backend that sound goes to, made as a Null backend on first use when none is set,
 * and the log of played labels. Replacing or releasing the backend raises a counter, which makes
 * earlier voice numbers stale.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/NullAudioBackend.h"

namespace engine {

std::unique_ptr<AudioBackend> AudioSystem::backend_;
int AudioSystem::generation_ = 0;
std::vector<std::string> AudioSystem::played_;

AudioBackend& AudioSystem::backend() {
    if (!backend_) backend_ = std::make_unique<NullAudioBackend>();
    return *backend_;
}

void AudioSystem::setBackend(std::unique_ptr<AudioBackend> backend) {
    backend_ = std::move(backend);
    generation_++;
}

std::unique_ptr<AudioBackend> AudioSystem::releaseBackend() {
    std::unique_ptr<AudioBackend> out = std::move(backend_);
    generation_++;
    return out;
}

void AudioSystem::recordPlay(const std::string& label) {
    // Once the log is full, later labels are dropped.
    if (played_.size() < kMaxPlayed) played_.push_back(label);
}

}  // namespace engine
