#pragma once

#include <optional>
#include <string>

#include <fmt/format.h>

#include "base/record/record.h"
#include "shared/meta/operations/operation.h"

namespace quillby::meta {

// Brings the quest lists into line with the level progress.
struct ProgressQuestSyncOperation : MetaGameOperation {
    bool isStarSystem = false;

    explicit ProgressQuestSyncOperation(bool isStarSystem = false)
        : MetaGameOperation(OperationType::ProgressQuestSync), isStarSystem(isStarSystem) {}
    OperationResult Apply(const OperationContext& context) override;

    static void Describe(Fields<ProgressQuestSyncOperation>& fields);
};

// Also succeeds for a quest that is already active or completed.
struct QuestStartOperation : MetaGameOperation {
    int questId = 0;
    int maxSecret = 0;
    bool isStarSystem = false;

    explicit QuestStartOperation(int questId = 0, int maxSecret = 0, bool isStarSystem = false)
        : MetaGameOperation(OperationType::QuestStart),
          questId(questId),
          maxSecret(maxSecret),
          isStarSystem(isStarSystem) {}
    OperationResult Apply(const OperationContext& context) override;

    static void Describe(Fields<QuestStartOperation>& fields);
};

// Claims a quest: its rewards become a bundle, and it may finish a group, a choice or a phase.
struct QuestCompleteOperation : MetaGameOperation {
    int questId = 0;
    bool isStarSystem = false;

    explicit QuestCompleteOperation(int questId = 0, bool isStarSystem = false)
        : MetaGameOperation(OperationType::QuestComplete), questId(questId), isStarSystem(isStarSystem) {}
    std::string BundleId() const { return fmt::format("Quest-{}", questId); }
    OperationResult Apply(const OperationContext& context) override;

    static void Describe(Fields<QuestCompleteOperation>& fields);

private:
    OperationResult TryCompleteChoiceGroupQuest(const OperationContext& context, int choiceId) const;
};

// Spends a level that was won for a group on one of its sub-tasks.
struct ClaimSubTaskOperation : MetaGameOperation {
    int questId = 0;

    explicit ClaimSubTaskOperation(int questId = 0)
        : MetaGameOperation(OperationType::ClaimSubTask), questId(questId) {}
    OperationResult Apply(const OperationContext& context) override;

    static void Describe(Fields<ClaimSubTaskOperation>& fields);
};

// Completes a quest for one star for each level that it stands for.
struct StarSystemClaimQuestOperation : MetaGameOperation {
    int questId = 0;

    explicit StarSystemClaimQuestOperation(int questId = 0)
        : MetaGameOperation(OperationType::StarSystemClaimQuest), questId(questId) {}
    OperationResult Apply(const OperationContext& context) override;
    const std::optional<ConsumableConsumptionSummary>& StarConsumptionSummary() const {
        return m_starConsumptionSummary;
    }

    static void Describe(Fields<StarSystemClaimQuestOperation>& fields);

private:
    std::optional<ConsumableConsumptionSummary> m_starConsumptionSummary;
};

// Pays secret tokens for one step of a trail or dig quest.
struct ClaimSecretsQuestProgressOperation : MetaGameOperation {
    int questId = 0;
    int maxSecret = 0;

    explicit ClaimSecretsQuestProgressOperation(int questId = 0, int maxSecret = 0)
        : MetaGameOperation(OperationType::ClaimSecretsQuestProgress), questId(questId), maxSecret(maxSecret) {}
    OperationResult Apply(const OperationContext& context) override;
    const std::optional<ConsumableConsumptionSummary>& ConsumptionSummary() const { return m_consumptionSummary; }

    static void Describe(Fields<ClaimSecretsQuestProgressOperation>& fields);

private:
    void TakeStep(const OperationContext& context, const Quest& quest) const;

    std::optional<ConsumableConsumptionSummary> m_consumptionSummary;
};

}  // namespace quillby::meta
