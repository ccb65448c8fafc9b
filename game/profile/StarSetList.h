#pragma once
// The star entries of one game mode, in the order they were first made, with a lookup by stage
// number, so loading, repairing and asking about a stage cost the same however many entries a
// profile holds.
#include <cstddef>
#include <unordered_map>
#include <vector>

#include "game/profile/StarSet.h"

namespace canopy {

class StarSetList {
public:
    const std::vector<StarSet>& entries() const { return entries_; }
    std::size_t size() const { return entries_.size(); }

    // The entry of `stageNumber`, or null.
    StarSet* find(int stageNumber) {
        auto it = index_.find(stageNumber);
        return it == index_.end() ? nullptr : &entries_[it->second];
    }
    const StarSet* find(int stageNumber) const { return const_cast<StarSetList*>(this)->find(stageNumber); }

    // Appends an entry for a stage that has none yet.
    void append(StarSet set) {
        index_.emplace(set.stageNumber, entries_.size());
        entries_.push_back(set);
    }

    // Merges one result: a new stage is appended, an entry with as many stars or fewer is
    // replaced in place, a better one is kept.
    enum class Merge { Added, Replaced, Kept };
    Merge merge(StarSet set) {
        StarSet* entry = find(set.stageNumber);
        if (!entry) {
            append(set);
            return Merge::Added;
        }
        if (entry->starCount > set.starCount) return Merge::Kept;
        *entry = set;
        return Merge::Replaced;
    }

private:
    std::vector<StarSet> entries_;
    std::unordered_map<int, std::size_t> index_;
};

}  // namespace canopy
