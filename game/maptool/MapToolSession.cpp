/*
 * Runs the map tool across scene loads: one session object outlives the scenes and carries the
 * stage number, star scores, undo history and the layout kept for test play. Edits happen between
 * beginChange() and endChange(), which record an undo step if the layout really changed and then
 * refresh the totals and the chain check. Saving gathers the scene into records, checks that the
 * hinges would survive being read back, writes them and restores the layout. Starting or stopping
 * a test play reloads the scene, and sceneStarted() picks up from there.
 */
#include "game/maptool/MapToolSession.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/manager/EditInformation.h"
#include "game/manager/GameData.h"
#include "game/manager/GameManager.h"
#include "game/maptool/MapToolHost.h"
#include "game/objects/Background.h"
#include "game/objects/IndexSetting.h"
#include "game/stage/HingeModel.h"
#include "game/stage/MapWriter.h"
#include "game/stage/StageFile.h"

namespace canopy {

using engine::GameObject;
using engine::SceneManager;

namespace {

MapToolSession& instance() {
    // Static storage is what lets the session survive a scene change; the scene's own objects do
    // not.
    static MapToolSession session;
    return session;
}

std::string stageName(int n) { return "stage " + std::to_string(n); }

// Where a piece's hinges really hold, by record of the gathered layout.
HingeLinks sceneHinges(const GatheredLayout& g) {
    // Each entry holds the partner's record index and the side of the piece the hinge sits on, the
    // form that checkGathered() compares with the links read from the records.
    HingeLinks out(g.records.size());
    for (std::size_t i = 0; i < g.objects.size(); ++i) {
        GameObject* o = g.objects[i].get();
        if (!o) continue;
        const bool sided = o->getComponent<engine::BoxCollider2D>() || o->getComponent<engine::CircleCollider2D>();
        // Counts live hinges only, so one already marked for destruction does not shift the side
        // of those after it.
        int k = 0;
        for (auto* h : o->getComponents<engine::HingeJoint2D>()) {
            if (h->destroyRequested()) continue;
            // Stays -1 when the hinge has no connected body or its body belongs to no gathered
            // piece.
            int partner = -1;
            if (const engine::Rigidbody2D* body = h->connectedBody())
                for (std::size_t j = 0; j < g.objects.size(); ++j)
                    if (g.objects[j].get() == &body->gameObject()) partner = static_cast<int>(j);
            // With a box or circle collider the sign of the anchor's x gives the side, zero
            // counting as right. Other shapes go by order: the first live hinge is 1, later ones
            // -1.
            int side = sided ? (h->anchor().x < 0 ? -1 : 1) : (k == 0 ? 1 : -1);
            out[i].push_back({partner, side});
            k++;
        }
    }
    return out;
}

}  // namespace

MapToolSession& MapToolSession::get() { return instance(); }

// Assigning a new session drops everything at once: history, kept layout, stage number and
// messages.
void MapToolSession::restart() { instance() = MapToolSession{}; }

EditInformation* MapToolSession::editor() { return EditInformation::getInstance(); }

bool MapToolSession::testPlaying() const {
    EditInformation* info = editor();
    return info && info->isRunning();
}

bool MapToolSession::busy() const {
    EditInformation* info = editor();
    // A tool scene that has not started yet counts too, however it was loaded.
    return sceneChanging_ || SceneManager::loadPending() ||
           (info && (info->instanceId() != startedEditor_ || info->isResetting()));
}

// Clears the status as done() clears the problem, so at most one of the two messages stands at a
// time.
void MapToolSession::fail(std::string problem) {
    problem_ = std::move(problem);
    status_.clear();
    engine::Log::error("map tool: " + problem_);
}

void MapToolSession::done(std::string status) {
    status_ = std::move(status);
    problem_.clear();
    engine::Log::info("map tool: " + status_);
}

// Called once per started scene. The stage number and scores are handed over before the kept
// layout is restored, because restoring builds the pieces with info.StageNumber.
void MapToolSession::sceneStarted(EditInformation& info, MapToolHost& host) {
    const bool returning = playedLast_;
    // Remembers whether this scene is a test play, so the next start knows it is a return. After
    // play() the first start sets this to true, and the start after stop() reads it and reports
    // being back.
    playedLast_ = playOnStart_;
    sceneChanging_ = false;
    startedEditor_ = info.instanceId();
    // A change left open in the old scene refers to a layout that is gone, so its snapshot and
    // nesting depth are dropped.
    pending_.reset();
    changeDepth_ = 0;
    // Must be read before the number is assigned below, or a first start could no longer be told
    // from a later one.
    const bool fresh = stageNumber_ == 0 && !kept_;
    if (stageNumber_ == 0) {
        stageNumber_ = firstNewStage();
        newStage_ = true;
    }
    info.StageNumber = stageNumber_;
    info.TwoStarScore = two_;
    info.ThreeStarScore = three_;
    if (kept_) restore(info, *kept_);
    if (playOnStart_) {
        // Cleared at once, so the next scene start falls back to design mode.
        playOnStart_ = false;
        info.startRunning();
        // Has to follow startRunning(), since it examines the layout gathered for the run. A
        // problem does not stop the play; it is kept so that save() can refuse during the run.
        playProblem_ = checkGathered();
        host.beginPlay();
        if (playProblem_.empty())
            done("test play of " + stageName(stageNumber_));
        else
            fail("test play of " + stageName(stageNumber_) + " runs, but a save would not write it: " + playProblem_);
    } else {
        host.beginDesign();
        if (fresh) startNewLayout();
        refresh(info);
        if (returning) done("back to the layout of " + stageName(stageNumber_) + " as it was before the test play");
        if (fresh) done("a new stage: it saves as " + stageName(stageNumber_));
    }
}

bool MapToolSession::shippedStage(int n) {
    return engine::Resources::textExists(GameManager::getStageFileName(n, false));
}

// The first number above the built-in range with neither a shipped file nor one written by the
// tool. If all are taken, the highest number is returned even though it is in use.
int MapToolSession::firstNewStage() {
    std::error_code ec;
    for (int n = GameData::maxStage + 1; n <= GameManager::kMaxToolStage; ++n)
        if (!shippedStage(n) && !std::filesystem::exists(GameManager::getStageFileName(n, true), ec)) return n;
    return GameManager::kMaxToolStage;
}

void MapToolSession::startNewLayout() {
    // Every shipped stage stands on the main floor, with the launcher's foot on its top.
    const std::vector<PaletteItem> items = MapLayout::palette();
    // Searched from the back because the palette lists the main floor as the last ground entry.
    auto floor =
        std::find_if(items.rbegin(), items.rend(), [](const PaletteItem& p) { return p.kind == PieceKind::Ground; });
    GameObject* tree = SceneManager::findWithTag("ShootingTree");
    // Without a ground template or a launcher the layout stays empty. The floor is built outside
    // beginChange(), so it is not an undo step.
    if (floor == items.rend() || !tree) return;
    ObjectData r(floor->tag, floor->type, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0);
    r.name = "0";
    r.jointName = "";
    std::vector<GameObject*> built;
    GameManager::createMap({r}, stageNumber_, &built);
    if (built.empty() || !built.front()) return;
    GameObject& made = *built.front();
    const engine::Vec2 foot = tree->transform().position().xy();
    // The floor was built at the origin, so the measured top is also its offset. With a top of 2
    // under the foot and the foot at -3, the floor moves to y = -5 and its top meets the foot.
    if (auto top = MapLayout::topAt(made, foot.x)) made.transform().setPosition({0, -*top + foot.y, 0});
}

// Proposes a snapped position for a dragged piece without moving anything. Ground snaps its top to
// the launcher's foot, and the launcher snaps to the nearest ground top; other kinds get the
// position back unchanged, and x is left alone throughout.
engine::Vec2 MapToolSession::landing(const GameObject& piece, engine::Vec2 at) const {
    auto kind = MapLayout::kindOf(piece);
    const engine::Vec2 now = piece.transform().position().xy();
    if (kind == PieceKind::Ground) {
        GameObject* tree = SceneManager::findWithTag("ShootingTree");
        if (!tree) return at;
        const engine::Vec2 foot = tree->transform().position().xy();
        // The piece's top under the foot once moved: its outline here, shifted.
        auto top = MapLayout::topAt(piece, foot.x - (at.x - now.x));
        // The top is shifted by the same vertical move before comparing. A top of 1 raised by 0.5
        // against a foot at 1.4 overshoots by 0.1, so at.y is lowered by 0.1 if that is within
        // reach.
        if (top && std::fabs(*top + (at.y - now.y) - foot.y) <= kLandingReach) at.y += foot.y - (*top + at.y - now.y);
        return at;
    }
    if (kind != PieceKind::Launcher) return at;
    std::optional<float> best;
    for (GameObject* o : MapWriter::layoutObjects()) {
        if (MapLayout::kindOf(*o) != PieceKind::Ground) continue;
        auto top = MapLayout::topAt(*o, at.x);
        // Only tops within reach count, and of those the one closest to the wanted height, so the
        // launcher may snap up or down.
        if (top && std::fabs(*top - at.y) <= kLandingReach &&
            (!best || std::fabs(*top - at.y) < std::fabs(*best - at.y)))
            best = top;
    }
    if (best) at.y = *best;
    return at;
}

// Restoring replaces the pieces, so the selection is looked up again by record index; pointers to
// the old pieces must not be used afterwards.
void MapToolSession::restore(EditInformation& info, const LayoutSnapshot& s) {
    std::vector<GameObject*> built = s.restore(info);
    selected_ = s.selected >= 0 && static_cast<std::size_t>(s.selected) < built.size()
                    ? built[static_cast<std::size_t>(s.selected)]
                    : nullptr;
}

// For new edits only: a fresh step makes the undone ones unreachable, so redo is cleared. Past the
// limit the oldest step is dropped.
void MapToolSession::pushUndo(LayoutSnapshot s) {
    undo_.push_back(std::move(s));
    if (undo_.size() > kUndoLimit) undo_.erase(undo_.begin());
    redo_.clear();
}

// Brings the derived values up to date after a change. The scores are copied into the session
// because the editor goes away with its scene, and the chain problem is stored for save() and
// gatheredText() to refuse on.
void MapToolSession::refresh(EditInformation& info) {
    info.changeScene();
    two_ = info.TwoStarScore;
    three_ = info.ThreeStarScore;
    LayoutSnapshot s = LayoutSnapshot::capture(info, nullptr);
    chainProblem_ = HingeModel::chainsProblem(s.chains, s.records);
}

// Without an editor in the scene, the static totals and the session's own copies of the scores
// stand in.
MapToolSession::Totals MapToolSession::totalsShown() const {
    if (EditInformation* info = editor())
        return {info->MaxTarget(), info->MaxScore(), info->TwoStarScore, info->ThreeStarScore};
    return {EditInformation::staticTarget, EditInformation::staticScore, two_, three_};
}

// Changes only the number, not the layout; loading is a separate command. In design mode the
// totals are refreshed as well, while a running test play is left alone.
bool MapToolSession::setStageNumber(int n) {
    if (n < 1 || n > GameManager::kMaxToolStage) {
        fail("the stage number must be 1 to " + std::to_string(GameManager::kMaxToolStage) + ", not " +
             std::to_string(n));
        return false;
    }
    stageNumber_ = n;
    newStage_ = false;
    if (EditInformation* info = editor()) {
        info->StageNumber = n;
        if (!info->isRunning()) refresh(*info);
    }
    return true;
}

int MapToolSession::background() const {
    if (auto* bg = SceneManager::active().findObjectOfType<Background>())
        if (auto* idx = bg->gameObject().getComponent<IndexSetting>()) return idx->Index;
    return 0;
}

void MapToolSession::setBackground(int index) {
    EditInformation* info = editor();
    GameObject* skeleton = SceneManager::find("BackgroundSkeleton");
    // The child lookup doubles as the range check, so an index without a background changes
    // nothing.
    if (!info || info->isRunning() || !skeleton || !skeleton->transform().child(index)) return;
    beginChange();
    for (engine::Transform* c : skeleton->transform().children()) c->gameObject().setActive(false);
    skeleton->transform().child(index)->gameObject().setActive(true);
    endChange();
}

// For load and save the result tells whether they worked. For the others true only means that the
// name was known; their outcome is in the status or problem text. An unknown name gives false
// without a message.
bool MapToolSession::command(std::string_view name) {
    if (name == "load") return load();
    if (name == "save") return save();
    if (name == "reset") return reset(), true;
    if (name == "totals") return totals(), true;
    if (name == "play") return play(), true;
    if (name == "stop") return stop(), true;
    return false;
}

// The file is read and checked in full before the scene is touched, so a bad file leaves the
// layout as it was.
bool MapToolSession::load() {
    EditInformation* info = editor();
    if (!info) return fail("the map tool is not open"), false;
    if (info->isRunning()) return fail("stop the test play before loading"), false;
    GameManager::StageSource src = GameManager::readStage(stageNumber_);
    if (src.source.empty()) {
        fail(stageName(stageNumber_) + " has no stage file: neither " +
             GameManager::getStageFileName(stageNumber_, true) + " nor a shipped " +
             GameManager::getStageFileName(stageNumber_, false));
        return false;
    }
    // Template indices are checked only if reading succeeded, so the first error is the one
    // reported.
    if (src.error.empty())
        if (GameData* data = GameData::getInstance())
            src.error = StageFile::checkIndices(src.records, *data, src.source);
    if (!src.error.empty()) return fail(src.error + "; nothing was loaded"), false;
    auto chains = EditInformation::chainsOfFile(src.records);
    if (auto* why = std::get_if<std::string>(&chains)) {
        fail(src.source + ": " + *why + "; the chain editor cannot keep these hinges, so nothing was loaded");
        return false;
    }
    // Taken before clearing: it is the way back if building fails, and the undo step if it
    // succeeds.
    LayoutSnapshot before = LayoutSnapshot::capture(*info, selected());
    MapLayout::clear();
    if (!info->loadStage()) {
        restore(*info, before);
        fail(src.source + ": builds nothing; nothing was loaded");
        return false;
    }
    // Pushed only once the build has worked, so a failed load neither adds a step nor clears redo.
    pushUndo(std::move(before));
    selected_ = nullptr;
    refresh(*info);
    newStage_ = false;
    done("loaded " + stageName(stageNumber_) + " from " + src.source);
    return true;
}

// Must run after a gathering and before the layout is restored, because it reads the hinges from
// the gathered objects themselves. An empty string means the records reproduce them.
std::string MapToolSession::checkGathered() const {
    // Read the gathered records back as the builder would and compare with the hinges the
    // set-up made in the scene: anything the file cannot express is refused, not written.
    const GatheredLayout& g = GameManager::lastGathered();
    HingeLinks want = sceneHinges(g);
    HingeLinks got = HingeModel::fromRecords(g.records, HingeModel::builtNames(g.records));
    for (std::size_t i = 0; i < g.records.size(); ++i) {
        // Links are compared in order, partner and side alike. The tests below only choose the
        // most telling message for the first record that differs.
        if (want[i] == got[i]) continue;
        const ObjectData& r = g.records[i];
        if (HingeModel::pieceOf(r) != HingeModel::Piece::Block)
            return HingeModel::describe(r) + ": only blocks can be links of a chain";
        if (want[i].size() > 2)
            return HingeModel::describe(r) + ": hangs in " + std::to_string(want[i].size()) +
                   " chains; a stage file holds at most two hinges per block";
        return HingeModel::describe(r) + ": its hinges would be rebuilt differently from the stage file";
    }
    return {};
}

// The text a save would write, without writing it. During a test play that is what was gathered at
// its start; in design mode the layout is gathered, checked and put back, so the scene's pieces
// are rebuilt even though nothing was edited.
std::optional<std::string> MapToolSession::gatheredText() {
    EditInformation* info = editor();
    if (!info) return fail("the map tool is not open"), std::nullopt;
    if (info->isRunning()) return GameManager::jsonData;
    if (!chainProblem_.empty()) return fail(chainProblem_), std::nullopt;
    LayoutSnapshot before = LayoutSnapshot::capture(*info, selected());
    info->gatherLayout();
    std::string bad = checkGathered();
    // Copied before the restore, so the result does not depend on what later calls leave in the
    // shared text.
    std::string text = GameManager::jsonData;
    restore(*info, before);
    if (!bad.empty()) return fail(bad), std::nullopt;
    return text;
}

bool MapToolSession::save() {
    EditInformation* info = editor();
    GameManager* gm = GameManager::getInstance();
    if (!info || !gm) return fail("the map tool is not open"), false;
    GameManager::SaveResult r;
    if (info->isRunning()) {
        // A run saves what it gathered when it began.
        if (!playProblem_.empty()) return fail("not saved: " + playProblem_), false;
        r = gm->writeJsonFile(info->StageNumber);
    } else {
        // Recomputes the chain problem now, so the check below does not rely on an older result.
        refresh(*info);
        if (!chainProblem_.empty()) return fail("not saved: " + chainProblem_), false;
        LayoutSnapshot before = LayoutSnapshot::capture(*info, selected());
        info->gatherLayout();
        std::string bad = checkGathered();
        if (bad.empty()) r = gm->writeJsonFile(info->StageNumber);
        // The chain names and hinges of the gathering belong to the file, not to the layout.
        restore(*info, before);
        if (!bad.empty()) return fail("not saved: " + bad), false;
    }
    // Also catches a failed write; the last saved name and the new-stage mark change only after
    // success.
    if (!r.ok) return fail("not saved: " + r.problem), false;
    lastSaved_ = r.file;
    newStage_ = false;
    done("saved " + stageName(info->StageNumber) + " to " + (GameManager::toolDataDir() / r.file).string());
    return true;
}

void MapToolSession::reset() {
    EditInformation* info = editor();
    if (!info || info->isResetting()) return;
    // Only design mode has a layout worth an undo step. The snapshot must come before
    // resetStage().
    if (!info->isRunning()) pushUndo(LayoutSnapshot::capture(*info, selected()));
    selected_ = nullptr;
    two_ = three_ = 0;
    info->resetStage();
    done("cleared the layout");
}

void MapToolSession::totals() {
    EditInformation* info = editor();
    if (!info) return fail("the map tool is not open");
    if (info->isRunning()) return fail("the totals are computed in design mode");
    refresh(*info);
    done(std::to_string(info->MaxTarget()) + " targets, " + std::to_string(info->MaxScore()) +
         " points of blocks; two stars from " + std::to_string(info->TwoStarScore) + ", three from " +
         std::to_string(info->ThreeStarScore));
}

void MapToolSession::play() {
    EditInformation* info = editor();
    if (!info) return fail("the map tool is not open");
    // Refusing while busy keeps a second request from loading the scene twice.
    if (info->isRunning() || busy()) return;
    refresh(*info);
    // The layout crosses the scene load in this snapshot: the test play is built from it, and so
    // is the design scene after stop().
    kept_ = LayoutSnapshot::capture(*info, selected());
    playOnStart_ = true;
    // Makes busy() true until sceneStarted() clears it, which holds off undo, redo and further
    // play or stop requests in between.
    sceneChanging_ = true;
    SceneManager::load("MapToolScene");
}

void MapToolSession::stop() {
    if (!testPlaying() || busy()) return;
    sceneChanging_ = true;
    if (GameManager* gm = GameManager::getInstance()) gm->gotoMapTool();
}

// ---- edits --------------------------------------------------------------------------------

void MapToolSession::beginChange() {
    EditInformation* info = editor();
    if (!info || info->isRunning()) return;
    // Changes can nest, for instance when a drag wraps many moveTo() calls. Only the outermost
    // call takes the snapshot, so the whole group becomes one undo step.
    if (changeDepth_++ == 0) pending_ = LayoutSnapshot::capture(*info, selected());
}

void MapToolSession::endChange() {
    EditInformation* info = editor();
    // Inner calls just lower the depth. A call without a matching begin, as when beginChange()
    // declined during a test play, finds depth 0 and does nothing.
    if (changeDepth_ == 0 || --changeDepth_ > 0 || !pending_ || !info) return;
    LayoutSnapshot before = std::move(*pending_);
    pending_.reset();
    // The selection is left out of the comparison, so merely selecting a piece or setting a value
    // to what it was adds no undo step.
    if (!LayoutSnapshot::capture(*info, nullptr).sameLayout(before)) pushUndo(std::move(before));
    refresh(*info);
}

// Builds a piece from a palette entry and selects it. The launcher is not built but moved, since
// the scene's existing one is used. Null means that nothing could be placed.
GameObject* MapToolSession::place(const PaletteItem& item, engine::Vec2 at) {
    EditInformation* info = editor();
    if (!info || info->isRunning()) return nullptr;
    GameObject* made = nullptr;
    const float far = StageFile::kMaxPosition;
    // Clamped to the range a stage file can hold, on each axis separately.
    at = {std::clamp(at.x, -far, far), std::clamp(at.y, -far, far)};
    beginChange();
    if (item.kind == PieceKind::Launcher) {
        if ((made = SceneManager::findWithTag("ShootingTree"))) made->transform().setPosition({at.x, at.y, 0});
    } else {
        ObjectData r(item.tag, item.type, at.x, at.y, 0.0f, 1.0f, 1.0f, 0);
        if (item.kind == PieceKind::Ground) {
            r.name = "0";
            r.jointName = "";
        }
        std::vector<GameObject*> built;
        GameManager::createMap({r}, stageNumber_, &built);
        made = built.empty() ? nullptr : built.front();
    }
    selected_ = made;
    endChange();
    return made;
}

void MapToolSession::moveTo(GameObject& piece, engine::Vec2 at) {
    // Stage files hold nothing farther out than this.
    const float far = StageFile::kMaxPosition;
    at = {std::clamp(at.x, -far, far), std::clamp(at.y, -far, far)};
    // Opens its own change, so a lone move is one undo step; inside an outer change it joins that
    // one.
    beginChange();
    piece.transform().setPosition({at.x, at.y, 0});
    endChange();
}

void MapToolSession::rotateTo(GameObject& piece, float degrees) {
    auto kind = MapLayout::kindOf(piece);
    if (!kind || !MapLayout::canRotate(*kind)) return;
    beginChange();
    piece.transform().setRotation(MapWriter::positiveAngle(degrees));
    endChange();
}

void MapToolSession::scaleTo(GameObject& piece, engine::Vec2 scale) {
    auto kind = MapLayout::kindOf(piece);
    if (!kind || !MapLayout::canScale(*kind)) return;
    // Keeps each axis between 0.05 and the file's limit. Zero and negative values become 0.05, so
    // a piece can be neither flattened to nothing nor mirrored.
    auto sane = [](float v) { return std::clamp(v, 0.05f, StageFile::kMaxSize); };
    beginChange();
    piece.transform().setLocalScale({sane(scale.x), sane(scale.y), 1});
    endChange();
}

void MapToolSession::setFreeze(GameObject& piece, int bits) {
    auto kind = MapLayout::kindOf(piece);
    auto* body = piece.getComponentInChildren<engine::Rigidbody2D>(true);
    if (!kind || !MapLayout::hasFreeze(*kind) || !body) return;
    beginChange();
    // The mask drops bits that are not freeze flags before they reach the body.
    body->setConstraints(bits & engine::Rigidbody2D::kFreezeAll);
    endChange();
}

void MapToolSession::setName(GameObject& piece, const std::string& name) {
    beginChange();
    piece.name = name;
    endChange();
}

void MapToolSession::setAlternate(GameObject& piece, bool alternate) {
    if (MapLayout::kindOf(piece) != PieceKind::Ground) return;
    auto renderers = piece.getComponentsInChildren<engine::SpriteRenderer>(true);
    // The two looks are the second and third renderers, and exactly one of them is enabled. A
    // piece with fewer than three has no alternate.
    if (renderers.size() < 3) return;
    beginChange();
    renderers[1]->setEnabled(!alternate);
    renderers[2]->setEnabled(alternate);
    endChange();
}

// Changes the template by editing the piece's record in a snapshot and rebuilding the whole layout
// from it, so name, chains and the other record values carry over. Callers must continue with the
// returned object, not with `piece`.
GameObject* MapToolSession::setType(GameObject& piece, const std::string& tag, int type) {
    EditInformation* info = editor();
    GameData* data = GameData::getInstance();
    if (!info || info->isRunning() || !data) return nullptr;
    LayoutSnapshot s = LayoutSnapshot::capture(*info, &piece);
    if (s.selected < 0) return nullptr;
    // A reference into the snapshot, so the edits below are what restore() builds.
    ObjectData& r = s.records[static_cast<std::size_t>(s.selected)];
    r.objectTag = tag;
    r.objectType = type;
    // Checked before the change begins, so an invalid tag or index leaves the scene untouched.
    if (!StageFile::checkIndices({r}, *data, "the piece").empty()) return nullptr;
    beginChange();
    restore(*info, s);
    endChange();
    return selected_.get();
}

void MapToolSession::remove(GameObject& piece) {
    EditInformation* info = editor();
    auto kind = MapLayout::kindOf(piece);
    if (!info || info->isRunning() || !kind || !MapLayout::canDelete(*kind)) return;
    beginChange();
    // The chain table is cleaned before the piece goes. Chains that start at it vanish whole,
    // while chains that only pass through it close the gap: start, A, B, C without B becomes
    // start, A, C.
    auto& chains = info->hingeObjects;
    std::erase_if(chains, [&](const HingeJointStruce& c) { return c.startObject == &piece; });
    for (HingeJointStruce& c : chains)
        std::erase_if(c.objects, [&](const engine::Ref<GameObject>& l) { return l == &piece; });
    if (selected_ == &piece) selected_ = nullptr;
    SceneManager::destroy(piece);
    endChange();
}

GameObject* MapToolSession::duplicate(GameObject& piece, engine::Vec2 offset) {
    EditInformation* info = editor();
    auto kind = MapLayout::kindOf(piece);
    if (!info || info->isRunning() || !kind || *kind == PieceKind::Launcher) return nullptr;
    auto r = MapWriter::recordOf(piece, false);
    if (!r) return nullptr;
    // Positions are kept as text in the record, so they are read as numbers, shifted and written
    // back.
    r->posX = ObjectData::floatText(StageFile::number(r->posX) + offset.x);
    r->posY = ObjectData::floatText(StageFile::number(r->posY) + offset.y);
    // The copy must not inherit the original's joint name. Ground keeps its name field and gets an
    // empty joint name, as in place(); other kinds lose both fields.
    if (*kind == PieceKind::Ground)
        r->jointName = "";
    else
        r->name.reset(), r->jointName.reset();
    beginChange();
    std::vector<GameObject*> built;
    GameManager::createMap({*r}, stageNumber_, &built);
    selected_ = built.empty() ? nullptr : built.front();
    endChange();
    return selected_.get();
}

// Adds a chain that has only its start; links follow through addLink(). The result is its position
// in the table, or -1, and it shifts when an earlier chain is removed.
int MapToolSession::addChain(GameObject& start) {
    EditInformation* info = editor();
    auto kind = MapLayout::kindOf(start);
    if (!info || info->isRunning()) return -1;
    if (kind != PieceKind::Block && kind != PieceKind::Ground)
        return fail("only a block or ground can hold a chain"), -1;
    beginChange();
    info->hingeObjects.push_back({&start, {}});
    endChange();
    return static_cast<int>(info->hingeObjects.size()) - 1;
}

bool MapToolSession::addLink(int chain, GameObject& link) {
    EditInformation* info = editor();
    if (!info || info->isRunning() || chain < 0 || chain >= static_cast<int>(info->hingeObjects.size())) return false;
    HingeJointStruce& c = info->hingeObjects[static_cast<std::size_t>(chain)];
    if (MapLayout::kindOf(link) != PieceKind::Block) return fail("only blocks can be links of a chain"), false;
    // The new link hangs from the end of the chain, or from the start if there are no links yet.
    // Only hanging from itself is refused here; what chainsProblem() objects to shows up through
    // endChange() and blocks a save.
    GameObject* last = c.objects.empty() ? c.startObject.get() : c.objects.back().get();
    if (last == &link) return fail("a link cannot hang from itself"), false;
    beginChange();
    c.objects.emplace_back(&link);
    endChange();
    return true;
}

void MapToolSession::removeChain(int chain) {
    EditInformation* info = editor();
    if (!info || info->isRunning() || chain < 0 || chain >= static_cast<int>(info->hingeObjects.size())) return;
    beginChange();
    info->hingeObjects.erase(info->hingeObjects.begin() + chain);
    endChange();
}

void MapToolSession::removeLastLink(int chain) {
    EditInformation* info = editor();
    if (!info || info->isRunning() || chain < 0 || chain >= static_cast<int>(info->hingeObjects.size())) return;
    auto& links = info->hingeObjects[static_cast<std::size_t>(chain)].objects;
    // Leaves a chain without links in place; removing the chain itself is a separate step.
    if (links.empty()) return;
    beginChange();
    links.pop_back();
    endChange();
}

bool MapToolSession::undo() {
    EditInformation* info = editor();
    if (!info || info->isRunning() || undo_.empty() || busy()) return false;
    // The present layout goes to the other stack before it is replaced. Pushing directly, not
    // through pushUndo(), matters in redo(), because pushUndo() would clear the steps still to be
    // redone.
    redo_.push_back(LayoutSnapshot::capture(*info, selected()));
    // Moved out and popped before restoring, so the step is held by neither stack while it is
    // applied.
    LayoutSnapshot s = std::move(undo_.back());
    undo_.pop_back();
    restore(*info, s);
    refresh(*info);
    return true;
}

// The mirror of undo(): each step moves from one stack to the other, so going back and forth
// neither adds nor loses steps.
bool MapToolSession::redo() {
    EditInformation* info = editor();
    if (!info || info->isRunning() || redo_.empty() || busy()) return false;
    undo_.push_back(LayoutSnapshot::capture(*info, selected()));
    LayoutSnapshot s = std::move(redo_.back());
    redo_.pop_back();
    restore(*info, s);
    refresh(*info);
    return true;
}

}  // namespace canopy
