#pragma once
// Makes crediting a purchase happen once. Before the bus credits an order the journal notes
// the order with the player's gold at that moment; afterwards it notes the order as
// credited. Both notes are atomic writes of <data folder>/Store/credited.json. If the
// process ends in between, the next start settles the note: gold that differs from the noted
// amount can only come from that credit (nothing else runs in between), so the order counts
// as credited; unchanged gold means it was not, and the store delivers it again.
#include <cstdint>
#include <deque>
#include <filesystem>
#include <optional>
#include <string>

namespace canopy {

class CreditJournal {
public:
    static constexpr std::size_t kKeptOrders = 64;
    static constexpr std::uintmax_t kMaxBytes = 64 * 1024;
    static std::filesystem::path file();

    void load();
    // Settles an interrupted credit against the player's gold now.
    void settle(int goldNow);
    bool isCredited(const std::string& orderId) const;
    bool begin(const std::string& orderId, int goldBefore);
    bool finish(const std::string& orderId);

private:
    bool write();
    struct Open {
        std::string orderId;
        int goldBefore = 0;
    };
    std::optional<Open> open_;
    std::deque<std::string> credited_;
};

}  // namespace canopy
