#pragma once
// The current audio backend: Null until the platform opens a device (and always in headless
// runs and tests).
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class AudioSystem {
public:
    static AudioBackend& backend();
    // Replaces the backend. Voices of the old backend are forgotten: sources ask for a new one
    // when they next play. Passing null goes back to the Null backend.
    static void setBackend(std::unique_ptr<AudioBackend> backend);
    // Takes the backend out, as setBackend(nullptr) does, but hands it over instead of closing
    // it, so the caller chooses when (and on which thread) its device closes.
    static std::unique_ptr<AudioBackend> releaseBackend();
    // Changes each time the backend is replaced, so sources can tell their voice is stale.
    static int generation() { return generation_; }

    // The labels of the labelled sources asked to play, in order, whatever the backend (so a
    // headless run or a test sees what a player would have heard). Kept for the whole run, up
    // to kMaxPlayed entries.
    static constexpr std::size_t kMaxPlayed = 100000;
    static void recordPlay(const std::string& label);
    static const std::vector<std::string>& played() { return played_; }
    static void clearPlayed() { played_.clear(); }

private:
    static std::unique_ptr<AudioBackend> backend_;
    static int generation_;
    static std::vector<std::string> played_;
};

}  // namespace engine
