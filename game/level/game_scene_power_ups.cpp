// The power-ups' buttons, and the dimming that sets off the board while one is picked up.

#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "game/content/data/power_up_data.h"
#include "game/content/game_data.h"
#include "game/level/game_scene.h"
#include "game/level/level_state_manager.h"
#include "game/level_ui/power_up_button_view.h"
#include "game/level_ui/power_up_info_tooltip.h"
#include "game/services/game_events.h"

namespace quillby::game {
namespace {

namespace Ingame = GameEvents::Ingame;

}  // namespace

void GameScene::CreatePowerUps() {
    m_powerUpHighlightDimming->SetActive(false);
    const std::shared_ptr<const StaticConfiguration> rules = GameData::Get()->GetStaticConfiguration();
    for (const PowerUpConfig& powerUp : rules->powerUps) {
        const Ref<SceneObject> button = Instantiate(ChooseVariant(m_templates.powerUpButton), m_powerUpButtonRoot);
        button->SetName(powerUp.FeatureId());
        button->GetComponent<PowerUpButtonView>()->SetPowerUp(powerUp, this);
    }
}

// The interface goes behind the board and under the dimming, so that only the board and the power-up stand out.
void GameScene::SetPowerUpHighlightDimmingVisible(bool visible, Ref<PowerUpData> data) {
    m_powerUpHighlightDimming->SetActive(visible);
    m_hudCanvas->SetSortingLayer(visible ? SortingLayerId::GridUIBackground : SortingLayerId::GridUI);
    if (const Ref<ContentTag> fade = m_levelBackgroundView->FindTag("isSliding")) {
        const float light = visible ? 1 - m_powerUpHighlightDimming->GetComponent<Image>()->GetColor().a : 1;
        fade->GetComponentInChildren<RawImage>(Inactive::Include)->SetColor({light, light, light});
    }

    if (data) m_powerUpInfoTooltip->SetPowerUp(data);
    EventManager::Fire<Ingame::PowerUpHighlighted>(visible);
}

void GameScene::UnselectPowerUp() {
    if (!m_powerUpHighlightDimming->IsActiveSelf() || m_gameStateManager->IsPowerUpTutorialActive()) return;
    EventManager::Fire<Ingame::PowerUpSelected>(PowerUpType::None);
    SetPowerUpHighlightDimmingVisible(false, nullptr);
}

}  // namespace quillby::game
