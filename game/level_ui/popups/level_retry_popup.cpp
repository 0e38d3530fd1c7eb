/*
 * Offers another try at a lost level. SetContent builds the goals and booster slots and starts a
 * routine that holds the energy bar one above the real value; once the popup has appeared, a
 * second routine plays the loss on that bar. Purchase pays, and its callback lets Retry gather the
 * selected boosters, close the popup and hand a launch to the level flow. GiveUp closes and runs
 * the content's callback instead.
 */
#include "game/level_ui/popups/level_retry_popup.h"

#include "game/audio/audio_wrapper.h"
#include "game/backend/inventory.h"
#include "game/backend/player.h"
#include "game/common/level_end_reason.h"
#include "game/content/content_database.h"
#include "game/content/game_data.h"
#include "game/content/story/location_data.h"
#include "game/flow_api/level_flow.h"
#include "game/level/game_scene.h"
#include "game/level_ui/hud_objective_item.h"
#include "game/level_ui/objective_item_templates.h"
#include "game/level_ui/objective_items.h"
#include "game/level_ui/pre_game_booster_view.h"
#include "game/services/analytics/analytics.h"
#include "game/tutorial/ftue.h"
#include "game/widgets/energy_bar.h"
#include "game/widgets/popup_dimming.h"
#include "game/widgets/reward_flight.h"
#include "shared/config/economy/economy_configuration.h"
#include "shared/config/session_configuration.h"
#include "shared/meta/meta_game.h"

