#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <set>

#include "game/level_ui/popups/level_start_quest_visuals.h"
#include "game/widgets/reward_flight.h"

namespace quillby::meta {
class SecretsEvent;
}

namespace quillby::game {

class SecretItemView;
class SecretTileView;
class SecretTokenCounterView;

// What the Secrets level flow tells the quest picture of its level start popup before it opens.
class ISecretsLevelStartQuestVisuals {
public:
    virtual ~ISecretsLevelStartQuestVisuals() = default;
    // The tokens that the level just played won, which are to fly in as the popup opens.
    virtual void SetLevelResultTokens(int64_t amount) = 0;
};

// The picture of a Secrets trail quest: a secret under fifteen tiles, which the player clears one at a time with the
// tokens won in Secrets levels, each tile dearer than the one before, some with a gift box. After a level the won
// tokens fly into the counter, then tiles are paid for while the tokens last; the popup closes once the secret is
// whole, or when the week ends, but only after the tokens and tiles have been dealt with.
class SecretsTrailLevelStartQuestVisuals : public LevelStartQuestVisuals, public ISecretsLevelStartQuestVisuals {
public:
    // The layout position of each tile in the order they are cleared: down the left column, along the bottom row,
    // up the right column, back along the top and then the middle.
    static constexpr std::array<int, 15> REVEAL_ORDER = {0, 5, 10, 11, 12, 13, 14, 9, 4, 3, 2, 1, 6, 7, 8};

    struct ObjectLinks {
        static void Describe(Fields<ObjectLinks>& fields);

        Ref<RectTransform> itemContainer;
        Ref<RectTransform> tileContainer;
        Ref<LayoutGroup> tileLayout;
    };

    static void Describe(Fields<SecretsTrailLevelStartQuestVisuals>& fields);

    bool IsValidForLevelFlow(const std::shared_ptr<ILevelFlow>& levelFlow) const override;
    void Init(Ref<IGameFlow> gameFlow, std::shared_ptr<ILevelFlow> levelFlow) override;
    Routine AnimateLevelResults(Ref<LevelStartPopup> popup, LevelEndReason levelEndReason,
                                std::optional<meta::EventTokenMultiplier> tokenMultiplier) override;
    void SetLevelResultTokens(int64_t amount) override;

    bool CanClaimProgress() const;
    // Developer builds: solves the secret and comes back to the map as after a won level.
    void CheatCompleteQuest();

    void OnUpdate() override;

    Ref<SecretTokenCounterView> TokenCounter() const { return m_secretTokenCounter; }
    // In the order they are cleared.
    const std::vector<Ref<SecretTileView>>& SecretTileViews() const { return m_secretTileViews; }

protected:
    void OnDestroyed() override;

private:
    void InitSecretTiles();
    void RefreshItemDescription();
    void EventEnded(std::shared_ptr<meta::SecretsEvent> event);
    int ItemId() const;
    void LogSecretTileRevealed(int64_t price) const;
    Steps CoGiveTokens(std::optional<meta::EventTokenMultiplier> tokenMultiplier);
    Steps CoClaimProgress(Ref<LevelStartPopup> popup);
    Steps CoSecretTileCleared();
    Steps CoWaitForPopups() const;
    void OnFlowEnded(int lock);

    ObjectLinks m_objectLinks;
    Ref<SecretTileView> m_secretTileTemplate;
    Ref<SecretItemView> m_secretItemTemplate;
    Ref<SecretTokenCounterView> m_secretTokenCounter;

    Ref<IGameFlow> m_gameFlow;
    std::shared_ptr<ILevelFlow> m_levelFlow;
    const quillby::Quest* m_quest = nullptr;
    Ref<SecretItemView> m_itemView;
    std::vector<Ref<SecretTileView>> m_secretTileViews;
    int64_t m_levelResultTokens = 0;
    RewardFlight::Rewards m_hudRewards;
    // Which of the result routines are running.
    std::set<int> m_flowLocks;
    static constexpr int FLOW_LOCK_GIVE_TOKENS = 1;
    static constexpr int FLOW_LOCK_CLAIM_PROGRESS = 2;
    bool m_eventHasEnded = false;
    Ref<LevelStartPopup> m_popup;
};

}  // namespace quillby::game
