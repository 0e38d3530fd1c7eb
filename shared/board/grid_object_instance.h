#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "shared/board/cell.h"
#include "shared/board/elements/game_component.h"
#include "shared/board/grid_object.h"
#include "shared/board/grid_object_edges.h"
#include "shared/config/board/override.h"
#include "shared/config/economy/consumable.h"

namespace quillby::rules {

class GridObjectModifier;

// A live tile or layer: the state that changes during play, and the components to which it passes every moment of its
// life. Where the level is given by pointer it is null for an object of the level editor.
class GridObjectInstance {
public:
    virtual ~GridObjectInstance() = default;

    // Unique in a level; -1 once the object has been released.
    int Id() const { return m_id; }
    void SetId(int id) { m_id = id; }

    virtual TileInstance* AsTile() { return nullptr; }
    virtual LayerInstance* AsLayer() { return nullptr; }

    // Null while the object is off the board, and then it has no position either.
    rules::Cell* Cell() const { return m_cell; }
    Point Position() const {
        if (!m_cell) [[unlikely]]
            FailOffBoard();
        return m_cell->Position();
    }
    int X() const { return Position().x; }
    int Y() const { return Position().y; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }

    // For a further part of a multi-cell object the id of its owner, else -1.
    int Reference() const { return m_reference; }
    void SetReference(int id) { m_reference = id; }
    // The id of the tile that framed this one before, or -1.
    int PrevFramedId() const { return m_prevFramedId; }
    void SetPrevFramedId(int id) { m_prevFramedId = id; }
    bool WasRevealedFromExpansionArea() const { return m_wasRevealedFromExpansionArea; }
    void SetWasRevealedFromExpansionArea(bool revealed) { m_wasRevealedFromExpansionArea = revealed; }
    const GridObjectEdges& Edges() const { return m_edges; }
    void SetEdges(const GridObjectEdges& edges);

    int HitPoints() const { return m_hitPoints; }
    void SetHitPoints(int hitPoints) {
        m_hitPoints = hitPoints;
        NoteCellChange();
    }
    bool IsDestroyed() const { return m_hitPoints < 1; }
    bool IsBreakable() const { return m_isBreakable; }
    void SetIsBreakable(bool isBreakable) { m_isBreakable = isBreakable; }
    bool IsBoosterBlocker() const;
    bool IsValidDamageTarget() const;
    // Whether the damage was taken.
    virtual bool Damage(Gamelogic& gamelogic, int amount, MatchGroup damageGroup, int damageSourceId);

    // The base value passed through the modifiers: all of them, or those that affect combinations.
    int ObjectiveValue() const;
    int ComboAffectingObjectiveValue() const;
    void SetObjectiveValue(int value) { m_objectiveValue = value; }
    void AddModifier(Gamelogic& gamelogic, GridObjectModifier* modifier);
    void RemoveModifier(GridObjectModifier* modifier);
    // Takes over the other's base value and its modifiers, which arrive in reverse order.
    void TransferModifiers(GridObjectInstance* other);

    // Applies "hitPoints" and "objectiveValue"; other names are the components'.
    void ApplyOverrides(std::span<const OverrideField> fields);

    const std::vector<GameComponent*>& Components() const { return m_components; }
    void AddComponent(GameComponent* component) {
        m_components.push_back(component);
        if (!m_objectiveProvider) m_objectiveProvider = component->AsObjectiveProvider();
        m_hasBoosterBlocker |= component->GetComponentType() == ComponentType::BoosterBlocker;
    }
    void RemoveComponent(GameComponent* component);
    void RemoveComponents() {
        m_components.clear();
        m_objectiveProvider = nullptr;
        m_hasBoosterBlocker = false;
    }
    // Whether one of the components stops boosters, which the blasts ask of every cell they reach.
    bool HasBoosterBlocker() const { return m_hasBoosterBlocker; }
    // The first component that says which objective the object stands for, or null.
    const IProvidesObjectiveForTargeting* ObjectiveProvider() const { return m_objectiveProvider; }
    GameComponent* GetComponent(ComponentType type) const;
    BoosterComponent* GetBoosterComponent() const;
    // The first component of a class or interface, or null.
    template <class T>
    T* GetComponent() const {
        for (GameComponent* component : m_components) {
            if (auto* found = dynamic_cast<T*>(component)) return found;
        }
        return nullptr;
    }

