#pragma once
// Owns the running sequences of one scene and resumes them, in the order they were started,
// at the points of the frame their waits name.
#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Sequence.h"

namespace engine {

class Component;

class SequenceRunner {
public:
    SequenceRunner() = default;
    ~SequenceRunner();
    SequenceRunner(const SequenceRunner&) = delete;
    SequenceRunner& operator=(const SequenceRunner&) = delete;

    // Runs the sequence at once up to its first wait, then keeps it until it finishes.
    // Returns a flag that reads true once the sequence has finished or was stopped.
    std::shared_ptr<bool> start(Component& owner, Sequence::Handle handle);
    // Stops every sequence of this owner (object destroyed or deactivated).
    void stopOwner(const Component& owner);
    void stopAll();

    enum class Phase { PhysicsStep, Update, EndOfFrame };
    void resume(Phase phase);

    std::size_t count() const { return entries_.size(); }

    // Moves the sequences of `owner` into another runner (persistent objects change scene).
    void transferOwner(const Component& owner, SequenceRunner& to);

private:
    struct Entry {
        Component* owner;
        std::weak_ptr<Object*> ownerToken;
        Sequence::Handle handle;
        bool cancelled = false;
    };
    bool ready(const Entry& e, Phase phase) const;
    void step(std::size_t index);
    // Marks an entry finished or stopped; compact() drops such entries.
    void end(Entry& e);
    void compact();

    std::vector<Entry> entries_;
    std::uint64_t pass_ = 0;  // id of the pass being run (shared counter across runners)
    int resumeDepth_ = 0;
    // Entries ended so far, and how many of them compact() has already dropped: passes where
    // nothing ended skip the clean-up walks.
    std::uint64_t endedCount_ = 0;
    std::uint64_t compactedAt_ = 0;
};

// The runner that `startSequence` and nested sequences use; set by the scene while it runs.
SequenceRunner*& currentSequenceRunner();
std::uint64_t& currentSequencePass();

}  // namespace engine
