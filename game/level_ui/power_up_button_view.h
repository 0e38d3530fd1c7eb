#pragma once

#include "game/prelude.h"
#include "shared/config/economy/products.h"
#include "shared/config/static_configuration.h"

namespace quillby::game {

class FTUEActionTarget;
class GameScene;
class GameStateManager;
class PowerUpData;

// The button of one power-up. While it is selected the board is dimmed and the next tap or swap uses the power-up, and
// the back key puts it away before it reaches the pause button; when the player has none, it offers more.
class PowerUpButtonView : public UIView {
public:
    static void Describe(Fields<PowerUpButtonView>& fields);

    // Throws when the static data lacks the power-up.
    void SetPowerUp(const PowerUpConfig& config, Ref<GameScene> gameScene);

    void Clicked();
    bool IsSelected() const { return m_isSelected; }
    void SetSelected(bool selected);

    void UpdateAmount();
    void UpdateInteractability();
    void EnableButton();
    void DisableButton();

private:
    void ListenToLevel();
    void OnPowerUpSelected(PowerUpType type);
    void OnPowerUpUsed(PowerUpType type);
    bool OnBackButton();
    void OfferMore();
    void Purchased(const SoftIAP& iap);

    Ref<SceneObject> m_purchaseFx;

    Ref<GameScene> m_gameScene;
    Ref<GameStateManager> m_gameStateManager;
    PowerUpConfig m_config;
    Ref<PowerUpData> m_data;
    Ref<Canvas> m_canvas;
    Ref<Raycaster> m_raycaster;
    Ref<FTUEActionTarget> m_ftueActionTarget;
    int64_t m_amount = 0;
    bool m_isFree = false;
    bool m_isSelected = false;
};

}  // namespace quillby::game
