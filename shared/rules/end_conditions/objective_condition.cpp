/*
 * Holds the kinds of objective conditions and the factory that chooses among them by objective
 * type. Board events reach a condition through the virtual methods of its base, while a few types
 * listen to the event bus instead. Each kind filters what it is told and turns a match into
 * progress on the shared status, whose target and current amount decide completion. Progress made
 * through AddProgress is announced with the condition itself as the parameter.
 */
#include "shared/rules/end_conditions/objective_condition.h"

#include "shared/board/features/carpet.h"
#include "shared/board/layer_instance.h"
#include "shared/board/tile_instance.h"
#include "shared/config/board/debug_util.h"
#include "shared/config/board/fnv_hash32.h"
#include "shared/config/static_configuration.h"
#include "shared/rules/gamelogic.h"
#include "shared/rules/grid_control.h"
#include "shared/rules/score_control.h"

namespace quillby::rules {
namespace {

class CollectScoreCondition final : public ObjectiveCondition {
public:
    using ObjectiveCondition::ObjectiveCondition;

    void ScoreAdded(std::int64_t amount) override { AddProgress(amount); }
};

// Counts objects of the board or, where the game is played for score objectives, the score in their place.
class BoardObjectCondition : public ObjectiveCondition {
public:
    using ObjectiveCondition::ObjectiveCondition;

    void ScoreAdded(std::int64_t amount) final {
        if (Active() && UsesScoreObjectives()) m_status.current += amount;
    }

protected:
    // While score objectives are in use, objects add nothing, so that the same play is not counted
    // both as objects and as score.
    bool CountsObjects() const { return Active() && !UsesScoreObjectives(); }

    void AddObject(const GridObjectInstance& instance, const GridObject& definition) {
        // The score of the object's group multiplies its own value: a group score of 10 and a
        // value of 2 add 20.
        AddProgress(m_gamelogic.ScoreControl().GetObjectiveScore(definition.ScoringGroup()) *
                    instance.ObjectiveValue());
    }

private:
    bool UsesScoreObjectives() const { return m_gamelogic.StaticConfiguration().scoring.useScoreObjectives; }
};

class CollectTileCondition final : public BoardObjectCondition {
public:
    using BoardObjectCondition::BoardObjectCondition;

    void TileDamaged(const TileInstance& instance) override {
        // Hits and collection exclude each other through CountsEachHit. A tile that counts by hits
        // and is damaged three times adds 3, and then nothing when it is collected.
        if (Counts(instance) && CountsEachHit(instance)) AddProgress(1);
    }

    void TileCollected(const TileInstance& instance) override {
        if (Counts(instance) && !CountsEachHit(instance)) AddObject(instance, *instance.Tile());
    }

private:
    bool Counts(const TileInstance& instance) const {
        const Tile& tile = *instance.Tile();
        // A colour objective accepts a plain matchable tile of its group, even though the tile's
        // alias differs from m_type.
        const bool hasColour =
            m_group != MatchGroup::None && IsPlainMatchable(tile.ObjectiveAlias()) && instance.Group() == m_group;
        if (tile.ObjectiveAlias() != m_type && !hasColour) return false;
        // A booster can match by alias or colour, yet it is rejected unless its own type has an
        // objective. The test uses the type and not the alias.
        const bool isMereBooster =
            instance.IsBooster() && Objective::ObjectiveFromTile(tile.Type()) == ObjectiveType::None;
        return !isMereBooster && CountsObjects();
    }

    bool CountsEachHit(const TileInstance& instance) const {
        return instance.Tile()->IsDamageIsObjectiveValue(m_gamelogic.Legacy());
    }

    // These initializers read m_status, which works because the base constructor has filled it in
    // before the members of a derived class are initialized.
    TileType m_type = Objective::TileFromObjective(m_status.type);
    MatchGroup m_group = Objective::MatchGroupFromObjective(m_status.type);
};

class CollectLayerCondition final : public BoardObjectCondition {
public:
    using BoardObjectCondition::BoardObjectCondition;

    void LayerCollected(const LayerInstance& instance) override {
        // The alias is compared, so layers of different types can serve one objective.
        if (CountsObjects() && instance.Layer()->ObjectiveAlias() == m_type) AddObject(instance, *instance.Layer());
    }

