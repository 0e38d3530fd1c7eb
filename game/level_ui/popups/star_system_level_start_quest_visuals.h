#pragma once

#include <map>

#include "game/level_ui/popups/level_start_quest_visuals.h"
#include "shared/config/board/board_enums.h"

namespace quillby::game {

class HudObjectiveItem;
class ObjectiveItemTemplates;

// The picture of a story quest in the level start popup while stars open the story: the level's number and what it
// asks for, in place of the place and its people.
class StarSystemSagaLevelStartQuestVisuals : public LevelStartQuestVisuals {
public:
    struct ObjectLinks {
        static void Describe(Fields<ObjectLinks>& fields);

        Ref<ObjectiveItemTemplates> objectiveTemplates;
        Ref<RectTransform> itemsParent;
    };

    static void Describe(Fields<StarSystemSagaLevelStartQuestVisuals>& fields);

    bool IsValidForLevelFlow(const std::shared_ptr<ILevelFlow>& levelFlow) const override;
    void Init(Ref<IGameFlow> gameFlow, std::shared_ptr<ILevelFlow> levelFlow) override;

private:
    void ShowObjectives(const LevelConfiguration& level);

    ObjectLinks m_objectLinks;
    std::map<ObjectiveType, Ref<HudObjectiveItem>> m_items;
};

}  // namespace quillby::game
