/*
 * Runs one power-up button of a level: its amount, its lock, and its selection. SetPowerUp has to
 * come first, since the other methods use the scene, session, canvas and raycaster that it stores.
 * Buttons do not know each other: a selected one fires PowerUpSelected, and the others put
 * themselves away on hearing it. Taps are blocked in two independent ways, the raycaster for
 * running actions and tutorials, and the Button for the end of the level or of its moves.
 */
#include "game/level_ui/power_up_button_view.h"

#include "engine/render/sprite.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls/button.h"
#include "framework/input/input_manager.h"
#include "game/audio/audio_wrapper.h"
#include "game/backend/inventory.h"
#include "game/backend/player.h"
#include "game/content/data/power_up_data.h"
#include "game/content/data/static_data.h"
#include "game/content/game_data.h"
#include "game/level/game_scene.h"
#include "game/level/game_state_manager.h"
#include "game/level_ui/running_level.h"
#include "game/services/game_events.h"
#include "game/tutorial/ftue.h"
#include "game/tutorial/ftue_action_target.h"
#include "shared/config/client/client_configuration.h"
#include "shared/config/economy/products.h"

namespace quillby::game {

namespace {

UIAction TutorialActionOf(PowerUpType type) {
    switch (type) {
        case PowerUpType::Hammer: return UIAction::ActivateHammer;
        case PowerUpType::Sledgehammer: return UIAction::ActivateSledgehammer;
        case PowerUpType::Glove: return UIAction::ActivateGlove;
        default: return UIAction::None;
    }
}

// The power-up of the move that a tutorial is waiting for, which is None for a plain swap.
std::optional<PowerUpType> ForcedPowerUp(const GameStateManager& session) {
    const auto& forcedMove = session.ForcedMove();
    return forcedMove ? std::optional(forcedMove->powerUp) : std::nullopt;
}

}  // namespace

COMPONENT(PowerUpButtonView);

void PowerUpButtonView::Describe(Fields<PowerUpButtonView>& fields) {
    fields.Base<UIView>();
    FIELD(m_purchaseFx);
    METHOD(Clicked);
}

void PowerUpButtonView::SetPowerUp(const PowerUpConfig& config, Ref<GameScene> gameScene) {
    m_data = GameData::Get()->staticConfig->PowerUpData(config.type);
    if (!m_data) throw std::runtime_error(fmt::format("Missing power-up data: {}", NameOf(config.type)));

    m_gameScene = gameScene;
    m_gameStateManager = gameScene->GameStateManager();
    m_config = config;
    m_canvas = GetComponent<Canvas>();
    m_raycaster = GetComponentInParent<Raycaster>(Inactive::Include);

    const int unlockLevel = GameData::Get()->GetClientConfiguration()->GetFeatureUnlockLevel(config.FeatureId());
    const Ref<Player> player = Player::Instance();
    SetTagContent("icon", m_data->Icon());
    // With an unlock level of 12, a player at level 11 sees the lock and one at 12 does not.
    // Without a meta game nothing is locked.
    SetTagContent("isLocked", player->MetaGame() && player->CurrentLevelNumber() < unlockLevel);
    SetTagContent("unlockLevel", unlockLevel);
    // Comes after the members above are stored, because it uses the canvas, the scene and the
    // session.
    SetSelected(false);

    ListenToLevel();
    m_ftueActionTarget = GetOrAddComponent<FTUEActionTarget>();
    m_ftueActionTarget->SetAction(TutorialActionOf(config.type));
}

void PowerUpButtonView::ListenToLevel() {
    using namespace GameEvents::Ingame;
    EventManager::Register<GamelogicInitialized>(this, &PowerUpButtonView::UpdateAmount);
    EventManager::Register<GameEvents::ConsumableUpdated>(this, &PowerUpButtonView::UpdateAmount);
    EventManager::Register<PowerUpSelected>(this, &PowerUpButtonView::OnPowerUpSelected);
    // The two events carry different cells after the type; the open parameter list lets one
    // handler serve both.
    const auto onUsed = [this](PowerUpType type, auto... /*cells*/) { OnPowerUpUsed(type); };
    EventManager::Register<PowerUpTapActivated>(this, onUsed);
    EventManager::Register<PowerUpSwapActivated>(this, onUsed);
    EventManager::Register<RunActionsStarted>(this, &PowerUpButtonView::UpdateInteractability);
    EventManager::Register<RunActionsEnded>(this, &PowerUpButtonView::UpdateInteractability);
    EventManager::Register<LevelWillBeCompleted>(this, &PowerUpButtonView::DisableButton);
    EventManager::Register<OutOfMoves>(this, &PowerUpButtonView::DisableButton);
    EventManager::Register<MovesPurchased>(this, &PowerUpButtonView::EnableButton);
}

void PowerUpButtonView::Clicked() {
    // Asked before anything else, so a tutorial that refuses the action also keeps the shop shut.
    if (!FTUE::TryAction(m_ftueActionTarget->Action())) return;

    // A free power-up can be selected even with an amount of 0; one that is not free then leads to
    // the offer.
    if (m_amount > 0 || m_isFree) {
        SetSelected(!m_isSelected);
        AudioWrapper::Instance()->PostEvent("sfx/ui/ui_pregamebooster_select");
    } else if (m_amount == 0) {
        // None matches no other button's type, so whichever is selected puts itself away before
        // the offer opens.
        EventManager::Fire<GameEvents::Ingame::PowerUpSelected>(PowerUpType::None);
        OfferMore();
    }
}

void PowerUpButtonView::SetSelected(bool selected) {
    // Fired before this button sets its own state. The button selected until now answers by
    // clearing the active power-up and the dimming; if that came later, it would wipe out what is
    // set below.
    if (selected) EventManager::Fire<GameEvents::Ingame::PowerUpSelected>(m_config.type);

    // The handler is added or removed only when the state changes, so repeated calls neither
    // register it twice nor remove it needlessly.
    if (selected && !m_isSelected) InputManager::AddBackButtonHandler({this, &PowerUpButtonView::OnBackButton});
    if (!selected && m_isSelected) InputManager::RemoveBackButtonHandler({this, &PowerUpButtonView::OnBackButton});
    m_isSelected = selected;
    SetTagContent("isSelected", selected);
    m_canvas->SetOverrideSorting(selected);
    m_gameScene->SetPowerUpHighlightDimmingVisible(selected, m_data);
    // Hands over the address of m_config, not a copy.
    m_gameStateManager->SetActivePowerUp(selected ? &m_config : nullptr);

    // A power-up that the tutorial asks for cannot be put away again.
    if (selected && ForcedPowerUp(*m_gameStateManager) == m_config.type) m_raycaster->SetEnabled(false);
}

void PowerUpButtonView::OnPowerUpSelected(PowerUpType type) {
    // The button's own event carries its own type and is ignored here.
    if (m_isSelected && type != m_config.type) SetSelected(false);
}

bool PowerUpButtonView::OnBackButton() {
    // One that the tutorial asks for stays; a popup above the level takes the key itself.
    if (!m_isSelected || !PopupHost::Empty() || ForcedPowerUp(*m_gameStateManager) == m_config.type) return false;
    SetSelected(false);
    AudioWrapper::Instance()->PostEvent("sfx/ui/ui_pregamebooster_select");
    return true;
}

void PowerUpButtonView::OnPowerUpUsed(PowerUpType type) {
    if (type != m_config.type) return;
    SetSelected(false);
    UpdateAmount();
}

void PowerUpButtonView::UpdateAmount() {
    // GamelogicInitialized calls this again once the session is ready, so an early call can be
    // dropped.
    if (!m_gameStateManager->Initialized()) return;

    // A power-up without a price type cannot be stocked and counts as 0. An amount of 3 is shown
    // as "3", and 0 as "+".
    m_amount = m_config.price.type.empty() ? 0 : Inventory::GetAmount(m_config.price.type);
    m_isFree = IsPowerUpFree(*m_gameStateManager, m_config.type);
    SetTagContent("isFree", m_isFree);
    SetTagContent("amount", m_amount < 1 ? "+" : std::to_string(m_amount));
}

void PowerUpButtonView::UpdateInteractability() {
    const std::optional<PowerUpType> forced = ForcedPowerUp(*m_gameStateManager);
    // While a tutorial waits for a move, only the button of its power-up takes taps. A plain swap
    // gives None, which blocks the others as well. This also turns the raycaster back on after
    // SetSelected has shut it off.
    m_raycaster->SetEnabled(!IsPlayingActions(*m_gameScene) && (!forced || forced == m_config.type));
}

void PowerUpButtonView::EnableButton() {
    GetComponent<Button>()->SetInteractable(true);
}

void PowerUpButtonView::DisableButton() {
    GetComponent<Button>()->SetInteractable(false);
}

void PowerUpButtonView::OfferMore() {
    // Without a price type there is nothing to offer.
    if (m_config.price.type.empty()) return;
    Inventory::ShowItemInfo(m_config.price.type, {this, &PowerUpButtonView::Purchased});
}

void PowerUpButtonView::Purchased(const SoftIAP& iap) {
    // Refreshes the amount first, so the button is up to date before the effect plays and the
    // session hears of the purchase.
    UpdateAmount();
    if (m_purchaseFx) Instantiate(m_purchaseFx, this);
    m_gameStateManager->SoftIAPPurchased(iap.id);
}

}  // namespace quillby::game
