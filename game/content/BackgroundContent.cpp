/*
 * Turns the text of the backgrounds file into Layout values and builds a stage's scenery from
 * them. parseLayouts reads the text through TuningValue, which applies the ranges, and gives the
 * whole list or nothing. backgroundPrefabs reads no file itself: its prefabs hold an index and ask
 * layouts() when they are built, so they share one cached list for the current Resources folder.
 * build() then creates the pieces as children of the prefab's root and registers them with the
 * Background component, which it also gives the cloud speeds and repeat times.
 * readBackgroundLayouts runs the same parsing on text handed to it and leaves that cache alone.
 */
#include "game/content/BackgroundContent.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/BoundedFile.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteRenderer.h"
#include "game/content/TuningValue.h"
#include "game/objects/Background.h"
#include "game/objects/IndexSetting.h"

namespace canopy::content {

using engine::GameObject;
using nlohmann::json;

namespace {

constexpr std::uintmax_t kMaxLayoutBytes = 1u << 20;
constexpr float kFar = 100;  // no piece of a background lies further out than this
constexpr int kMaxOrder = 100;

struct Piece {
    std::string art;  // sprite or rig
    std::string anim;
    float x = 0, y = 0, scale = 1, parallax = 0;
    int order = 0;
};

struct Layout {
    Piece sky, far, near;
    std::optional<Piece> sun;
    std::vector<Piece> clouds, flyers, loops;
    float cloudSpread = 1, cloudParallax = 0;
    engine::Vec2 cloudSpeed{0.1f, 0.4f};
    int minRepeat = 5, maxRepeat = 15;
};

// Position, scale, parallax and order have fallbacks, so a piece can leave them out. Only callers
// that pass `animated` have `anim` filled; for other rigs build() names the animation itself.
Piece readPiece(const TuningValue& v, const char* artKey, bool animated = false) {
    Piece p;
    p.art = v[artKey].text(128);
    p.x = v.number("x", 0, -kFar, kFar);
    p.y = v.number("y", 0, -kFar, kFar);
    p.scale = v.number("scale", 1, 0.01f, 10);
    p.parallax = v.number("parallax", 0, -1, 1);
    p.order = v.has("order") ? v["order"].integer(-kMaxOrder, kMaxOrder) : 0;
    if (animated) p.anim = v["anim"].text(64);
    return p;
}

std::vector<Piece> readPieces(const TuningValue& list, const char* artKey, bool animated = false) {
    std::vector<Piece> out;
    for (std::size_t i = 0, n = list.size(0, 16); i < n; ++i) out.push_back(readPiece(list[i], artKey, animated));
    return out;
}

Layout readLayout(const TuningValue& v) {
    Layout l;
    l.sky = readPiece(v["sky"], "sprite");
    l.far = readPiece(v["far"], "sprite");
    l.near = readPiece(v["near"], "sprite");
    if (v.has("sun")) l.sun = readPiece(v["sun"], "rig");
    const TuningValue clouds = v["clouds"];
    l.clouds = readPieces(clouds["items"], "sprite");
    // build() divides by the spread, so its lower bound of 1 also keeps that division away from
    // zero.
    l.cloudSpread = clouds["spread"].number(1, 4);
    l.cloudParallax = clouds["parallax"].number(-1, 1);
    l.cloudSpeed = clouds["speed"].pair(-5, 5);
    const TuningValue repeat = v["repeat"];
    l.flyers = readPieces(repeat["items"], "rig", true);
    engine::Vec2 t = repeat["time"].pair(1, 600);
    l.minRepeat = static_cast<int>(t.x);
    // Both times lose their fraction, which can make them equal, so the upper one is kept at least
    // 1 above the lower: 5.2 and 5.9 both become 5, and the range is then 5 to 6.
    l.maxRepeat = std::max(l.minRepeat + 1, static_cast<int>(t.y));
    l.loops = readPieces(v["loops"], "rig");
    return l;
}

// `scaleX` multiplies the width only; the clouds use it to cancel the stretch of their parent.
GameObject& sprite(GameObject& parent, const char* name, const Piece& p, float scaleX = 1) {
    GameObject& o = parent.scene().createObject(name, &parent.transform());
    o.transform().setLocalPosition({p.x, p.y, 0});
    o.transform().setLocalScale({p.scale * scaleX, p.scale, 1});
    auto& r = o.addComponent<engine::SpriteRenderer>(engine::SpriteLibrary::get(p.art));
    r.setSortingLayerName("Background");
    r.sortingOrder = p.order;
    return o;
}

// Returns the component, not the object, because the callers still have to choose the animation;
// the skeleton it belongs to is already set by then.
engine::SkeletonAnimation& rig(GameObject& parent, const std::string& name, const Piece& p) {
    GameObject& o = parent.scene().createObject(name, &parent.transform());
    o.transform().setLocalPosition({p.x, p.y, 0});
    auto& anim = o.addComponent<engine::SkeletonAnimation>();
    anim.setSkeletonData(p.art);
    anim.setSortingLayerName("Background");
    anim.sortingOrder = p.order;
    return anim;
}

void build(GameObject& root, const Layout& l, int index) {
    auto& bg = root.addComponent<Background>();
    auto layer = [&](GameObject& g, float factor) { bg.parallaxLayers.push_back({&g, factor}); };
    layer(sprite(root, "Sky", l.sky), l.sky.parallax);
    if (l.sun) {
        auto& sun = rig(root, "Sun", *l.sun);
        sun.setAnimation(0, "animation", true);
        layer(sun.gameObject(), l.sun->parallax);
    }
    // Clouds drift in a layer stretched sideways, so they wrap round well outside the view;
    // each picture is squeezed back to its own shape.
    GameObject& clouds = root.scene().createObject("Clouds", &root.transform());
    clouds.transform().setLocalScale({l.cloudSpread, 1, 1});
    layer(clouds, l.cloudParallax);
    for (std::size_t i = 0; i < l.clouds.size(); ++i) {
        const Piece& c = l.clouds[i];
        GameObject& mover = root.scene().createObject("Cloud" + std::to_string(i), &clouds.transform());
        // The parent's stretch multiplies this position, so it is divided out first: x 6 with a
        // spread of 2 is stored as 3 and lands at 6 again. The mover carries x and the picture
        // below it keeps y, which is why the picture's own x is set to 0.
        mover.transform().setLocalPosition({c.x / l.cloudSpread, 0, 0});
        Piece picture = c;
        picture.x = 0;
        sprite(mover, "Picture", picture, 1 / l.cloudSpread);
        bg.movingImages.emplace_back(&mover);
    }
    bg.minImageSpeed = std::min(l.cloudSpeed.x, l.cloudSpeed.y);
    bg.maxImageSpeed = std::max(l.cloudSpeed.x, l.cloudSpeed.y);
    layer(sprite(root, "Far", l.far), l.far.parallax);
    for (std::size_t i = 0; i < l.flyers.size(); ++i) {
        auto& anim = rig(root, "Life" + std::to_string(i), l.flyers[i]);
        // Played once, not looped like the sun and the loops; the entry in `repeatAnimation` hands
        // the rig to Background, together with the repeat times set below.
        anim.setAnimation(0, l.flyers[i].anim, false);
        bg.repeatAnimation.push_back({&anim, 0, 0, "", 1});
        layer(anim.gameObject(), l.flyers[i].parallax);
    }
    bg.minRepeatTime = l.minRepeat;
    bg.maxRepeatTime = l.maxRepeat;
    for (std::size_t i = 0; i < l.loops.size(); ++i) {
        auto& anim = rig(root, "Loop" + std::to_string(i), l.loops[i]);
        anim.setAnimation(0, "animation", true);
        layer(anim.gameObject(), l.loops[i].parallax);
    }
    layer(sprite(root, "Near", l.near), l.near.parallax);
    root.addComponent<IndexSetting>(index);
}

// The layouts of a layout file's text; false with `problem` ("<source>: ...") when refused.
bool parseLayouts(std::string_view text, const std::string& source, std::vector<Layout>& out, std::string& problem) {
    out.clear();
    try {
        // Throwing from the parser's callback stops the parse as soon as the nesting is too deep,
        // before the rest of the document is built. Returning true keeps the value just parsed.
        auto depthGuard = [&](int depth, json::parse_event_t, json&) {
            if (depth > 8) throw TuningError(source + ": nesting deeper than 8 levels");
            return true;
        };
        json doc = json::parse(text.begin(), text.end(), depthGuard);
        TuningValue root(doc, source);
        for (std::size_t i = 0, n = root.size(1, kMaxBackgroundLayouts); i < n; ++i) out.push_back(readLayout(root[i]));
        return true;
    } catch (const TuningError& e) {
        // These messages already begin with the source; those of the JSON library do not, so the
        // next handler adds it.
        problem = e.what();
    } catch (const json::exception& e) {
        problem = source + ": not valid JSON (" + e.what() + ")";
    }
    // A refusal at the third layout leaves two already in `out`; they are dropped so that a caller
    // never gets part of a file.
    out.clear();
    return false;
}

// The layouts of the current Resources folder, read once; a file that cannot be read is
// reported once and gives no layouts.
const std::vector<Layout>& layouts() {
    static std::string loadedFrom;
    static std::vector<Layout> cache;
    const std::string file = (engine::Resources::root() / "Data/backgrounds.json").string();
    if (file == loadedFrom) return cache;
    // Remembered before the read, so a failed load counts as done too: later calls return the
    // empty list without trying or logging again until the Resources root changes. For the same
    // reason an edit to the file under the same path is not picked up.
    loadedFrom = file;
    cache.clear();
    std::string problem;
    auto path = engine::Resources::textPath("Data/backgrounds");
    std::optional<std::string> text;
    if (!path)
        problem = file + ": missing";
    else
        text = engine::BoundedFile::read(*path, kMaxLayoutBytes, problem);
    if (text && parseLayouts(*text, file, cache, problem)) return cache;
    engine::Log::error(problem + "; stages show no background");
    return cache;
}

}  // namespace

// Gives the number of layouts, or nullopt with `problem` filled. The layouts themselves are thrown
// away after the check.
std::optional<int> readBackgroundLayouts(std::string_view text, const std::string& source, std::string& problem) {
    std::vector<Layout> read;
    if (!parseLayouts(text, source, read, problem)) return std::nullopt;
    return static_cast<int>(read.size());
}

std::vector<engine::Prefab> backgroundPrefabs(int count) {
    std::vector<engine::Prefab> out;
    for (int i = 0; i < count; ++i) {
        // The index is captured by value, as the loop variable is gone when the prefab is built.
        // An index past the end of the list builds nothing: with 3 layouts, "Background3" leaves
        // its root bare.
        out.push_back(engine::Prefab{"Background" + std::to_string(i), [i](GameObject& root) {
                                         const auto& all = layouts();
                                         if (static_cast<std::size_t>(i) < all.size())
                                             build(root, all[static_cast<std::size_t>(i)], i);
                                     }});
    }
    return out;
}

}  // namespace canopy::content
