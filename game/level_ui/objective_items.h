#pragma once

#include "game/prelude.h"
#include "shared/rules/end_conditions/objective_status.h"

namespace quillby::game {

// Rows of objectives, as the HUD and the popups of a level show them.

class HudObjectiveItem;
class ObjectiveItemTemplates;

// An item that counts down from `status`. With `end` it is marked as completed or failed.
Ref<HudObjectiveItem> AddObjectiveItem(const ObjectiveItemTemplates& templates, Ref<SceneElement> parent,
                                       const rules::ObjectiveStatus& status, bool end = false);

// An item for each of the view's "objectives".
void AddObjectiveItems(const UIView& view, const ObjectiveItemTemplates& templates, Ref<SceneElement> parent, bool end);

// What stands in for a level's objectives in screenshots.
std::vector<rules::ObjectiveStatus> SampleObjectives();

}  // namespace quillby::game
