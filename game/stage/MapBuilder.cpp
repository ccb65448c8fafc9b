// The stage-file half of the game manager: file names, reading, building a stage into the
// current scene, and pinning iron blocks that rest on bouncing pads.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/core/DataPaths.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Split.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/manager/EditInformation.h"
#include "game/manager/GameData.h"
#include "game/manager/GameManager.h"
#include "game/manager/StageManager.h"
#include "game/objects/Brick.h"
#include "game/objects/ReflectionBlock.h"
#include "game/stage/HingeModel.h"
#include "game/stage/StageFile.h"

namespace canopy {

using engine::GameObject;
using engine::SceneManager;
using engine::Vec3;

namespace {

// Map-tool mode: the map tool's editor state is in the scene; stages are built for editing.
bool mapToolMode() { return EditInformation::getInstance() != nullptr; }

// Pads with zeros to four digits, so 7 becomes "0007"; longer numbers keep all their digits.
std::string padded(int n) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d", n);
    return buf;
}

float f(const std::string& text) { return StageFile::number(text); }

void putUnder(GameObject& o, const char* containerName) {
    if (GameObject* c = SceneManager::find(containerName)) o.transform().setParent(&c->transform(), true);
}

struct StarFractions {
    float two, three;
};
// The upper bounds are inclusive: stage 50 still uses 0.2 and 0.5, stage 51 uses 0.3 and 0.7.
StarFractions starFractions(int n) {
    if (n <= 5) return {0.05f, 0.1f};
    if (n <= 50) return {0.2f, 0.5f};
    if (n <= 100) return {0.3f, 0.7f};
    if (n <= 150) return {0.5f, 0.8f};
    if (n <= 200) return {0.7f, 0.9f};
    if (n <= 250) return {0.75f, 0.9f};
    return {0.8f, 0.95f};
}

// Null means the tag is not a block tag, which createMap uses to move on to its other branches.
// The pointer refers to the table inside GameData, not to a copy.
const std::vector<engine::Prefab>* blockTable(const GameData& d, const std::string& tag) {
    if (tag == "IceObject") return &d.IceObjects;
    if (tag == "WoodObject") return &d.WoodObjects;
    if (tag == "StoneObject") return &d.stoneObjects;
    if (tag == "IronObject") return &d.IronObjects;
    return nullptr;
}

}  // namespace

// With isResources the result is a full path including ".json"; without it, a resource name with
// no extension, such as "Data/map0007".
std::string GameManager::getStageFileName(int stageNumber, bool isResources) {
    if (isResources) return (toolDataDir() / ("Resources/Data/map" + padded(stageNumber) + ".json")).string();
    return "Data/map" + padded(stageNumber);
}

std::filesystem::path GameManager::toolDataDir() {
    return toolDataDir_.empty() ? engine::DataPaths::dataDir() : toolDataDir_;
}

bool GameManager::isExistStage(int stageNumber) const {
    return !StageFile::overridePath(stageNumber).empty() ||
           engine::Resources::textExists(getStageFileName(stageNumber, false));
}

// The first source that applies wins: the override, then the tool's own file in map-tool mode,
// then the packaged resource. If reading the chosen one fails, the next is not tried.
GameManager::StageSource GameManager::readStage(int stageNumber) {
    StageSource out;
    std::error_code ec;
    const std::string toolFile = getStageFileName(stageNumber, true);
    if (const std::string& file = StageFile::overridePath(stageNumber); !file.empty()) {
        out.source = file;
    } else if (mapToolMode() && std::filesystem::is_regular_file(toolFile, ec)) {
        out.source = toolFile;
    } else if (auto path = engine::Resources::textPath(getStageFileName(stageNumber, false))) {
        out.source = path->string();
    } else {
        // Both source and error are empty here, so callers can tell a stage that was not found
        // from one that could not be read.
        return out;
    }
    StageFile::Result r = StageFile::read(out.source);
    out.error = std::move(r.error);
    out.records = std::move(r.records);
    return out;
}

// A stage that was not found gives an empty list and no log entry, since readStage sets no error
// for it.
std::vector<ObjectData> GameManager::mapLoad(int stageNumber) {
    StageSource s = readStage(stageNumber);
    if (!s.error.empty()) engine::Log::error(s.error);
    return std::move(s.records);
}

int GameManager::createMap(int stageNumber) { return createMap(mapLoad(stageNumber), stageNumber); }

