/*
 * Drives coroutine sequences: start() appends an entry and steps it to its first wait, and each
 * resume() takes a new pass number and steps the entries whose wait is met. Finished or stopped
 * entries are only marked by end(); compact() later sets their flags and destroys their frames,
 * once no step is running. While a sequence runs, step() publishes the runner and the owner in the
 * file-level variables, which is how an awaited child sequence finds where to register and whom it
 * belongs to.
 */
#include "engine/core/SequenceRunner.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
SequenceRunner* gRunner = nullptr;
std::uint64_t gPass = 0;
// A stack, because a running sequence can start another one, which nests one step() inside
// another.
std::vector<Component*> gOwnerStack;  // owner of the sequence being run, innermost last
}  // namespace

SequenceRunner*& currentSequenceRunner() { return gRunner; }
std::uint64_t& currentSequencePass() { return gPass; }

// Registers the child as an entry of its own under the parent's owner. Returning false lets the
// parent go on without suspending: that happens when no sequence is being run, or when the child
// finished within its first step.
bool Sequence::ChildAwaiter::await_suspend(Handle parent) {
    SequenceRunner* runner = currentSequenceRunner();
    if (!runner || gOwnerStack.empty()) {
        child.destroy();
        return false;
    }
    SequenceState& st = parent.promise().state;
    st.kind = WaitKind::Child;
    st.suspendedPass = currentSequencePass();
    st.childDone = runner->start(*gOwnerStack.back(), child);
    return !*st.childDone;
}

// Handles do not free their coroutine frames, so the frames still held have to be destroyed here.
SequenceRunner::~SequenceRunner() { stopAll(); }

// The flag is copied first because compact() may destroy the frame, and the promise in it, before
// the return.
std::shared_ptr<bool> SequenceRunner::start(Component& owner, Sequence::Handle handle) {
    auto done = handle.promise().state.done;
    entries_.push_back(Entry{&owner, owner.lifeToken(), handle});
    step(entries_.size() - 1);
    if (resumeDepth_ == 0) compact();
    return done;
}

bool SequenceRunner::ready(const Entry& e, Phase phase) const {
    const SequenceState& st = e.handle.promise().state;
    // A wait entered in pass 7 can be met from pass 8 on, so a sequence cannot run through several
    // frame waits in one pass.
    if (st.suspendedPass >= pass_) return false;
    switch (st.kind) {
        case WaitKind::PhysicsStep:
            return phase == Phase::PhysicsStep;
        case WaitKind::EndOfFrame:
            return phase == Phase::EndOfFrame;
        case WaitKind::NextFrame:
            return phase == Phase::Update;
        case WaitKind::GameTime:
            // The tolerance ends the wait on the frame whose summed clock is short of the target
            // by rounding only.
            return phase == Phase::Update && Time::time() + 1e-9 >= st.until;
        case WaitKind::RealTime:
            return phase == Phase::Update && Time::realtime() + 1e-9 >= st.until;
        case WaitKind::Condition:
            return phase == Phase::Update && (!st.condition || st.condition());
        case WaitKind::Child:
            return !st.childDone || *st.childDone;
        case WaitKind::None:
            return true;
    }
    return false;
}

void SequenceRunner::step(std::size_t index) {
    // Handle and owner are copied because the resumed code may start sequences and reallocate
    // entries_. The index stays right, as compact() does nothing while resumeDepth_ is above zero.
    Sequence::Handle h = entries_[index].handle;
    Component* owner = entries_[index].owner;
    SequenceRunner* prevRunner = gRunner;
    gRunner = this;
    gOwnerStack.push_back(owner);
    resumeDepth_++;
    // The met wait is cleared, so only a wait entered during this run is tested next.
    h.promise().state.kind = WaitKind::None;
    h.resume();
    resumeDepth_--;
    gOwnerStack.pop_back();
    gRunner = prevRunner;
    if (h.done()) {
        *h.promise().state.done = true;
        end(entries_[index]);
    }
}

void SequenceRunner::resume(Phase phase) {
    // The counter is shared by the runners, so suspendedPass still compares correctly after
    // transferOwner().
    pass_ = ++gPass;
    // Entries started during this pass are appended and wait for a later pass.
    std::size_t n = entries_.size();
    std::uint64_t endedBefore = endedCount_;
    for (std::size_t i = 0; i < n; ++i) {
        Entry& e = entries_[i];
        if (e.cancelled) continue;
        if (e.ownerToken.expired()) {
            end(e);
            continue;
        }
        if (!ready(e, phase)) continue;
        step(i);
    }
    // Children that finished during this pass let their parents go on in the same pass.
    bool progressed = endedCount_ != endedBefore;
    // Repeats until a sweep resumes nobody. With parent, child and grandchild at 0, 1 and 2 and
    // the grandchild just ended, the first sweep finishes the child and the second resumes the
    // parent.
    while (progressed) {
        progressed = false;
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            Entry& e = entries_[i];
            if (e.cancelled || e.ownerToken.expired()) continue;
            const SequenceState& st = e.handle.promise().state;
            if (st.kind == WaitKind::Child && st.childDone && *st.childDone) {
                step(i);
                progressed = true;
            }
        }
    }
    compact();
}

void SequenceRunner::end(Entry& e) {
    e.cancelled = true;
    ++endedCount_;
}

// Dropping entries during a step would shift the indices in use and could destroy the frame being
// run.
void SequenceRunner::compact() {
    if (resumeDepth_ > 0 || endedCount_ == compactedAt_) return;
    compactedAt_ = endedCount_;
    auto it = std::remove_if(entries_.begin(), entries_.end(), [](Entry& e) {
        if (!e.cancelled && !e.ownerToken.expired()) return false;
        *e.handle.promise().state.done = true;
        // The flag is reached through the promise, so it has to be set before the frame goes.
        e.handle.destroy();
        return true;
    });
    entries_.erase(it, entries_.end());
}

// When a sequence stops its own owner, this only marks the entries; they are destroyed after the
// outermost step has returned.
void SequenceRunner::stopOwner(const Component& owner) {
    for (Entry& e : entries_)
        if (e.owner == &owner && !e.cancelled) end(e);
    compact();
}

void SequenceRunner::stopAll() {
    for (Entry& e : entries_)
        if (!e.cancelled) end(e);
    compact();
}

// The target must be a different runner, since appending to the list being walked would invalidate
// the loop. The handle is emptied here so that only the target resumes and destroys the frame.
void SequenceRunner::transferOwner(const Component& owner, SequenceRunner& to) {
    for (Entry& e : entries_) {
        if (e.owner != &owner || e.cancelled) continue;
        to.entries_.push_back(e);
        e.cancelled = true;
        e.handle = {};
    }
    // compact() reads the promise of what it drops, so entries with an empty handle are removed
    // separately.
    auto it = std::remove_if(entries_.begin(), entries_.end(), [](Entry& e) {
        if (e.handle) return false;
        return true;
    });
    entries_.erase(it, entries_.end());
}

}  // namespace engine
