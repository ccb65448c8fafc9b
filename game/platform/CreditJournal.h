#pragma once
// The journal of credited store orders that earlier versions of the game kept in
// <data folder>/Store/credited.json. The profile now keeps the orders its gold holds, in the
// same write as the gold; a journal still there is read once, its orders are taken into the
// profile (an order it was crediting counts when the gold moved since, as it did then), and
// it is removed. Read like any file in the data folder: bounded in size, nesting and count.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace canopy {

class CreditJournal {
public:
    static constexpr std::uintmax_t kMaxBytes = 64 * 1024;
    static constexpr std::size_t kMaxOrders = 256;
    static std::filesystem::path file();

    struct Crediting {
        std::string orderId;
        int goldBefore = 0;
    };
    struct Contents {
        std::vector<std::string> credited;
        std::optional<Crediting> crediting;
    };
    // The journal's contents; nothing when `text` is not a journal (`source` names it in the
    // log). Entries that do not read are left out.
    static std::optional<Contents> read(std::string_view text, const std::string& source);
    // The journal in the data folder, when there is one; an unreadable one is kept aside.
    static std::optional<Contents> load();
    // Removes the journal once its orders are in the profile.
    static void retire();
};

}  // namespace canopy