// Returns the number of target records. Zero also comes back when GameData is absent or the index
// check fails, so it does not by itself mean a stage without targets.
int GameManager::createMap(const std::vector<ObjectData>& fileRecords, int stageNumber,
                           std::vector<GameObject*>* built) {
    GameData* data = GameData::getInstance();
    // Sized before the early returns, so the caller finds one slot per record even when nothing is
    // built. A slot stays null where a record yields no object.
    if (built) built->assign(fileRecords.size(), nullptr);
    if (!data) return 0;
    std::vector<ObjectData> records = fileRecords;
    // Runs before the first instantiate, so a rejected stage leaves nothing half built. The table
    // lookups below have no bounds test of their own and depend on objectType being in range.
    std::string problem = StageFile::checkIndices(records, *data, "stage " + std::to_string(stageNumber));
    if (!problem.empty()) {
        engine::Log::error(problem);
        return 0;
    }
    engine::Scene& scene = SceneManager::active();
    // The background number rises every eight stages and starts over after 64: stage 20 gives 2,
    // stage 64 gives 0. Negative results are raised to 0 because the value is later cast to an
    // unsigned index.
    int b = static_cast<int>(static_cast<float>(stageNumber) * 0.125f) % 8;
    if (b < 0) b = 0;
    int scoreTotal = 0;
    int targets = 0;
    bool tool = mapToolMode();

    for (std::size_t i = 0; i < records.size(); ++i) {
        ObjectData& r = records[i];
        GameObject* made = nullptr;
        Vec3 p{f(r.posX), f(r.posY), 0};
        float rot = f(r.dir);
        // The meaning of objectType depends on the tag: a prefab index for ground, blocks, monkeys
        // and targets, a segment count for reflection objects, and a child index for the tool's
        // background.
        const std::size_t type = static_cast<std::size_t>(r.objectType);
        if (r.objectTag == "GroundObject") {
            GameObject& g = scene.instantiate(data->groundObjects[type], p, rot);
            g.transform().setLocalScale({f(r.sizeX), f(r.sizeY), 1});
            putUnder(g, "Map");
            // For ground, the name is a flag and not the object's name: "1" switches the second
            // sprite renderer off and the third on, as far as the prefab has them.
            if (r.name && *r.name == "1") {
                auto renderers = g.getComponentsInChildren<engine::SpriteRenderer>(true);
                if (renderers.size() > 1) renderers[1]->setEnabled(false);
                if (renderers.size() > 2) renderers[2]->setEnabled(true);
            }
            // The hinge pass finds anchors by object name and connects to their rigid body, so a
            // ground piece with a joint name gets both. Freezing the body keeps the anchor in
            // place.
            if (r.jointName && !r.jointName->empty()) {
                g.name = *r.jointName;
                g.addComponent<engine::Rigidbody2D>().setConstraints(engine::Rigidbody2D::kFreezeAll);
            }
            made = &g;
        } else if (const auto* table = blockTable(*data, r.objectTag)) {
            GameObject& g = scene.instantiate((*table)[type], p, rot);
            putUnder(g, "Build");
            if (r.name) g.name = *r.name;
            // Applies the freeze value from the record; freezeIronObject may later override it for
            // iron blocks.
            if (auto* body = g.getComponentInChildren<engine::Rigidbody2D>(true)) body->setConstraints(r.freeze);
            // Iron blocks add nothing to the total from which the star scores are derived.
            if (r.objectTag != "IronObject")
                if (auto* brick = g.getComponent<Brick>()) scoreTotal += brick->score;
            made = &g;
        } else if (r.objectTag == "ShootingTree") {
            // The launcher is already in the scene, so it is moved and not created. Without one
            // the record's slot stays null.
            if (GameObject* tree = SceneManager::findWithTag("ShootingTree")) {
                tree->transform().setPosition(p);
                made = tree;
            }
        } else if (r.objectTag == "ReflectionObject") {
            GameObject& first = scene.instantiate(data->ReflectionObject, p, 0);
            // Segments sit one unit apart along the first one's x axis, so objectType 3 puts them
            // at 0, 1 and 2. This i hides the record index inside the loop only.
            for (int i = 1; i < r.objectType; ++i) {
                GameObject& seg = scene.instantiate(data->ReflectionObject, p, 0);
                seg.transform().setParent(&first.transform(), false);
                seg.transform().setLocalPosition({static_cast<float>(i), 0, 0});
            }
            // Turned after the segments are attached, so the row rotates as one piece around its
            // first segment.
            first.transform().setRotation(rot);
            first.addComponent<ReflectionBlock>().addColliderComponent();
            putUnder(first, "Map");
            made = &first;
        } else if (r.objectTag == "Monkey") {
            made = &scene.instantiate(data->monkeyObject[type], p, rot);
        } else if (r.objectTag == "BonusObject") {
            made = &scene.instantiate(data->bonusObject, p, rot);
        } else if (r.objectTag == "TargetObject") {
            made = &scene.instantiate(data->targetObjects[type], p, rot);
            targets++;
        } else if (r.objectTag == "BackgroundType") {
            // In play, the picture follows from the stage number and the record's own type is
            // ignored. With b = 5 and three backgrounds, index 2 is used.
            if (!tool && !data->skeletonBackgrounds.empty()) {
                scene.instantiate(
                    data->skeletonBackgrounds[static_cast<std::size_t>(b) % data->skeletonBackgrounds.size()]);
            } else if (tool) {
                // The tool shows the background the file names, among those it holds.
                if (GameObject* skeleton = SceneManager::find("BackgroundSkeleton")) {
                    // Every child is hidden first so that one background shows at most; if the
                    // index names no child, none does.
                    for (engine::Transform* c : skeleton->transform().children()) c->gameObject().setActive(false);
                    if (engine::Transform* shown = skeleton->transform().child(r.objectType))
                        shown->gameObject().setActive(true);
                }
            }
        }
        if (built) (*built)[i] = made;
    }

    if (!tool) {
        if (StageManager* stage = StageManager::getInstance()) {
            StarFractions fr = starFractions(stageNumber);
            float s = static_cast<float>(scoreTotal);
            // The casts cut off fractions. Stage 120 with a block total of 1000 uses 0.5 and 0.8,
            // giving 500 and 800.
            stage->setScores(static_cast<int>(s * fr.two), static_cast<int>(s * fr.three));
        }
    }
    lastBlockScoreTotal = scoreTotal;

    // Hinge chains: named blocks, and ground anchors found by their joint name.
    std::vector<ObjectData> linked;
    // This pass follows the build loop, so a block may name a partner that comes later in the
    // file.
    for (const ObjectData& r : records) {
        if (r.objectTag != "GroundObject" && r.name)
            linked.push_back(r);
        else if (r.objectTag == "GroundObject" && r.jointName && !r.jointName->empty()) {
            ObjectData anchor = r;
            anchor.name = r.jointName;
            // Cleared because the anchor's joint name is its own name here, not a list of
            // partners; otherwise the loop below would try to hinge the anchor to itself.
            anchor.jointName.reset();
            linked.push_back(anchor);
        }
    }
    if (!tool) {
        for (const ObjectData& r : linked) {
            if (!r.jointName) continue;
            auto parts = engine::split(*r.jointName, '|');
            for (std::size_t j = 0; j < parts.size(); ++j) {
                GameObject* block = SceneManager::find(*r.name);
                if (block)
                    if (auto* body = block->getComponent<engine::Rigidbody2D>()) {
                        // Damping is set before the partner is checked, so it applies even when
                        // that partner is not found.
                        body->setAngularDrag(0.5f);
                        body->setLinearDrag(0.5f);
                    }
                GameObject* partner = SceneManager::find(parts[j]);
                // Skipping keeps j counting, so the remaining partners stay at the ends the file
                // gives them, as in HingeModel::fromRecords.
                if (!partner || !block) continue;
                auto& hinge = block->addComponent<engine::HingeJoint2D>();
                hinge.setConnectedBody(partner->getComponent<engine::Rigidbody2D>());
                // Even positions take the right end, odd ones the left. A box 2 wide gets its
                // anchors at x = 1 and x = -1, a circle of radius 0.5 at 0.5 and -0.5. A block
                // with neither collider keeps the joint's default anchor.
                float sideSign = j % 2 == 0 ? 1.0f : -1.0f;
                if (auto* box = block->getComponent<engine::BoxCollider2D>())
                    hinge.setAnchor({0.5f * box->size().x * sideSign, 0});
                else if (auto* circle = block->getComponent<engine::CircleCollider2D>())
                    hinge.setAnchor({sideSign * circle->radius(), 0});
            }
        }
    } else if (!linked.empty()) {
        // The tool rebuilds its chain table from the names: the chain count, then each chain's
        // link count.
        std::vector<std::string> names;
        int d = 0;
        for (const ObjectData& r : linked) {
            names.push_back(*r.name);
            // An object in several chains carries its names joined by '&'. "H1_2&H3_1" yields the
            // heads "H1" and "H3", so d becomes 3.
            for (const std::string& piece : engine::split(*r.name, '&')) {
                std::string head = engine::split(piece, '_').front();
                if (head.size() > 1 && head[0] == 'H') {
                    int chain = 0;
                    auto res = std::from_chars(head.data() + 1, head.data() + head.size(), chain);
                    // The digits must fill the rest of the head, so "H2x" is ignored, as is a
                    // number too large for an int.
                    if (res.ec == std::errc() && res.ptr == head.data() + head.size()) d = std::max(d, chain);
                }
            }
        }
        if (EditInformation* info = EditInformation::getInstance()) {
            // A generated name never reaches chain numbers this large; a hostile one must not size the table.
            d = std::min(d, static_cast<int>(names.size()));
            // Chains are numbered from 0, so the highest number 3 means four chains. The table is
            // set up before its link counts are passed in.
            info->setJointStruceNumber(d + 1, names);
            for (int e = 0; e <= d; ++e) {
                // Counted by name part: "H1_" must not count the links of chain 11.
                const std::string prefix = HingeModel::linkPrefix(static_cast<std::size_t>(e));
                // A start object's name such as "H1" lacks the underscore and is not counted as a
                // link. A chain without links still reports 0, which keeps the calls in step with
                // the chain numbers.
                int count = 0;
                for (const std::string& n : names)
                    for (const std::string& piece : engine::split(n, '&'))
                        if (piece.starts_with(prefix)) count++;
                info->jointSetting(count);
            }
        }
    }
    return targets;
}

