/*
 * Keeps the bar's shared instance, its counters, badges and buttons, and the speeding up of reward
 * shows. OnAwake claims the instance and the back button, and OnDestroyed gives them up;
 * CreateCounters puts the earlier instance back after making a copy. The sorting setters store
 * their flags so that OnEnabled can write them to the canvases again. OnUpdate starts a skip while
 * rewards are being given, and StopSkipping returns the game clock to normal speed.
 */
#include "game/map/hud/main_hud_top_bar.h"

#include <algorithm>

#include "engine/animation/animation.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/events/event_system.h"
#include "framework/input/input_manager.h"
#include "game/backend/inventory.h"
#include "game/backend/player.h"
#include "game/content/game_data.h"
#include "game/services/helpshift_manager.h"
#include "game/tutorial/cutscene_handler.h"
#include "game/tutorial/ftue.h"
#include "game/widgets/consumable_amount_label.h"
#include "game/widgets/energy_bar.h"
#include "game/widgets/hit_effects.h"
#include "game/widgets/reward_item_view.h"
#include "game/widgets/star_system.h"
#include "shared/config/economy/economy_configuration.h"
#include "shared/meta/meta_game.h"

namespace quillby::game {
namespace {

// A consumable type that the economy configuration does not know belongs to no group, so it brings
// up no counter.
bool HasGroup(const ItemBundle& bundle, InventoryGroup group) {
    const auto economy = GameData::Get()->GetEconomyConfiguration();
    return std::ranges::any_of(bundle.consumables, [&](const ConsumableBalance& consumable) {
        const ConsumableConfig* config = economy->FindConsumable(consumable.type);
        return config && config->group == group;
    });
}

// A touch that ended or was cancelled can still be in the list, so its phase is checked and not
// just its presence.
bool IsPointerHeld() {
    return std::ranges::any_of(EventSystem::Touches(), [](const Touch& touch) {
        return touch.phase != TouchPhase::Ended && touch.phase != TouchPhase::Canceled;
    });
}

}  // namespace

COMPONENT(MainHUDTopBar);

void MainHUDTopBar::RewardAnimationConfig::Describe(Fields<RewardAnimationConfig>& fields) {
    FIELD(spawnOffsetRange);
    FIELD(spawnDuration);
    FIELD(delayBeforeFlyToHUD);
    FIELD(delayBetweenFlyToHUD);
    FIELD(flyToHUDDuration);
    FIELD(startScale);
    FIELD(endScale);
}

void MainHUDTopBar::StarAnimationConfig::Describe(Fields<StarAnimationConfig>& fields) {
    FIELD(starScale);
    FIELD(flyDuration);
    FIELD(curveAmount);
}

void MainHUDTopBar::Describe(Fields<MainHUDTopBar>& fields) {
    fields.Base<UIView>();
    FIELD(m_energyBar);
    FIELD(m_coinCounter);
    FIELD(m_starCounter);
    FIELD(m_energyHighlightCanvas);
    FIELD(m_coinHighlightCanvas);
    FIELD(m_starHighlightCanvas);
    FIELD(m_settingsButtonRoot);
    FIELD(m_settingsButtonBlip);
    FIELD(m_settingsButtonNotification);
    FIELD(m_offerButtonRoot);
    FIELD(m_animations);
    FIELD(m_collectionViewTemplate);
    FIELD(m_collectionButtonPunchTarget);
    FIELD(m_rewardItemTemplate);
    FIELD(m_rewardContainer);
    FIELD(m_collectionTweenTarget);
    FIELD(m_playerTweenTarget);
    FIELD(m_playButtonTweenTarget);
    FIELD(m_rewardAnimationConfig);
    FIELD(m_starAnimationConfig);
    FIELD(m_rewardCallbackDelay);
    FIELD(m_handleCollectionFinalItemFlows);
    FIELD(m_defaultHitFx);
    FIELD(m_highlightInfiniteLives);
    METHOD(EnergyClicked);
    METHOD(CoinsClicked);
    METHOD(StarsClicked);
    METHOD(SettingsClicked);
}

// The interface's static functions are defined here, so code that knows just RewardFlight reaches
// this bar. The result is null while no bar holds the instance.
Ref<RewardFlight> RewardFlight::Instance() {
    return MainHUDTopBar::Instance();
}

Ref<RewardFlight> RewardFlight::CreateCounters(Ref<SceneElement> parent, bool energy, bool currency, bool stars) {
    return MainHUDTopBar::CreateCounters(parent, energy, currency, stars);
}

Ref<RewardFlight> RewardFlight::CreateCounters(Ref<SceneElement> parent, const ItemBundle& rewards) {
    return MainHUDTopBar::CreateCounters(parent, rewards);
}

Ref<MainHUDTopBar> MainHUDTopBar::CreateCounters(Ref<SceneElement> parent, const ItemBundle& rewards) {
    // Stars are not looked for in the bundle. One with a Currency consumable and no Energy one
    // asks for false, true, false.
    return CreateCounters(parent, HasGroup(rewards, InventoryGroup::Energy),
                          HasGroup(rewards, InventoryGroup::Currency), false);
}

Ref<MainHUDTopBar> MainHUDTopBar::CreateCounters(Ref<SceneElement> parent, bool energy, bool currency, bool stars) {
    // The copy's OnAwake makes itself the instance, so the earlier value is kept and put back
    // after Instantiate. Without this, Instance() would return a popup's copy in place of the
    // map's bar. A null is restored in the same way.
    const Ref<MainHUDTopBar> instance = sm_instance;
    const auto bar = Instantiate(Assets::Require<MainHUDTopBar>("MainHUDTopBar"), parent);
    sm_instance = instance;
    if (bar->m_energyBar) bar->m_energyBar->GetSceneObject()->SetActive(energy);
    if (bar->m_coinHighlightCanvas) bar->m_coinHighlightCanvas->GetSceneObject()->SetActive(currency);
    // Here the canvas component is switched, whereas the two lines above switch whole objects.
    // OnEnabled checks that this canvas is enabled before it touches its sorting.
    if (bar->m_starHighlightCanvas) bar->m_starHighlightCanvas->SetEnabled(stars);
    if (bar->m_settingsButtonRoot) bar->m_settingsButtonRoot->SetActive(false);
    // A copy stands above its popup's dimmer, where a live offer's button would be the one thing left undimmed.
    if (bar->m_offerButtonRoot) bar->m_offerButtonRoot->SetActive(false);
    return bar;
}

void MainHUDTopBar::OnAwake() {
    UIView::OnAwake();
    sm_instance = this;
    RegisterUpdate();
    if (m_rewardContainer) {
        m_rewardCanvas = m_rewardContainer->GetComponentInParent<Canvas>();
        if (m_rewardCanvas) {
            // The canvas's own layer and order are noted at the start, before a flight can lift it
            // elsewhere.
            m_defaultSortingLayer = m_rewardCanvas->GetSortingLayerId();
            m_defaultSortingOrder = m_rewardCanvas->SortingOrder();
        }
    }
    InputManager::AddBackButtonHandler({this, &MainHUDTopBar::OnBackButton});
}

void MainHUDTopBar::OnStart() {
    // Only the star system pays stars for levels and spends them on leads; elsewhere a counter of them would stand
    // at nought through every win.
    const Ref<Player> player = Player::ExistingInstance();
    const Ref<meta::MetaGame> metaGame = player ? player->MetaGame() : nullptr;
    // Without a player or a meta game the counter keeps the state it was built with.
    if (m_starCounter && metaGame) m_starCounter->GetSceneObject()->SetActive(metaGame->IsStarSystem());
    // All that follows serves the blip, so a bar without one does not subscribe. The blip starts
    // hidden and waits for OnSupportMessages to report unread messages.
    if (!m_settingsButtonBlip) return;
    m_settingsButtonBlip->SetActive(false);
    const Ref<HelpshiftManager> support = HelpshiftManager::ExistingInstance();
    if (support && support->IsInit()) support->UnreadMessagesCallbacks.Add(this, &MainHUDTopBar::OnSupportMessages);
}

void MainHUDTopBar::OnEnabled() {
    UIView::OnEnabled();
    if (m_energyHighlightCanvas) m_energyHighlightCanvas->SetOverrideSorting(m_energySortingEnabled);
    if (m_coinHighlightCanvas) m_coinHighlightCanvas->SetOverrideSorting(m_coinSortingEnabled);
    if (m_starHighlightCanvas && m_starHighlightCanvas->IsActiveAndEnabled()) {
        m_starHighlightCanvas->SetOverrideSorting(m_starSortingEnabled);
    }
}

void MainHUDTopBar::OnDisabled() {
    UIView::OnDisabled();
    // Effects started by SpawnDefaultHitParticles are cleared with the bar, so they do not outlast
    // its being hidden.
    DisposeHitEffects(m_hitFxInstances, true);
}

void MainHUDTopBar::OnDestroyed() {
    InputManager::RemoveBackButtonHandler({this, &MainHUDTopBar::OnBackButton});
    // A run cut short by the end of the map must not leave every clock of the game fast.
    if (m_isSkipping) StopSkipping();
    // Nor leave the map without its input, as when a popup's copy of the bar goes with every popup at once.
    ReleaseMapInput();
    // A copy is not the instance, so destroying one leaves the map's bar in place.
    if (sm_instance == this) sm_instance = nullptr;
}

void MainHUDTopBar::OnUpdate() {
    // A press counts only while no popup is open, since it is then meant for the map. Lifting the
    // finger does not end the skip: the flag stays set and the clock runs at 3, so a flight of 1.5
    // seconds takes half a second, until StopSkipping is called.
    if (m_isGivingRewards && !m_isSkipping && IsPointerHeld() && PopupHost::Empty()) {
        m_isSkipping = true;
        if (Clock* clock = GameTimeManager::DefaultClock()) clock->SetTimeScale(3);
    }
    if (m_settingsButtonNotification) {
        const bool supportShown = m_settingsButtonBlip && m_settingsButtonBlip->IsActiveSelf();
        const Ref<Player> player = Player::ExistingInstance();
        // The two badges are not shown together, and support messages win over unseen avatars.
        // This is worked out again on each update, so it overrides whatever other methods set.
        m_settingsButtonNotification->SetActive(!supportShown && player &&
                                                !player->Data().localData.unviewedAvatars.empty());
    }
}

void MainHUDTopBar::StopSkipping() {
    m_isSkipping = false;
    // The scale goes to 1 outright, not to whatever it was before the skip.
    if (Clock* clock = GameTimeManager::DefaultClock()) clock->SetTimeScale(1);
}

// Returns true only when it has opened the quit question; in the blocked cases it does nothing and
// returns false.
bool MainHUDTopBar::OnBackButton() {
    // A lesson or a cutscene covers the map, and a popup opened now would wait behind it.
    if (!PopupHost::Empty() || FTUE::IsBlocking() || CutsceneHandler::IsBlockingFullScreen()) return false;
    ShowQuitQuestion();
    return true;
}

void MainHUDTopBar::OnSupportMessages(int64_t unread) {
    Log::Info("The support team has {} unread messages for the player", unread);
    if (!m_settingsButtonBlip) return;
    // A count of none leaves the badge as it was: only opening the settings clears it.
    m_settingsButtonBlip->SetActive(unread > 0 || m_settingsButtonBlip->IsActiveSelf());
    // Hides the other badge at once, in keeping with the order of precedence that OnUpdate
    // applies.
    if (unread > 0 && m_settingsButtonNotification) m_settingsButtonNotification->SetActive(false);
}

void MainHUDTopBar::ShowAvatarNotification() {
    // Lasts past the next update only if there are unviewed avatars and the support blip is
    // hidden, as OnUpdate decides afresh.
    if (m_settingsButtonNotification) m_settingsButtonNotification->SetActive(true);
}

void MainHUDTopBar::SetEnergySortingEnabled(bool enabled) {
    // Stored even when there is no canvas or the bar is inactive, since OnEnabled reads the flag
    // and not the canvas.
    m_energySortingEnabled = enabled;
    if (m_energyHighlightCanvas) m_energyHighlightCanvas->SetOverrideSorting(enabled);
}

void MainHUDTopBar::SetCurrencySortingEnabled(bool coinsEnabled) {
    m_coinSortingEnabled = coinsEnabled;
    if (m_coinHighlightCanvas) m_coinHighlightCanvas->SetOverrideSorting(coinsEnabled);
}

void MainHUDTopBar::SetStarSortingEnabled(bool starsEnabled) {
    m_starSortingEnabled = starsEnabled;
    if (m_starHighlightCanvas) m_starHighlightCanvas->SetOverrideSorting(starsEnabled);
}

// Works on two levels: the raycasters stop taking touches, and the group, added on first use,
// makes the controls beneath it not interactable. Inactive children are included, so a counter
// shown later does not answer touches while input is off.
void MainHUDTopBar::SetInputEnabled(bool enabled) {
    for (const Ref<Raycaster>& raycaster : GetComponentsInChildren<Raycaster>(Inactive::Include)) {
        raycaster->SetEnabled(enabled);
    }
    GetOrAddComponent<CanvasGroup>()->SetInteractable(enabled);
}

// The clip name is taken by value because the coroutine can outlive the caller's string.
Steps MainHUDTopBar::CoPlay(std::string clip) {
    // With no animation, or a clip that will not play, the routine ends at once, so whoever waits
    // for Appear or Disappear is not held up.
    if (!m_animations || !m_animations->Play(clip)) co_return;
    co_yield Co::Wait(m_animations);
}

Routine MainHUDTopBar::Appear() {
    return RunRoutine(this, CoPlay("appear"));
}

Routine MainHUDTopBar::Disappear() {
    return RunRoutine(this, CoPlay("disappear"));
}

void MainHUDTopBar::EnergyClicked() {
    // Each of the bar's buttons asks the tutorial first, and a refused press does nothing.
    if (FTUE::TryAction(UIAction::None)) Inventory::ShowEnergyShop(ShopOpenSource::ShopButton);
}

void MainHUDTopBar::CoinsClicked() {
    if (FTUE::TryAction(UIAction::None)) Inventory::ShowCoinShop(ShopOpenSource::ShopButton);
}

void MainHUDTopBar::StarsClicked() {
    if (FTUE::TryAction(UIAction::None)) StarSystem::ShowInfoPopup();
}

void MainHUDTopBar::SettingsClicked() {
    if (!FTUE::TryAction(UIAction::None)) return;
    ShowSettings();
    // Reached only once the press is allowed, so a refused one leaves the support badge up. With
    // the blip gone, OnUpdate may show the avatar badge again.
    if (m_settingsButtonBlip) m_settingsButtonBlip->SetActive(false);
}

void MainHUDTopBar::SpawnDefaultHitParticles(Ref<RectTransform> target, std::optional<SortingLayerId> sortingLayer) {
    // SpawnHitEffect may give nothing; only real effects are kept for OnDisabled to dispose of.
    if (const Ref<SceneObject> effect = SpawnHitEffect(m_defaultHitFx, target, sortingLayer)) {
        m_hitFxInstances.push_back(effect);
    }
}

}  // namespace quillby::game
