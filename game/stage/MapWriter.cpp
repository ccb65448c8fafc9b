/*
 * Turns the live editor scene into stage records and writes them to disk as a stage file.
 * GameManager::mapSave has MapWriter::gather walk the scene and StageFile::toText turn the result
 * into the text kept in jsonData. GameManager::writeJsonFile then works from that text alone, so
 * mapSave has to run first. Between the two calls the state is held by jsonData and the file-wide
 * lastLayout, whose records and objects run in parallel.
 */
#include "game/stage/MapWriter.h"

#include <cmath>
#include <filesystem>

#include "engine/core/AtomicFile.h"
#include "engine/core/BoundedFile.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/manager/EditInformation.h"
#include "game/manager/GameData.h"
#include "game/manager/GameManager.h"
#include "game/monkeys/Monkey.h"
#include "game/objects/Background.h"
#include "game/objects/IndexSetting.h"
#include "game/objects/ReflectionBlock.h"
#include "game/objects/Spring.h"
#include "game/stage/StageFile.h"

namespace canopy {

using engine::GameObject;

namespace {

// The order here is the order in which blocks reach the file, since layoutObjects goes through the
// tags one by one.
const char* const kBlockTags[] = {"IceObject", "WoodObject", "StoneObject", "IronObject"};

// Objects the scene lists under a tag, in scene order, without those already on their way out.
std::vector<GameObject*> tagged(const char* tag) {
    std::vector<GameObject*> out;
    for (GameObject* o : engine::SceneManager::active().findAllWithTag(tag))
        if (!o->destroyRequested()) out.push_back(o);
    return out;
}

// An object without an IndexSetting counts as index 0, so callers can't tell it from one set to 0.
int indexOf(const GameObject& o) {
    auto* idx = o.getComponent<IndexSetting>();
    return idx ? idx->Index : 0;
}

bool isBlockTag(const std::string& tag) {
    for (const char* t : kBlockTags)
        if (tag == t) return true;
    return false;
}

std::vector<engine::HingeJoint2D*> liveHinges(const GameObject& o) {
    std::vector<engine::HingeJoint2D*> out;
    for (auto* h : o.getComponents<engine::HingeJoint2D>())
        if (!h->destroyRequested()) out.push_back(h);
    return out;
}

std::string partnerName(const engine::HingeJoint2D& h) {
    const engine::Rigidbody2D* body = h.connectedBody();
    return body ? body->gameObject().name : std::string();
}

}  // namespace

// fmod keeps the sign of its first argument, hence the added turn: 725 gives 5, while -90 stays
// -90 and then becomes 270.
float MapWriter::positiveAngle(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    if (a < 0) a += 360.0f;
    // A tiny negative angle rounds up to 360 itself.
    return a >= 360.0f ? 0.0f : a;
}

// Counts the piece and all its descendants with an explicit stack, then judges from the first two
// children and the third sprite renderer. A piece made of itself and one child answers false.
bool MapWriter::groundShowsAlternate(const GameObject& ground) {
    const engine::Transform& t = ground.transform();
    int parts = 1;
    std::vector<const engine::Transform*> open{&t};
    while (!open.empty()) {
        const engine::Transform* n = open.back();
        open.pop_back();
        for (const engine::Transform* c : n->children()) {
            parts++;
            open.push_back(c);
        }
    }
    // The child count check also protects the child(0) and child(1) calls below.
    if (parts <= 2 || t.childCount() < 2) return false;
    const bool child0Active = t.child(0)->gameObject().activeSelf();
    const bool child1Active = t.child(1)->gameObject().activeSelf();
    auto renderers = ground.getComponentsInChildren<engine::SpriteRenderer>(true);
    const bool thirdShown = renderers.size() > 2 && renderers[2]->enabled();
    // The second child has to be active in either case; beyond that, an enabled third renderer or
    // an inactive first child is enough. Both lookups go by position, so reordering the children
    // of a ground piece changes the answer.
    return child1Active && (thirdShown || !child0Active);
}

// The count becomes the objectType of the block's record, where other kinds hold a template index.
int MapWriter::padSegments(const GameObject& block) {
    return static_cast<int>(block.getComponentsInChildren<Spring>(true).size());
}

std::vector<GameObject*> MapWriter::layoutObjects() {
    std::vector<GameObject*> out = tagged("GroundObject");
    // A stone without an IndexSetting is left out here; otherwise indexOf would record it as stone
    // 0.
    for (const char* tag : kBlockTags)
        for (GameObject* o : tagged(tag))
            if (std::string(tag) != "StoneObject" || o->getComponent<IndexSetting>()) out.push_back(o);
    for (GameObject* o : tagged("Monkey")) out.push_back(o);
    // Bouncing blocks are found by component, not by tag, which is why the check for objects being
    // destroyed is repeated here.
    for (ReflectionBlock* r : engine::SceneManager::active().findObjectsOfType<ReflectionBlock>())
        if (!r->gameObject().destroyRequested()) out.push_back(&r->gameObject());
    for (GameObject* o : tagged("BonusObject")) out.push_back(o);
    for (GameObject* o : tagged("TargetObject")) out.push_back(o);
    // Just the first launcher is taken, however many the scene holds.
    auto trees = tagged("ShootingTree");
    if (!trees.empty()) out.push_back(trees.front());
    return out;
}

// Picks the record's shape by kind. Blocks and monkeys store their world scale, so scaling by a
// parent is included; the other kinds store their own local scale.
std::optional<ObjectData> MapWriter::recordOf(GameObject& o, bool inChain) {
    const engine::Transform& t = o.transform();
    const engine::Vec3 p = t.position();
    const float dir = positiveAngle(t.rotation());
    const engine::Vec3 own = t.localScale();
    const engine::Vec3 world = t.lossyScale();
    if (o.getComponent<ReflectionBlock>())
        return ObjectData("ReflectionObject", padSegments(o), p.x, p.y, dir, own.x, own.y, 0);
    // Ground uses the two text members in its own way: name carries the alternate-art flag "1" or
    // "0", and jointName carries the object's name if that starts with "H". For other names
    // jointName is empty text, not null.
    if (o.tag == "GroundObject") {
        std::string joint = o.name.starts_with("H") ? o.name : std::string();
        return ObjectData("GroundObject", indexOf(o), p.x, p.y, dir, std::string(groundShowsAlternate(o) ? "1" : "0"),
                          joint, own.x, own.y, 0);
    }
    if (isBlockTag(o.tag)) {
        // The body may sit on a child, so the search covers the block's children too. Without a
        // body the freeze value is 0.
        auto* body = o.getComponentInChildren<engine::Rigidbody2D>(true);
        const int freeze = body ? body->constraints() : 0;
        std::optional<std::string> name, joint;
        auto hinges = liveHinges(o);
        // At most two hinges are recorded, their partners' names joined by "|". Hinges to A and B
        // give "A|B"; if the first has no connected body the text is "|B", so the second keeps its
        // place.
        if (!hinges.empty()) {
            name = o.name;
            joint = partnerName(*hinges[0]);
            if (hinges.size() > 1) *joint += "|" + partnerName(*hinges[1]);
        } else if (inChain) {
            // A chain member without hinges of its own still gets its name, because the hinges of
            // other blocks refer to their partner by name. Its jointName stays null.
            name = o.name;
        }
        return ObjectData(o.tag, indexOf(o), p.x, p.y, dir, name, joint, world.x, world.y, freeze);
    }
    if (o.tag == "Monkey") {
        auto* m = o.getComponent<Monkey>();
        const int type = m ? static_cast<int>(m->getType()) : 0;
        // A monkey's rotation isn't kept: its direction is written as 0.
        return ObjectData("Monkey", type, p.x, p.y, 0.0f, world.x, world.y, 0);
    }
    if (o.tag == "BonusObject") return ObjectData("BonusObject", 0, p.x, p.y, dir, own.x, own.y, 0);
    if (o.tag == "TargetObject") return ObjectData("TargetObject", indexOf(o), p.x, p.y, dir, own.x, own.y, 0);
    if (o.tag == "ShootingTree") return ObjectData("ShootingTree", 0, p.x, p.y, dir, own.x, own.y, 0);
    return std::nullopt;
}

// Puts four header records first and the scene objects after them.
GatheredLayout MapWriter::gather(const EditInformation& info) {
    GatheredLayout out;
    // Adds a null object along with each header record, so that both lists keep the same length
    // and objects[i] still belongs to records[i].
    auto head = [&](const char* tag, int value) {
        out.records.emplace_back(tag, value, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
        out.objects.emplace_back();
    };
    int background = 0;
    if (auto* bg = engine::SceneManager::active().findObjectOfType<Background>())
        background = indexOf(bg->gameObject());
    head("BackgroundType", background);
    head("MaxScore", info.MaxScore());
    head("TwoStarScore", info.TwoStarScore);
    head("ThreeStarScore", info.ThreeStarScore);
    for (GameObject* o : layoutObjects()) {
        auto rec = recordOf(*o, info.findInstanceID(static_cast<int>(o->instanceId())));
        // Skipping comes before either list grows, which keeps them aligned.
        if (!rec) continue;
        out.records.push_back(std::move(*rec));
        out.objects.emplace_back(o);
    }
    return out;
}

namespace {
GatheredLayout lastLayout;
}

// Old text and layout are dropped before anything else. If there is no EditInformation, jsonData
// stays empty and writeJsonFile refuses to save instead of writing the previous stage again.
void GameManager::mapSave() {
    jsonData.clear();
    lastLayout = {};
    EditInformation* info = EditInformation::getInstance();
    if (!info) return;
    lastLayout = MapWriter::gather(*info);
    jsonData = StageFile::toText(lastLayout.records);
}

// The reference is to the shared layout, so its contents change with the next mapSave.
const GatheredLayout& GameManager::lastGathered() { return lastLayout; }

// Each failed step fills out.problem and returns with nothing written to the target; ok is set
// only after the final write.
GameManager::SaveResult GameManager::writeJsonFile(int stageNumber) {
    namespace fs = std::filesystem;
    SaveResult out;
    if (jsonData.empty()) {
        out.problem = "nothing has been gathered to save";
        return out;
    }
    if (stageNumber < 1 || stageNumber > kMaxToolStage) {
        out.problem =
            "stage number " + std::to_string(stageNumber) + " is outside 1 to " + std::to_string(kMaxToolStage);
        return out;
    }
    // What is written must read back: the reader's limits (positions, sizes, bodies) hold.
    StageFile::Result check = StageFile::parse(jsonData, "the gathered stage");
    // The index check needs the template tables, so it runs only when a GameData exists. Its
    // message goes into check.error, which makes ok() false below.
    if (check.ok())
        if (GameData* data = GameData::getInstance())
            check.error = StageFile::checkIndices(check.records, *data, "the gathered stage");
    if (!check.ok()) {
        out.problem = check.error;
        return out;
    }
    const fs::path root = toolDataDir();
    const fs::path target = getStageFileName(stageNumber, true);
    std::error_code ec;
    // The name is made from the number alone; a linked folder must not lead the file out either.
    const fs::path realRoot = fs::weakly_canonical(root, ec);
    const fs::path realFolder = fs::weakly_canonical(target.parent_path(), ec);
    // With a root of /data, a folder /data/maps gives "maps", while /other gives "../other" and is
    // refused by its first part.
    const fs::path inside = realFolder.lexically_relative(realRoot);
    if (ec || inside.empty() || *inside.begin() == "..") {
        out.problem = target.string() + ": lies outside " + root.string();
        return out;
    }
    // Comes after the folder check, so no directory is made outside the root.
    fs::create_directories(target.parent_path(), ec);
    if (ec) {
        out.problem = target.parent_path().string() + ": cannot be made (" + ec.message() + ")";
        return out;
    }
    // The old content is copied to a ".bak" file before the target is replaced. If it can't be
    // read within the size limit or the copy fails, the save stops and the old file stays as it
    // was.
    if (fs::exists(target, ec)) {
        std::string why;
        auto previous = engine::BoundedFile::read(target, StageFile::kMaxFileBytes, why);
        if (!previous || !engine::AtomicFile::write(fs::path(target.string() + ".bak"), *previous, &why)) {
            out.problem = target.string() + ": the previous file could not be kept as a backup (" + why + ")";
            return out;
        }
    }
    std::string why;
    if (!engine::AtomicFile::write(target, jsonData, &why)) {
        out.problem = target.string() + ": " + why;
        return out;
    }
    out.ok = true;
    out.file = target.lexically_relative(root).generic_string();
    return out;
}

}  // namespace canopy
