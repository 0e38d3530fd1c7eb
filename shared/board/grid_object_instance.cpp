/*
 * Keeps the changing state of one object on the board and passes what happens to it on to its
 * components. SetGridObject copies the starting values out of the shared definition, and damage,
 * overrides and modifiers then work on the object or on its computed value, leaving the definition
 * alone. Events go to the components in list order, while modifiers form a chain over the
 * objective value. Visible changes are reported through the grid action handler, each report
 * closed by EndAction. Dispose strips the object of components, modifiers and cell.
 */
#include "shared/board/grid_object_instance.h"

#include <algorithm>
#include "shared/board/boosters/booster_component.h"
#include "shared/board/features/grid_object_modifier.h"
#include "shared/config/board/lists.h"
#include "shared/config/board/parse_int.h"
#include "shared/rules/gamelogic.h"

namespace quillby::rules {

// By index, because a component may take itself or the others off the list.
template <class Call>
void GridObjectInstance::ForEachComponent(Call call) {
    // The size is read again at each step, so the loop ends in time when the list shrinks and also
    // reaches components added during a call.
    for (std::size_t i = 0; i < m_components.size(); ++i) call(*m_components[i]);
}

void GridObjectInstance::SetGridObject(Gamelogic* gamelogic, const GridObject* definition) {
    m_gamelogic = gamelogic;
    m_reference = -1;
    // Without a definition the object is just tied to the game, and its hit points, size and other
    // values stay as they were.
    if (!definition) return;
    m_hitPoints = definition->MaxHitPoints();
    m_takesZeroDamage = definition->TakesZeroDamage();
    m_objectiveValue = definition->ObjectiveValue();
    m_width = definition->Width();
    m_height = definition->Height();
    m_isBreakable = definition->IsBreakable();
    NoteCellChange();
}

// Puts the object into a cell without the enter and move calls that MoveTo makes. With no game
// attached, SetEdges then stores without reporting and IsBoosterBlocker answers false.
void GridObjectInstance::DetachInto(rules::Cell* cell) {
    m_gamelogic = nullptr;
    m_cell = cell;
    NoteCellChange();
}

void GridObjectInstance::FailOffBoard() const {
    DebugUtil::Fail("Not on the board: {}", ToString());
}

// For class Tile, id 12 and type name Red this gives "{Tile [12]: Red}", with " @ " and the
// position before the brace if it has a cell. Without a type name it is "{Tile [12]}", even in a
// cell.
std::string GridObjectInstance::Describe(std::string_view className, std::string_view typeName) const {
    std::string text = fmt::format("{{{} [{}]", className, m_id);
    if (!typeName.empty()) {
        text += fmt::format(": {}", typeName);
        if (m_cell) text += " @ " + Position().ToString();
    }
    return text + "}";
}

void GridObjectInstance::SetEdges(const GridObjectEdges& edges) {
    m_edges = edges;
    // The edges are kept even when there is no game to report them to.
    if (!m_gamelogic) return;
    m_gamelogic->GridActionHandler().GridObjectEdgesUpdated(m_id, m_edges);
    m_gamelogic->GridActionHandler().EndAction();
}

bool GridObjectInstance::IsBoosterBlocker() const {
    return m_gamelogic && BoosterComponent::IsBoosterBlocker(*m_gamelogic, m_cell);
}

// One blocking component is enough to refuse damage, and an object without components is a valid
// target.
bool GridObjectInstance::IsValidDamageTarget() const {
    return std::ranges::none_of(m_components, &GameComponent::BlocksDamage);
}

// The result says whether the hit was taken, not whether hit points were lost: an object that
// takes zero damage still tells its components and returns true. Reaching 0 does not remove the
// object here.
bool GridObjectInstance::Damage(Gamelogic& gamelogic, int amount, MatchGroup, int damageSourceId) {
    if (temporarilyIndestructible) return false;
    // Stops at 0: with 3 hit points, a hit of 2 leaves 1 and a hit of 5 leaves 0, not -2.
    if (!m_takesZeroDamage) m_hitPoints = m_hitPoints > amount ? m_hitPoints - amount : 0;
    NoteCellChange();
    OnDamaged(gamelogic, damageSourceId);
    return true;
}

int GridObjectInstance::ObjectiveValue() const {
    int value = m_objectiveValue;
    // Each modifier works on the result of the one before, so their order counts. From a base of
    // 2, adding 1 and then doubling gives 6, while doubling first gives 5.
    for (const GridObjectModifier* modifier : m_modifiers) value = modifier->ModifyObjectiveValue(value);
    return value;
}

// Same base and same order as ObjectiveValue(), but modifiers that do not affect combos are passed
// over.
int GridObjectInstance::ComboAffectingObjectiveValue() const {
    int value = m_objectiveValue;
    for (const GridObjectModifier* modifier : m_modifiers) {
        if (modifier->AffectsCombos()) value = modifier->ModifyObjectiveValue(value);
    }
    return value;
}

void GridObjectInstance::AddModifier(Gamelogic& gamelogic, GridObjectModifier* modifier) {
    // On the list before Init, so a modifier that asks for the objective value while it starts is
    // already part of the answer.
    m_modifiers.push_back(modifier);
    modifier->Init(gamelogic, this);
}

void GridObjectInstance::RemoveModifier(GridObjectModifier* modifier) {
    // Off the list before Dispose, so the object no longer counts the modifier while that shuts
    // down. The factory owns its memory.
    Remove(m_modifiers, modifier);
    modifier->Dispose();
}

void GridObjectInstance::TransferModifiers(GridObjectInstance* other) {
    // The base value moves along with the modifiers, since their results build on it.
    m_objectiveValue = other->m_objectiveValue;
    // The test against this is needed: an object handed to itself would pop and push the same
    // modifier without end.
    while (other != this && !other->m_modifiers.empty()) {
        GridObjectModifier* modifier = other->m_modifiers.back();
        other->m_modifiers.pop_back();
        m_modifiers.push_back(modifier);
        // Transfer takes the place of Dispose and Init, so the modifier changes owner without
        // being shut down and started anew.
        modifier->Transfer(this);
    }
}

void GridObjectInstance::ApplyOverrides(std::span<const OverrideField> fields) {
    // Fields are applied in order, so the last one for a name holds, and names other than these
    // two are ignored here.
    for (const OverrideField& field : fields) {
        if (field.name == "hitPoints") m_hitPoints = ParseInt(field.value);
        if (field.name == "objectiveValue") m_objectiveValue = ParseInt(field.value);
    }
    NoteCellChange();
}

// Takes the component off the list without disposing it. The provider and the booster blocker flag
// are kept values that may have come from it, so both are worked out again from what is left.
void GridObjectInstance::RemoveComponent(GameComponent* component) {
    Remove(m_components, component);
    m_objectiveProvider = nullptr;
    for (const GameComponent* left : m_components) {
        // The assignment is meant: the first provider in the list is kept, and the pointer ends up
        // null if there is none.
        if ((m_objectiveProvider = left->AsObjectiveProvider())) break;
    }
    m_hasBoosterBlocker = std::ranges::any_of(m_components, [](const GameComponent* left) {
        return left->GetComponentType() == ComponentType::BoosterBlocker;
    });
}

GameComponent* GridObjectInstance::GetComponent(ComponentType type) const {
    const auto found = std::ranges::find(m_components, type, &GameComponent::GetComponentType);
    return found == m_components.end() ? nullptr : *found;
}

BoosterComponent* GridObjectInstance::GetBoosterComponent() const {
    for (GameComponent* component : m_components) {
        if (BoosterComponent* booster = component->AsBooster()) return booster;
    }
    return nullptr;
}

void GridObjectInstance::MoveTo(rules::Cell* cell, bool triggerEvents, bool evaluationMove) {
    // Must run while m_cell is still the old cell, before the new one is stored.
    if (m_cell) OnLeaveCell(m_cell, triggerEvents);
    NoteCellChange();
    m_cell = cell;
    // A null cell just takes the object off the board: nothing is entered and the components are
    // not told of a move.
    if (!cell) return;
    NoteCellChange();
    OnEnterCell(cell, triggerEvents);
    // Components hear of the move last, when m_cell and OnEnterCell are both done.
    ForEachComponent([&](GameComponent& component) { component.OnMovedToCell(cell, evaluationMove); });
}

void GridObjectInstance::AddMetaCollectible(std::string type, std::int64_t amount) {
    DebugUtil::AssertTrue(m_metaCollectibles.empty(), "Max one meta collectible per tile");
    m_metaCollectibles.push_back({std::move(type), amount});
    // The name is read back from the list because the parameter was moved from in the line above.
    m_gamelogic->GridActionHandler().MetaCollectibleCreated(m_id, m_metaCollectibles.back().type, amount);
    m_gamelogic->GridActionHandler().EndAction();
}

bool GridObjectInstance::HasMetaCollectible(std::string_view type) const {
    // Looking at the front is enough, as AddMetaCollectible allows one at most.
    return !m_metaCollectibles.empty() && m_metaCollectibles.front().type == type;
}

void GridObjectInstance::GiveMetaCollectibles(Gamelogic& gamelogic) {
    for (const ConsumableBalance& collectible : m_metaCollectibles) {
        // Handlers get a pointer into the list, which is cleared right after, so they must copy
        // what they want to keep.
        gamelogic.EventManager().FireWithParameter(EventType::MetaCollectibleCollected, &collectible);
    }
    m_metaCollectibles.clear();
}

// The counterpart of GiveMetaCollectibles for a loss: it reports the removal and fires no
// collected event.
void GridObjectInstance::RemoveMetaCollectibles(Gamelogic& gamelogic) {
    for (const ConsumableBalance& collectible : m_metaCollectibles) {
        gamelogic.GridActionHandler().MetaCollectibleRemoved(m_id, collectible.type);
        gamelogic.GridActionHandler().EndAction();
    }
    m_metaCollectibles.clear();
}

void GridObjectInstance::OnPreCreated(Gamelogic* gamelogic) {
    ForEachComponent([&](GameComponent& component) { component.OnPreCreated(gamelogic); });
}

void GridObjectInstance::OnCreated(Gamelogic* gamelogic) {
    ForEachComponent([&](GameComponent& component) { component.OnCreated(gamelogic); });
}

void GridObjectInstance::OnSpawnedFromMatch(Gamelogic& gamelogic, const Match& match) {
    ForEachComponent([&](GameComponent& component) { component.OnSpawnedFromMatch(gamelogic, match); });
}

void GridObjectInstance::OnSwapped() {
    ForEachComponent([](GameComponent& component) { component.OnSwapped(); });
}

void GridObjectInstance::OnHitByBooster(Gamelogic& gamelogic, const BoosterInstanceMetaData& booster) {
    ForEachComponent([&](GameComponent& component) { component.OnHitByBooster(gamelogic, booster); });
}

void GridObjectInstance::OnDamaged(Gamelogic& gamelogic, int damageSourceId) {
    ForEachComponent([&](GameComponent& component) { component.OnDamaged(gamelogic, damageSourceId); });
}

void GridObjectInstance::SendMessage(MessageType message) {
    // Uses the object's own game pointer, so an object with components must be attached to a game
    // before it is sent a message.
    ForEachComponent([&](GameComponent& component) { component.OnMessage(*m_gamelogic, message); });
}

void GridObjectInstance::OnReplaced(Gamelogic& gamelogic) {
    ForEachComponent([&](GameComponent& component) { component.OnReplaced(gamelogic); });
}

void GridObjectInstance::OnBeforeDispose(Gamelogic* gamelogic) {
    ForEachComponent([&](GameComponent& component) { component.OnBeforeDispose(gamelogic); });
    RemoveModifiers();
}

void GridObjectInstance::Dispose(Gamelogic* gamelogic) {
    // Components go first, while the modifiers, the cell and the rest of the list are still there
    // to be read.
    ForEachComponent([&](GameComponent& component) { component.Dispose(gamelogic); });
    RemoveModifiers();  // An object that is released without being destroyed first still has them.
    RemoveComponents();
    m_metaCollectibles.clear();
    // Has to stay ahead of the next line, while the object still knows which cell it is leaving.
    NoteCellChange();
    m_cell = nullptr;
    m_wasRevealedFromExpansionArea = false;
    m_reference = -1;
}

// Looks at the list afresh each time round, because RemoveModifier shortens it and would upset a
// running iterator.
void GridObjectInstance::RemoveModifiers() {
    while (!m_modifiers.empty()) RemoveModifier(m_modifiers.back());
}

void GridObjectInstance::EditorInit(Grid& grid) {
    ForEachComponent([&](GameComponent& component) { component.EditorInit(grid); });
}

bool GridObjectInstance::EditorUpdate(Grid& grid, std::vector<Override>& overrides) {
    bool changed = false;
    // The |= does not stop early, so each component gets its update even after one has reported a
    // change.
    ForEachComponent([&](GameComponent& component) { changed |= component.EditorUpdate(grid, overrides); });
    return changed;
}

bool GridObjectInstance::EditorInput(Grid& grid, EditorInputType inputType) {
    bool changed = false;
    ForEachComponent([&](GameComponent& component) { changed |= component.EditorInput(grid, inputType); });
    return changed;
}

}  // namespace quillby::rules
