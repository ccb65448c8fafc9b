/*
 * Keeps the state of the stage being edited: its totals, star thresholds and hinge chains.
 * startRunning() raises the running flag, after which changeScene() and loadStage() turn back at
 * once, and then gathers the layout. Gathering counts the scene, names and hinges the chain
 * members, gives hinged bodies drag and has the stage text made last, so that the text is made
 * from the finished layout. A load goes the other way: objects are built from a file's records,
 * the totals are counted from them, and the chain table is checked against the hinges those
 * records describe.
 */
#include "game/manager/EditInformation.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Split.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/manager/GameManager.h"
#include "game/manager/StageUIManager.h"
#include "game/objects/Background.h"
#include "game/objects/Brick.h"
#include "game/stage/HingeModel.h"
#include "game/stage/MapWriter.h"

namespace canopy {

using engine::GameObject;
using engine::SceneManager;

namespace {

int idOf(const GameObject& o) { return static_cast<int>(o.instanceId()); }

// Objects whose destruction is already requested can still be found in the scene. They are dropped
// here, so they neither count in the totals nor get destroyed a second time.
std::vector<GameObject*> tagged(const char* tag) {
    std::vector<GameObject*> out;
    for (GameObject* o : SceneManager::active().findAllWithTag(tag))
        if (!o->destroyRequested()) out.push_back(o);
    return out;
}

// A tagged object without a Brick adds nothing to the sum.
int brickScore(std::initializer_list<const char*> tags) {
    int sum = 0;
    for (const char* tag : tags)
        for (GameObject* o : tagged(tag))
            if (auto* b = o->getComponent<Brick>()) sum += b->score;
    return sum;
}

// Null both for no body and for a body about to be destroyed, so callers treat the two alike.
engine::Rigidbody2D* liveBody(GameObject& o) {
    auto* b = o.getComponent<engine::Rigidbody2D>();
    return b && !b->destroyRequested() ? b : nullptr;
}

// Keeps the order getComponents() gives, which matters to hingeSetUp() because it compares the
// first hinge.
std::vector<engine::HingeJoint2D*> liveHinges(GameObject& o) {
    std::vector<engine::HingeJoint2D*> out;
    for (auto* h : o.getComponents<engine::HingeJoint2D>())
        if (!h->destroyRequested()) out.push_back(h);
    return out;
}

// The end of a link a hinge holds: (half the box width, 0) or (radius, 0), mirrored for -1.
engine::Vec2 linkEnd(GameObject& link, float side) {
    // The box wins when a link has both colliders. A box 2 wide gives (1, 0) for side 1 and (-1,
    // 0) for side -1; with neither collider the hinge sits at the link's own origin.
    if (auto* box = link.getComponent<engine::BoxCollider2D>()) return {side * 0.5f * box->size().x, 0};
    if (auto* circle = link.getComponent<engine::CircleCollider2D>()) return {side * circle->radius(), 0};
    return {0, 0};
}

// "H3_12" -> (3, 12); "H3" -> (3, 0) with hasLink false.
struct HingeName {
    int chain = -1;
    int link = 0;
    bool hasLink = false;
};
std::optional<HingeName> readHingeName(const std::string& part) {
    if (part.size() < 2 || part[0] != 'H') return std::nullopt;
    HingeName h;
    std::size_t us = part.find('_');
    auto num = [](const std::string& s) -> std::optional<int> {
        // Six digits at most keeps std::stoi inside the range of int. Empty text, signs and spaces
        // are refused too, so a name that merely starts with H is not taken for a chain.
        if (s.empty() || s.size() > 6 || !std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return std::nullopt;
        return std::stoi(s);
    };
    // In "H3_12" the underscore is at index 2, so one character is taken from index 1 and the
    // chain is 3. "H_4" leaves an empty chain number and is refused.
    auto chain = num(part.substr(1, us == std::string::npos ? std::string::npos : us - 1));
    if (!chain) return std::nullopt;
    h.chain = *chain;
    if (us != std::string::npos) {
        auto link = num(part.substr(us + 1));
        // An underscore must be followed by a number: "H3_" is refused whole instead of being read
        // as the start of chain 3.
        if (!link) return std::nullopt;
        h.link = *link;
        h.hasLink = true;
    }
    return h;
}

}  // namespace

// Searches the active scene again once the cached object is gone or going. It creates nothing, so
// callers must expect null.
EditInformation* EditInformation::getInstance() {
    if (instance_ && instance_->alive() && !instance_->destroyRequested()) return instance_;
    instance_ = SceneManager::active().findObjectOfType<EditInformation>();
    return instance_;
}

// The static totals outlive this object, so a component that wakes after a run can still show that
// run's numbers. Both must be nonzero, which is why resetSequence() gets by with zeroing the score
// alone.
void EditInformation::awake() {
    instance_ = this;
    // Design mode keeps the totals of the last run.
    if (!running && staticScore != 0 && staticTarget != 0) {
        maxScore = staticScore;
        maxTarget = staticTarget;
    }
}

void EditInformation::onDestroy() {
    // A newer instance may have registered itself in awake() by now, and its pointer must stay.
    if (instance_ == this) instance_ = nullptr;
}

void EditInformation::update() {
    // nowStageNumber starts at 0 and StageNumber at 1, so the first update already sets the label;
    // after that the text is touched just when the number changes.
    if (StageNumber == nowStageNumber) return;
    nowStageNumber = StageNumber;
    if (auto* ui = StageUIManager::getInstance()) ui->changeStageImageText(nowStageNumber);
}

// The result tells whether the id was listed before the call: false on the first visit, which adds
// it, and true on later ones. hingeSetUp() chooses by it between a fresh name and an appended one.
bool EditInformation::findAndAddInstanceID(int id) {
    if (findInstanceID(id)) return true;
    allHingeJointIDList.push_back(id);
    return false;
}

bool EditInformation::findInstanceID(int id) const {
    return std::find(allHingeJointIDList.begin(), allHingeJointIDList.end(), id) != allHingeJointIDList.end();
}

void EditInformation::startRunning() {
    running = true;
    gatherLayout();
}

void EditInformation::gatherLayout() {
    // 1. Totals of the scene as it starts (iron blocks count here).
    maxScore = brickScore({"IceObject", "WoodObject", "StoneObject", "IronObject"});
    maxTarget = static_cast<int>(tagged("TargetObject").size());
    staticScore = maxScore;
    staticTarget = maxTarget;
    // 2. Chain names and hinges.
    hingeSetUp();
    // 3. Hinged bodies swing with some drag.
    for (GameObject* o : MapWriter::layoutObjects())
        if (!liveHinges(*o).empty())
            if (auto* body = liveBody(*o)) {
                body->setAngularDrag(0.5f);
                body->setLinearDrag(0.5f);
            }
    // 4. The stage-file text.
    GameManager::mapSave();
}

// Names the members of each chain and joins every link to the one before it. An object may belong
// to several chains, so the id list remembers which objects were met in this pass; it is emptied
// first, or a second gathering would take them all for repeats.
void EditInformation::hingeSetUp() {
    allHingeJointIDList.clear();
    // Counts just the chains with a live start object, so names stay without gaps: if the first
    // entry of the table is empty, the second one gets number 0.
    int p = 0;
    for (HingeJointStruce& chain : hingeObjects) {
        GameObject* start = chain.startObject.get();
        if (!start || start->destroyRequested()) continue;
        const std::string chainName = HingeModel::chainName(static_cast<std::size_t>(p));
        // An object met before keeps its earlier name and gets this one behind an '&', the
        // separator at which rebuildChainTable() splits names.
        if (findAndAddInstanceID(idOf(*start)))
            start->name += "&" + chainName;
        else
            start->name = chainName;
        for (std::size_t k = 1; k <= chain.objects.size(); ++k) {
            GameObject* link = chain.objects[k - 1].get();
            // The first empty or dying slot ends the chain, since links after it would have no
            // partner to hang from. An inactive link is merely skipped, and the loop goes on.
            if (!link || link->destroyRequested()) break;
            if (!start->activeInHierarchy() || !link->activeInHierarchy()) continue;
            // Link k hangs from link k - 1, which is objects[k - 2] because the vector counts from
            // 0; link 1 hangs from the start object.
            GameObject* partner = k == 1 ? start : chain.objects[k - 2].get();
            if (!partner) continue;
            // A ground piece that holds a chain needs a body for the hinges to hold on to.
            if (k == 1 && start->tag == "GroundObject" && !liveBody(*start))
                start->addComponent<engine::Rigidbody2D>().setConstraints(engine::Rigidbody2D::kFreezeAll);
            // Taken after the step above, so that a ground piece that was just given its body is
            // found with it.
            engine::Rigidbody2D* partnerBody = liveBody(*partner);
            const std::string linkName = HingeModel::linkName(static_cast<std::size_t>(p), k);
            if (!findAndAddInstanceID(idOf(*link))) {
                link->name = linkName;
                auto& hinge = link->addComponent<engine::HingeJoint2D>();
                hinge.setConnectedBody(partnerBody);
                hinge.setAnchor(linkEnd(*link, 1));
            } else {
                // This link was met before, as a start or as a link. If its first hinge already
                // holds the same partner, the pair is neither named nor hinged again; otherwise
                // the new hinge goes to the opposite end from the one a first visit uses.
                auto hinges = liveHinges(*link);
                if (!hinges.empty() && hinges.front()->connectedBody() == partnerBody) continue;
                link->name += "&" + linkName;
                auto& hinge = link->addComponent<engine::HingeJoint2D>();
                hinge.setConnectedBody(partnerBody);
                hinge.setAnchor(linkEnd(*link, -1));
            }
        }
        p++;
    }
}

void EditInformation::saveBtn() {
    if (GameManager* gm = GameManager::getInstance()) gm->writeJsonFile(StageNumber);
}

// Picks the two fractions by stage number; above 90000 the starting values of 0.05 and 0.1 stay.
// The casts cut off decimals: stage 30 with a total of 130 gives 19.5 and 52, so 19 and 52.
EditInformation::Thresholds EditInformation::thresholdsFor(int n, int total) {
    float two = 0.05f, three = 0.1f;
    if (n <= 5) {
        two = 0.05f, three = 0.1f;
    } else if (n <= 50) {
        two = 0.15f, three = 0.4f;
    } else if (n <= 100) {
        two = 0.3f, three = 0.6f;
    } else if (n <= 200) {
        two = 0.5f, three = 0.75f;
    } else if (n <= 90000) {
        two = 0.75f, three = 0.85f;
    }
    const float s = static_cast<float>(total);
    return {static_cast<int>(two * s), static_cast<int>(three * s)};
}

void EditInformation::changeScene() {
    if (running) return;
    // Iron blocks are left out, unlike in gatherLayout(), so the star thresholds rest on ice, wood
    // and stone alone.
    maxScore = brickScore({"IceObject", "WoodObject", "StoneObject"});
    maxTarget = static_cast<int>(tagged("TargetObject").size());
    Thresholds t = thresholdsFor(StageNumber, maxScore);
    TwoStarScore = t.two;
    ThreeStarScore = t.three;
}

bool EditInformation::loadStage() {
    if (running) return false;
    // jointSetting() appends while the map is built, so sizes left by an earlier load would be
    // matched to the wrong chains.
    allLoadJointNames.clear();
    loadJointObjectsSizes.clear();
    for (const char* container : {"Map", "Build"})
        if (GameObject* c = SceneManager::find(container)) {
            // A container that was moved, turned or scaled would carry that over to the pieces
            // built under it.
            c->transform().setLocalPosition({0, 0, 0});
            c->transform().setLocalRotation(0);
            c->transform().setLocalScale({1, 1, 1});
        }
    if (GameObject* skeleton = SceneManager::find("BackgroundSkeleton"))
        for (engine::Transform* c : skeleton->transform().children()) c->gameObject().setActive(false);

    GameManager::StageSource stage = GameManager::readStage(StageNumber);
    if (stage.records.empty()) return false;
    std::vector<GameObject*> built;
    GameManager::createMap(stage.records, StageNumber, &built);
    // The list can hold null entries for records that built nothing; the load fails when there is
    // nothing else in it.
    if (std::none_of(built.begin(), built.end(), [](GameObject* o) { return o != nullptr; })) return false;
    // Must follow createMap(), because it counts the tagged objects now in the scene.
    changeScene();
    hingeObjects.clear();
    if (!allLoadJointNames.empty()) rebuildChainTable(built);
    keepFileHinges(stage.records, built);
    return true;
}

void EditInformation::setJointStruceNumber(int jointSetNumber, const std::vector<std::string>& allJointNames) {
    // A negative count becomes 0 before the cast, which would otherwise turn it into a huge size.
    hingeObjects.assign(static_cast<std::size_t>(std::max(jointSetNumber, 0)), HingeJointStruce{});
    allLoadJointNames = allJointNames;
}

// One call per chain, in chain order: the position in this list is the chain number.
void EditInformation::jointSetting(int objectSetNumber) { loadJointObjectsSizes.push_back(objectSetNumber); }

void EditInformation::rebuildChainTable(const std::vector<GameObject*>& built) {
    auto named = [&](auto matches) -> GameObject* {
        for (GameObject* o : built)
            if (o)
                for (const std::string& part : engine::split(o->name, '&'))
                    if (matches(part)) return o;
        return nullptr;
    };
    for (std::size_t p = 0; p < hingeObjects.size(); ++p) {
        const std::string startName = HingeModel::chainName(p);
        hingeObjects[p].startObject = named([&](const std::string& part) { return part == startName; });
        // A chain for which no size was reported gets no link slots.
        int links = p < loadJointObjectsSizes.size() ? loadJointObjectsSizes[p] : 0;
        hingeObjects[p].objects.assign(static_cast<std::size_t>(std::max(links, 0)), {});
    }
    // Links are filled in just when there is one size per chain and the first chain has its start;
    // otherwise the slots stay empty.
    if (loadJointObjectsSizes.size() != hingeObjects.size() || hingeObjects.empty() || !hingeObjects[0].startObject)
        return;
    for (GameObject* o : built) {
        if (!o) continue;
        for (const std::string& part : engine::split(o->name, '&')) {
            auto h = readHingeName(part);
            if (!h || !h->hasLink || h->chain < 0 || static_cast<std::size_t>(h->chain) >= hingeObjects.size())
                continue;
            auto& slots = hingeObjects[static_cast<std::size_t>(h->chain)].objects;
            // Link numbers in names start at 1 and slots at 0, so "H3_12" goes to slot 11 of chain
            // 3. Numbers outside the slots are ignored.
            if (h->link >= 1 && static_cast<std::size_t>(h->link) <= slots.size())
                slots[static_cast<std::size_t>(h->link - 1)] = o;
        }
    }
}

// Works from the records alone, by the same steps keepFileHinges() takes, so a file can be checked
// without building it.
std::variant<std::vector<HingeModel::Chain>, std::string> EditInformation::chainsOfFile(
    const std::vector<ObjectData>& records) {
    return HingeModel::chainsFor(HingeModel::fromRecords(records, HingeModel::builtNames(records)), records);
}

void EditInformation::keepFileHinges(const std::vector<ObjectData>& records, const std::vector<GameObject*>& built) {
    // The chain table read back from the names must make the hinges the file makes; a file
    // written by other means gets the chains that do.
    std::vector<HingeModel::Chain> table;
    // Turns an object into its position in built, or -1 when it is null or not part of this load.
    // These positions also serve as record indices, so built must run parallel to records.
    auto indexOf = [&](GameObject* o) {
        auto it = std::find(built.begin(), built.end(), o);
        return o && it != built.end() ? static_cast<int>(it - built.begin()) : -1;
    };
    for (const HingeJointStruce& c : hingeObjects) {
        HingeModel::Chain chain{indexOf(c.startObject.get()), {}};
        for (const auto& link : c.objects) chain.links.push_back(indexOf(link.get()));
        table.push_back(std::move(chain));
    }
    HingeLinks want = HingeModel::fromRecords(records, HingeModel::builtNames(records));
    // Compares the resulting hinges, not the chains, so a table that divides the same hinges
    // differently is kept as it is.
    if (HingeModel::fromChains(table, records.size()) == want) return;
    auto derived = HingeModel::chainsFor(want, records);
    // Cleared before the outcome is known: when no chains can be derived, the reason is logged and
    // the table stays empty.
    hingeObjects.clear();
    if (auto* problem = std::get_if<std::string>(&derived)) {
        engine::Log::error("stage " + std::to_string(StageNumber) + ": " + *problem);
        return;
    }
    for (const HingeModel::Chain& c : std::get<std::vector<HingeModel::Chain>>(derived)) {
        HingeJointStruce s;
        s.startObject = built[static_cast<std::size_t>(c.start)];
        for (int link : c.links) s.objects.emplace_back(built[static_cast<std::size_t>(link)]);
        hingeObjects.push_back(std::move(s));
    }
}

void EditInformation::resetStage() {
    // The flag drops again at the end of resetSequence(), so calls made while a reset is under way
    // do nothing.
    if (resetting) return;
    resetting = true;
    startSequence(resetSequence());
}

engine::Sequence EditInformation::resetSequence() {
    // The containers are nudged and put back, then everything placed goes a frame later.
    GameObject* map = SceneManager::find("Map");
    if (map) map->transform().setPosition({1, 1, 1});
    if (map) map->transform().setPosition({0, 0, 0});
    co_await engine::nextFrame();
    // The containers are looked up anew, since a pointer taken before the wait may no longer be
    // valid.
    for (const char* container : {"Map", "Build"})
        if (GameObject* c = SceneManager::find(container))
            for (engine::Transform* child : c->transform().children()) SceneManager::destroy(child->gameObject());
    // Monkeys, targets and bonus objects may also stand outside the two containers, so they are
    // collected by tag.
    for (const char* tag : {"Monkey", "TargetObject", "BonusObject"})
        for (GameObject* o : tagged(tag)) SceneManager::destroy(*o);
    hingeObjects.clear();
    TwoStarScore = 0;
    ThreeStarScore = 0;
    maxTarget = 0;
    maxScore = 0;
    staticScore = 0;
    resetting = false;
}

}  // namespace canopy