// Casts one ray along each long side of every iron block and pins the block if either meets the
// Reflection layer. Without both probe objects it returns at once, and the stage state is left
// unchanged too.
void GameManager::freezeIronObject() {
    GameObject* probe1 = SceneManager::find("chackFreeze1");
    GameObject* probe2 = SceneManager::find("chackFreeze2");
    if (!probe1 || !probe2) return;
    int reflection = engine::LayerMask::getMask("Reflection");
    for (GameObject* iron : SceneManager::findAllWithTag("IronObject")) {
        auto* box = iron->getComponent<engine::BoxCollider2D>();
        if (!box) continue;
        float w = box->size().x, h = box->size().y;
        Vec3 c = iron->transform().position();
        float angle = iron->transform().rotation();
        // Turns an offset in the block's own axes by its angle and adds its centre, so the probes
        // follow a tilted block.
        auto place = [&](engine::Vec2 local) {
            engine::Vec2 r = engine::rotateDegrees(local, angle);
            return Vec3{c.x + r.x, c.y + r.y, 0};
        };
        // For a box 2 wide and 1 high, the probes sit at (0.72, 0.4) and (0.72, -0.4) from the
        // centre. The rays below are 1.44 long and end at x = -0.72, covering the middle 72
        // percent of the width.
        probe1->transform().setPosition(place({0.36f * w, 0.3f * h + 0.1f}));
        probe2->transform().setPosition(place({0.36f * w, -0.3f * h - 0.1f}));
        Vec3 p1 = probe1->transform().position(), p2 = probe2->transform().position();
        engine::Vec2 up = (p1 - (p1 + p2) * 0.5f).xy();
        // A quarter turn of the vector from the probes' midpoint to the first probe points along
        // the block towards its other end, whatever its rotation.
        engine::Vec2 dir = engine::Vec2{-up.y, up.x}.normalized();
        bool hit = engine::Physics2D::raycast(p1.xy(), dir, 0.72f * w, reflection).has_value() ||
                   engine::Physics2D::raycast(p2.xy(), dir, 0.72f * w, reflection).has_value();
        if (hit)
            if (auto* body = iron->getComponentInChildren<engine::Rigidbody2D>(true))
                body->setConstraints(engine::Rigidbody2D::kFreezeAll);
    }
    StageManager* stage = StageManager::getInstance();
    // Play begins once the iron blocks have been examined. A stage in another state keeps it, so a
    // repeated call does not restart play.
    if (stage && stage->getState() == StageManager::StageState::START) stage->setState(StageManager::StageState::PLAY);
}

}  // namespace canopy
