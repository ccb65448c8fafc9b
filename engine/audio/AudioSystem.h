#pragma once
// The current audio backend: Null until the platform opens a device (and always in headless
// runs and tests).
#include <memory>

#include "engine/audio/AudioBackend.h"

namespace engine {

class AudioSystem {
public:
    static AudioBackend& backend();
    // Replaces the backend. Voices of the old backend are forgotten: sources ask for a new one
    // when they next play. Passing null goes back to the Null backend.
    static void setBackend(std::unique_ptr<AudioBackend> backend);
    // Changes each time the backend is replaced, so sources can tell their voice is stale.
    static int generation() { return generation_; }

private:
    static std::unique_ptr<AudioBackend> backend_;
    static int generation_;
};

}  // namespace engine
