#pragma once
// One game at a time on a data folder: two processes saving the same profile would each drop
// the other's saves. Held as an advisory lock (flock) on "lock" in the data folder until the
// process ends; a second start on the same folder is refused with a message.
#include <string>

namespace engine {

class DataFolderLock {
public:
    // Takes the lock for the rest of the run; false with `error` when another process holds it
    // or the lock file cannot be made.
    static bool acquire(std::string& error);
    // Lets go (tests that start several games in one process).
    static void release();
    static constexpr const char* kFileName = "lock";
};

}  // namespace engine
