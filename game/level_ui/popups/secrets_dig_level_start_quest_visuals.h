/*
 * Declares the level start picture for Secrets dig quests, which is first asked whether it suits a
 * flow and then initialised with it.
 */
#pragma once

#include <memory>

#include "game/level_ui/popups/level_start_quest_visuals.h"

namespace quillby::game {

// The picture of a Secrets dig quest.
class SecretsDigLevelStartQuestVisuals : public LevelStartQuestVisuals {
public:
    static void Describe(Fields<SecretsDigLevelStartQuestVisuals>& fields);

    bool IsValidForLevelFlow(const std::shared_ptr<ILevelFlow>& levelFlow) const override;
    void Init(Ref<IGameFlow> gameFlow, std::shared_ptr<ILevelFlow> levelFlow) override;

private:
    Ref<IGameFlow> m_gameFlow;
    std::shared_ptr<ILevelFlow> m_levelFlow;
    // Not owned; null until Init.
    const quillby::Quest* m_quest = nullptr;
};

}  // namespace quillby::game
