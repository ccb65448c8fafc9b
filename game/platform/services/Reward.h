#pragma once
// The coupon reward: a code-entry dialog whose codes are checked against the hashes of the
// configuration. Each code grants its gold once per profile: the game keeps the code's hash
// with the gold it brought, in one write, and is asked before anything is granted.
//
// The service keeps its own list in <data folder>/Coupons/redeemed.json (hashes only): a
// redemption is noted as pending before the game hears of it and as redeemed once the game
// took it, so one the game could not save is offered again at the next start (Restore). The
// list only ever says what to offer again; whether a code was used is the profile's to say,
// so a list lost, unreadable or replaced can neither pay a code twice nor refuse one.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "game/platform/services/ServiceObject.h"

namespace canopy {

class Reward : public ServiceObject<Reward> {
public:
    static constexpr const char* kObjectName = "Reward";
    static constexpr std::uintmax_t kMaxListBytes = 256 * 1024;
    static constexpr std::size_t kMaxListEntries = 256;

    // What the game did with a granted code.
    enum class Taken { Taken, AlreadyTaken, NotSaved };
    // Hears the gold of a redeemed code as decimal text, with the code's id (its hash).
    using Granted = std::function<Taken(const std::string& goldText, const std::string& codeId)>;

    enum class Outcome { Granted, Empty, Unknown, AlreadyUsed, NotKept };
    struct Result {
        Outcome outcome = Outcome::Unknown;
        int gold = 0;
    };

    // Opens the coupon dialog for `owner`'s game; `onGranted` hears the gold of a redeemed
    // code. `owner` only names who asked (for the log).
    static void Connect(const void* owner, const std::string& gameId, const std::string& uuid, Granted onGranted);
    // Offers `onGranted` every redemption still pending in the list (a start's service set-up).
    static void Restore(const Granted& onGranted);

    // Checks and redeems a code typed into the dialog.
    Result redeem(const std::string& code);
    // The dialog was closed.
    void close();
    bool isOpen() const { return open_; }

    static std::filesystem::path redeemedFile();

    // One line of the list.
    struct Entry {
        std::string hash;
        std::string game, device;
        bool pending = false;
    };
    // The list's entries; bounded, and entries that do not read are left out and named
    // (`source` in messages). False when `text` is not a list at all.
    static bool readList(std::string_view text, const std::string& source, std::vector<Entry>& out);

private:
    static std::vector<Entry> loadList();
    static bool writeList(const std::vector<Entry>& entries);
    // Notes `hash` pending (or no longer) in the list.
    void note(const std::string& hash, bool pending) const;
    Granted onGranted_;
    std::string gameId_, uuid_;
    bool open_ = false;
};

}  // namespace canopy
