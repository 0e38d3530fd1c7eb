/*
 * Decides whether leaving a level would cost the player something the next win would bring, and
 * shows the matching overlay. Check asks the events first and turns to the collection or the
 * Secrets track when they report nothing. The reason found selects one of the linked overlays and
 * is also handed back to the caller. The view starts inactive and is activated by a Check that
 * finds a cost.
 */
#include "game/level_ui/popups/loss_aversion_overlay.h"

#include "game/backend/inventory.h"
#include "game/backend/player.h"
#include "game/flow_api/event_flow.h"
#include "game/flow_api/level_flow.h"
#include "game/widgets/give_up_stake.h"
#include "shared/config/story/collection.h"
#include "shared/config/story/quest.h"
#include "shared/meta/meta_game.h"

namespace quillby::game {

COMPONENT(LossAversionOverlay);

void LossAversionOverlay::Describe(Fields<LossAversionOverlay>& fields) {
    fields.Base<UIView>();
    FIELD(m_zudezIzadOverlay);
    FIELD(m_winStreakOverlay);
    FIELD(m_secretsTileOverlay);
    FIELD(m_secretsProgressOverlay);
    FIELD(m_caseProgressOverlay);
    FIELD(m_winStreakIcon);
}

void LossAversionOverlay::OnAwake() {
    UIView::OnAwake();
    GetSceneObject()->SetActive(false);
}

void LossAversionOverlay::HideOverlays() const {
    // The links may be empty, so each is tested. Check calls this first, which keeps an overlay
    // from an earlier call from staying beside the new one.
    for (const Ref<SceneObject>& overlay : {m_zudezIzadOverlay, m_winStreakOverlay, m_secretsTileOverlay,
                                            m_secretsProgressOverlay, m_caseProgressOverlay}) {
        if (overlay) overlay->SetActive(false);
    }
}

// Gives the tokens needed for the current step: `found` selects the clue and `count` the step
// within it, both held to the last entry. With three clues of four steps, found 2 and count 3 is
// the last step; found 1 and count 3 is not, as another clue follows. An empty track or clue gives
// no value and leaves isLastStep false.
std::optional<int64_t> LossAversionOverlay::SecretsTokensRequired(const std::vector<SecretsGrindRewardHolder>& track,
                                                                  int found, int count, bool& isLastStep) {
    isLastStep = false;
    if (track.empty()) return std::nullopt;
    const int clue = std::clamp(found, 0, int(track.size()) - 1);
    const std::vector<SecretsGrindReward>& steps = track[clue].rewards;
    if (steps.empty()) return std::nullopt;
    const int step = std::clamp(count, 0, int(steps.size()) - 1);
    isLastStep = clue == int(track.size()) - 1 && step == int(steps.size()) - 1;
    return steps[step].requiredTokens;
}

bool LossAversionOverlay::Check(const ILevelFlow& levelFlow, LevelLeavingInterruptReason& reason) {
    // Set before the first return, so a false result comes with None.
    reason = LevelLeavingInterruptReason::None;
    HideOverlays();
    const Ref<Player> player = Player::ExistingInstance();
    if (!player || !player->MetaGame()) return false;
    const meta::MetaGame& metaGame = *player->MetaGame();
    const std::optional<meta::EventTokenMultiplier> tokenMultiplier = levelFlow.TokenMultiplier();
    // Without a token multiplier the level's tokens count once.
    const int multiplier = tokenMultiplier ? tokenMultiplier->multiplier : 1;

    // What this win would reach in the events, the one that matters most; else in the case or the Secrets track.
    const GiveUpCost cost =
        IEventFlow::HighestCost([&levelFlow](const IEventFlow& flow) { return flow.NextWinCost(levelFlow); });
    cost.ShowTags(*this, m_costTags);
    if (cost.reason == LevelLeavingInterruptReason::WinStreakNextTier && m_winStreakIcon)
        m_winStreakIcon->ShowStake(IGiveUpStake::Stake::NextWin);
    LevelLeavingInterruptReason why = cost.reason;
    if (why == LevelLeavingInterruptReason::None) why = CheckCollection(metaGame, levelFlow, multiplier);
    if (why == LevelLeavingInterruptReason::None) return false;

    // A reason that has no overlay still activates the view and returns true, so the caller must
    // go by the result and the reason, not by what is visible.
    if (const Ref<SceneObject> overlay = OverlayFor(why)) overlay->SetActive(true);
    reason = why;
    GetSceneObject()->SetActive(true);
    return true;
}

Ref<SceneObject> LossAversionOverlay::OverlayFor(LevelLeavingInterruptReason reason) const {
    switch (reason) {
        case LevelLeavingInterruptReason::WinStreakNextTier: return m_winStreakOverlay;
        case LevelLeavingInterruptReason::ZudezIzadPersonalGoal: return m_zudezIzadOverlay;
        case LevelLeavingInterruptReason::CaseCollection: return m_caseProgressOverlay;
        case LevelLeavingInterruptReason::SecretsCollection: return m_secretsProgressOverlay;
        case LevelLeavingInterruptReason::SecretsTile: return m_secretsTileOverlay;
        default: return {};
    }
}

LevelLeavingInterruptReason LossAversionOverlay::CheckCollection(const meta::MetaGame& metaGame,
                                                                 const ILevelFlow& levelFlow, int multiplier) const {
    const Quest* quest = levelFlow.PlayedQuest();
    const bool inSecrets = metaGame.GameState() == meta::GameState::Secrets;
    const ProgressionConfiguration& progression = metaGame.Progression();
    // A collection found here implies that the quest has a first reward item, which is why the
    // check below reads it without testing again.
    const Collection* collection = quest && quest->rewards && !quest->rewards->items.empty()
                                       ? progression.FindCollectionForItem(quest->rewards->items.front())
                                       : nullptr;
    const std::optional<QuestState> state = quest ? metaGame.GetQuestState(quest->id) : std::nullopt;

    // This win would bring the collection's last piece of evidence.
    if (collection && collection->IsFinalItem(quest->rewards->items.front()) &&
        (quest->type != QuestType::Grind || (state && state->count >= quest->grindAmount - 1))) {
        return inSecrets ? LevelLeavingInterruptReason::SecretsCollection : LevelLeavingInterruptReason::CaseCollection;
    }
    // The token steps exist for Secrets alone, and both the step count and the clues found are
    // needed to place the player on the track.
    if (!inSecrets || !state || !collection) return LevelLeavingInterruptReason::None;

    // The tokens in hand and in this level would take the next step of the Secrets track.
    const int64_t tokens = Inventory::GetAmount(ConsumableType::SecretToken) +
                           levelFlow.GetCurrentMetaCollectibleAmount(ConsumableType::SecretToken) * multiplier;
    // The number of completed quests serves as the index of the clue being worked on: after two,
    // index 2 is the third clue.
    const int found = int(std::ranges::count_if(collection->items, [&metaGame](const CollectionItem& item) {
        return metaGame.HasCompletedQuest(item.questId);
    }));
    const auto& secrets = metaGame.MasterConfig().economyConfig.secrets;
    bool isLastStep = false;
    const std::optional<int64_t> required =
        secrets ? SecretsTokensRequired(secrets->grindRewards, found, state->count, isLastStep) : std::nullopt;
    if (!required || tokens < *required) return LevelLeavingInterruptReason::None;
    // The last step of the last clue counts as finishing the collection, and an earlier one as a
    // tile.
    return isLastStep ? LevelLeavingInterruptReason::SecretsCollection : LevelLeavingInterruptReason::SecretsTile;
}

}  // namespace quillby::game
