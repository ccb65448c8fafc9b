#pragma once
#include "engine/core/Component.h"

namespace canopy {

// The template index of a block (its Shape), ground piece, target or background.
class IndexSetting : public engine::Component {
public:
    explicit IndexSetting(int index = 0) : Index(index) {}
    int Index = 0;
};

}  // namespace canopy
