/*
 * Builds the map tool's interface anew each frame and turns what the user does there into calls on
 * other objects. buildInterface is the way in: it polls the automatic player, reads the shortcuts,
 * then draws either the single bar of a test play or the menu, side panels and status bar, with
 * the viewport last. Edits to the layout go to MapToolSession, placing and link picking to
 * viewport_, and the search for a clear to autoPlayer_. The panels keep little themselves: the
 * palette items, the chosen material tab and the text of the name field. Because an edit can
 * replace the selected piece, code that draws after one works with the pointer the session gives
 * back.
 */
#include "editor/MapToolPanels.h"

#include <SDL.h>
#include <imgui.h>

#include <algorithm>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/manager/EditInformation.h"
#include "game/manager/GameData.h"
#include "game/manager/GameManager.h"
#include "game/maptool/MapToolSession.h"
#include "game/monkeys/Monkey.h"
#include "game/objects/IndexSetting.h"
#include "game/stage/MapWriter.h"

namespace canopy::editor {

using engine::GameObject;
using engine::Vec2;

namespace {

constexpr float kPaletteWidth = 230;
constexpr float kInspectorWidth = 310;
// The panels are given their place and size on each frame, so dragging, resizing or folding them
// by hand is switched off.
constexpr ImGuiWindowFlags kPanel = ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoCollapse |
                                    ImGuiWindowFlags_NoSavedSettings;
const ImVec4 kGood{0.55f, 0.85f, 0.45f, 1}, kBad{1.0f, 0.45f, 0.35f, 1}, kDim{0.7f, 0.7f, 0.65f, 1};
// These two arrays run in parallel: one index stands for the shown name and the tag of the same
// material in the palette tabs, the material combo and the chain labels. A new material needs an
// entry at the same place in both, and the literal 4s that walk them changed as well.
const char* const kMaterials[] = {"Ice", "Wood", "Stone", "Iron"};
const char* const kMaterialTags[] = {"IceObject", "WoodObject", "StoneObject", "IronObject"};

// Gives the index into kMaterials and kMaterialTags, or -1 for a piece that is no block, which
// chainSection uses to fall back to the name of the kind.
int materialOf(const std::string& tag) {
    for (int i = 0; i < 4; ++i)
        if (tag == kMaterialTags[i]) return i;
    return -1;
}

// The number that tells templates of one kind apart, comparable with PaletteItem::type. A monkey
// answers with its species and a pad with its segment count before IndexSetting is looked at; a
// piece with none of these counts as 0.
int indexOf(const GameObject& o) {
    if (auto* m = o.getComponent<Monkey>()) return static_cast<int>(m->getType());
    if (o.tag == "ReflectionObject") return MapWriter::padSegments(o);
    auto* i = o.getComponent<IndexSetting>();
    return i ? i->Index : 0;
}

// Text wrapped only between words, so no number or name is split at its dot; a word wider
// than the room has a line of its own, broken where it must.
void wrappedText(const std::string& text, const ImVec4& colour) {
    const float room = std::max(40.0f, ImGui::GetContentRegionAvail().x);
    ImGui::PushStyleColor(ImGuiCol_Text, colour);
    // Words are gathered into `line` and drawn when the next one would not fit.
    std::string line;
    auto flush = [&] {
        if (line.empty()) return;
        // Only a single word can be wider than the room here, since a second word joins the line
        // only if both fit. That word is left to TextWrapped to break; other lines go out as they
        // are.
        if (ImGui::CalcTextSize(line.c_str()).x > room)
            ImGui::TextWrapped("%s", line.c_str());
        else
            ImGui::TextUnformatted(line.c_str());
        line.clear();
    };
    // The last word ends at text.size(), which sets start one past it and stops the loop. For "a
    // b" (size 3) start goes 0, 2, 4. A trailing space gives one empty word at start == size,
    // which substr allows.
    for (std::size_t start = 0; start <= text.size();) {
        std::size_t end = text.find(' ', start);
        if (end == std::string::npos) end = text.size();
        std::string word = text.substr(start, end - start);
        // Empty words come from leading, trailing or doubled spaces; skipping them folds a run of
        // spaces into one.
        if (!word.empty()) {
            std::string longer = line.empty() ? word : line + " " + word;
            if (!line.empty() && ImGui::CalcTextSize(longer.c_str()).x > room) {
                flush();
                line = word;
            } else {
                line = std::move(longer);
            }
        }
        start = end + 1;
    }
    flush();
    ImGui::PopStyleColor();
}

// Wraps an edit of a widget that is dragged or typed into: one undo step from the moment it
// is taken until it is let go.
void bracket(MapToolSession& tool) {
    // Both tests ask about the widget submitted last, so the call has to follow its widget
    // directly, with nothing drawn in between.
    if (ImGui::IsItemActivated()) tool.beginChange();
    if (ImGui::IsItemDeactivated()) tool.endChange();
}

}  // namespace

// ImGuiLayer asks this before it starts ImGui, passes on input or builds a frame, so outside the
// map tool scene, or while it has no editor, the interface takes no events and draws nothing.
bool MapToolPanels::shown() const {
    return engine::SceneManager::activeName() == "MapToolScene" && MapToolSession::editor() != nullptr;
}

// Filled on the first call and kept. The palette uses the items' addresses as ImGui ids, so
// refilling the vector while the interface is up would change them.
const std::vector<PaletteItem>& MapToolPanels::items() {
    if (items_.empty()) items_ = MapLayout::palette();
    return items_;
}

void MapToolPanels::buildInterface() {
    MapToolSession& tool = MapToolSession::get();
    autoPlayer_.poll();
    // Read ahead of the test-play branch, because F5 has to work in both modes: it starts a test
    // play here and ends it there.
    shortcuts(tool);
    if (tool.testPlaying()) {
        playBar(tool);
        return;
    }
    const ImGuiIO& io = ImGui::GetIO();
    menuBar(tool);
    const float top = ImGui::GetFrameHeight();
    // Taller than a plain frame by 10, room for the padding of 4 above and below that statusBar
    // sets. With a 23-point frame in a 720-point window, top is 23, status 33, and the side panels
    // get 720 - 23 - 33 = 664.
    const float status = ImGui::GetFrameHeight() + 10;
    palette(tool, top, io.DisplaySize.y - top - status);
    inspector(tool, top, io.DisplaySize.y - top - status);
    statusBar(tool, status);
    // While the scene changes the camera is the next scene's, and not the layout's yet.
    if (!tool.busy()) viewport_.frame(tool, kPaletteWidth, top, kInspectorWidth, status);
}

void MapToolPanels::menuBar(MapToolSession& tool) {
    if (!ImGui::BeginMainMenuBar()) return;
    ImGui::TextColored(kGood, "Map tool");
    ImGui::TextColored(kDim, tool.newStage() ? "new stage %d" : "stage %d", tool.stageNumber());
    if (ImGui::BeginMenu("File")) {
        // The key names in these menus are only text; shortcuts() is what reacts to the keys, so a
        // changed key must be changed in both places.
        if (ImGui::MenuItem("Load stage", "Ctrl+O")) tool.load();
        if (ImGui::MenuItem("Save stage", "Ctrl+S")) tool.save();
        ImGui::Separator();
        if (ImGui::MenuItem("Clear the layout")) tool.reset();
        ImGui::EndMenu();
    }
    if (ImGui::BeginMenu("Edit")) {
        if (ImGui::MenuItem("Undo", "Ctrl+Z", false, tool.canUndo())) tool.undo();
        if (ImGui::MenuItem("Redo", "Ctrl+Y", false, tool.canRedo())) tool.redo();
        ImGui::Separator();
        GameObject* sel = tool.selected();
        // A disabled item returns false, so *sel is reached only when something is selected.
        if (ImGui::MenuItem("Duplicate", "Ctrl+D", false, sel != nullptr)) tool.duplicate(*sel, {0.5f, 0.5f});
        if (ImGui::MenuItem("Delete", "Del", false, sel != nullptr)) tool.remove(*sel);
        ImGui::EndMenu();
    }
    if (ImGui::BeginMenu("Play")) {
        if (ImGui::MenuItem("Test play", "F5")) tool.play();
        if (ImGui::MenuItem("Can it be cleared?", nullptr, false, autoPlayer_.state() != AutoPlayer::State::Searching))
            askAutoPlayer(tool);
        ImGui::EndMenu();
    }
    if (ImGui::BeginMenu("View")) {
        // ImGui flips the flag through the pointer. The status bar's checkbox and the G key work
        // on the same flag, so all three agree.
        ImGui::MenuItem("Snap to grid", "G", &viewport_.snap);
        if (ImGui::MenuItem("Show the playfield", "Home")) MapToolViewport::resetView(tool);
        ImGui::EndMenu();
    }
    ImGui::EndMainMenuBar();
}

void MapToolPanels::palette(MapToolSession&, float top, float height) {
    ImGui::SetNextWindowPos({0, top});
    ImGui::SetNextWindowSize({kPaletteWidth, height});
    // ImGui wants End after Begin even when Begin returns false, hence End on the early way out
    // too.
    if (!ImGui::Begin("Pieces", nullptr, kPanel)) return ImGui::End();
    const auto& placing = viewport_.placing();
    auto entry = [&](const PaletteItem& item) {
        // A piece is recognised by tag and type together, since the type number alone repeats
        // between materials and kinds.
        bool on = placing && placing->tag == item.tag && placing->type == item.type;
        // The address serves as id, so two entries with the same label still count as different
        // widgets.
        ImGui::PushID(&item);
        // Clicking the entry that is already being placed puts it down again; any other entry
        // takes over the placing.
        if (ImGui::Selectable(item.label.c_str(), on)) on ? (void)viewport_.cancel() : viewport_.startPlacing(item);
        ImGui::PopID();
    };
    ImGui::TextWrapped("Pick a piece, then click in the stage to place it.");
    ImGui::Spacing();
    if (ImGui::CollapsingHeader("Blocks", ImGuiTreeNodeFlags_DefaultOpen)) {
        if (ImGui::BeginTabBar("materials")) {
            // BeginTabItem is true just for the open tab, so material_ follows the tab bar and
            // picks the blocks listed below it.
            for (int m = 0; m < 4; ++m)
                if (ImGui::BeginTabItem(kMaterials[m])) {
                    material_ = m;
                    ImGui::EndTabItem();
                }
            ImGui::EndTabBar();
        }
        for (const PaletteItem& item : items())
            if (item.kind == PieceKind::Block && item.tag == kMaterialTags[material_]) entry(item);
    }
    // Headings in the order shown, with whether each starts unfolded. Blocks are left out because
    // they have the material tabs above.
    const struct {
        const char* title;
        PieceKind kind;
        bool open;
    } groups[] = {{"Ground", PieceKind::Ground, true},        {"Targets", PieceKind::Target, true},
                  {"Bonus", PieceKind::Bonus, false},         {"Monkeys", PieceKind::Monkey, true},
                  {"Bouncing blocks", PieceKind::Pad, false}, {"Launcher", PieceKind::Launcher, false}};
    for (const auto& g : groups)
        if (ImGui::CollapsingHeader(g.title, g.open ? ImGuiTreeNodeFlags_DefaultOpen : 0))
            for (const PaletteItem& item : items())
                if (item.kind == g.kind) entry(item);
    ImGui::End();
}

void MapToolPanels::inspector(MapToolSession& tool, float top, float height) {
    const ImGuiIO& io = ImGui::GetIO();
    ImGui::SetNextWindowPos({io.DisplaySize.x - kInspectorWidth, top});
    ImGui::SetNextWindowSize({kInspectorWidth, height});
    if (!ImGui::Begin("Stage", nullptr, kPanel)) return ImGui::End();
    messages(tool);
    stageSection(tool);
    autoPlaySection(tool);
    selectionSection(tool);
    chainSection(tool);
    ImGui::End();
}

void MapToolPanels::messages(const MapToolSession& tool) {
    // A box of three lines whether or not there is a message, so nothing under it moves when
    // one comes or goes; a longer one scrolls inside.
    const float height = ImGui::GetTextLineHeightWithSpacing() * 3 + ImGui::GetStyle().WindowPadding.y * 2;
    ImGui::BeginChild("##messages", {0, height}, true);
    // A problem outranks a status, so an error is not hidden by an older or lesser note.
    if (!tool.problem().empty())
        wrappedText(tool.problem(), kBad);
    else if (!tool.status().empty())
        wrappedText(tool.status(), kDim);
    ImGui::EndChild();
}

void MapToolPanels::stageSection(MapToolSession& tool) {
    if (!ImGui::CollapsingHeader("Stage file", ImGuiTreeNodeFlags_DefaultOpen)) return;
    // The field edits a copy. The session hears of the number once the entry is finished, so
    // typing 120 does not pass through stages 1 and 12 on the way.
    int n = tool.stageNumber();
    ImGui::SetNextItemWidth(120);
    if (ImGui::InputInt("stage number", &n, 1, 10, ImGuiInputTextFlags_EnterReturnsTrue) ||
        (ImGui::IsItemDeactivatedAfterEdit() && n != tool.stageNumber()))
        tool.setStageNumber(n);
    if (ImGui::Button("Load")) tool.load();
    ImGui::SameLine();
    if (ImGui::Button("Save")) tool.save();
    ImGui::SameLine();
    if (ImGui::Button("Clear")) tool.reset();
    if (MapToolSession::shippedStage(tool.stageNumber()))
        wrappedText("The game ships this stage: a save is your own copy, and the shipped file stays.", kDim);
    if (!tool.lastSaved().empty()) wrappedText("saved " + tool.lastSaved(), kDim);

    int bg = tool.background();
    // Without game data or with an empty list this is 0, and the slider is left out, as its range
    // would end at -1.
    const int backgrounds =
        GameData::getInstance() ? static_cast<int>(GameData::getInstance()->skeletonBackgrounds.size()) : 0;
    ImGui::SetNextItemWidth(120);
    if (backgrounds > 0 && ImGui::SliderInt("background", &bg, 0, backgrounds - 1)) tool.setBackground(bg);
    // Sliding across several backgrounds becomes one undo step.
    bracket(tool);

    MapToolSession::Totals t = tool.totalsShown();
    if (ImGui::BeginTable("totals", 2, ImGuiTableFlags_SizingStretchProp)) {
        auto row = [](const char* what, int value) {
            ImGui::TableNextRow();
            ImGui::TableNextColumn();
            ImGui::TextColored(kDim, "%s", what);
            ImGui::TableNextColumn();
            ImGui::Text("%d", value);
        };
        row("targets", t.maxTarget);
        row("block points", t.maxScore);
        row("two stars from", t.two);
        row("three stars from", t.three);
        ImGui::EndTable();
    }
    if (ImGui::Button("Recompute totals")) tool.totals();
    ImGui::SameLine();
    // The colour is pushed for this one button and popped right after it, so the other buttons
    // keep the style's green.
    ImGui::PushStyleColor(ImGuiCol_Button, ImVec4{0.55f, 0.36f, 0.12f, 1});
    if (ImGui::Button("Test play  F5")) tool.play();
    ImGui::PopStyleColor();
}

void MapToolPanels::askAutoPlayer(MapToolSession& tool) {
    // The shown totals may be out of date, so a count of zero targets is worked out once more, and
    // only a second zero gives up. The panel's button is not offered at zero, so this matters for
    // the menu item.
    if (tool.totalsShown().maxTarget == 0) {
        tool.totals();
        if (tool.totalsShown().maxTarget == 0) return;
    }
    // When the layout yields no text there is nothing to hand over and no search starts.
    if (auto text = tool.gatheredText()) autoPlayer_.start(*text, tool.stageNumber());
}

void MapToolPanels::autoPlaySection(MapToolSession& tool) {
    if (!ImGui::CollapsingHeader("Automatic player", ImGuiTreeNodeFlags_DefaultOpen)) return;
    const AutoPlayer::State s = autoPlayer_.state();
    // During a search only the progress and Cancel are drawn, which keeps a second search from
    // being asked for here.
    if (s == AutoPlayer::State::Searching) {
        ImGui::Text("Searching for a clear... %d s", static_cast<int>(autoPlayer_.secondsSearching()));
        wrappedText(autoPlayer_.message(), kDim);
        if (ImGui::Button("Cancel")) autoPlayer_.cancel();
        return;
    }
    if (tool.totalsShown().maxTarget == 0) {
        ImGui::TextColored(kDim, "Place a target first: there is nothing to clear.");
    } else if (ImGui::Button("Can it be cleared?")) {
        askAutoPlayer(tool);
    }
    // Any state besides Cleared and Idle is shown in red; one that is not NotCleared either gets
    // no heading, just its message.
    const ImVec4 colour = s == AutoPlayer::State::Cleared ? kGood : (s == AutoPlayer::State::Idle ? kDim : kBad);
    const std::string head = s == AutoPlayer::State::Cleared      ? "Clearable: "
                             : s == AutoPlayer::State::NotCleared ? "Not cleared: "
                                                                  : "";
    if (!autoPlayer_.message().empty()) {
        const std::vector<std::string> lines = AutoPlayer::answerLines(autoPlayer_.message());
        // The heading goes before the first line only; the others follow as they are.
        for (std::size_t i = 0; i < lines.size(); ++i) wrappedText(i == 0 ? head + lines[i] : lines[i], colour);
    }
}

void MapToolPanels::selectionSection(MapToolSession& tool) {
    GameObject* sel = tool.selected();
    if (!ImGui::CollapsingHeader("Selection", ImGuiTreeNodeFlags_DefaultOpen)) return;
    if (!sel) {
        ImGui::TextColored(kDim, "Nothing selected.");
        return;
    }
    const auto kind = MapLayout::kindOf(*sel);
    // A selected object that is no layout piece has nothing to edit here.
    if (!kind) return;
    ImGui::Text("%s", MapLayout::kindName(*kind));
    ImGui::SameLine();
    ImGui::TextColored(kDim, "%s", sel->tag.c_str());

    // The template: material and shape, species, ground piece, pad count.
    const int type = indexOf(*sel);
    if (*kind == PieceKind::Block) {
        int m = materialOf(sel->tag);
        ImGui::SetNextItemWidth(90);
        // The shape number is kept while the tag changes: an IceObject of type 3 becomes a
        // WoodObject of type 3. setType gives back the piece to go on with, which may be null, so
        // sel is replaced and tested again below.
        if (ImGui::Combo("##material", &m, kMaterials, 4)) sel = tool.setType(*sel, kMaterialTags[m], type);
        ImGui::SameLine();
    }
    if (sel && *kind != PieceKind::Launcher && *kind != PieceKind::Bonus) {
        std::string current;
        // Finds the label for the closed combo. A block must match by material too, as the same
        // shape number occurs under each of them. With no match the combo shows an empty text but
        // still opens.
        for (const PaletteItem& item : items())
            if (item.kind == *kind && item.type == type && (*kind != PieceKind::Block || item.tag == sel->tag))
                current = item.label;
        // Pads are named by their count instead, so a count without a palette entry has a label
        // too.
        if (*kind == PieceKind::Pad) current = std::to_string(type) + (type == 1 ? " pad" : " pads");
        ImGui::SetNextItemWidth(-1);
        if (ImGui::BeginCombo("##template", current.c_str())) {
            for (const PaletteItem& item : items()) {
                if (item.kind != *kind || (*kind == PieceKind::Block && item.tag != sel->tag)) continue;
                if (ImGui::Selectable(item.label.c_str(), item.label == current))
                    sel = tool.setType(*sel, sel->tag, item.type);
            }
            // Adds the counts 5 to 8 to whatever pads the palette lists.
            if (*kind == PieceKind::Pad)
                for (int n = 5; n <= 8; ++n)
                    if (ImGui::Selectable((std::to_string(n) + " pads").c_str(), n == type))
                        sel = tool.setType(*sel, sel->tag, n);
            ImGui::EndCombo();
        }
    }
    // The template change above may have left no piece, and everything from here on reads *sel.
    if (!sel) return;

    engine::Vec3 p = sel->transform().position();
    float pos[2] = {p.x, p.y};
    // The numbers go to the session without the viewport's snapping, unlike the angle below, so a
    // piece can be set between grid points.
    if (ImGui::DragFloat2("position", pos, 0.01f, -100, 100, "%.3f")) tool.moveTo(*sel, {pos[0], pos[1]});
    bracket(tool);
    if (MapLayout::canRotate(*kind)) {
        float a = MapWriter::positiveAngle(sel->transform().rotation());
        // The range leaves a full turn on either side of 0 to 360, so a drag can run on past
        // either end. positiveAngle folds the value back when it is read on the next frame.
        if (ImGui::DragFloat("angle", &a, 0.5f, -360, 720, "%.1f deg")) tool.rotateTo(*sel, viewport_.snapAngle(a));
        bracket(tool);
    }
    if (MapLayout::canScale(*kind)) {
        engine::Vec3 s = sel->transform().localScale();
        float size[2] = {s.x, s.y};
        // Dragging stops at 0.05, which keeps a piece from shrinking to nothing or turning inside
        // out.
        if (ImGui::DragFloat2("size", size, 0.01f, 0.05f, 100, "%.2f")) tool.scaleTo(*sel, {size[0], size[1]});
        bracket(tool);
    }
    if (MapLayout::hasFreeze(*kind)) {
        auto* body = sel->getComponentInChildren<engine::Rigidbody2D>(true);
        int bits = body ? body->constraints() : 0;
        // Bit 1 holds x, bit 2 holds y and bit 4 holds the turn: 5 means x and turn, and ticking y
        // then sends 7. A piece without a body shows all three clear.
        bool x = bits & 1, y = bits & 2, r = bits & 4;
        ImGui::TextColored(kDim, "hold");
        ImGui::SameLine();
        bool changed = ImGui::Checkbox("x", &x);
        ImGui::SameLine();
        // Joined with |= and not ||, which would skip drawing the later boxes on the frame an
        // earlier one is clicked.
        changed |= ImGui::Checkbox("y", &y);
        ImGui::SameLine();
        changed |= ImGui::Checkbox("turn", &r);
        if (changed) tool.setFreeze(*sel, (x ? 1 : 0) | (y ? 2 : 0) | (r ? 4 : 0));
    }
    if (*kind == PieceKind::Ground) {
        auto renderers = sel->getComponentsInChildren<engine::SpriteRenderer>(true);
        bool alt = MapWriter::groundShowsAlternate(*sel);
        // The box is offered only when the piece has more than two sprite renderers; with fewer
        // the test stops before drawing it.
        if (renderers.size() > 2 && ImGui::Checkbox("alternate art", &alt)) tool.setAlternate(*sel, alt);
    }
    if (*kind == PieceKind::Block || *kind == PieceKind::Ground) {
        // The buffer is refilled only when another piece is selected. Copying the name each frame
        // would wipe out what is being typed. A name longer than name_ is cut to fit.
        if (nameOf_ != sel) {
            std::snprintf(name_, sizeof name_, "%s", sel->name.c_str());
            nameOf_ = sel;
        }
        // The piece is renamed on Enter or on leaving the field after a change, not at each key.
        if (ImGui::InputText("name", name_, sizeof name_, ImGuiInputTextFlags_EnterReturnsTrue) ||
            ImGui::IsItemDeactivatedAfterEdit())
            tool.setName(*sel, name_);
        if (ImGui::IsItemHovered()) ImGui::SetTooltip("Written for chain members, which are named when saved");
    }
    // The launcher gets neither button, so the panel offers no way to copy or delete it.
    if (*kind != PieceKind::Launcher) {
        if (ImGui::Button("Duplicate")) tool.duplicate(*sel, {0.5f, 0.5f});
        ImGui::SameLine();
        if (ImGui::Button("Delete")) tool.remove(*sel);
    }
}

void MapToolPanels::chainSection(MapToolSession& tool) {
    if (!ImGui::CollapsingHeader("Hinge chains", ImGuiTreeNodeFlags_DefaultOpen)) return;
    EditInformation* info = MapToolSession::editor();
    if (!info) return;
    // Pieces by what and where they are: their names are the chain names of the last file.
    auto label = [](const GameObject* o) {
        // Chains can refer to pieces that no longer exist; get() is then null and the label says
        // so.
        if (!o) return std::string("(gone)");
        int m = materialOf(o->tag);
        auto kind = MapLayout::kindOf(*o);
        char where[48];
        engine::Vec3 p = o->transform().position();
        // A wooden block at x 3.25, y -1 reads "Wood (3.25, -1.00)".
        std::snprintf(where, sizeof where, " (%.2f, %.2f)", p.x, p.y);
        return std::string(m >= 0 ? kMaterials[m] : (kind ? MapLayout::kindName(*kind) : "")) + where;
    };
    // A deletion is only noted in the loop and done after it, as it would change hingeObjects
    // while the loop still walks it and `chain` refers into it.
    int drop = -1;
    for (int c = 0; c < static_cast<int>(info->hingeObjects.size()); ++c) {
        const HingeJointStruce& chain = info->hingeObjects[static_cast<std::size_t>(c)];
        // Each chain has buttons with the same words; the index keeps their ids apart.
        ImGui::PushID(c);
        const bool linking = viewport_.linkingChain() == c;
        std::string head = "Chain " + std::to_string(c) + " from " + label(chain.startObject.get());
        if (ImGui::TreeNodeEx(head.c_str(), ImGuiTreeNodeFlags_DefaultOpen)) {
            for (std::size_t k = 0; k < chain.objects.size(); ++k) {
                GameObject* link = chain.objects[k].get();
                // The list ends at the first missing link, and those behind it are not shown.
                if (!link) break;
                if (ImGui::Selectable((std::to_string(k + 1) + ". " + label(link)).c_str(), tool.selected() == link))
                    tool.select(link);
            }
            if (ImGui::SmallButton(linking ? "Done" : "Add links"))
                linking ? (void)viewport_.cancel() : viewport_.pickLinks(c);
            ImGui::SameLine();
            // Comes after the links have been listed, so the list does not get shorter while it is
            // walked.
            if (ImGui::SmallButton("Remove last")) tool.removeLastLink(c);
            ImGui::SameLine();
            if (ImGui::SmallButton("Delete chain")) drop = c;
            ImGui::TreePop();
        }
        ImGui::PopID();
    }
    if (drop >= 0) {
        // The viewport remembers the chain being linked by index. Cancelling first keeps that
        // index from standing for a different chain: with chain 0 gone, what was chain 3 would sit
        // at 2.
        viewport_.cancel();
        tool.removeChain(drop);
    }
    if (ImGui::Button(viewport_.mode() == MapToolViewport::Mode::ChainStart ? "Pick the start..." : "New chain"))
        viewport_.startChain();
    if (!tool.chainProblem().empty()) {
        ImGui::PushStyleColor(ImGuiCol_Text, kBad);
        ImGui::TextWrapped("%s", tool.chainProblem().c_str());
        ImGui::PopStyleColor();
    }
}

void MapToolPanels::statusBar(MapToolSession& tool, float height) {
    const ImGuiIO& io = ImGui::GetIO();
    ImGui::SetNextWindowPos({0, io.DisplaySize.y - height});
    ImGui::SetNextWindowSize({io.DisplaySize.x, height});
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {8, 4});
    // End and PopStyleVar stand outside the block because they are due whether or not Begin
    // returned true.
    if (ImGui::Begin("##status", nullptr, kPanel | ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoScrollbar)) {
        ImGui::Checkbox("snap", &viewport_.snap);
        ImGui::SameLine();
        const float steps[] = {0.01f, 0.05f, 0.1f, 0.25f, 0.5f, 1.0f};
        ImGui::SetNextItemWidth(70);
        // to_string writes six decimals, so the first four characters are enough: 0.25 comes as
        // "0.250000" and shows as "0.25", and 1 shows as "1.00".
        if (ImGui::BeginCombo("##step", (std::to_string(viewport_.step).substr(0, 4)).c_str())) {
            for (float s : steps)
                if (ImGui::Selectable(std::to_string(s).substr(0, 4).c_str(), s == viewport_.step)) viewport_.step = s;
            ImGui::EndCombo();
        }
        ImGui::SameLine();
        if (auto m = viewport_.mouseWorld())
            ImGui::TextColored(kDim, "x %7.2f  y %6.2f", m->x, m->y);
        else
            ImGui::TextColored(kDim, "                  ");
        ImGui::SameLine();
        ImGui::TextColored(kDim, "| %s", viewport_.hint().c_str());
        (void)tool;
    }
    ImGui::End();
    ImGui::PopStyleVar();
}

