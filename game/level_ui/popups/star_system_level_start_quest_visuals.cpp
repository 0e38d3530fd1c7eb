/*
 * Shows the level's number and its objectives in the level start popup for story quests under the
 * star system. Init reads the level's configuration and passes it to ShowObjectives, which goes
 * over the objectives twice: first to create one item for each type, then to fill in the counts
 * and measure the items. The grid is widened last, when the widest item is known.
 */
#include "game/level_ui/popups/star_system_level_start_quest_visuals.h"

#include "engine/ui/canvas.h"
#include "engine/ui/layout/layout_group.h"
#include "game/backend/player.h"
#include "game/content/file_cache.h"
#include "game/content/game_data.h"
#include "game/flow_api/level_flow.h"
#include "game/level_ui/hud_objective_item.h"
#include "game/level_ui/objective_item_templates.h"
#include "shared/config/story/quest.h"
#include "shared/meta/meta_game.h"
#include "shared/rules/end_conditions/end_condition_group.h"

namespace quillby::game {

COMPONENT(StarSystemSagaLevelStartQuestVisuals);

void StarSystemSagaLevelStartQuestVisuals::ObjectLinks::Describe(Fields<ObjectLinks>& fields) {
    FIELD(objectiveTemplates);
    FIELD(itemsParent);
}

void StarSystemSagaLevelStartQuestVisuals::Describe(Fields<StarSystemSagaLevelStartQuestVisuals>& fields) {
    fields.Base<UIView>();
    FIELD(m_objectLinks);
}

bool StarSystemSagaLevelStartQuestVisuals::IsValidForLevelFlow(const std::shared_ptr<ILevelFlow>& levelFlow) const {
    const quillby::Quest* quest = levelFlow ? levelFlow->PlayedQuest() : nullptr;
    // Secrets quests are turned away even when the star system is on.
    if (!quest || StoryId::IsSecrets(quest->id)) return false;
    const Ref<meta::MetaGame> metaGame = LoadedMetaGame();
    return metaGame && metaGame->IsStarSystem();
}

void StarSystemSagaLevelStartQuestVisuals::Init(Ref<IGameFlow>, std::shared_ptr<ILevelFlow> levelFlow) {
    if (!levelFlow) return;
    SetTagContent("levelNumber", levelFlow->IngameUILevelNumber());
    // If the level cannot be had, the number is shown without objectives.
    if (const auto level = FileCache::Instance()->GetLevel(levelFlow->LevelId())) ShowObjectives(*level);
}

void StarSystemSagaLevelStartQuestVisuals::ShowObjectives(const LevelConfiguration& level) {
    if (!m_objectLinks.objectiveTemplates || !m_objectLinks.itemsParent) return;
    // A level that asks twice for one thing shows it once, with the first count.
    for (const Objective& objective : level.objectives) {
        if (m_items.contains(objective.type)) continue;
        const Ref<HudObjectiveItem> item =
            m_objectLinks.objectiveTemplates->Create(objective.type, HudObjectiveItem::ModeType::Target);
        // A type for which no item can be created is left out of m_items, and the second pass
        // skips it for that reason.
        if (!item) continue;
        SetUIParent(item, m_objectLinks.itemsParent);
        item->SetIsPopupItem(true);
        // Stops the item's canvases, inactive ones included, from sorting on their own, so that
        // they are drawn in order with the popup.
        for (const Ref<Canvas>& canvas : item->GetComponentsInChildren<Canvas>(Inactive::Include)) {
            canvas->SetOverrideSorting(false);
        }
        m_items.emplace(objective.type, item);
    }
    const auto staticConfig = GameData::Get()->GetStaticConfiguration();
    float widest = 0;
    for (const Objective& objective : level.objectives) {
        const auto item = m_items.find(objective.type);
        if (item == m_items.end()) continue;
        rules::ObjectiveStatus status;
        status.type = objective.type;
        status.target = objective.target;
        // An automatic count is worked out from the level's own contents, on a copy because the
        // level is const. If the file says 0 and the count comes to 24, 24 is shown; if the count
        // comes to 0, the file's target stands.
        if (objective.autoCount) {
            Objective counted = objective;
            counted.autoCountType = AutoCountType::LevelFile;
            rules::EndConditionGroup::AutoCountObjectives(nullptr, level, *staticConfig, counted);
            if (counted.target > 0) status.target = counted.target;
        }
        item->second->InitStatus(status, false);
        // Measured after InitStatus, so the width is that of the item as filled in.
        widest = std::max(widest, RectTransform::Of(item->second)->Width());
    }
    if (const Ref<engine::GridLayout> grid = m_objectLinks.itemsParent->GetComponent<engine::GridLayout>()) {
        // Cells only ever grow: with cells 100 wide, a widest item of 130 makes them 130, and one
        // of 80 changes nothing. The height is kept.
        if (grid->CellSize().x < widest) grid->SetCellSize({widest, grid->CellSize().y});
    }
}

}  // namespace quillby::game
