/*
 * Takes the level start popup from its content to its disappearance. SetContent resets what
 * belongs to the last content, reads the flow and, if there is one, lets Init fill in boosters,
 * bonus and quest visuals. CoAppear then waits in turn for a scene change, the flow, the events
 * and the animations, and ends by checking that the level exists, which leads to OnAppeared and
 * opens the slots for input. CoDisappear plays the way out, or cuts it short when a level is
 * starting.
 */
#include "game/level_ui/popups/level_start_popup.h"

#include "engine/animation/animation.h"
#include "engine/ui/canvas.h"
#include "game/backend/player.h"
#include "game/common/developer_hooks.h"
#include "game/content/game_data.h"
#include "game/content/story/character_data.h"
#include "game/flow_api/game_flow.h"
#include "game/level_ui/popups/booster_advice_popup.h"
#include "game/level_ui/popups/level_start_quest_visuals.h"
#include "game/level_ui/pre_game_booster_view.h"
#include "game/scene_manager/scene_manager.h"
#include "game/services/advertising.h"
#include "game/services/analytics/analytics.h"
#include "game/services/game_events.h"
#include "game/tutorial/cutscene_handler.h"
#include "game/tutorial/ftue.h"
#include "game/tutorial/hint_arrow.h"
#include "game/widgets/energy_bar.h"
#include "game/widgets/reward_flight.h"
#include "shared/config/client/client_configuration.h"
#include "shared/config/story/quest.h"
#include "shared/meta/meta_game.h"

