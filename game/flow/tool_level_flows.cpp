/*
 * Sets up the level flows of two tools, the level editor and the translation screenshots, each
 * with its own meta-game handler and its own source for the number on the in-level badge.
 */
#include "game/flow/tool_level_flows.h"

#include "game/backend/player.h"
#include "game/level_ui/level_number_badge.h"
#include "shared/meta/level_flow_handlers.h"
#include "shared/meta/meta_game.h"

namespace quillby::game {
namespace {

bool IsPlayedByLevels(const Quest& quest) {
    return quest.type == QuestType::Level || quest.type == QuestType::Grind;
}

// Runs while the base class is being constructed, so for a quest of another type the exception
// leaves no flow behind.
std::unique_ptr<meta::IMetaGameLevelFlowHandler> GetMetaFlowHandler(const Quest& quest) {
    if (!IsPlayedByLevels(quest))
        throw std::runtime_error(fmt::format("Missing quest type level flow handler: {}", NameOf(quest.type)));
    return std::make_unique<meta::SagaMetaGameLevelFlowHandler>(*Player::Instance()->MetaGame(), &quest);
}

}  // namespace

LevelEditorLevelFlow::LevelEditorLevelFlow()
    : BaseLevelFlow(Player::Instance(), std::make_unique<meta::CheatMetaGameLevelFlowHandler>(0, nullptr), nullptr) {}

void LevelEditorLevelFlow::InitIngameLevelNumberBadge(Ref<LevelNumberBadge> badge) {
    badge->SetText(IngameUILevelNumber());
}

// Keeps only the quest's address, so the quest must outlive the flow.
LevelScreenshotsLevelFlow::LevelScreenshotsLevelFlow(const Quest& quest, int sagaLevelNumber, int levelNumber)
    : BaseLevelFlow(Player::Instance(), GetMetaFlowHandler(quest), nullptr),
      m_quest(&quest),
      m_levelNumber(levelNumber),
      m_sagaLevelNumber(sagaLevelNumber) {}

void LevelScreenshotsLevelFlow::InitIngameLevelNumberBadge(Ref<LevelNumberBadge> badge) {
    // Shows the number within the saga; the one within the pack is only handed out by LevelNumber.
    if (IsPlayedByLevels(*m_quest)) badge->SetText(std::to_string(m_sagaLevelNumber));
}

}  // namespace quillby::game
