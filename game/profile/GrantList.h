#pragma once
// The one-time grants a profile has taken: the store orders it was credited and the coupons it
// redeemed, each by its id. They are saved in the same write as the gold they brought, so the
// profile on disk always knows exactly which of them its gold includes, and none is taken twice.
// The newest kMaxKept of each kind are kept; far more than the store or the coupons can ever
// have waiting, so a dropped old id can no longer come back.
#include <cstddef>
#include <deque>
#include <string>
#include <unordered_set>

namespace canopy {

class GrantList {
public:
    static constexpr std::size_t kMaxKept = 10000;
    // Ids are short printable text: order numbers, code hashes.
    static constexpr std::size_t kMaxIdLength = 128;
    static bool isValidId(const std::string& id);

    bool contains(const std::string& id) const { return index_.count(id) != 0; }
    // Adds a new id (ignoring one already there); drops the oldest beyond kMaxKept.
    void add(const std::string& id);
    const std::deque<std::string>& ids() const { return ids_; }
    std::size_t size() const { return ids_.size(); }
    bool operator==(const GrantList& other) const { return ids_ == other.ids_; }

private:
    std::deque<std::string> ids_;
    std::unordered_set<std::string> index_;
};

}  // namespace canopy
