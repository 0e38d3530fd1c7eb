/*
 * Creates objective widgets from statuses and puts them under a parent, one at a time or for all
 * that a view has in its content. The items appear in the order of the list.
 */
#include "game/level_ui/objective_items.h"

#include "game/level_ui/objective_item_templates.h"

namespace quillby::game {

Ref<HudObjectiveItem> AddObjectiveItem(const ObjectiveItemTemplates& templates, Ref<SceneElement> parent,
                                       const rules::ObjectiveStatus& status, bool end) {
    const Ref<HudObjectiveItem> item = templates.Create(status.type, HudObjectiveItem::ModeType::Status);
    SetUIParent(item, parent);
    item->InitStatus(status, end);
    return item;
}

void AddObjectiveItems(const UIView& view, const ObjectiveItemTemplates& templates, Ref<SceneElement> parent,
                       bool end) {
    for (const rules::ObjectiveStatus& status : view.GetContent<std::vector<rules::ObjectiveStatus>>("objectives")) {
        AddObjectiveItem(templates, parent, status, end);
    }
}

std::vector<rules::ObjectiveStatus> SampleObjectives() {
    // A single red objective with a target of 50, enough to fill a row.
    return {{{.target = 50}, ObjectiveType::Red}};
}

}  // namespace quillby::game
