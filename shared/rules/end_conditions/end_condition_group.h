#pragma once

#include <memory>
#include <span>
#include <vector>

#include "shared/config/board/objective.h"
#include "shared/rules/end_conditions/end_condition.h"
#include "shared/rules/end_conditions/objective_condition.h"

namespace quillby::rules {

// The conditions of a level or of a hidden area: completed when all are, failed when any is.
class EndConditionGroup final : public EndCondition {
public:
    void Add(std::unique_ptr<EndCondition> condition);
    // Adds a condition for each objective, first writing the target of those that leave it to be counted.
    void AddObjectives(std::span<Objective> objectives, Gamelogic& gamelogic);

    std::span<ObjectiveCondition* const> Objectives() const { return m_objectives; }
    const ObjectiveCondition* Find(ObjectiveType type) const;

    bool IsCompleted() const override;
    bool IsFailed() const override;
    void ScoreAdded(std::int64_t amount) override;
    void TileDamaged(const TileInstance& instance) override;
    void TileCollected(const TileInstance& instance) override;
    void LayerCollected(const LayerInstance& instance) override;
    void LayerCreated(const LayerInstance& instance) override;
    void Hash(FNVHash32& hashFunc) const override;

    // Writes the counted target into the objective. Without a running level, a count of the board gives 0.
    static void AutoCountObjectives(Gamelogic* gamelogic, const LevelConfiguration& level,
                                    const StaticConfiguration& staticConfig, Objective& objective);
    // Whether a tile of the type can ever leave its cell.
    static bool TileCanBeRemoved(const StaticConfiguration& staticConfig, TileType tileType);

private:
    std::vector<std::unique_ptr<EndCondition>> m_endConditions;
    std::vector<ObjectiveCondition*> m_objectives;
};

}  // namespace quillby::rules
