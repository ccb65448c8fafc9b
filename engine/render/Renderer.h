#pragma once
// Base of the world renderers (sprite, line, trail, mesh, particles): enabled flag (the
// component's), sorting layer and order in layer.
#include <string>

#include "engine/render/Drawable.h"
#include "engine/render/SortingLayers.h"

namespace engine {

class Renderer : public Drawable {
public:
    const std::string& sortingLayerName() const { return sortingLayerName_; }
    void setSortingLayerName(const std::string& name) {
        sortingLayerName_ = name;
        sortingLayer_ = SortingLayers::indexOf(name);
    }
    int sortingLayer() const { return sortingLayer_; }
    int sortingOrder = 0;

private:
    std::string sortingLayerName_ = "Default";
    int sortingLayer_ = SortingLayers::indexOf("Default");
};

}  // namespace engine
