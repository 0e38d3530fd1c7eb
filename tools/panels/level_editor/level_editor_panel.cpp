/*
 * Draws the level editor's window each frame and turns its buttons and presses on the board into
 * changes to the level that LevelEditorGrid holds. Draw lays out the sections, then
 * PaintWithPointer hands the cell under the pointer to PaintCell, which applies the chosen tool.
 * Changes to the board, moves and objectives go through Edit, which rebuilds the board and puts
 * the level back if that fails; the booster flags are written directly. The tool, tile, frames,
 * belt, area and selected cell are kept in the panel between edits, and failures are reported
 * through m_error.
 */
#include "tools/panels/level_editor/level_editor_panel.h"

#include <imgui.h>
#include <imgui_stdlib.h>

#include "engine/input/input.h"
#include "game/content/data/pre_game_booster_data.h"
#include "game/content/data/static_data.h"
#include "game/content/game_data.h"
#include "tools/panels/level_editor/level_editor_grid.h"

namespace quillby::panels {
namespace {

using editor::LevelEditorLevelData;

constexpr float PANEL_WIDTH = 370;
// Bounds the size sliders only; Resize itself takes whatever it is given.
constexpr int MAX_SIZE = 15;
constexpr int MAX_TARGET = 100;
// For a tile whose hit points have no bound in the rules.
constexpr int MAX_SLIDER_HIT_POINTS = 9;
constexpr MatchGroup COLOURS[] = {MatchGroup::None, MatchGroup::Red,    MatchGroup::Green,
                                  MatchGroup::Blue, MatchGroup::Purple, MatchGroup::Violet,
                                  MatchGroup::Cyan, MatchGroup::Orange, MatchGroup::White};

// The labels are also the keys by which SelectTool finds a tool. A toolbar's extra button names
// its tool by this text, so changing a label here leaves such a button without effect until the
// toolbar data follows.
constexpr std::pair<LevelEditorPanel::Tool, const char*> TOOLS[] = {
    {LevelEditorPanel::Tool::Tile, "Tile"},
    {LevelEditorPanel::Tool::Frame, "Frame"},
    {LevelEditorPanel::Tool::Unframe, "Unframe"},
    {LevelEditorPanel::Tool::Layer, "Layer"},
    {LevelEditorPanel::Tool::ClearLayers, "Clear layers"},
    {LevelEditorPanel::Tool::Spawner, "Spawner"},
    {LevelEditorPanel::Tool::Belt, "Belt"},
    {LevelEditorPanel::Tool::Area, "Area"},
    {LevelEditorPanel::Tool::Select, "Select"},
};

using WarpDirection = editor::LevelEditorConveyor::WarpDirection;

constexpr std::pair<WarpDirection, const char*> WARPS[] = {{WarpDirection::None, "Nowhere"},
                                                           {WarpDirection::Left, "Left"},
                                                           {WarpDirection::Right, "Right"},
                                                           {WarpDirection::Above, "Above"},
                                                           {WarpDirection::Below, "Below"}};

// Returns true in the frame an entry is clicked, even if it is the one already chosen. A value
// that is not in WARPS shows as an empty box.
bool WarpCombo(const char* label, WarpDirection& value) {
    const auto current = std::ranges::find(WARPS, value, &std::pair<WarpDirection, const char*>::first);
    bool changed = false;
    if (ImGui::BeginCombo(label, current == std::end(WARPS) ? "" : current->second)) {
        for (const auto& [direction, name] : WARPS) {
            if (ImGui::Selectable(name, direction == value)) value = direction, changed = true;
        }
        // ImGui wants EndCombo only after a BeginCombo that returned true.
        ImGui::EndCombo();
    }
    return changed;
}

// The value is shown by name even if `values` lacks it; then no option in the open list is
// highlighted. ImGui needs null-terminated text, hence the std::string around each name.
template <class E>
bool EnumCombo(const char* label, E& value, std::span<const E> values) {
    bool changed = false;
    if (ImGui::BeginCombo(label, std::string(NameOf(value)).c_str(), ImGuiComboFlags_HeightLargest)) {
        for (const E option : values) {
            if (ImGui::Selectable(std::string(NameOf(option)).c_str(), option == value)) value = option, changed = true;
        }
        ImGui::EndCombo();
    }
    return changed;
}

// Built once for each enum and kept for the whole run, so a span over it stays valid.
template <class E>
const std::vector<E>& Values() {
    static const std::vector<E> values = AllValues<E>();
    return values;
}

// Gives the first board with its tiles, layers and spawners present, creating just those that are
// missing. A level 8 wide and 9 high gets 72 tiles, 72 empty layer lists and 8 spawner entries of
// -1, which mean no spawner. Lists that are already there keep their size and contents. Since this
// writes to the level, it is called inside Edit, which can undo it.
LevelEditorLevelData::GridLayout& Layout(LevelEditorLevelData& data) {
    if (data.subGrids.empty()) data.subGrids.emplace_back().number = 1;
    LevelEditorLevelData::SubGrid& board = data.subGrids.front();
    if (!board.grid) board.grid.emplace();
    const std::size_t cells = std::size_t(data.grid.width) * data.grid.height;
    if (!board.grid->tiles) board.grid->tiles.emplace(cells);
    if (!board.grid->layers) board.grid->layers.emplace(cells);
    if (!board.grid->spawners) board.grid->spawners.emplace(data.grid.width, -1);
    return *board.grid;
}

// Puts the next item of that width beside the last one when it fits in the panel, and below it otherwise.
void SameLineIfFits(float width) {
    // The content region is relative to the window while the item rectangle is in screen
    // coordinates, so the window's position is added. With the right edge at 362, an item ending
    // at 250 and a spacing of 8, a width of 100 reaches 358 and stays on the line; 110 would go
    // below.
    const float right = ImGui::GetWindowPos().x + ImGui::GetWindowContentRegionMax().x;
    if (ImGui::GetItemRectMax().x + ImGui::GetStyle().ItemSpacing.x + width <= right) ImGui::SameLine();
}

// Follows ImGui's own sum for a button: the text plus the padding on both sides. Pass the visible
// text, since a "##" suffix would be measured as well.
float ButtonWidth(const char* label) {
    return ImGui::CalcTextSize(label).x + ImGui::GetStyle().FramePadding.x * 2;
}

// A radio button is a square as high as a frame, a gap, and then its text.
float RadioWidth(const char* label) {
    return ImGui::GetFrameHeight() + ImGui::GetStyle().ItemInnerSpacing.x + ImGui::CalcTextSize(label).x;
}

// The game data must be loaded by now, as it is dereferenced without a check.
const StaticConfiguration& Rules() {
    return *game::GameData::Get()->GetStaticConfiguration();
}

// A bound of 0 or less counts as none, so the result is at least 1 and the sliders, which start
// from 1, get a valid range.
int SliderMost(TileType type) {
    const int most = editor::MaxHitPoints(Rules(), type);
    return most > 0 ? most : MAX_SLIDER_HIT_POINTS;
}

}  // namespace

COMPONENT(LevelEditorPanel);

Ref<LevelEditorPanel> LevelEditorPanel::Show(Ref<LevelEditorGrid> editor) {
    const Ref<LevelEditorPanel> panel = Open<LevelEditorPanel>("LevelEditorPanel");
    if (!panel) return nullptr;
    // The editor is read at once for its size, so it must not be null. The size is copied because
    // the sliders change the copy, and the level follows only when Resize is pressed.
    panel->m_editor = editor;
    panel->m_width = editor->GetGrid().width;
    panel->m_height = editor->GetGrid().height;
    return panel;
}

// Applies a change to the level as a whole or not at all. The change may throw to refuse, as
// AddAreaObjective does without an area, and Rebuild throws for a level the rules cannot build;
// either way the level returns to what it was and the message is shown. Code that alters the
// level's records should run in here, or the board will not show it.
void LevelEditorPanel::Edit(const std::function<void()>& change) {
    LevelEditorLevelData& data = m_editor->GetLevelData();
    // A full copy, taken before the change runs. Rebuild writes into the level too, so undoing the
    // change alone would not be enough.
    const LevelEditorLevelData before = data;
    try {
        change();
        m_editor->Rebuild();
        m_error.clear();
    } catch (const std::exception& error) {
        // The level is restored in place through the reference, then shown again, since the board
        // has to match the restored records.
        m_error = error.what();
        data = before;
        m_editor->Rebuild();
    }
}

void LevelEditorPanel::PaintCell(Point cell) {
    // Selecting leaves the level as it is, so it skips Edit and the cost of a rebuild.
    if (m_tool == Tool::Select) {
        m_selected = cell;
        return;
    }
    Edit([&] {
        LevelEditorLevelData& data = m_editor->GetLevelData();
        LevelEditorLevelData::GridLayout& layout = Layout(data);
        LevelEditorLevelData::SubGrid& board = data.subGrids.front();
        // Tiles and layers are stored in the editor's row order, so they need this index. Belts
        // and areas take the board's cell unchanged, and spawners use only its column.
        const auto index = std::size_t(m_editor->LayoutIndex(cell));
        switch (m_tool) {
            // PaintTile is not given the old tile, so the cell's entry is replaced outright; the
            // two frame tools below start from the tile that is there.
            case Tool::Tile:
                (*layout.tiles)[index] =
                    editor::PaintTile(Rules(), {.tile = m_tile, .group = m_tileGroup, .hp = m_tileHp});
                break;
            case Tool::Frame:
                (*layout.tiles)[index] = editor::FrameStack(Rules(), (*layout.tiles)[index], m_frames);
                break;
            case Tool::Unframe: (*layout.tiles)[index] = editor::Unframe(Rules(), (*layout.tiles)[index]); break;
            case Tool::Layer: {
                std::vector<LayerType>& layers = (*layout.layers)[index];
                // A cell holds a layer type once, so painting the same one again adds nothing. A
                // new one goes to the end of the list.
                if (m_layer != LayerType::None && std::ranges::find(layers, m_layer) == layers.end()) {
                    layers.push_back(m_layer);
                }
                break;
            }
            case Tool::ClearLayers: (*layout.layers)[index].clear(); break;
            // Any number from 0 up counts as a spawner and -1 as none. The tool toggles between
            // none and 0, so a column holding 2 goes to -1 on the first press and to 0, not 2, on
            // the second. The row of the pressed cell does not matter.
            case Tool::Spawner: {
                int& spawner = (*layout.spawners)[std::size_t(cell.x)];
                spawner = spawner < 0 ? 0 : -1;
                break;
            }
            // The index returned is the belt that the next press works on; NewBelt sets it to -1
            // beforehand.
            case Tool::Belt: m_belt = editor::PressBeltCell(board.conveyorBeltConfigs, m_belt, cell); break;
            case Tool::Area: {
                // Starts a new area after NewArea, and also when the index points past the list,
                // for instance after a failed edit took the new area away again.
                if (m_area < 0 || m_area >= int(board.expansionAreas.size())) {
                    m_area = int(board.expansionAreas.size());
                    board.expansionAreas.emplace_back();
                }
                std::vector<Point>& area = board.expansionAreas[std::size_t(m_area)].area;
                // Pressing a cell that the area already has takes it out.
                if (const auto at = std::ranges::find(area, cell); at != area.end()) {
                    area.erase(at);
                } else {
                    area.push_back(cell);
                }
                break;
            }
            // Handled before the edit began; the case is here so that the switch names each tool.
            case Tool::Select: break;
        }
    });
}

// Hit points and colour are reset along with the type, so that values chosen for the previous tile
// do not carry over to one with other bounds.
void LevelEditorPanel::SelectTile(TileType type) {
    m_tile = type;
    m_tileHp = editor::StartHitPoints(Rules(), type);
    m_tileGroup = MatchGroup::None;
    m_tool = Tool::Tile;
}

void LevelEditorPanel::SelectTile(const game::LevelEditorToolbars::GroupedTile& tile) {
    // Has to come first, as it resets the colour and hit points that the next two lines set.
    SelectTile(tile.tile);
    m_tileGroup = tile.group;
    m_tileHp = tile.hp;
}

// Looks the tool up by its label in TOOLS. For an unknown name it returns false and the current
// tool stays.
bool LevelEditorPanel::SelectTool(std::string_view name) {
    // The labels are C strings; as string views they are compared by content rather than by
    // address.
    const auto tool = std::ranges::find(TOOLS, name, [](const auto& entry) { return std::string_view(entry.second); });
    if (tool == std::end(TOOLS)) return false;
    m_tool = tool->first;
    return true;
}

void LevelEditorPanel::AddObjective(ObjectiveType type, int target) {
    Edit([&] { m_editor->GetLevelData().config.objectives.push_back({.type = type, .target = target}); });
}

void LevelEditorPanel::AddAreaObjective(ObjectiveType type, int target) {
    Edit([&] {
        // Called for its effect: it makes sure there is a first board for the next line to take.
        Layout(m_editor->GetLevelData());
        LevelEditorLevelData::SubGrid& board = m_editor->GetLevelData().subGrids.front();
        // Thrown inside Edit, so the text ends up as the panel's error message and the level stays
        // as it was.
        if (board.expansionAreas.empty()) throw std::invalid_argument("Lay out a hidden area first");
        // Without one being laid out, the last.
        if (m_area < 0 || m_area >= int(board.expansionAreas.size())) m_area = int(board.expansionAreas.size()) - 1;
        board.expansionAreas[std::size_t(m_area)].objectives.push_back({.type = type, .target = target});
    });
}

// An index outside the list removes nothing, though the board is still rebuilt.
void LevelEditorPanel::RemoveObjective(int index) {
    Edit([&] {
        auto& objectives = m_editor->GetLevelData().config.objectives;
        if (index >= 0 && index < int(objectives.size())) objectives.erase(objectives.begin() + index);
    });
}

// A level has at least one move: 0 or -5 becomes 1.
void LevelEditorPanel::SetMoves(int moves) {
    Edit([&] { m_editor->GetLevelData().config.moves = std::max(moves, 1); });
}

// Adds nothing to the level yet. With -1 no belt is being laid, and the first press on the board
// goes to PressBeltCell with that index.
void LevelEditorPanel::NewBelt() {
    m_belt = -1;
    m_tool = Tool::Belt;
}

void LevelEditorPanel::ExtendBelt(int belt) {
    m_belt = belt;
    m_tool = Tool::Belt;
}

// Sets both ends together, so a caller changing one passes the other's present value. The level
// must already have a board, since the first one is taken without a check; DrawBelts returns early
// when there is none.
void LevelEditorPanel::SetBeltWarps(int belt, WarpDirection in, WarpDirection out) {
    Edit([&] {
        auto& belts = m_editor->GetLevelData().subGrids.front().conveyorBeltConfigs;
        if (belt < 0 || belt >= int(belts.size())) throw std::invalid_argument("There is no such belt");
        belts[std::size_t(belt)].warpIn = in;
        belts[std::size_t(belt)].warpOut = out;
    });
}

void LevelEditorPanel::RemoveBelt(int belt) {
    Edit([&] {
        auto& belts = m_editor->GetLevelData().subGrids.front().conveyorBeltConfigs;
        if (belt < 0 || belt >= int(belts.size())) throw std::invalid_argument("There is no such belt");
        belts.erase(belts.begin() + belt);
    });
    // The belt being laid keeps its place in the list, or none is laid.
    if (m_belt == belt) {
        m_belt = -1;
    } else if (m_belt > belt) {
        // With belt 3 being laid, removing belt 1 moves it to index 2, and the next press must go
        // on with that same belt.
        --m_belt;
    }
}

// The area itself is added by the first press on the board, so choosing this and then another tool
// leaves no empty area behind.
void LevelEditorPanel::NewArea() {
    m_area = -1;
    m_tool = Tool::Area;
}

// Sets one field on the selected cell, replacing it if it exists. A cell has one record in each
// list, and a record has one field for each pair of component and name: setting 3 and then 5 for
// the same pair leaves a single field with 5. The value may be empty; without a name or a selected
// cell nothing happens.
void LevelEditorPanel::SetOverride(bool onTile, ComponentType component, const std::string& name,
                                   const std::string& value) {
    if (!m_selected || name.empty()) return;
    const Point cell = *m_selected;
    Edit([&] {
        LevelEditorLevelData::GridLayout& layout = Layout(m_editor->GetLevelData());
        auto& records = onTile ? layout.tileOverrides : layout.componentOverrides;
        // The list is optional in the level and is created by the first override.
        if (!records) records.emplace();
        auto record = std::ranges::find_if(*records, [&](const Override& o) { return o.x == cell.x && o.y == cell.y; });
        // Inserting may move the list's storage, so the iterator is taken anew from insert.
        if (record == records->end()) record = records->insert(records->end(), Override{.x = cell.x, .y = cell.y});
        const auto field = std::ranges::find_if(
            record->fields, [&](const OverrideField& f) { return f.componentType == component && f.name == name; });
        if (field != record->fields.end()) {
            field->value = value;
        } else {
            record->fields.push_back({.componentType = component, .name = name, .value = value});
        }
    });
}

void LevelEditorPanel::Resize(int width, int height) {
    Edit([&] { m_editor->Resize(width, height); });
    // Read back from the level rather than taken from the arguments: if the edit failed, the
    // sliders return to the size the level still has.
    m_width = m_editor->GetGrid().width;
    m_height = m_editor->GetGrid().height;
    // The selected cell may no longer be on the board.
    m_selected.reset();
}

// Goes without Edit, since there is no change to the board to show or to undo.
void LevelEditorPanel::Save() {
    try {
        m_editor->Save();
        m_error.clear();
        m_status = "Saved to " + m_editor->GetLevelData().filePath;
    } catch (const std::exception& error) {
        m_error = error.what();
    }
}

void LevelEditorPanel::Play() {
    try {
        m_editor->Play();
        m_error.clear();
        // Reached only if the level was accepted. When Play throws, the panel stays open to show
        // why.
        Close();
    } catch (const std::exception& error) {
        m_error = error.what();
    }
}

void LevelEditorPanel::PaintWithPointer() {
    const ImGuiIO& io = ImGui::GetIO();
    // Letting go of the button or moving onto a window ends the drag, so the next cell counts as a
    // fresh press.
    if (io.WantCaptureMouse || !ImGui::IsMouseDown(ImGuiMouseButton_Left)) {
        m_lastPainted.reset();
        return;
    }
    const std::optional<Point> cell = m_editor->CellAt(Input::PointerPosition());
    // A drag paints each cell once; the belt and area tools take one cell a press.
    const bool paintsOnDrag = m_tool != Tool::Belt && m_tool != Tool::Area && m_tool != Tool::Select;
    // Off the board nothing is painted, but the drag goes on and resumes when the pointer returns.
    // While the pointer rests on one cell the press acts once, not once a frame.
    if (!cell || cell == m_lastPainted || (m_lastPainted && !paintsOnDrag)) return;
    const bool isDragging = m_lastPainted.has_value();
    // Noted before painting, so that an edit the rules refuse is not tried again in each frame the
    // button is held.
    m_lastPainted = cell;
    // The press decides whether the spawner tool sets or clears, and the drag does the same to every column it
    // crosses, however many of its cells it passes.
    if (m_tool == Tool::Spawner && isDragging && HasSpawner(cell->x) == m_isSettingSpawners) return;
    PaintCell(*cell);
    // Read after painting, so it holds the outcome of the press. Pressing an empty column sets a
    // spawner and stores true; dragging on to a column that has one skips it, and one without gets
    // its own.
    if (m_tool == Tool::Spawner && !isDragging) m_isSettingSpawners = HasSpawner(cell->x);
}

// Only looks: a board or spawner list that is absent counts as no spawner, where Layout would
// create it.
bool LevelEditorPanel::HasSpawner(int column) const {
    const LevelEditorLevelData& data = m_editor->GetLevelData();
    if (data.subGrids.empty() || !data.subGrids.front().grid) return false;
    const auto& spawners = data.subGrids.front().grid->spawners;
    return spawners && column >= 0 && column < int(spawners->size()) && (*spawners)[std::size_t(column)] >= 0;
}

void LevelEditorPanel::Draw() {
    // The panel has nothing to edit once the editor's object is gone.
    if (!m_editor) return Close();
    const ImGuiIO& io = ImGui::GetIO();
    // Position and size are applied when the window appears; after that the user can move and
    // resize it.
    ImGui::SetNextWindowPos({0, 0}, ImGuiCond_Appearing);
    ImGui::SetNextWindowSize({PANEL_WIDTH, io.DisplaySize.y}, ImGuiCond_Appearing);
    ImGui::Begin("Level editor", nullptr, ImGuiWindowFlags_NoCollapse);
    // Passed through "%s", so that a percent sign in the path is printed rather than read as a
    // format.
    ImGui::TextWrapped("%s", m_editor->GetLevelData().filePath.c_str());
    if (ImGui::Button("Save")) Save();
    ImGui::SameLine();
    if (ImGui::Button("Play")) Play();
    if (!m_error.empty()) ImGui::TextColored({1, 0.4f, 0.4f, 1}, "%s", m_error.c_str());
    if (!m_status.empty()) ImGui::TextWrapped("%s", m_status.c_str());
    if (m_editor->GetLevelData().config.objectives.empty()) {
        ImGui::TextWrapped("No objectives yet: the level plays, and saves among the story's levels, once it has one");
    }
    DrawPalette();
    DrawSettings();
    DrawObjectives();
    DrawBoosters();
    DrawOverrides();
    ImGui::End();
    // Drawn after End because the grid lines belong to the board and not to this window.
    m_editor->DrawGrid();
    // Comes last, so that a tool picked in this frame is already in effect and the board is
    // rebuilt by a press only after the lists above have been drawn.
    PaintWithPointer();
}

// Reads the markers on the board, so it tells what the board shows on the cell rather than what
// the records say. The result is empty without a selected cell.
std::vector<std::string> LevelEditorPanel::SelectedCellContents() const {
    std::vector<std::string> lines;
    if (!m_selected) return lines;
    for (const Ref<LevelEditorTile>& tile : m_editor->MarkersAt<LevelEditorTile>(*m_selected)) {
        std::string line = fmt::format("Tile: {}", tile->tileType.type);
        // The colour is left out when there is none. A red tile with 2 hit points ends in " (Red),
        // 2 hp", a colourless one in ", 2 hp".
        if (tile->tileType.group != MatchGroup::None) line += fmt::format(" ({})", tile->tileType.group);
        lines.push_back(line + fmt::format(", {} hp", tile->tileType.hp));
    }
    for (const Ref<LevelEditorLayer>& layer : m_editor->MarkersAt<LevelEditorLayer>(*m_selected)) {
        lines.push_back(fmt::format("Layer: {}", layer->layerType));
    }
    for (const Ref<LevelEditorConveyor>& belt : m_editor->MarkersAt<LevelEditorConveyor>(*m_selected)) {
        // Indices start at 0 and the text at 1, so belt 0 at flow index 2 reads "Belt 1, cell 3",
        // the same number that DrawBelts lists.
        lines.push_back(fmt::format("Belt {}, cell {}", belt->conveyorIndex + 1, belt->flowIndex + 1));
    }
    for (const Ref<Modifier>& modifier : m_editor->MarkersAt<Modifier>(*m_selected)) {
        if (modifier->ModifierType == Modifier::Type::RespawningTile) lines.push_back("Respawning tile");
    }
    return lines;
}

void LevelEditorPanel::DrawPalette() {
    if (!ImGui::CollapsingHeader("Palette", ImGuiTreeNodeFlags_DefaultOpen)) return;
    for (std::size_t i = 0; i < std::size(TOOLS); ++i) {
        const auto& [tool, name] = TOOLS[i];
        if (i > 0) SameLineIfFits(RadioWidth(name));
        if (ImGui::RadioButton(name, m_tool == tool)) m_tool = tool;
    }
    DrawToolbars();
    const auto rules = game::GameData::Get()->GetStaticConfiguration();
    // None comes first, then the types in the order of the rules. Several rules entries may share
    // a type, which is offered once.
    std::vector<LayerType> layers{LayerType::None};
    for (const LayerObjectConfig& layer : rules->layers) {
        if (std::ranges::find(layers, layer.type) == layers.end()) layers.push_back(layer.type);
    }
    DrawTileTools();
    ImGui::SetNextItemWidth(200);
    // Choosing a value also picks its tool, here and in the tile and frame controls, so the next
    // press on the board uses it.
    if (EnumCombo<LayerType>("Layer type", m_layer, layers)) m_tool = Tool::Layer;
    DrawFrameGroup();
    DrawBelts();
}

void LevelEditorPanel::DrawToolbars() {
    const Ref<game::LevelEditorToolbars> toolbars = m_editor->Data().toolbars;
    if (!toolbars) return;
    using Toolbars = game::LevelEditorToolbars;
    // The editor edits the main boards; it has no spin or cascade boards of their own.
    const auto row = [&]<class T>(const Toolbars::Category<T>& category, auto text, auto press) {
        // Draws one category as a foldable row of buttons: `text` gives a tool's caption and
        // `press` is what its button does.
        if (!category.visible || !Toolbars::IsOffered(category.modes, Toolbars::ToolModes::Main)) return;
        if (!ImGui::TreeNode(category.name.c_str())) return;
        // At most `width` buttons a row, and fewer where the panel is too narrow for them.
        for (std::size_t i = 0; i < category.tools.size(); ++i) {
            const std::string shown = text(category.tools[i]);
            // With a width of 3, buttons 0, 3 and 6 begin new lines. The lower bound of 1 avoids a
            // division by zero for a category without a width.
            if (i % std::size_t(std::max(category.width, 1)) != 0) SameLineIfFits(ButtonWidth(shown.c_str()));
            // ImGui hides what follows "##" but uses it to tell widgets apart, so two tools with
            // the same caption still work separately.
            const std::string label = fmt::format("{}##{}{}", shown, category.name, i);
            if (ImGui::SmallButton(label.c_str())) press(category.tools[i]);
        }
        // Extra buttons are matched to their category by name and follow its tools.
        for (const Toolbars::ExtraButton& extra : toolbars->extraButtons) {
            if (extra.categoryName != category.name) continue;
            SameLineIfFits(ButtonWidth(extra.toolName.c_str()));
            if (ImGui::SmallButton(extra.toolName.c_str())) SelectTool(extra.toolName);
        }
        ImGui::TreePop();
    };
    for (const auto& category : toolbars->tileCategories) {
        row(category, [&](TileType tile) { return toolbars->TextOf(tile); }, [&](TileType tile) { SelectTile(tile); });
    }
    // Both lists have the same element type, so one loop serves them.
    for (const auto* categories : {&toolbars->groupedTileCategories, &toolbars->pathTileCategories}) {
        for (const auto& category : *categories) {
            row(
                category, [&](const Toolbars::GroupedTile& tile) { return toolbars->TextOf(tile); },
                [&](const Toolbars::GroupedTile& tile) { SelectTile(tile); });
        }
    }
    for (const auto& category : toolbars->frameCategories) {
        row(
            category,
            [](const Toolbars::Frame& frame) {
                // A single hit point is left unsaid: the caption is the bare name for 1, and the
                // name followed by 3 for 3.
                return frame.hp > 1 ? fmt::format("{} {}", frame.tile, frame.hp) : std::string(NameOf(frame.tile));
            },
            [&](const Toolbars::Frame& frame) { SelectFrames({{.tile = frame.tile, .hp = frame.hp}}); });
    }
    // A composite offers its base tiles to paint and its groups of frames to put round them.
    for (const auto& category : toolbars->compositeTileCategories) {
        if (!category.visible || !ImGui::TreeNode(category.name.c_str())) continue;
        for (std::size_t i = 0; i < category.tools.size(); ++i) {
            // Composites repeat each other's captions, such as "Frames 1", so each gets an ID
            // scope of its own.
            ImGui::PushID(int(i));
            for (const Toolbars::GroupedTile& base : category.tools[i].baseTiles) {
                if (ImGui::SmallButton(toolbars->TextOf(base).c_str())) SelectTile(base);
                ImGui::SameLine();
            }
            for (std::size_t g = 0; g < category.tools[i].frameGroups.size(); ++g) {
                std::vector<editor::Frame> frames;
                for (const Toolbars::CompositeTileFrame& frame : category.tools[i].frameGroups[g].frames) {
                    // A composite's frame is put on with its full hit points.
                    frames.push_back({.tile = frame.tile, .hp = frame.maxHP});
                }
                const std::string label = fmt::format("Frames {}##{}", g + 1, g);
                if (ImGui::SmallButton(label.c_str())) SelectFrames(frames);
                ImGui::SameLine();
            }
            // Each button above ends with SameLine, so without this the next composite would
            // continue on the same line.
            ImGui::NewLine();
            ImGui::PopID();
        }
        ImGui::TreePop();
    }
    for (const auto& category : toolbars->layerCategories) {
        row(
            static_cast<const Toolbars::Category<LayerType>&>(category),
            [&](LayerType layer) { return toolbars->TextOf(layer); }, [&](LayerType layer) { SelectLayer(layer); });
    }
}

void LevelEditorPanel::DrawTileTools() {
    // These two are offered whether or not the rules list them; the search below keeps them from
    // appearing twice.
    std::vector<TileType> tiles{TileType::None, TileType::MatchableRandom};
    for (const TileObjectConfig& tile : Rules().tiles) {
        if (std::ranges::find(tiles, tile.type) == tiles.end()) tiles.push_back(tile.type);
    }
    // A copy is edited so that SelectTile makes the change and resets the colour and hit points
    // with it.
    TileType tile = m_tile;
    ImGui::SetNextItemWidth(200);
    if (EnumCombo<TileType>("Tile type", tile, tiles)) SelectTile(tile);
    ImGui::SetNextItemWidth(120);
    // Sets the colour alone, keeping the type and hit points already chosen.
    if (EnumCombo<MatchGroup>("Colour", m_tileGroup, COLOURS)) m_tool = Tool::Tile;
    // Random pieces come from the tile group, with one hit point.
    if (m_tile == TileType::MatchableRandom || m_tile == TileType::MatchableRandomNonMatching) return;
    ImGui::SetNextItemWidth(120);
    if (ImGui::SliderInt("Hit points", &m_tileHp, 1, SliderMost(m_tile))) m_tool = Tool::Tile;
}

void LevelEditorPanel::DrawFrameGroup() {
    ImGui::TextUnformatted("Frames, outermost first");
    const std::vector<TileType> frameTypes = editor::FrameTypes(Rules());
    for (int i = 0; i < int(m_frames.size()); ++i) {
        editor::Frame& frame = m_frames[std::size_t(i)];
        // The rows use the same labels, so the index tells their widgets apart.
        ImGui::PushID(i);
        ImGui::SetNextItemWidth(150);
        if (EnumCombo<TileType>("##frame", frame.tile, frameTypes)) {
            // The new type may allow less: 5 hit points on a type bounded at 3 become 3.
            frame.hp = std::clamp(frame.hp, 1, SliderMost(frame.tile));
            m_tool = Tool::Frame;
        }
        ImGui::SameLine();
        ImGui::SetNextItemWidth(80);
        if (ImGui::SliderInt("##hp", &frame.hp, 1, SliderMost(frame.tile))) m_tool = Tool::Frame;
        if (m_frames.size() > 1) SameLineIfFits(ButtonWidth("Remove"));
        // A sole frame gets no Remove button, so the list keeps at least one entry.
        const bool remove = m_frames.size() > 1 && ImGui::SmallButton("Remove");
        ImGui::PopID();
        // Done after PopID to keep ImGui's ID stack balanced. The loop stops because `frame` and
        // the later indices no longer fit the list; the rest is drawn again next frame.
        if (remove) {
            m_frames.erase(m_frames.begin() + i);
            break;
        }
    }
    // The button is drawn even if the rules have no frame types, but then a press does nothing, as
    // there is no first type to take.
    if (ImGui::Button("Add a frame") && !frameTypes.empty()) {
        m_frames.push_back({frameTypes.front(), 1});
        m_tool = Tool::Frame;
    }
}

void LevelEditorPanel::DrawBelts() {
    if (ImGui::Button("New belt")) NewBelt();
    ImGui::SameLine();
    if (ImGui::Button("New area")) NewArea();
    const LevelEditorLevelData& data = m_editor->GetLevelData();
    if (data.subGrids.empty()) return;
    const auto& belts = data.subGrids.front().conveyorBeltConfigs;
    for (int i = 0; i < int(belts.size()); ++i) {
        const auto& belt = belts[std::size_t(i)];
        ImGui::PushID(i);
        const bool isLaid = m_tool == Tool::Belt && m_belt == i;
        // A belt without a list of cells counts as 0 long.
        ImGui::Text("%sBelt %d: %d cells", isLaid ? "> " : "", i + 1, belt.flowTiles ? int(belt.flowTiles->size()) : 0);
        ImGui::SameLine();
        const bool extend = ImGui::SmallButton("Extend");
        SameLineIfFits(ButtonWidth("Remove"));
        const bool remove = ImGui::SmallButton("Remove");
        // Copies, because the belt itself is read-only here and has to change through SetBeltWarps
        // and its rebuild.
        WarpDirection in = belt.warpIn, out = belt.warpOut;
        ImGui::SetNextItemWidth(110);
        const bool isInChanged = WarpCombo("In from", in);
        SameLineIfFits(110 + ImGui::CalcTextSize("Out to").x);
        ImGui::SetNextItemWidth(110);
        const bool isOutChanged = WarpCombo("Out to", out);
        // Clicks are only noted up to this point, so that the ID scope is closed before either
        // return below.
        ImGui::PopID();
        // The list changes under the loop after any of these.
        if (extend) ExtendBelt(i);
        if (isInChanged || isOutChanged) return SetBeltWarps(i, in, out);
        if (remove) return RemoveBelt(i);
    }
    ImGui::Text("Hidden areas: %d", int(data.subGrids.front().expansionAreas.size()));
    // The board shows no spawners, so they are listed by column, counted from 1.
    std::string columns;
    if (const auto& grid = data.subGrids.front().grid; grid && grid->spawners) {
        for (std::size_t x = 0; x < grid->spawners->size(); ++x) {
            // Spawner entries of 0, -1 and 0 are listed as "1 3".
            if ((*grid->spawners)[x] >= 0) columns += fmt::format(" {}", x + 1);
        }
    }
    ImGui::TextWrapped("Spawners:%s", columns.empty() ? " none" : columns.c_str());
}

void LevelEditorPanel::DrawSettings() {
    if (!ImGui::CollapsingHeader("Level", ImGuiTreeNodeFlags_DefaultOpen)) return;
    int moves = m_editor->GetConfig().moves;
    ImGui::SetNextItemWidth(120);
    // Compared with the level's value so that the board is rebuilt only for a real change.
    if (ImGui::InputInt("Moves", &moves) && moves != m_editor->GetConfig().moves) SetMoves(moves);
    ImGui::SetNextItemWidth(120);
    // The sliders move the panel's copy alone. Were the level resized while dragging, a pass
    // through a small size would already drop cells.
    ImGui::SliderInt("Width", &m_width, 1, MAX_SIZE);
    ImGui::SetNextItemWidth(120);
    ImGui::SliderInt("Height", &m_height, 1, MAX_SIZE);
    if (ImGui::Button("Resize")) Resize(m_width, m_height);
}

void LevelEditorPanel::DrawObjectives() {
    if (!ImGui::CollapsingHeader("Objectives", ImGuiTreeNodeFlags_DefaultOpen)) return;
    const auto& objectives = m_editor->GetConfig().objectives;
    for (int i = 0; i < int(objectives.size()); ++i) {
        ImGui::PushID(i);
        ImGui::Text("%s  %d", std::string(NameOf(objectives[std::size_t(i)].type)).c_str(),
                    objectives[std::size_t(i)].target);
        ImGui::SameLine();
        const bool remove = ImGui::SmallButton("Remove");
        ImGui::PopID();
        // The loop must end here, since the removal has changed the list it runs over.
        if (remove) return RemoveObjective(i);
    }
    ImGui::SetNextItemWidth(130);
    EnumCombo<ObjectiveType>("##objective", m_newObjective, Values<ObjectiveType>());
    ImGui::SameLine();
    ImGui::SetNextItemWidth(100);
    // Typing 0 gives 1, and 250 gives 100.
    if (ImGui::InputInt("##target", &m_newTarget)) m_newTarget = std::clamp(m_newTarget, 1, MAX_TARGET);
    SameLineIfFits(ButtonWidth("Add"));
    if (ImGui::Button("Add")) AddObjective(m_newObjective, m_newTarget);
    SameLineIfFits(ButtonWidth("To area"));
    if (ImGui::Button("To area")) AddAreaObjective(m_newObjective, m_newTarget);
    const LevelEditorLevelData& data = m_editor->GetLevelData();
    if (data.subGrids.empty()) return;
    const auto& areas = data.subGrids.front().expansionAreas;
    for (std::size_t i = 0; i < areas.size(); ++i) {
        std::string goals;
        for (const Objective& objective : areas[i].objectives) {
            goals += fmt::format(" {} {}", NameOf(objective.type), objective.target);
        }
        // An area counts as hidden by its objectives, so one without any is listed as "not
        // hidden".
        ImGui::Text("Area %d:%s", int(i + 1), goals.empty() ? " not hidden" : goals.c_str());
    }
}

void LevelEditorPanel::DrawBoosters() {
    if (!ImGui::CollapsingHeader("Pre-game boosters")) return;
    LevelEditorLevelData& data = m_editor->GetLevelData();
    const auto& boosters = game::GameData::Get()->staticConfig->preGameBoosterData;
    // The flags are matched to the boosters by position; stopping at the shorter list covers a
    // level with fewer flags than there are boosters.
    for (std::size_t i = 0; i < boosters.size() && i < data.preGameBoosters.size(); ++i) {
        bool isOn = data.preGameBoosters[i];
        // Written without Edit, because the flags matter to a test play and not to the board. The
        // checkbox needs a bool to point at, so the flag passes through a local one.
        if (ImGui::Checkbox(boosters[i]->Id().c_str(), &isOn)) data.preGameBoosters[i] = isOn;
    }
}

void LevelEditorPanel::DrawOverrides() {
    if (!ImGui::CollapsingHeader("Overrides")) return;
    if (!m_selected) {
        ImGui::TextWrapped("Pick a cell with the Select tool.");
        return;
    }
    ImGui::Text("Cell %d, %d", m_selected->x, m_selected->y);
    for (const std::string& line : SelectedCellContents()) ImGui::TextUnformatted(line.c_str());
    const LevelEditorLevelData& data = m_editor->GetLevelData();
    if (!data.subGrids.empty() && data.subGrids.front().grid) {
        const auto& grid = *data.subGrids.front().grid;
        // Fields from both lists are shown alike, tile overrides first. Either list may be absent.
        for (const auto* records : {&grid.tileOverrides, &grid.componentOverrides}) {
            if (!*records) continue;
            for (const Override& record : **records) {
                if (record.x != m_selected->x || record.y != m_selected->y) continue;
                for (const OverrideField& field : record.fields) {
                    ImGui::BulletText("%s %s = %s", std::string(NameOf(field.componentType)).c_str(),
                                      field.name.c_str(), field.value.c_str());
                }
            }
        }
    }
    ImGui::SetNextItemWidth(200);
    EnumCombo<ComponentType>("Component", m_overrideComponent, Values<ComponentType>());
    ImGui::SetNextItemWidth(200);
    ImGui::InputText("Name", &m_overrideName);
    ImGui::SetNextItemWidth(200);
    ImGui::InputText("Value", &m_overrideValue);
    // The flag picks the list: true writes to the tile overrides, false to the component
    // overrides.
    if (ImGui::Button("Set on tile")) SetOverride(true, m_overrideComponent, m_overrideName, m_overrideValue);
    ImGui::SameLine();
    if (ImGui::Button("Set on layers")) SetOverride(false, m_overrideComponent, m_overrideName, m_overrideValue);
}

}  // namespace quillby::panels
