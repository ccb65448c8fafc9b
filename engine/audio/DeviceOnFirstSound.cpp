/*
 * Opens the real backend once, at the first call that needs it, and settles on a Null backend when
 * opening yields nothing.
 */
#include "engine/audio/DeviceOnFirstSound.h"

#include "engine/audio/ClipInfo.h"
#include "engine/audio/NullAudioBackend.h"

namespace engine {

AudioBackend& DeviceOnFirstSound::device() {
    if (!device_) {
        device_ = open_ ? open_() : nullptr;
        if (!device_) device_ = std::make_unique<NullAudioBackend>();
    }
    return *device_;
}

bool DeviceOnFirstSound::clipExists(const std::string& clip) const {
    // Looks at the files while no device is open, so that asking does not open one.
    return device_ ? device_->clipExists(clip) : ClipInfo::path(clip).has_value();
}

}  // namespace engine
