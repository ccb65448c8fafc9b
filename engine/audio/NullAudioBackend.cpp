/*
 * Answers isPlaying from per-voice bookkeeping and the realtime clock. play() resets the voice and
 * stores an end time; nothing has to tick, because isPlaying compares that time with the clock
 * when asked. pause() turns the end time into a remaining time and resume() turns it back.
 */
#include "engine/audio/NullAudioBackend.h"

#include "engine/audio/ClipInfo.h"
#include "engine/core/Time.h"

namespace engine {

VoiceId NullAudioBackend::createVoice() {
    voices_[next_] = Voice{};
    return next_++;
}

void NullAudioBackend::destroyVoice(VoiceId voice) { voices_.erase(voice); }

std::optional<double> NullAudioBackend::durationOf(const std::string& clip) const {
    auto it = durations_.find(clip);
    // An unknown length is cached too, as nullopt, so later plays do not read the header again.
    if (it == durations_.end()) it = durations_.emplace(clip, ClipInfo::duration(clip)).first;
    return it->second;
}

bool NullAudioBackend::clipExists(const std::string& clip) const { return ClipInfo::path(clip).has_value(); }

void NullAudioBackend::play(VoiceId voice, const std::string& clip, bool loop, float) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    plays_++;
    Voice& v = it->second;
    // Clears an earlier end time and pause, which would otherwise carry over into the new clip.
    v = Voice{};
    v.loop = loop;
    auto length = clipExists(clip) ? durationOf(clip) : std::nullopt;
    if (loop)
        v.active = clipExists(clip);
    else if (length && *length > 0) {
        v.active = true;
        v.endsAt = Time::realtime() + *length;
    }
}

void NullAudioBackend::stop(VoiceId voice) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second = Voice{};
}

void NullAudioBackend::pause(VoiceId voice) {
    auto it = voices_.find(voice);
    // A voice already paused or past its end reads as not playing, so a second pause cannot
    // overwrite the remaining time.
    if (it == voices_.end() || !isPlaying(voice)) return;
    Voice& v = it->second;
    v.paused = true;
    if (v.endsAt) v.remainingWhenPaused = *v.endsAt - Time::realtime();
}

void NullAudioBackend::resume(VoiceId voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end() || !it->second.paused) return;
    Voice& v = it->second;
    v.paused = false;
    // For example, a clip due to end at 10 and paused at 7 has 3 seconds left; resumed at 20, it
    // ends at 23.
    if (v.endsAt) v.endsAt = Time::realtime() + v.remainingWhenPaused;
}

bool NullAudioBackend::isPlaying(VoiceId voice) const {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return false;
    const Voice& v = it->second;
    if (!v.active || v.paused) return false;
    return !v.endsAt || Time::realtime() < *v.endsAt;
}

}  // namespace engine