namespace quillby::game {

namespace {

// Applied to the popup's own canvas in CoDisappear.
constexpr int DISAPPEAR_SORTING_ORDER = 20;

Ref<EnergyBar> WorldEnergyBar() {
    const Ref<RewardFlight> bar = RewardFlight::Instance();
    return bar ? bar->EnergyBar() : nullptr;
}

// Decides both whether SetContent holds the bar one higher and whether CoAppear plays the loss, so
// the two stay in step. False while no meta game is loaded.
bool IsEnergyBelowMaximum() {
    return LoadedMetaGame() && Player::GetEnergy() < LoadedMetaGame()->MaxEnergy();
}

std::shared_ptr<const ClientConfiguration> SharedClientConfig() {
    return GameData::Get()->GetClientConfiguration();
}

bool IsStory() {
    return LoadedMetaGame() && LoadedMetaGame()->GameState() == meta::GameState::Normal;
}

}  // namespace

COMPONENT(LevelStartPopup);

void LevelStartPopup::ObjectLinks::Describe(Fields<ObjectLinks>& fields) {
    FIELD(preGameBoosterTemplate);
    FIELD(preGameBoosterParent);
    FIELD(animator);
    FIELD(winStreakBadge);
    FIELD(questVisualsParent);
    FIELD(playButton);
}

void LevelStartPopup::Animations::Describe(Fields<Animations>& fields) {
    FIELD(appear);
    FIELD(popupAppear);
    FIELD(disappear);
    FIELD(hidden);
}

void LevelStartPopup::Describe(Fields<LevelStartPopup>& fields) {
    fields.Base<Popup>();
    FIELD(m_raycaster);
    FIELD(m_unlockAnimator);
    FIELD(m_objectLinks);
    FIELD(m_animations);
    FIELD(m_questVisualsTemplates);
    FIELD(m_zudezIzadRewardIcon);
    METHOD(PlayButtonPressed);
    METHOD(CloseButtonPressed);
    METHOD(CheatComplete);
    METHOD(CheatPlayWithAllBoosters);
}

const quillby::Quest* LevelStartPopup::Quest() const {
    return m_levelFlow ? m_levelFlow->PlayedQuest() : nullptr;
}

// Other end reasons, None included, count as a fresh start: no retry text, no booster chosen in
// advance and no cross promotion on closing.
bool LevelStartPopup::IsRetry() const {
    return m_levelEndReason == LevelEndReason::Failed || m_levelEndReason == LevelEndReason::Exited;
}

// With a count of 3, levels 1 to 3 are completed without being played, and level 4 is the one for
// which SetContent shows the first level tutorial.
bool LevelStartPopup::IsAutoCompleteLevel() const {
    const auto client = SharedClientConfig();
    return IsStory() && client->autoWinFtueLevels &&
           Player::Instance()->CurrentLevelNumber() <= client->autoWinFtueLevelsCount;
}

void LevelStartPopup::SetContent(ContentTable content) {
    Popup::SetContent(content);
    // Each event shows its own badge again as the flow sets the popup up.
    for (const Ref<SceneObject>& badge : {m_objectLinks.winStreakBadge, m_zudezIzadRewardIcon}) {
        if (badge) badge->SetActive(false);
    }
    // Cleared before Init, because the flow receives the popup there and may add its steps anew.
    m_appearSteps.clear();
    if (m_unlockAnimator) m_unlockAnimator->SetActive(false);

    // Read before anything asks IsRetry, which depends on it, both below and in Init.
    m_levelEndReason = GetContentValue("levelEndReason", LevelEndReason::None);
    m_lostLife = GetContentValue("lostLife", false);
    // With 3 lives left after the loss the bar is held at 4 until CoAppear triggers the animation.
    if (IsRetry()) {
        // The life that was lost is taken away before the player's eyes once the popup is up.
        if (const Ref<EnergyBar> energy = WorldEnergyBar(); energy && m_lostLife && IsEnergyBelowMaximum())
            energy->LockValue(Player::GetEnergy() + 1);
        SetTagContent("playButtonText", std::string("LEVELSTARTFLOW/retry"));
    }

    m_gameFlow = GetContentValue("gameFlow", Ref<IGameFlow>());
    m_levelFlow = GetContent<std::shared_ptr<ILevelFlow>>("levelFlow");
    m_canClose = GetContentValue("canClose", true);
    m_skipAnimation = GetContentValue("skipAnimation", false);
    SetTagContent("closeEnabled", m_canClose);
    // Holds until EnsureLevelExists has the level at hand and can count its boards.
    SetTagContent("hasSeveralBoards", false);

    const auto client = SharedClientConfig();
    const int level = Player::Instance()->CurrentLevelNumber();
    SetTagContent("isAutoCompleteLevel", IsAutoCompleteLevel());
    SetTagContent("firstLevelTutorialVisiblea",
                  IsStory() && client->autoWinFtueLevels && level == client->autoWinFtueLevelsCount + 1);

    m_fadeBackground = GetContentValue("fadeBackground", true);
    // With an unfaded background the map's HUD shows at once instead of waiting for the popup to
    // go.
    if (!m_fadeBackground) ShowWorldHud();
    // Without the flow's entry fee read, play would start the level for nothing; the map's game flow is not needed.
    if (m_levelFlow) Init();
}

// Does nothing without a game flow, which the content may leave out.
void LevelStartPopup::ShowWorldHud() const {
    const Ref<IHUDController> hud = m_gameFlow ? m_gameFlow->HudController() : nullptr;
    if (hud) hud->SetHUDVisible(true);
}

void LevelStartPopup::SetWorldHudAlpha(float alpha) const {
    const Ref<IHUDController> hud = m_gameFlow ? m_gameFlow->HudController() : nullptr;
    if (hud) hud->SetHUDAlpha(alpha);
}

// Runs on the host, so it stops by itself whenever the popup has gone meanwhile.
Steps LevelStartPopup::CoAppear() {
    // Turns false once the popup has gone. After each wait it has to be checked before a member is
    // touched, because the host keeps this routine running.
    const Ref<LevelStartPopup> self = this;
    const Ref<Animation> animator = m_objectLinks.animator;
    // Skipping the animation also skips the wait for the scene, the flow's and the events' part in
    // appearing, and the booster advice.
    if (!m_skipAnimation) {
        if (animator) animator->Play(m_animations.hidden);
        if (SceneManager::Instance()->IsChangingScene()) {
            // The HUD stays invisible through the scene change; FadeInHUD below brings it back.
            SetWorldHudAlpha(0);
            co_yield Co::WaitUntil([] { return !SceneManager::Instance()->IsChangingScene(); });
            if (!self) co_return;
        }

        // Filled in by the flow's appear routine and read by AppearClip further down; stays false
        // without a flow.
        bool hasFTUE = false;
        if (m_levelFlow) {
            co_yield Co::WaitOrContinue(m_levelFlow->LevelStartPopupAppear(this, m_fadeBackground, hasFTUE));
            if (!self) co_return;
        }
        if (const Ref<IHUDController> hud = m_gameFlow ? m_gameFlow->HudController() : nullptr) hud->FadeInHUD();
        const int levelNumber = m_levelFlow ? m_levelFlow->SagaLevelNumber() : 0;
        co_yield Co::WaitOrContinue(
            EventManager::FireAndWait<GameEvents::LevelStartPopupPreAppear>(levelNumber, m_levelEndReason));
        if (!self) co_return;

        // The advice comes only after a failed level, not after one that the player left.
        if (m_levelEndReason == LevelEndReason::Failed && SharedClientConfig()->showBoosterAdvicePopup &&
            BoosterAdvicePopup::ShouldShow(m_levelFlow.get())) {
            // Drops an earlier choice, so that only a booster selected from here on is pressed at
            // the end.
            m_preSelectedBooster.clear();
            co_yield Co::Wait(PopupHost::Show<BoosterAdvicePopup>());
            if (!self) co_return;
        }
        // Until now the popup has rested in its hidden clip, so nothing above is seen behind a
        // half-open popup.
        if (animator) animator->Play(AppearClip(hasFTUE));
    }

    if (IsRetry() && m_lostLife && IsEnergyBelowMaximum()) {
        if (const Ref<EnergyBar> energy = WorldEnergyBar()) energy->TriggerLifeLostAnimation();
    }
    if (m_questVisuals) {
        co_yield Co::WaitOrContinue(m_questVisuals->AnimateLevelResults(this, m_levelEndReason, m_tokenMultiplier));
        if (!self) co_return;
    }
    // The steps may run while the appear clip is still playing; the wait below covers whatever is
    // left of it.
    co_yield CoRunAppearSteps();
    if (!self) co_return;

    if (!m_skipAnimation && animator) co_yield Co::Wait(animator);
    if (!self) co_return;
    // The booster is pressed before OnAppeared opens the slots to the player.
    TriggerPreSelectedBooster();
    // OnAppeared is only the success callback: a level that does not exist closes the popup
    // instead, and a tutorial can delay it.
    EnsureLevelExists({this, &LevelStartPopup::OnAppeared});
    if (const Ref<IAutomation> automation = DeveloperHooks::Get().automation) {
        automation->TakeScreenshot(
            TobbinScreenshotType::LevelStart, [animator] { return !animator || !animator->IsPlaying(); }, 0);
    }
}

// After a tutorial in which one of the player's characters spoke last, the popup comes up with that character.
std::string LevelStartPopup::AppearClip(bool hasFTUE) const {
    const std::string& speaker = FTUE::Instance()->LastCharacter();
    if (!hasFTUE || speaker.empty() || !CharacterData::IsPlayerCharacter(speaker)) return m_animations.appear;
    const quillby::Quest* quest = Quest();
    // For a quest without a host, a last speaker of "CHR_Player" gives popupAppear; any other
    // player character gives appear.
    const std::string host = quest && !quest->hostCharacter.empty() ? quest->hostCharacter : "CHR_Player";
    return speaker == host ? m_animations.popupAppear : m_animations.appear;
}

Steps LevelStartPopup::CoRunAppearSteps() {
    const Ref<LevelStartPopup> self = this;
    // A step may add none meanwhile, but a new content replaces the list: walk a copy.
    const std::vector<std::function<Steps()>> steps = m_appearSteps;
    for (const std::function<Steps()>& step : steps) {
        // Checked between steps, so a forced close lets the running step finish but starts no
        // further one.
        if (!self || m_isForceClose) co_return;
        co_yield step();
    }
}

void LevelStartPopup::OnAppeared() {
    Popup::OnAppeared();
    SetSlotInputEnabled(true);
}

// A player who leaves a level that went wrong is shown the other games.
void LevelStartPopup::CloseButtonPressed() {
    if (!FTUE::TryAction(UIAction::None) || !m_canClose) return;
    if (IsRetry()) Advertising::ShowCrossPromo();
    Close();
}

// A call while the popup is still appearing is dropped, not postponed; ForceClose is the way round
// that.
void LevelStartPopup::Close() {
    if (IsAppearing()) return;
    Analytics::Instance()->LevelStartPopupClosed();
    Popup::Close();
}

// Calls the base directly to get past the check in Close. The flag also ends the remaining appear
// steps and keeps CoDisappear from raising the popup.
void LevelStartPopup::ForceClose() {
    m_isForceClose = true;
    Analytics::Instance()->LevelStartPopupClosed();
    Popup::Close();
}

void LevelStartPopup::IndicatePlayButton() {
    if (m_objectLinks.playButton) m_hintArrow = HintArrow::Indicate(m_objectLinks.playButton);
}

void LevelStartPopup::SelectBooster(std::string booster) {
    m_preSelectedBooster = std::move(booster);
}

Steps LevelStartPopup::CoDisappear() {
    if (m_hintArrow) m_hintArrow->Dispose();
    ShowWorldHud();
    // CoPlayLevel has already played the disappear clip by the time it starts the level, so
    // playing it again here would only hold up the change.
    if (m_isStartingLevel) {
        OnDisappeared();
        co_return;
    }
    if (m_levelFlow) co_yield Co::WaitOrContinue(m_levelFlow->LevelStartPopupDisappear(this));
    // Raises the popup above its siblings while it fades, if the host still has a level start
    // popup.
    if (!m_isForceClose && PopupHost::Get<LevelStartPopup>() && canvas) {
        canvas->SetOverrideSorting(true);
        canvas->SetSortingOrder(DISAPPEAR_SORTING_ORDER);
        GetTransform()->SetAsLastSibling();
    }
    // Starts before the clip, so both run side by side; OnDisappeared waits for the longer of the
    // two.
    const TweenHandle backdrop = CutsceneHandler::Instance()->Hide(this, true);
    if (const Ref<Animation> animator = m_objectLinks.animator; animator && animator->HasClip(m_animations.disappear)) {
        animator->Play(m_animations.disappear);
        co_yield Co::Wait(animator);
    }
    if (backdrop) co_yield Co::Wait(backdrop);
    OnDisappeared();
}

void LevelStartPopup::OnDestroyed() {
    // PlayLevel registers for this event and SceneWillChange unregisters; this covers a popup
    // destroyed before the scene changes.
    EventManager::Unregister<GameEvents::SceneWillChange>(this);
    Popup::OnDestroyed();
}

}  // namespace quillby::game
