/*
 * Lends out ready-made effect objects instead of creating them. start fills one list per kind from
 * the scene's holders, and the using methods pick a list and hand it to play, which treats a
 * member's own active flag as its busy mark. Before start has run the lists are empty and requests
 * do nothing. The skill effect and the result pop-up's sparkle are single objects outside the
 * lists, each with its own on and off handling.
 */
#include "game/objects/EffectPool.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/ParticleSystem.h"

namespace canopy {

using engine::GameObject;
using engine::SceneManager;

namespace {
std::vector<engine::Ref<GameObject>> fill(const EffectPool::Holder& h) {
    std::vector<engine::Ref<GameObject>> set;
    GameObject* holder = SceneManager::find(h.name);
    // A missing holder gives an empty set, and a holder with fewer children than its size gives a
    // smaller one; play copes with both.
    if (!holder) return set;
    const auto& children = holder->transform().children();
    for (std::size_t i = 0; i < children.size() && i < h.size; ++i) set.emplace_back(&children[i]->gameObject());
    return set;
}
}  // namespace

EffectPool* EffectPool::getInstance() {
    // The cached pointer is used while its component lives, otherwise the scene is searched again.
    // The result can still be null, so callers have to test it.
    if (instance_ && instance_->alive()) return instance_;
    instance_ = SceneManager::findObjectOfType<EffectPool>();
    return instance_;
}

void EffectPool::awake() { instance_ = this; }

void EffectPool::onDestroy() {
    // The comparison keeps a pool that goes away late from wiping the registration of a newer one.
    if (instance_ == this) instance_ = nullptr;
}

void EffectPool::start() {
    iceEffects = fill(kIce);
    woodEffects = fill(kWood);
    rockEffects = fill(kRock);
    dusts = fill(kDust);
    groundDusts = fill(kGroundDust);
    bonusEffects = fill(kBonus);
    skilEffect = SceneManager::find("SkilEffect");
    if (skilEffect) skilEffect->setActive(false);
    findResultPopupTotemEffect();
}

void EffectPool::findResultPopupTotemEffect() {
    if (GameObject* totem = SceneManager::find("ResultPopUpTotemEffect");
        totem && !totem->transform().children().empty())
        resultPopupTotemEffect = &totem->transform().children().front()->gameObject();
}

GameObject* EffectPool::play(const std::vector<engine::Ref<GameObject>>& set, engine::Vec2 pos,
                             std::optional<float> scale) {
    for (const auto& member : set) {
        GameObject* g = member.get();
        // An active member is still playing and is passed over, never restarted, so with all 20
        // dust objects running a 21st request is dropped.
        if (!g || g->activeSelf()) continue;
        // Placed and sized first: the particles of the first burst are born as it comes on.
        g->transform().setPosition({pos.x, pos.y, 0});
        // Without a scale the member keeps the size it already has.
        if (scale) g->transform().setLocalScale({*scale, *scale, *scale});
        g->setActive(true);
        return g;
    }
    return nullptr;
}

void EffectPool::usingNormalEffect(engine::Vec2 pos) { play(dusts, pos); }
void EffectPool::usingDustEffect(engine::Vec2 pos) { play(groundDusts, pos); }
void EffectPool::usingBonusEffect(engine::Vec2 pos) { play(bonusEffects, pos); }

float EffectPool::shapeScale(int shapeIndex) {
    // SRectangle, MRectangle, LRectangle, XLRectangle, Triangle, RTriangle, Square, Circle,
    // QuarterCircle.
    static constexpr float scales[] = {0.5f, 0.6f, 0.7f, 0.7f, 0.6f, 0.5f, 0.6f, 0.6f, 0.5f};
    // Index 2 gives 0.7; anything outside 0 to 8 falls back to 0.6.
    return shapeIndex >= 0 && shapeIndex < 9 ? scales[shapeIndex] : 0.6f;
}

void EffectPool::usingEffect(const std::string& tag, engine::Vec2 pos, int shapeIndex) {
    const std::vector<engine::Ref<GameObject>>* set = nullptr;
    if (tag == "IceObject")
        set = &iceEffects;
    else if (tag == "WoodObject")
        set = &woodEffects;
    else if (tag == "StoneObject")
        set = &rockEffects;
    // A tag other than the three materials plays nothing.
    if (!set) return;
    play(*set, pos, shapeScale(shapeIndex));
}

void EffectPool::usingResultPopupTotemEffect() {
    // The sparkle lives in the result pop-up, which is switched off when the scene starts; by
    // the time a tier is completed the pop-up shows it.
    if (!resultPopupTotemEffect) findResultPopupTotemEffect();
    if (!resultPopupTotemEffect) return;
    resultPopupTotemEffect->setActive(true);
    // Switching the object on does not help while a parent is off, so the particles are restarted
    // only when it can really be seen.
    if (!resultPopupTotemEffect->activeInHierarchy()) return;
    if (auto* ps = resultPopupTotemEffect->getComponentInChildren<engine::ParticleSystem>()) {
        ps->stop(true);
        ps->play();
    }
}

void EffectPool::setSkilEffect() {
    if (!skilEffect) return;
    // An effect still hung on some object is detached and switched off first, so that switching it
    // on below starts it afresh.
    if (skilEffect->transform().parent()) resetSkilEffect();
    skilEffect->setActive(true);
}

void EffectPool::resetSkilEffect() {
    // An effect that is already off is left alone, parent included.
    if (!skilEffect || !skilEffect->activeSelf()) return;
    skilEffect->transform().setParent(nullptr, true);
    skilEffect->setActive(false);
}

}  // namespace canopy
