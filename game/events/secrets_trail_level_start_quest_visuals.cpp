/*
 * Keeps what the quest's visuals are set up with: the game flow, the level flow and the quest
 * found through it. Init fills all three together, so m_quest stays the one looked up then until
 * Init runs again. The token amount of a level's result and the mark that the event has ended are
 * kept beside them, each set by its own method.
 */
#include "game/events/secrets_trail_level_start_quest_visuals.h"

#include "engine/ui/layout/layout_group.h"
#include "game/events/secret_item_view.h"
#include "game/events/secret_tile_view.h"
#include "game/events/secret_token_counter_view.h"

namespace quillby::game {

COMPONENT(SecretsTrailLevelStartQuestVisuals);

void SecretsTrailLevelStartQuestVisuals::ObjectLinks::Describe(Fields<ObjectLinks>& fields) {
    FIELD(itemContainer);
    FIELD(tileContainer);
    FIELD(tileLayout);
}

void SecretsTrailLevelStartQuestVisuals::Describe(Fields<SecretsTrailLevelStartQuestVisuals>& fields) {
    fields.Base<UIView>();
    FIELD(m_objectLinks);
    FIELD(m_secretTileTemplate);
    FIELD(m_secretItemTemplate);
    FIELD(m_secretTokenCounter);
    METHOD(CheatCompleteQuest);
}

bool SecretsTrailLevelStartQuestVisuals::IsValidForLevelFlow(const std::shared_ptr<ILevelFlow>& /*levelFlow*/) const {
    return false;
}
void SecretsTrailLevelStartQuestVisuals::Init(Ref<IGameFlow> gameFlow, std::shared_ptr<ILevelFlow> levelFlow) {
    m_gameFlow = gameFlow;
    m_levelFlow = std::move(levelFlow);
    // Reads the member, not the parameter: the move above may have left levelFlow empty. The
    // lookup therefore has to stay below the assignment.
    m_quest = QuestOf(m_levelFlow);
}
// A plain function, unlike the Co methods below: it hands back an empty Routine and starts no
// steps.
Routine SecretsTrailLevelStartQuestVisuals::AnimateLevelResults(Ref<LevelStartPopup>, LevelEndReason,
                                                                std::optional<meta::EventTokenMultiplier>) {
    return {};
}
// Overwrites and does not add up: 5 followed by 3 leaves 3.
void SecretsTrailLevelStartQuestVisuals::SetLevelResultTokens(int64_t amount) {
    m_levelResultTokens = amount;
}
bool SecretsTrailLevelStartQuestVisuals::CanClaimProgress() const {
    return false;
}
void SecretsTrailLevelStartQuestVisuals::CheatCompleteQuest() {}
void SecretsTrailLevelStartQuestVisuals::OnUpdate() {}
void SecretsTrailLevelStartQuestVisuals::OnDestroyed() {}
void SecretsTrailLevelStartQuestVisuals::InitSecretTiles() {}
// Only raises the mark. The event passed in is not compared with anything, so the end of whichever
// event arrives here counts.
void SecretsTrailLevelStartQuestVisuals::EventEnded(std::shared_ptr<meta::SecretsEvent>) { m_eventHasEnded = true; }
int SecretsTrailLevelStartQuestVisuals::ItemId() const {
    return 0;
}
void SecretsTrailLevelStartQuestVisuals::LogSecretTileRevealed(int64_t) const {}
Steps SecretsTrailLevelStartQuestVisuals::CoGiveTokens(std::optional<meta::EventTokenMultiplier>) {
    co_return;
}
Steps SecretsTrailLevelStartQuestVisuals::CoClaimProgress(Ref<LevelStartPopup>) {
    co_return;
}
Steps SecretsTrailLevelStartQuestVisuals::CoSecretTileCleared() {
    co_return;
}
Steps SecretsTrailLevelStartQuestVisuals::CoWaitForPopups() const {
    co_return;
}
void SecretsTrailLevelStartQuestVisuals::OnFlowEnded(int) {}

}  // namespace quillby::game