namespace quillby::game {

namespace {

// The level starts over the same background, and ends in the same way.
LevelLaunch LaunchAgain(const ILevelFlow& levelFlow, std::vector<PreGameBooster> boosters) {
    LevelLaunch launch{.preGameBoosters = std::move(boosters),
                       .entryScreen = Analytics::LevelEntryScreen::LevelFailedRetry};
    // Without a scene the launch keeps its default background and ending.
    if (const Ref<GameScene> scene = GameScene::Instance()) {
        launch.cachedBackgroundTexture = scene->GeneratedBackgroundTexture();
        launch.overrideShowLevelCompleted = scene->SceneData().levelData.showLevelCompleted;
    }
    // A location without a picture still gives its material to the loading screen.
    if (const Ref<LocationData> location = ContentDatabase::FindLocation(levelFlow.LocationId())) {
        if (const Ref<Sprite> background = location->Picture()) launch.loadingScreenTexture = background->GetTexture();
        launch.loadingScreenMaterial = location->LocationMaterial();
    }
    return launch;
}

}  // namespace

COMPONENT(LevelRetryPopup);

void LevelRetryPopup::Describe(Fields<LevelRetryPopup>& fields) {
    fields.Base<Popup>();
    FIELD(m_objectiveTemplates);
    FIELD(m_itemsParent);
    FIELD(m_preGameBoosterTemplate);
    FIELD(m_preGameBoosterParent);
    FIELD(m_winStreakBadge);
    FIELD(m_popupDimming);
    METHOD(Purchase);
    METHOD(GiveUp);
}

void LevelRetryPopup::SetContent(ContentTable content) {
    Popup::SetContent(content);
    m_levelFlow = GetContent<std::shared_ptr<ILevelFlow>>("levelFlow");
    if (m_winStreakBadge) m_winStreakBadge->SetActive(false);
    // Purchase and Retry cannot work without a flow, so play is offered only when there is one.
    SetTagContent("playVisible", m_levelFlow != nullptr);
    RunRoutine(this, CoLockEnergyBar());

    // Goals are rebuilt for each content, so the items of an earlier one have to go first or they
    // would pile up under the parent.
    for (const Ref<HudObjectiveItem>& item : m_items) {
        if (item) Destroy(item->GetSceneObject());
    }
    m_items.clear();
    for (const rules::ObjectiveStatus& status : GetContentValue("objectives", std::vector<rules::ObjectiveStatus>()))
        m_items.push_back(AddObjectiveItem(*m_objectiveTemplates, m_itemsParent, status, true));
    // Unlike the goals, the slots are made once: a later content keeps them, with their free state
    // and selection.
    if (m_preGameBoosterViews.empty()) CreateBoosterSlots();
    // Help is offered only where a slot can give it; before the first opens, the question would go unanswered.
    const bool canHelp = std::ranges::any_of(
        m_preGameBoosterViews, [](const Ref<PreGameBoosterView>& slot) { return slot && slot->IsUnlocked(); });
    SetTagContent("message", std::string(canHelp ? "LEVEL_END_FLOW/RETRY/message" : "LEVEL_END_FLOW/RETRY/helpLater"));
}

// Null when there is no dimming, or when it has no top bar yet; callers take that as nothing to
// animate.
Ref<EnergyBar> LevelRetryPopup::EnergyBarAbove() const {
    const Ref<RewardFlight> bar = m_popupDimming ? m_popupDimming->HudTopBar() : nullptr;
    return bar ? bar->EnergyBar() : nullptr;
}

// The energy above the popup shows the life as still there, until the popup is up and takes it away.
Steps LevelRetryPopup::CoLockEnergyBar() {
    while (m_popupDimming && !EnergyBarAbove()) co_yield {};
    const Ref<meta::MetaGame> metaGame = Player::Instance()->MetaGame();
    // Without a dimming the wait above ends at once and this is null, so nothing is locked.
    const Ref<EnergyBar> energy = EnergyBarAbove();
    // With 3 of 5 left after the loss, the bar is held at 4 until the animation. At 5 of 5 it is
    // left alone, since 6 would exceed the maximum.
    if (energy && metaGame && Player::GetEnergy() < metaGame->MaxEnergy()) energy->LockValue(Player::GetEnergy() + 1);
}

void LevelRetryPopup::CreateBoosterSlots() {
    const LevelEndReason reason = GetContentValue("levelEndReason", LevelEndReason::None);
    // Without "levelEndReason" in the content the reason is None, and free boosters are offered
    // but not chosen in advance.
    const bool selectsFreeOnes = reason == LevelEndReason::Failed || reason == LevelEndReason::Exited;
    const auto config = GameData::Get()->GetStaticConfiguration();

    for (const PreGameBoosterConfig& booster : config->preGameBoosters) {
        // Only boosters that are also listed here get a slot; the configuration's order of
        // boosters decides the order of slots.
        if (std::ranges::count(config->nonRewardPreGameBoosters, booster.id) == 0) continue;

        const bool isFree =
            m_levelFlow && m_levelFlow->IsFreePreGameBooster({booster.id, PreGameBooster::Source::Level});
        const Ref<PreGameBoosterView> slot = Instantiate(m_preGameBoosterTemplate, m_preGameBoosterParent);
        slot->SetBooster(booster, isFree);
        if (isFree && selectsFreeOnes) slot->SetSelected(true, false);
        slot->SetInputEnabled(false);
        m_preGameBoosterViews.push_back(slot);
    }
}

// The level starts from inside the paid callback, so nothing is launched until the purchase
// reports success. The purchase is logged after the start.
void LevelRetryPopup::Purchase() {
    const auto onPaid = [this](Inventory::LogDelegate log) {
        Retry();
        log();
    };
    Inventory::TryPurchase(m_levelFlow->EntryFee(), CurrencyUseTarget::Level, 1, ShopOpenSource::Location,
                           m_levelFlow->LocationId(), {this, onPaid});
}

// A temporary booster is passed on as coming from a reward, any other selected one as chosen for
// the level. Unselected slots are left out.
void LevelRetryPopup::Retry() {
    std::vector<PreGameBooster> boosters;
    for (const Ref<PreGameBoosterView>& slot : m_preGameBoosterViews) {
        if (!slot->IsSelected()) continue;
        boosters.push_back(
            {slot->Id(), slot->IsTemporary() ? PreGameBooster::Source::Reward : PreGameBooster::Source::Level});
    }
    SetTagContent("playVisible", false);
    Close();
    // LaunchAgain is evaluated before StartNextLevel is entered, so it still reads the background
    // of the scene being left. The flow is used after Close, which must therefore not free the
    // popup at once.
    m_levelFlow->StartNextLevel(LaunchAgain(*m_levelFlow, std::move(boosters)));
}

void LevelRetryPopup::OnAppeared() {
    Popup::OnAppeared();
    RunRoutine(this, CoShowLifeLost());
}

Steps LevelRetryPopup::CoShowLifeLost() {
    // Lets one step pass after the popup has appeared before the bar is looked up; without a bar
    // the animation is simply left out.
    co_yield {};
    if (const Ref<EnergyBar> energy = EnergyBarAbove()) energy->TriggerLifeLostAnimation();
}

void LevelRetryPopup::GiveUp() {
    Close();
    RunCallback("OnGiveUp");
    AudioWrapper::Instance()->PostEvent("sfx/ui/ui_back");
}

// Retry and GiveUp both leave through here, so the tutorial held under this key comes back
// whichever way the player chooses.
void LevelRetryPopup::Close() {
    FTUE::Restore("OutOfMovesPopup");
    Popup::Close();
}

ContentTable LevelRetryPopup::DefaultLocalizationScreenshotContent() const {
    return {{"product", GameData::Get()->GetEconomyConfiguration()->moveRefill}, {"objectives", SampleObjectives()}};
}

Steps LevelRetryPopup::CoIterateLocalizationScreenshotContent(Ref<LocalizationScreenshots> screenshots) {
    co_yield TakeScreenshotOf(this, screenshots, "UI/LevelRetryPopup/" + TemplateNameOf(*this));
}

}  // namespace quillby::game
