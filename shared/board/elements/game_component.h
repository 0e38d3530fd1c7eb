#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "shared/config/board/board_enums.h"

namespace quillby {
class PrimitiveHashtable;
struct CoreConfiguration;
struct GroupedTileType;
struct Override;
}  // namespace quillby

namespace quillby::rules {

class BoosterComponent;
class Cell;
class IProvidesObjectiveForTargeting;
class Gamelogic;
class Grid;
class GridObjectInstance;
class TileInstance;
struct BoosterInstanceMetaData;
struct Match;

enum class MessageType { BoosterActivationEnded };

// One behaviour of a tile or layer. The parent object passes every moment of its life on to its components, in list
// order. Where the level is given by pointer it is null for an object that lives in the level editor.
class GameComponent {
public:
    GameComponent() = default;
    GameComponent(const GameComponent&) = delete;
    GameComponent& operator=(const GameComponent&) = delete;
    virtual ~GameComponent() = default;

    virtual ComponentType GetComponentType() const = 0;
    virtual BoosterComponent* AsBooster() { return nullptr; }
    // The component itself when it stands for another tile's objective, which spares the searches a cast.
    virtual const IProvidesObjectiveForTargeting* AsObjectiveProvider() const { return nullptr; }
    // An object is a valid damage target only while none of its components blocks damage.
    virtual bool BlocksDamage() const { return false; }

    // Null before Init and after Dispose.
    GridObjectInstance* Parent() const { return m_parent; }

    // Not called when the definition lists no settings for this component.
    virtual void SetInstanceConfig(const CoreConfiguration&, const PrimitiveHashtable&) {}
    virtual void SetGroupedTileType(const GroupedTileType&) {}
    virtual void Init(GridObjectInstance& parent, Gamelogic* gamelogic);
    // Leaves the event bus and the level's controls. All that the components of a replaced tile are told.
    virtual void Silence(Gamelogic&) {}
    virtual void Dispose(Gamelogic* gamelogic);

    virtual void OnPreCreated(Gamelogic*) {}
    virtual void OnCreated(Gamelogic*) {}
    virtual void OnSpawnedFromMatch(Gamelogic&, const Match&) {}
    virtual void OnSwapped() {}
    virtual void OnMovedToCell(Cell*, bool /*evaluationMove*/) {}
    // True for a component that does anything in OnMovedToCell: a falling tile without one is not followed cell by
    // cell.
    virtual bool HearsMoves() const { return false; }
    virtual void OnDamaged(Gamelogic&, int /*damageSourceId*/) {}
    virtual void OnBeforeDispose(Gamelogic*) {}
    virtual void OnHitByBooster(Gamelogic&, const BoosterInstanceMetaData&) {}
    virtual void OnMessage(Gamelogic&, MessageType) {}
    virtual void OnReplaced(Gamelogic&) {}

    virtual void EditorInit(Grid&) {}
    // Both answer whether they changed anything.
    virtual bool EditorUpdate(Grid&, std::vector<Override>& /*instanceOverrides*/) { return false; }
    virtual bool EditorInput(Grid&, EditorInputType) { return false; }

protected:
    // The parent of a kind that only tiles carry.
    TileInstance* ParentTile() const;
    // Level editor: this component's setting in the overrides of its parent's cell. Reading gives null for none.
    const std::string* ReadOverride(const std::vector<Override>& overrides, std::string_view name) const;
    void WriteOverride(std::vector<Override>& overrides, std::string_view name, std::string value) const;

private:
    GridObjectInstance* m_parent = nullptr;
};

// A component whose tile stands for another tile's objective when guided effects look for targets.
class IProvidesObjectiveForTargeting {
public:
    virtual TileType ObjectiveForTargeting() const = 0;

protected:
    ~IProvidesObjectiveForTargeting() = default;
};

}  // namespace quillby::rules
