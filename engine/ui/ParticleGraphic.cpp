/*
 * Turns the live particles of the system on the same object into one screen item, a quad of four
 * vertices and six indices each, sharing one texture. Positions are taken relative to the object,
 * scaled to pixels and placed around the centre of the rectangle.
 */
#include "engine/ui/ParticleGraphic.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Screen.h"

namespace engine {

void ParticleGraphic::awake() {
    if (auto* system = getComponent<ParticleSystem>()) {
        system->unscaledTime = true;
        system->drawnInWorld = false;
    }
}

void ParticleGraphic::emit(DrawList& out, const Rect& r, float canvasScale, Mirror mirror) {
    auto* system = getComponent<ParticleSystem>();
    if (!system || system->particleCount() == 0) return;
    const float pixels = unitSize * canvasScale;
    const Vec2 centre{r.x + r.w / 2, r.y + r.h / 2};
    // Subtracting the object's world position leaves only the offset, so moving the element does
    // not count twice.
    const Vec2 origin = transform().position().xy();
    const float height = static_cast<float>(Screen::height());
    const Vec2 flip{mirror.x ? -1.0f : 1.0f, mirror.y ? -1.0f : 1.0f};
    ScreenItem item;
    item.shape.texture = system->texture.texture;
    for (const Particle& p : system->particles()) {
        if (!p.alive) continue;
        auto look = system->lookOf(p);
        if (!look) continue;
        Color c = look->color;
        // The graphic's colour tints each particle, and its alpha fades them all together.
        c.r *= color.r, c.g *= color.g, c.b *= color.b, c.a *= color.a;
        // With unitSize 40 and a canvas scale of 1.5, a particle 2 units to the right lies 120
        // pixels right of the centre, or left when mirrored.
        const Vec2 at = centre + Vec2{(p.position.x - origin.x) * flip.x, (p.position.y - origin.y) * flip.y} * pixels;
        const Vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        const Vec2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
        // Indices count from this particle's first vertex, as skipped particles add none.
        const int base = static_cast<int>(item.shape.vertices.size());
        for (int k = 0; k < 4; ++k) {
            // Turned in the canvas's y-up space, then into window pixels with y down.
            Vec2 v = at + rotateDegrees(corners[k] * (look->half * pixels), p.rotation);
            item.shape.vertices.push_back({{v.x, height - v.y}, c, uvs[k]});
        }
        item.shape.indices.insert(item.shape.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    if (!item.shape.vertices.empty()) out.screen.push_back(std::move(item));
}

}  // namespace engine
