#include "game/level_ui/popups/level_start_quest_visuals.h"

#include "engine/ui/image.h"
#include "game/flow/level_flow.h"

namespace quillby::game {

COMPONENT(SagaLevelStartQuestVisuals);
COMPONENT(SecretsDigLevelStartQuestVisuals);

Routine LevelStartQuestVisuals::AnimateLevelResults(Ref<LevelStartPopup> /*popup*/, LevelEndReason /*levelEndReason*/,
                                                    std::optional<meta::EventTokenMultiplier> /*tokenMultiplier*/) {
    return {};
}

const quillby::Quest* LevelStartQuestVisuals::QuestOf(const std::shared_ptr<ILevelFlow>& /*levelFlow*/) {
    return nullptr;
}

void SagaLevelStartQuestVisuals::ObjectLinks::Describe(Fields<ObjectLinks>& fields) {
    FIELD(character);
    FIELD(extraCharacters);
    FIELD(item);
    FIELD(locationImage);
}

void SagaLevelStartQuestVisuals::Describe(Fields<SagaLevelStartQuestVisuals>& fields) {
    fields.Base<UIView>();
    FIELD(m_objectLinks);
    FIELD(m_locationZoom);
    FIELD(m_itemZoom);
}

Vec2 SagaLevelStartQuestVisuals::CoverageCorrection(Rect /*frame*/, Rect /*picture*/, Vec2 /*position*/) {
    throw std::logic_error("not yet");
}

bool SagaLevelStartQuestVisuals::IsValidForLevelFlow(const std::shared_ptr<ILevelFlow>& /*levelFlow*/) const {
    return false;
}

void SagaLevelStartQuestVisuals::Init(Ref<IGameFlow> gameFlow, std::shared_ptr<ILevelFlow> levelFlow) {
    m_gameFlow = gameFlow;
    m_levelFlow = std::move(levelFlow);
}

void SecretsDigLevelStartQuestVisuals::Describe(Fields<SecretsDigLevelStartQuestVisuals>& fields) {
    fields.Base<UIView>();
}

bool SecretsDigLevelStartQuestVisuals::IsValidForLevelFlow(const std::shared_ptr<ILevelFlow>& /*levelFlow*/) const {
    return false;
}

void SecretsDigLevelStartQuestVisuals::Init(Ref<IGameFlow> gameFlow, std::shared_ptr<ILevelFlow> levelFlow) {
    m_gameFlow = gameFlow;
    m_levelFlow = std::move(levelFlow);
}

}  // namespace quillby::game
