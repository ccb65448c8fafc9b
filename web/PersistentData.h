#pragma once
// The page keeps the data folder in IndexedDB. A change to a file reaches it only when the
// page copies the folder over, so every place that finishes writing kept data calls
// written(): the page copies what changed when the current task ends, so the saves of one
// frame make one copy.
namespace web {

class PersistentData {
public:
    static void written();
};

}  // namespace web
