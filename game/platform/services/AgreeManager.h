#pragma once
// The terms agreement. It is due until the player agreed once; the agreement is kept in the
// settings store as the integer QTX_AGREE_INFO = 1. The screen is the scene "AgreeScene".
#include <functional>

#include "game/platform/services/ServiceObject.h"

namespace canopy {

class AgreeManager : public ServiceObject<AgreeManager> {
public:
    static constexpr const char* kObjectName = "AgreeManager";

    static bool IsAgreeSceneView();
    // Shows the agreement scene; exactly one of the two callbacks runs, with the answer.
    static void LoadAgreeScene(std::function<void()> agree, std::function<void()> disagree);

    // The agreement screen's answer.
    void answer(bool agreed);

private:
    std::function<void()> agree_, disagree_;
};

}  // namespace canopy