void MapToolPanels::playBar(MapToolSession& tool) {
    const ImGuiIO& io = ImGui::GetIO();
    // One line at the foot of the window, over the soil under the main floor's top, where no
    // piece or monkey stands; the last message follows on the same line, cut at the window's
    // edge (the whole of it as a tooltip).
    ImGui::SetNextWindowPos({io.DisplaySize.x * 0.5f, io.DisplaySize.y - 2}, ImGuiCond_Always, {0.5f, 1});
    // The bar grows with its text; this caps it 16 points short of the window's width.
    ImGui::SetNextWindowSizeConstraints({0, 0}, {io.DisplaySize.x - 16, io.DisplaySize.y});
    ImGui::SetNextWindowBgAlpha(0.8f);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {6, 3});
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, {6, 1});
    if (ImGui::Begin(
            "##play", nullptr,
            kPanel | ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoScrollbar)) {
        ImGui::AlignTextToFramePadding();
        ImGui::TextColored(kGood, "Test play");
        ImGui::SameLine();
        ImGui::Text("stage %d", tool.stageNumber());
        ImGui::SameLine();
        if (ImGui::Button("Back to the layout  F5")) tool.stop();
        ImGui::SameLine();
        if (ImGui::Button("Save")) tool.save();
        // The HUD's save button saves too: the last message tells what either wrote.
        const bool bad = !tool.problem().empty();
        // Looked up after the buttons have acted, and the problem wins over the status as in the
        // messages box.
        const std::string& said = bad ? tool.problem() : tool.status();
        if (!said.empty()) {
            ImGui::SameLine();
            // Half the window less 60 for the message: 580 points in a window 1280 wide.
            const float room = io.DisplaySize.x * 0.5f - 60;
            std::string shown = said;
            if (ImGui::CalcTextSize(said.c_str()).x > room) {
                // Whole characters off the end until it fits with the dots.
                while (!shown.empty() && ImGui::CalcTextSize((shown + "...").c_str()).x > room)
                    while (!shown.empty()) {
                        const auto c = static_cast<unsigned char>(shown.back());
                        shown.pop_back();
                        // A UTF-8 character ends in continuation bytes of the form 10xxxxxx, so
                        // bytes are dropped up to and including the lead byte. For "é" (C3 A9), A9
                        // masks to 80 and the loop goes on; C3 masks to C0 and ends it. Stopping
                        // midway would leave a broken character before the dots.
                        if ((c & 0xC0) != 0x80) break;
                    }
                shown += "...";
            }
            ImGui::TextColored(bad ? kBad : kDim, "%s", shown.c_str());
            if (ImGui::IsItemHovered() && shown != said) ImGui::SetTooltip("%s", said.c_str());
        }
    }
    ImGui::End();
    ImGui::PopStyleVar(2);
}

