#pragma once
// The colour-blind-safe marker over a block or a banana crate: over a block the pattern of the
// material it is made of now (a snow storm turns it to ice), over a crate the bullseye, gone
// once the crate is collected. It shows while the player has the markers on, and draws nothing
// else: the play is the same with or without it.
#include <string>

#include "engine/core/Component.h"

namespace canopy {

class MaterialMarker : public engine::Component {
public:
    // The block's shape as its pictures name it ("srect"); empty: a crate's bullseye.
    std::string shape;

    static std::string pictureOf(const std::string& tag, const std::string& shape);

    void start() override;
    void update() override;

private:
    std::string shownTag_;
};

}  // namespace canopy
