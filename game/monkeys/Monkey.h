#pragma once
// The thrown projectile and the base of the species: waits in the queue, sits on the band,
// flies, hands the launcher to the next monkey at its first contact, damages what it lands
// against, reports itself done and leaves with a short escape. The species extend it with
// their skill; their per-frame, contact and trigger rules run these first.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Sequence.h"
#include "engine/core/Vec.h"
#include "game/manager/Enums.h"

namespace engine {
class Rigidbody2D;
class CircleCollider2D;
class TrailRenderer;
class SkeletonAnimation;
class GameObject;
struct Collision2D;
}  // namespace engine

namespace canopy {

class ShootingTree;
class Brick;

class Monkey : public engine::Component {
public:
    enum class MonkeyState { IDLE = 0, SHOT, THOW, COLL, EXIT };
    static const char* stateName(MonkeyState s);
    static const char* typeName(MonkeyType t);

    float speed = 5;
    MonkeyType monkeyType = MonkeyType::Baby;
    bool isPossibleSkil = false;
    float exitSpeedCut = 0.1f;

    void awake() override;
    void start() override;
    void update() override;
    void fixedUpdate() override;
    void onCollisionEnter(const engine::Collision2D& collision) override;
    void onTriggerEnter(engine::Collider2D& other) override;
    void onDestroy() override;

    void thow(engine::Vec3 velocity);
    void setState(MonkeyState s);
    MonkeyState getState() const { return state; }
    MonkeyType getType() const { return monkeyType; }
    bool getIsPossibleSkil() const { return isPossibleSkil; }
    bool getIsWait1Second() const { return isWait1Second; }
    // The skill was spent by a tap (with or without effect).
    bool skillSpent() const { return skillUsed_; }
    // The common opening of every skill: hides the hint, marks the trail, spends the skill.
    virtual void usingSkil();
    // Whether the species' skill is in progress (its isUseSkil); the plain monkey has none.
    virtual bool skillInUse() const { return false; }
    void frontSortingLayer();
    void setSortingLayer(int layerNumber);
    void exit();
    engine::Sequence waitSkillAnimation();

    // What a run report shows of a monkey; the launcher keeps the last one of a monkey gone.
    struct FlightRecord {
        MonkeyType type = MonkeyType::Baby;
        MonkeyState state = MonkeyState::IDLE;
        bool skillUsed = false;
        std::optional<engine::Vec2> position;
        std::optional<engine::Vec2> firstContact;
    };
    FlightRecord record() const;

protected:
    // Helpers of the skills.
    std::string currentAnimation() const;
    bool playing(const char* name) const { return currentAnimation() == name; }
    // The skill pose: "skill" once on track 0 unless it already plays.
    void skillPose();
    // Every collider overlapping the circle that has a body and is not part of this monkey.
    std::vector<engine::Collider2D*> othersAround(engine::Vec2 centre, float radius) const;
    // Adds (unit vector from the monkey to the body) x power / the body's mass to its velocity.
    void pushBody(engine::Rigidbody2D& body, float power) const;
    static void wearDown(engine::GameObject& object, float power);
    // Shows a skill effect: the effect object on, its animation from the start.
    static void showEffect(engine::SkeletonAnimation* effect);
    static void hideEffect(engine::SkeletonAnimation* effect);
    engine::Vec3 getSendPosition() const { return sendPosition; }
    // Takes a trajectory sample now (the gorilla's skill).
    void sampleFlight();

    engine::Ref<engine::Rigidbody2D> rigidbody;
    engine::Ref<engine::CircleCollider2D> collider;
    engine::Ref<engine::TrailRenderer> trail;
    engine::Ref<ShootingTree> shootingTree;
    engine::Ref<engine::SkeletonAnimation> skeletonAnim;
    MonkeyState state = MonkeyState::IDLE;

private:
    engine::Sequence colliderDelay();
    engine::Sequence doneTimer();
    engine::Sequence exitSequence();
    engine::Sequence idleVariation();
    void lookAhead();
    void faceOnBand();
    void flightLook();
    void impactLook();
    void braceLook();
    void raiseSorting(int by);

    float thowTime = 0;
    engine::Vec3 sendPosition{};
    engine::Vec3 sendPositionDist{};
    bool idleVariationRunning = false;
    float defaultScale = 1;
    bool isWait1Second = false;
    bool isExitRot = false;
    float exitRotDir = 0;
    bool skillUsed_ = false;
    std::optional<engine::Vec2> firstContact_;
};

// True for the tags the look-ahead and the aiming guide see through.
bool isSeeThroughTag(const std::string& tag);

}  // namespace canopy