    // Mud that spreads has to be cleared too.
    void LayerCreated(const LayerInstance& instance) override {
        // Mud uncovered with an expansion area is not new, so it leaves the target alone.
        const bool isNewMud = m_type == LayerType::Mud && instance.Layer()->ObjectiveAlias() == LayerType::Mud &&
                              !instance.WasRevealedFromExpansionArea();
        if (!isNewMud || !Active() || m_gamelogic.Legacy()) return;
        // The target grows and the current amount stays: at 5 of 8, new mud worth 1 makes it 5 of
        // 9. A completed objective can thereby become incomplete again.
        m_status.target += instance.ObjectiveValue();
        ObjectiveUpdated();
    }

private:
    LayerType m_type = Objective::LayerFromObjective(m_status.type);
};

// Carpet counts as the player spreads it, not as the layout brings it.
class SpreadLayerCondition final : public BoardObjectCondition {
public:
    using BoardObjectCondition::BoardObjectCondition;

    void LayerCreated(const LayerInstance& instance) override {
        if (!CountsObjects() || instance.Layer()->ObjectiveAlias() != m_type) return;
        // Carpet placed while the grid loads is left out in either mode. Carpet revealed from an
        // expansion area is left out too, except in a legacy game, where it counts as progress.
        const bool comesWithLayout = m_gamelogic.GridControl().IsLoadingGrid() ||
                                     (!m_gamelogic.Legacy() && instance.WasRevealedFromExpansionArea());
        if (!comesWithLayout) AddObject(instance, *instance.Layer());
    }

private:
    LayerType m_type = Objective::LayerFromObjective(m_status.type);
};

// Counts what components announce on the bus, for as long as the level lives.
class EventObjectiveCondition final : public ObjectiveCondition, public IEventListener {
public:
    EventObjectiveCondition(const quillby::Objective& objective, Gamelogic& gamelogic)
        : ObjectiveCondition(objective, gamelogic) {
        // The bus is given a pointer to this object, so the condition must stay at its address for
        // as long as events can be fired.
        gamelogic.EventManager().RegisterEventCallback(EventType::IncrementObjective, this);
    }

    void OnEvent(const Event& ev) override {
        const auto* increment = ev.Get<IncrementObjectiveEventArgs>();
        // The event goes out to listeners for other objectives as well, so the type has to be
        // compared.
        if (increment->type == m_status.type) AddProgress(increment->amount);
    }
};

}  // namespace

std::unique_ptr<ObjectiveCondition> ObjectiveCondition::Create(const quillby::Objective& objective,
                                                               Gamelogic& gamelogic) {
    const quillby::ObjectiveType type = objective.type;
    if (type == ObjectiveType::Score) return std::make_unique<CollectScoreCondition>(objective, gamelogic);
    // These types progress through IncrementObjective events and not through collected tiles or
    // layers.
    if (type == ObjectiveType::Camera || type == ObjectiveType::Water || type == ObjectiveType::LaundryMachine) {
        return std::make_unique<EventObjectiveCondition>(objective, gamelogic);
    }

    const LayerType layerType = Objective::LayerFromObjective(type);
    // Carpet is a layer too, so it has to be tested before the general case, which would count its
    // removal and not its spreading.
    if (Carpet::IsCarpet(layerType)) return std::make_unique<SpreadLayerCondition>(objective, gamelogic);
    if (layerType != LayerType::None) return std::make_unique<CollectLayerCondition>(objective, gamelogic);

    // What is left must map to a tile; otherwise the condition would have nothing to count.
    DebugUtil::AssertTrue(Objective::TileFromObjective(type) != TileType::None, "Invalid objective type");
    return std::make_unique<CollectTileCondition>(objective, gamelogic);
}

ObjectiveCondition::ObjectiveCondition(const quillby::Objective& objective, Gamelogic& gamelogic)
    : m_gamelogic(gamelogic), m_objective(objective) {
    // The status starts from a copy of the target and changes on its own afterwards. The stored
    // objective keeps the target it was created with, even when new mud raises the one in the
    // status.
    m_status.type = objective.type;
    m_status.target = objective.target;
}

void ObjectiveCondition::Hash(FNVHash32& hashFunc) const {
    // The reserved amount stays out of the hash, because it belongs to the presentation and not to
    // the state of the game.
    hashFunc.InputLong(m_status.target);
    hashFunc.InputLong(m_status.current);
}

void ObjectiveCondition::AddProgress(std::int64_t amount) {
    // The amount changes before the event is fired, so listeners already see the new value.
    m_status.current += amount;
    ObjectiveUpdated();
}

void ObjectiveCondition::ObjectiveUpdated() {
    m_gamelogic.EventManager().FireWithParameter(EventType::ObjectiveUpdated, this);
}

}  // namespace quillby::rules
