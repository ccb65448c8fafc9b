/*
 * Tallies frames, passes, items and triangles in place of drawing, and also gives the base backend
 * a text size estimated from the character count alone.
 */
#include "engine/render/NullRenderBackend.h"

#include "engine/render/RenderSystem.h"

namespace engine {

namespace {
long trianglesOf(const DrawItem& item) {
    // A quad of 4 vertices and 6 indices counts as 2 triangles.
    return static_cast<long>(item.indices.empty() ? item.vertices.size() / 3 : item.indices.size() / 3);
}
}  // namespace

Vec2 RenderBackend::measureText(const std::string& text, float pixelSize) {
    // DejaVu Sans Bold averages a little over 0.6 em per character.
    return {0.62f * pixelSize * static_cast<float>(text.size()), 1.17f * pixelSize};
}

void NullRenderBackend::drawFrame(const DrawList& list, Vec2) {
    stats_.frames++;
    // The order is shared by the cameras, so 2 cameras over 5 items add 10 to worldItems.
    auto order = RenderSystem::worldDrawOrder(list);
    for (std::size_t c = 0; c < list.cameras.size(); ++c) {
        stats_.cameraPasses++;
        for (std::size_t i : order) {
            stats_.worldItems++;
            stats_.triangles += trianglesOf(list.world[i]);
        }
    }
    for (const auto& s : list.screen) {
        stats_.screenItems++;
        if (!s.isText) stats_.triangles += trianglesOf(s.shape);
    }
}

}  // namespace engine
