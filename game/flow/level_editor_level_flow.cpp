/*
 * Builds a flow on the cheat handler with level id 0, no location and no event flow, and labels
 * the badge 1 instead of that id.
 */
#include "game/flow/level_editor_level_flow.h"

#include "game/backend/player.h"
#include "game/level_ui/level_number_badge.h"
#include "shared/meta/level_flow_handlers.h"

namespace quillby::game {

LevelEditorLevelFlow::LevelEditorLevelFlow()
    : BaseLevelFlow(Player::Instance(), std::make_unique<meta::CheatMetaGameLevelFlowHandler>(0, nullptr), nullptr) {}

void LevelEditorLevelFlow::InitIngameLevelNumberBadge(Ref<LevelNumberBadge> badge) {
    badge->SetText("1");
}

}  // namespace quillby::game
