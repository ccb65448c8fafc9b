#pragma once
// The coupon reward: a code-entry dialog whose codes are checked against the hashes of the
// configuration. Each code grants its gold once per installation; redeemed codes are kept
// (as hashes) in <data folder>/Coupons/redeemed.json.
#include <filesystem>
#include <functional>
#include <string>

#include "game/platform/services/ServiceObject.h"

namespace canopy {

class Reward : public ServiceObject<Reward> {
public:
    static constexpr const char* kObjectName = "Reward";
    using Granted = std::function<void(const std::string& goldText)>;

    enum class Outcome { Granted, Empty, Unknown, AlreadyUsed, NotKept };
    struct Result {
        Outcome outcome = Outcome::Unknown;
        int gold = 0;
    };

    // Opens the coupon dialog for `owner`'s game; `onGranted` hears the gold of a redeemed
    // code as decimal text. `owner` only names who asked (for the log).
    static void Connect(const void* owner, const std::string& gameId, const std::string& uuid, Granted onGranted);

    // Checks and redeems a code typed into the dialog; on success marks it used and calls the
    // waiting callback.
    Result redeem(const std::string& code);
    // The dialog was closed.
    void close();
    bool isOpen() const { return open_; }

    static std::filesystem::path redeemedFile();

private:
    bool isRedeemed(const std::string& hash) const;
    bool keepRedeemed(const std::string& hash);
    Granted onGranted_;
    std::string gameId_, uuid_;
    bool open_ = false;
};

}  // namespace canopy
