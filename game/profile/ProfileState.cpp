/*
 * Picks the field of a profile that belongs to a game mode or an item and hands back a pointer
 * into that profile, so a write through it changes the profile itself and the pointer lasts no
 * longer than the profile does. The choice is made in the const overloads alone; the others
 * forward to them, so both kinds of caller reach the same field.
 */
#include "game/profile/ProfileState.h"

namespace canopy {

const StarSetList* ProfileState::starList(GameMode mode) const {
    switch (mode) {
        case GameMode::Normal:
            return &starSet;
        case GameMode::Hard:
            return &starHardSet;
        case GameMode::Wind:
            return &starWindSet;
        case GameMode::Strong:
            return &starStrongSet;
    }
    // The switch has no default label, so a compiler that checks enum switches can point out a
    // mode added without a case here.
    return nullptr;
}

const int* ProfileState::challenge(GameMode mode) const {
    switch (mode) {
        case GameMode::Normal:
            return &challengeStageNumber;
        case GameMode::Hard:
            return &challengeHardStageNumber;
        case GameMode::Wind:
            return &challengeWindStageNumber;
        case GameMode::Strong:
            return &challengeStrongStageNumber;
    }
    return nullptr;
}

const int* ProfileState::clearCount(GameMode mode) const {
    switch (mode) {
        case GameMode::Normal:
            return &clearStageCount;
        case GameMode::Hard:
            return &clearHardStageCount;
        case GameMode::Wind:
            return &clearWindStageCount;
        case GameMode::Strong:
            return &clearStrongStageCount;
    }
    return nullptr;
}

const int* ProfileState::item(ITEM which) const {
    switch (which) {
        case ITEM::EarthQuake:
            return &itemNumber_EarthQuake;
        case ITEM::SnowStorm:
            return &itemNumber_SnowStorm;
        case ITEM::TargetAcquisition:
            return &itemNumber_TargetAcquisition;
    }
    return nullptr;
}

// The cast to const selects the overload above; without it this function would call itself without
// end. The const_cast takes off just the constness added here.
StarSetList* ProfileState::starList(GameMode mode) {
    return const_cast<StarSetList*>(static_cast<const ProfileState*>(this)->starList(mode));
}
int* ProfileState::challenge(GameMode mode) {
    return const_cast<int*>(static_cast<const ProfileState*>(this)->challenge(mode));
}
int* ProfileState::clearCount(GameMode mode) {
    return const_cast<int*>(static_cast<const ProfileState*>(this)->clearCount(mode));
}
int* ProfileState::item(ITEM which) { return const_cast<int*>(static_cast<const ProfileState*>(this)->item(which)); }

}  // namespace canopy
