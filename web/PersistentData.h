#pragma once
// The page keeps the data folder in IndexedDB. A change to a file reaches it only when the
// page copies the folder over, so every place that finishes writing kept data calls
// written(): the copy starts at once and runs in the background (one more follows if a
// change lands while one is under way).
namespace web {

class PersistentData {
public:
    static void written();
};

}  // namespace web