void MapToolPanels::shortcuts(MapToolSession& tool) {
    ImGuiIO& io = ImGui::GetIO();
    // Tested before the early returns, because it is also the key that ends a test play.
    if (keyPressed(SDL_SCANCODE_F5)) tool.testPlaying() ? tool.stop() : tool.play();
    // Editing keys are ignored during a test play and while the scene is changing.
    if (tool.testPlaying() || tool.busy()) return;
    // Placed ahead of the text-input check, so saving works with the cursor still in a field.
    if (keyPressed(SDL_SCANCODE_S, KMOD_CTRL)) tool.save();
    // Typing into a field keeps its keys.
    if (io.WantTextInput) return;
    GameObject* sel = tool.selected();
    // keyPressed wants exactly the given modifiers, so Ctrl+Shift+Z does not count as Ctrl+Z and
    // only redoes.
    if (keyPressed(SDL_SCANCODE_Z, KMOD_CTRL, true)) tool.undo();
    if (keyPressed(SDL_SCANCODE_Y, KMOD_CTRL, true) || keyPressed(SDL_SCANCODE_Z, KMOD_CTRL | KMOD_SHIFT, true))
        tool.redo();
    if (keyPressed(SDL_SCANCODE_O, KMOD_CTRL)) tool.load();
    if (keyPressed(SDL_SCANCODE_D, KMOD_CTRL) && sel) tool.duplicate(*sel, {0.5f, 0.5f});
    if ((keyPressed(SDL_SCANCODE_DELETE) || keyPressed(SDL_SCANCODE_BACKSPACE)) && sel) tool.remove(*sel);
    // The first Escape ends whatever the viewport is in the middle of; only when cancel reports
    // nothing to end is the selection dropped.
    if (keyPressed(SDL_SCANCODE_ESCAPE) && !viewport_.cancel()) tool.select(nullptr);
    if (keyPressed(SDL_SCANCODE_G)) viewport_.snap = !viewport_.snap;
    if (keyPressed(SDL_SCANCODE_HOME)) MapToolViewport::resetView(tool);
    if (!sel) return;
    // Arrows nudge by a grid step, ten with Shift.
    for (int shift : {0, static_cast<int>(KMOD_SHIFT)}) {
        // With snap on and a step of 0.25 an arrow moves 0.25, or 2.5 with Shift; with snap off it
        // moves 0.01 or 0.1.
        const float d = (viewport_.snap ? viewport_.step : 0.01f) * (shift ? 10.0f : 1.0f);
        Vec2 step{0, 0};
        if (keyPressed(SDL_SCANCODE_LEFT, shift, true)) step.x -= d;
        if (keyPressed(SDL_SCANCODE_RIGHT, shift, true)) step.x += d;
        if (keyPressed(SDL_SCANCODE_UP, shift, true)) step.y += d;
        if (keyPressed(SDL_SCANCODE_DOWN, shift, true)) step.y -= d;
        // Opposite arrows in one frame add up to zero and leave the piece alone, so no empty move
        // reaches the session.
        if (step.x != 0 || step.y != 0) tool.moveTo(*sel, viewport_.snapPoint(sel->transform().position().xy() + step));
    }
}

}  // namespace canopy::editor
