/*
 * Holds ids in the order they came, with a set beside them for lookup; both change together, so an
 * id dropped from one leaves the other.
 */
#include "game/profile/GrantList.h"

namespace canopy {

bool GrantList::isValidId(const std::string& id) {
    if (id.empty() || id.size() > kMaxIdLength) return false;
    for (char c : id)
        if (c <= ' ' || c > '~') return false;
    return true;
}

void GrantList::add(const std::string& id) {
    if (!index_.insert(id).second) return;
    ids_.push_back(id);
    while (ids_.size() > kMaxKept) {
        index_.erase(ids_.front());
        ids_.pop_front();
    }
}

}  // namespace canopy