    // A null cell takes the object off the board.
    void MoveTo(rules::Cell* cell, bool triggerEvents = true, bool evaluationMove = false);
    // Sets the object's side of the link and does nothing else.
    void ResetCell(rules::Cell* cell) {
        NoteCellChange();
        m_cell = cell;
        NoteCellChange();
    }

    // An object carries at most one.
    void AddMetaCollectible(std::string type, std::int64_t amount);
    bool HasMetaCollectible(std::string_view type) const;
    void GiveMetaCollectibles(Gamelogic& gamelogic);
    void RemoveMetaCollectibles(Gamelogic& gamelogic);

    void OnPreCreated(Gamelogic* gamelogic);
    virtual void OnCreated(Gamelogic* gamelogic);
    void OnSpawnedFromMatch(Gamelogic& gamelogic, const Match& match);
    void OnSwapped();
    void OnHitByBooster(Gamelogic& gamelogic, const BoosterInstanceMetaData& booster);
    void OnDamaged(Gamelogic& gamelogic, int damageSourceId);
    void SendMessage(MessageType message);
    void OnCollect(Gamelogic& gamelogic) { GiveMetaCollectibles(gamelogic); }
    void OnReplaced(Gamelogic& gamelogic);
    virtual void OnBeforeDispose(Gamelogic* gamelogic);
    virtual void Dispose(Gamelogic* gamelogic);

    void EditorInit(Grid& grid);
    // Both ask every component, and answer whether any changed something.
    bool EditorUpdate(Grid& grid, std::vector<Override>& overrides);
    bool EditorInput(Grid& grid, EditorInputType inputType);

    virtual std::string ToString() const = 0;

    bool temporarilyIndestructible = false;
    bool isSpawning = false;

protected:
    GridObjectInstance() = default;
    GridObjectInstance(const GridObjectInstance&) = default;

    void SetGridObject(Gamelogic* gamelogic, const GridObject* definition);
    virtual void OnLeaveCell(rules::Cell* cell, bool triggerEvents) = 0;
    virtual void OnEnterCell(rules::Cell* cell, bool triggerEvents) = 0;
    std::string Describe(std::string_view className, std::string_view typeName) const;
    // Counts a change of the object on its board, for those that read the board once and keep what they read.
    void NoteCellChange() const {
        if (m_cell) m_cell->NoteChange();
    }

    Gamelogic* m_gamelogic = nullptr;
    rules::Cell* m_cell = nullptr;
    bool m_takesZeroDamage = false;
    std::vector<GridObjectModifier*> m_modifiers;

private:
    friend class Grid;

    // Makes a copy a part of a grid snapshot, which reports to no level.
    void DetachInto(rules::Cell* cell);
    [[noreturn]] void FailOffBoard() const;
    void RemoveModifiers();
    template <class Call>
    void ForEachComponent(Call call);

    int m_id = -1;
    int m_hitPoints = 0;
    int m_reference = -1;
    int m_objectiveValue = 0;
    int m_width = 1;
    int m_height = 1;
    int m_prevFramedId = -1;
    bool m_isBreakable = false;
    bool m_wasRevealedFromExpansionArea = false;
    GridObjectEdges m_edges;
    std::vector<GameComponent*> m_components;
    const IProvidesObjectiveForTargeting* m_objectiveProvider = nullptr;  // Kept with the components,
    bool m_hasBoosterBlocker = false;                                     // as is this.
    std::vector<ConsumableBalance> m_metaCollectibles;
};

}  // namespace quillby::rules
