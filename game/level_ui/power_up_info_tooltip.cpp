/*
 * Fills one tooltip with the icon, name and description of a power-up, and lets the
 * PowerUpHighlighted event show or hide it.
 */
#include "game/level_ui/power_up_info_tooltip.h"

#include "engine/render/sprite.h"
#include "game/content/data/power_up_data.h"
#include "game/content/data/static_data.h"
#include "game/content/game_data.h"
#include "game/services/game_events.h"

namespace quillby::game {

COMPONENT(PowerUpInfoTooltip);

void PowerUpInfoTooltip::OnAwake() {
    UIView::OnAwake();
    EventManager::Register<GameEvents::Ingame::PowerUpHighlighted>(this, [this](bool visible) { SetActive(visible); });
    SetActive(false);
}

// Changes the content only, so the tooltip can be filled while it is still hidden.
void PowerUpInfoTooltip::SetPowerUp(Ref<PowerUpData> data) {
    SetTagContent("icon", data->Icon());
    SetTagContent("name", PowerUpData::GetLocalizationName(data->Type()));
    SetTagContent("description", PowerUpData::GetLocalizationDescription(data->Type()));
}

Steps PowerUpInfoTooltip::CoIterateLocalizationScreenshotContent(Ref<LocalizationScreenshots> screenshots) {
    for (const Ref<PowerUpData>& data : GameData::Get()->staticConfig->powerUpData) {
        SetPowerUp(data);
        // Every shot uses the same three tags, so the routine yields here before the next
        // SetPowerUp overwrites them.
        co_yield TakeScreenshotOf(this, screenshots, fmt::format("UI/PowerUpInfoTooltip/{}", NameOf(data->Type())));
    }
}

}  // namespace quillby::game
