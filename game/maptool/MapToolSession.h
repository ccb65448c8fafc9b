#pragma once
// The designer's side of the map tool: the commands and edits that the interface and the
// script step "tool" call, undo and redo over snapshots of the layout, the selection, and
// what outlives the tool's scene (the layout kept across test play, the stage number, the
// design view, the last messages). Everything acts on the scene's editor state.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Vec.h"
#include "game/maptool/LayoutSnapshot.h"
#include "game/maptool/MapLayout.h"

namespace engine {
class GameObject;
}

namespace canopy {

class EditInformation;
class MapToolHost;

class MapToolSession {
public:
    static MapToolSession& get();
    // Forgets everything (a new run, tests).
    static void restart();

    // The tool's scene has started: the kept layout comes back and, when asked for, the test
    // play begins.
    void sceneStarted(EditInformation& info, MapToolHost& host);
    bool playPending() const { return playOnStart_; }
    static EditInformation* editor();
    bool testPlaying() const;
    // A command is still taking effect (the scene changes, the layout is being cleared).
    bool busy() const;

    // A tool opened without a stage number starts a new stage: an empty layout on the main
    // floor, numbered with the first number after the shipped stages that has no file of the
    // tool yet, so a save never lands on a shipped stage's name unless the designer asks.
    int stageNumber() const { return stageNumber_; }
    bool setStageNumber(int n);
    bool newStage() const { return newStage_; }
    // The game ships a stage of this number (a save keeps the designer's own copy in the data
    // folder; the shipped file stays as it is).
    static bool shippedStage(int n);
    static int firstNewStage();
    int background() const;
    void setBackground(int index);

    // Commands. `command` takes the script step's names: "load", "save", "reset", "totals",
    // "play", "stop"; false for any other.
    bool command(std::string_view name);
    bool load();
    bool save();
    void reset();
    void totals();
    void play();
    void stop();
    // The layout as stage-file text, gathered as a save would, without writing it.
    std::optional<std::string> gatheredText();

    // Where `piece` would rest if moved to `at`: a ground piece whose top comes within
    // kLandingReach of the launcher's foot is lifted or lowered to it, and the launcher brought
    // that close to a ground piece's top stands on it.
    engine::Vec2 landing(const engine::GameObject& piece, engine::Vec2 at) const;
    static constexpr float kLandingReach = 0.6f;

    // Edits; each is one step of undo. beginChange/endChange make one step of everything
    // between them (a drag, a typed value).
    engine::GameObject* place(const PaletteItem& item, engine::Vec2 at);
    void moveTo(engine::GameObject& piece, engine::Vec2 at);
    void rotateTo(engine::GameObject& piece, float degrees);
    void scaleTo(engine::GameObject& piece, engine::Vec2 scale);
    void setFreeze(engine::GameObject& piece, int bits);
    void setName(engine::GameObject& piece, const std::string& name);
    void setAlternate(engine::GameObject& piece, bool alternate);
    // Rebuilds the piece from another template of its kind (shape, species, pad count...).
    engine::GameObject* setType(engine::GameObject& piece, const std::string& tag, int type);
    void remove(engine::GameObject& piece);
    // A copy of the piece (template, turn, size, freeze, art), moved by `offset`, outside any chain.
    engine::GameObject* duplicate(engine::GameObject& piece, engine::Vec2 offset);
    // Chains: a start object (block or ground) and links (blocks) in order. -1 / false when refused.
    int addChain(engine::GameObject& start);
    bool addLink(int chain, engine::GameObject& link);
    void removeChain(int chain);
    void removeLastLink(int chain);

    void beginChange();
    void endChange();
    bool undo();
    bool redo();
    bool canUndo() const { return !undo_.empty(); }
    bool canRedo() const { return !redo_.empty(); }
    static constexpr std::size_t kUndoLimit = 200;

    engine::GameObject* selected() const { return selected_.get(); }
    void select(engine::GameObject* piece) { selected_ = piece; }

    // Messages for the interface and the report.
    const std::string& status() const { return status_; }
    const std::string& problem() const { return problem_; }
    const std::string& lastSaved() const { return lastSaved_; }
    // What would keep the chain table from being written as it stands; empty when nothing.
    const std::string& chainProblem() const { return chainProblem_; }

    struct Totals {
        int maxTarget = 0, maxScore = 0, two = 0, three = 0;
    };
    Totals totalsShown() const;

    struct View {
        engine::Vec2 center{0, 0};
        float size = 0;  // half the view height in world units; 0: fit the playfield
    };
    View& view() { return view_; }

private:
    void refresh(EditInformation& info);
    void startNewLayout();
    void fail(std::string problem);
    void done(std::string status);
    void restore(EditInformation& info, const LayoutSnapshot& s);
    void pushUndo(LayoutSnapshot s);
    std::string checkGathered() const;

    int stageNumber_ = 0;  // 0: none chosen yet, a new stage when the tool opens
    bool newStage_ = false;
    int two_ = 0, three_ = 0;
    std::optional<LayoutSnapshot> kept_;  // the layout the tool scene shows when it starts
    bool playOnStart_ = false;
    bool playedLast_ = false;                // the tool's scene last started a test play
    bool sceneChanging_ = false;             // asked for a new tool scene that has not started yet
    std::uint64_t startedEditor_ = 0;        // the editor state whose scene last started
    std::optional<LayoutSnapshot> pending_;  // before the change in progress
    int changeDepth_ = 0;
    std::vector<LayoutSnapshot> undo_, redo_;
    engine::Ref<engine::GameObject> selected_;
    std::string status_, problem_, lastSaved_, chainProblem_, playProblem_;
    View view_;
};

}  // namespace canopy
