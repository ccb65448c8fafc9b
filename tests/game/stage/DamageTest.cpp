/*
 * Hits blocks and a target in a small loaded stage and checks what changes: the sprite shown, hit
 * points, score, velocity, material and the target's vine. The fixture loads the same stage for
 * each test and keeps the GameData instance, whose prefab tables supply the blocks. The tests call
 * addDamage, onCollisionEnter or changeIce directly, so no result depends on a simulated contact.
 * Hit points are often set just before a hit, to land exactly on a threshold.
 */
#include "StageFixture.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/manager/GameData.h"
#include "game/manager/StageManager.h"
#include "game/objects/Brick.h"
#include "game/objects/Target.h"

namespace canopy::testing {
namespace {

using engine::SceneManager;

class DamageTest : public StageFixture {
protected:
    // The order matters: base set-up, stage, one frame, and only then the GameData lookup, since
    // every test works through that pointer.
    void SetUp() override {
        StageFixture::SetUp();
        loadStage(stageText({basics(1), rec("TargetObject", 0, 3, -3.45f)}));
        frames(1);
        data = GameData::getInstance();
    }
    // The shape indexes the table without a range check, and the prefab must carry a Brick on its
    // root object. The reference is good only while that block exists.
    Brick& block(const std::vector<engine::Prefab>& table, int shape, engine::Vec3 at = {0, 2, 0}) {
        auto& o = SceneManager::active().instantiate(table[static_cast<std::size_t>(shape)], at);
        return *o.getComponent<Brick>();
    }
    static const engine::Sprite& shown(Brick& b) {
        return b.gameObject().getComponentInChildren<engine::SpriteRenderer>()->sprite;
    }
    GameData* data = nullptr;
};

TEST_F(DamageTest, DamageStagesChangeAtTheirExactThresholds) {
    Brick& wood = block(data->WoodObjects, 1);
    float max = wood.getMaxHealth();
    // A copy, because shown() returns a reference to the renderer's live sprite; holding the
    // reference would compare the sprite with itself.
    engine::Sprite intact = shown(wood);
    wood.addDamage(max * 0.5f - 0.01f);
    EXPECT_EQ(shown(wood), intact) << "above half";
    // Half plus 0.5, then a hit of 0.5, lands exactly on the threshold. A smaller last step would
    // not work, as hits below 0.5 are ignored.
    wood.setHp(max * 0.5f + 0.5f);
    wood.addDamage(0.5f);  // exactly half
    EXPECT_EQ(shown(wood), wood.sprites[0]);

    Brick& stone = block(data->stoneObjects, 1);
    float smax = stone.getMaxHealth();
    // Stone has two damage looks, so the same approach is repeated at 66 % and 33 %. The sprite is
    // read only after the hit, not after setHp.
    stone.setHp(smax * 0.66f + 0.5f);
    stone.addDamage(0.5f);
    EXPECT_EQ(shown(stone), stone.sprites[0]) << "66 %";
    stone.setHp(smax * 0.33f + 0.5f);
    stone.addDamage(0.5f);
    EXPECT_EQ(shown(stone), stone.sprites[1]) << "33 %";

    Brick& ice = block(data->IceObjects, 1);
    engine::Sprite iceLook = shown(ice);
    // A tenth of the hit points is left, below every threshold used for wood and stone above.
    ice.addDamage(ice.getMaxHealth() * 0.9f);
    EXPECT_EQ(shown(ice), iceLook) << "ice has no damage stages";
}

TEST_F(DamageTest, SmallHitsDoNothingAndBreakingScores) {
    Brick& wood = block(data->WoodObjects, 0);
    float h = wood.getHp();
    wood.addDamage(0.49f);
    EXPECT_FLOAT_EQ(wood.getHp(), h);
    wood.addDamage(0.5f);
    EXPECT_FLOAT_EQ(wood.getHp(), h - 0.5f);
    // The weak reference and the score are taken before the fatal hit, because the Brick reference
    // must not be used once the object is gone.
    engine::Ref<engine::GameObject> ref(wood.gameObject());
    int score = wood.score;
    int before = StageManager::getInstance()->nowScore;
    wood.addDamage(1000);
    frames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(StageManager::getInstance()->nowScore, before + score);
}

TEST_F(DamageTest, KnockBackComesOnlyFromFreeBodies) {
    Brick& wood = block(data->WoodObjects, 6, {2, 0, 0});
    auto* body = wood.gameObject().getComponent<engine::Rigidbody2D>();
    // A kinematic body would not take up a push, so the block under test is freed first.
    body->setKinematic(false);
    auto& rock = SceneManager::active().createObject("Rock");
    rock.transform().setPosition({0, 0, 0});
    auto& rockBody = rock.addComponent<engine::Rigidbody2D>();
    rockBody.setMass(2);
    Brick& other = block(data->WoodObjects, 6, {0, 0, 0});

    engine::Collision2D hit;
    hit.relativeVelocity = {-1, 0};
    hit.contacts = {{1, 0}};
    struct Case {
        engine::GameObject* from;
        engine::Rigidbody2D* fromBody;
        bool pushes;
    } cases[] = {{&rock, &rockBody, true},
                 {&other.gameObject(), other.gameObject().getComponent<engine::Rigidbody2D>(), false}};
    for (const Case& c : cases) {
        // Both cases share one block: the velocity left by the rock would spoil the second check,
        // and 1000 hit points leave ample room for the damage of each hit.
        body->setVelocity({0, 0});
        wood.setHp(1000);
        hit.gameObject = c.from;
        hit.rigidbody = c.fromBody;
        wood.onCollisionEnter(hit);
        if (c.pushes)
            EXPECT_GT(body->velocity().x, 0.1f) << "pushed away from the rock";
        else
            EXPECT_FLOAT_EQ(body->velocity().x, 0) << "blocks do not knock each other back";
    }
}

TEST_F(DamageTest, SnowStormTurnsABlockIntoIceKeepingLowHitPoints) {
    Brick& wood = block(data->WoodObjects, 1);
    // Same shape index as the wood block, so its hit points are the maximum the converted block
    // must end up with.
    Brick& iceTemplate = block(data->IceObjects, 1, {5, 5, 0});
    wood.setHp(2);
    wood.changeIce();
    EXPECT_EQ(wood.materialTag(), "IceObject");
    EXPECT_FLOAT_EQ(wood.getHp(), 2);
    EXPECT_FLOAT_EQ(wood.getMaxHealth(), iceTemplate.getHp());
    EXPECT_EQ(wood.gameObject().tag, "WoodObject") << "the object's own tag stays";
    EXPECT_FLOAT_EQ(wood.gameObject().getComponent<engine::Rigidbody2D>()->mass(), 1);
}

TEST_F(DamageTest, VineAbsorbsAndOverflows) {
    Target& t = *SceneManager::active().findObjectOfType<Target>();
    auto* anim = t.gameObject().getComponentInChildren<engine::SkeletonAnimation>();
    ASSERT_NE(anim, nullptr);
    data->VineHP = 5;
    t.health = 20;
    anim->setSkin("3");
    t.strongModeSetting();
    EXPECT_EQ(anim->currentSkinName(), "6");
    // The hit equals the vine's 5 points: nothing is left over for the target, yet the vine look
    // stays.
    t.addDamage(5);  // absorbed completely
    EXPECT_FLOAT_EQ(t.getVineHp(), 0);
    EXPECT_FLOAT_EQ(t.health, 20);
    EXPECT_EQ(anim->currentSkinName(), "6");
    t.addDamage(3);  // the vine is spent: the hit reaches the target
    EXPECT_FLOAT_EQ(t.health, 17);

    t.strongModeSetting();
    EXPECT_EQ(anim->currentSkinName(), "6") << "clamped at the last vine look";
    anim->setSkin("6");
    // The second strongModeSetting gave the vine 5 points again, so 8 - 5 = 3 go through and 17
    // becomes 14.
    t.addDamage(8);  // the vine breaks; 3 points reach the target
    EXPECT_FLOAT_EQ(t.health, 14);
    EXPECT_EQ(anim->currentSkinName(), "3");
    t.addDamage(5);
    EXPECT_EQ(anim->currentSkinName(), "2") << "9 hit points show look 2";
    t.addDamage(6);
    EXPECT_EQ(anim->currentSkinName(), "1") << "3 hit points show look 1";
}

}  // namespace
}  // namespace canopy::testing
