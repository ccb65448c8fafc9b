#pragma once
// The message bus to the platform services. Until the service modules exist this bus only
// records what the game sends, so runs and tests can see every request.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Component.h"
#include "game/manager/MESSAGE.h"

namespace canopy {

class Adapter : public engine::Component {
public:
    using Arg = std::variant<std::int64_t, std::string>;
    struct Sent {
        int code;
        std::vector<Arg> args;
    };

    // The persistent bus object, created on first use.
    static Adapter* getInstance();
    // The instance if one exists, without creating it.
    static Adapter* existing();

    bool isRewardLoaded = false;

    void send(MESSAGE code);
    void send(MESSAGE code, int index);
    void send(MESSAGE code, const std::string& id);
    void send(MESSAGE code, const std::string& id, int steps);
    void send(MESSAGE code, const std::string& id, std::int64_t score);
    void send(MESSAGE code, const std::string& name, const std::string& parameter, const std::string& value);
    void send(MESSAGE code, const std::string& name, const std::string& parameter, int value);

    // Every message sent since start (or the last clearSent), in order.
    static const std::vector<Sent>& sent() { return sent_; }
    static void clearSent() { sent_.clear(); }

    void onDestroy() override;

private:
    void record(MESSAGE code, std::vector<Arg> args);
    static inline std::vector<Sent> sent_;
    static inline Adapter* instance_ = nullptr;
};

}  // namespace canopy
