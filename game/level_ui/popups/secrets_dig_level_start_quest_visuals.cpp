/*
 * Accepts only level flows whose quest is a Secrets quest of the dig type, and keeps the flow and
 * its quest once Init is given them.
 */
#include "game/level_ui/popups/secrets_dig_level_start_quest_visuals.h"

#include "shared/config/story/quest.h"

namespace quillby::game {

COMPONENT(SecretsDigLevelStartQuestVisuals);

void SecretsDigLevelStartQuestVisuals::Describe(Fields<SecretsDigLevelStartQuestVisuals>& fields) {
    fields.Base<UIView>();
}

bool SecretsDigLevelStartQuestVisuals::IsValidForLevelFlow(const std::shared_ptr<ILevelFlow>& levelFlow) const {
    const quillby::Quest* quest = QuestOf(levelFlow);
    return quest && StoryId::IsSecrets(quest->id) && quest->type == QuestType::SecretsDig;
}

void SecretsDigLevelStartQuestVisuals::Init(Ref<IGameFlow> gameFlow, std::shared_ptr<ILevelFlow> levelFlow) {
    m_gameFlow = gameFlow;
    m_levelFlow = std::move(levelFlow);
    // Reads the member, because the parameter has been moved from and is empty by now.
    m_quest = QuestOf(m_levelFlow);
}

}  // namespace quillby::game
