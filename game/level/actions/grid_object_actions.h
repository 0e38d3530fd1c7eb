#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/level/actions/game_action.h"
#include "shared/board/grid_object_edges.h"
#include "shared/config/board/board_enums.h"
#include "shared/config/board/point.h"
#include "shared/config/board/primitive_hashtable.h"

// What happens alike to tiles and to layers.
namespace quillby::game {

class GridObjectActionQueue;
class GridObjectView;

// An event of one object that plays on its view. Without the view, only the children play.
class ViewAction : public GameAction {
public:
    explicit ViewAction(int id) : m_id(id) {}

protected:
    virtual void Apply(GridObjectView& view) = 0;

    int m_id;

private:
    Routine Play() final;
};

// A hit on an object, which takes its turn among the other hits on the same object.
class DamagedAction : public GameActionWithId {
public:
    DamagedAction(int id, int hitPointsLeft, MatchGroup damageGroup, int64_t score)
        : GameActionWithId(id), m_hitPointsLeft(hitPointsLeft), m_damageGroup(damageGroup), m_score(score) {}

protected:
    // Plays the hit and the children side by side. The view may be missing.
    Steps CoHit(Ref<GridObjectView> view);

private:
    int m_hitPointsLeft;
    MatchGroup m_damageGroup;
    int64_t m_score;
};

// An object that flies into a consumer. Its children play when its visuals say that it has arrived.
class ConsumedAction : public GameAction {
public:
    ConsumedAction(int id, int consumerId) : m_id(id), m_consumerId(consumerId) {}

private:
    Routine Play() final;

    int m_id;
    int m_consumerId;
};

// A value that is reported right after its object was made waits for the view, as a child of the creation.
class ObjectiveValueAction : public ViewAction {
public:
    ObjectiveValueAction(int id, int value) : ViewAction(id), m_value(value) {}

    std::optional<int> Id() const final { return m_id; }
    void PreProcess() final;

protected:
    int m_value;
};

class GridObjectObjectiveValueChangedAction final : public ObjectiveValueAction {
    using ObjectiveValueAction::ObjectiveValueAction;

    void Apply(GridObjectView& view) override;
};

class GridObjectChildObjectiveValueChangedAction final : public ObjectiveValueAction {
    using ObjectiveValueAction::ObjectiveValueAction;

    void Apply(GridObjectView& view) override;
};

class GridObjectEdgesUpdatedAction final : public ViewAction {
public:
    GridObjectEdgesUpdatedAction(int id, const rules::GridObjectEdges& edges) : ViewAction(id), m_edges(edges) {}

private:
    void Apply(GridObjectView& view) override;

    rules::GridObjectEdges m_edges;
};

class SetDamageSourceAction final : public ViewAction {
public:
    SetDamageSourceAction(int id, Point source) : ViewAction(id), m_source(source) {}

private:
    void Apply(GridObjectView& view) override;

    Point m_source;  // negative for none
};

class SetConfigAction final : public ViewAction {
public:
    SetConfigAction(int id, PrimitiveHashtable config) : ViewAction(id), m_config(std::move(config)) {}

private:
    void Apply(GridObjectView& view) override;

    PrimitiveHashtable m_config;
};

class GridObjectDisposedAction final : public GameAction {
public:
    explicit GridObjectDisposedAction(int id) : m_id(id) {}

private:
    Routine Play() override;
    Steps CoWait();
    void DisposeObject() const;

    int m_id;
};

// Objects that were made together, just before, grow in together.
class GridObjectSpawnSequenceAction final : public GameAction {
public:
    explicit GridObjectSpawnSequenceAction(std::vector<int> objectIds) : m_objectIds(std::move(objectIds)) {}

private:
    Routine Play() override;

    std::vector<int> m_objectIds;
};

class MetaCollectibleCreatedAction final : public GameActionWithId {
public:
    MetaCollectibleCreatedAction(int id, std::string type, int64_t amount)
        : GameActionWithId(id), m_type(std::move(type)), m_amount(amount) {}

private:
    Routine Play() override;

    std::string m_type;
    int64_t m_amount;
};

class MetaCollectibleRemovedAction final : public GameActionWithId {
public:
    MetaCollectibleRemovedAction(int id, std::string type) : GameActionWithId(id), m_type(std::move(type)) {}

private:
    Routine Play() override;

    std::string m_type;
};

}  // namespace quillby::game
