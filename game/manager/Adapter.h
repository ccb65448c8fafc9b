#pragma once
// The one door between the game and the platform services. Game code sends MESSAGE codes
// through send(); the services answer through receive(), which changes the profile or the
// screens that are open. Every message sent is also recorded, so runs and tests can see what
// the game asked for.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Component.h"
#include "game/manager/MESSAGE.h"
#include "game/platform/services/Reward.h"

namespace canopy {

struct AdValue;

class Adapter : public engine::Component {
public:
    using Arg = std::variant<std::int64_t, std::string>;
    struct Sent {
        int code;
        std::vector<Arg> args;
    };

    // Gold of each pack of ConstantData::INAPP_PIDS, in shop order.
    static constexpr int kPackGold[6] = {300, 500, 1100, 3600, 6500, 15000};
    static constexpr int kRewardGold = 30;

    // The persistent bus object, created on first use.
    static Adapter* getInstance();
    // The instance if one exists, without creating it.
    static Adapter* existing();

    // A rewarded advert is ready; the reward buttons take their state from it when they open.
    bool isRewardLoaded = false;

    void send(MESSAGE _type);
    void send(MESSAGE _type, int _data);
    void send(MESSAGE _type, const std::string& _data);
    void send(MESSAGE _type, const std::string& _data1, int _data2);
    void send(MESSAGE _type, const std::string& _data1, std::int64_t _data2);
    void send(MESSAGE _type, const std::string& _data1, const std::string& _data2, const std::string& _data3);
    void send(MESSAGE _type, const std::string& _data1, const std::string& _data2, int _value);

    void receive(int _type);
    void receive(int _type, int _data);
    void receive(int _type, const std::string& _data);
    void receive(int _type, const std::string& _data1, int _data2);
    // Accepted and ignored.
    void receive(int _type, const std::string& _data1, std::int64_t _data2);
    void receiveByteArray(const std::string& _data);
    void receiveInt(const std::string& _data);

    // Starts the advert module with the consent answer and listens to its events.
    void initAdEvent(bool IDFA);
    // A rewarded advert became ready: the reward button on screen becomes usable.
    void adRewardBtnSetting();

    // Every message sent since start (or the last clearSent), in order.
    static const std::vector<Sent>& sent() { return sent_; }
    static void clearSent() { sent_.clear(); }

    // A coupon's gold and its code's id (the coupon service's callback): granted once per
    // profile, the gold and the id in one write.
    Reward::Taken couponGranted(const std::string& value, const std::string& codeId);

    // For the run report: rewards handed out and gold packs credited by this bus.
    int rewardsPaid() const { return rewardsPaid_; }
    int purchasesDelivered() const { return purchases_; }

    void onDestroy() override;

private:
    void record(MESSAGE code, std::vector<Arg> args);
    void logAppEvent(const std::string& name);
    void onRewardLoaded();
    void onReward();
    void purchaseDelivered(int packIndex);
    void paidEvent(const AdValue& value, const char* unitId);

    int rewardsPaid_ = 0;
    int purchases_ = 0;
    bool adEventsSubscribed_ = false;
    static inline std::vector<Sent> sent_;
    static inline Adapter* instance_ = nullptr;
};

}  // namespace canopy
