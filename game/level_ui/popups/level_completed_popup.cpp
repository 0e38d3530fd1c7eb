/*
 * Carries the popup from its content to the change of scene. SetContent comes first: it stores the
 * level flow, builds the reward tiles and sets the tags, and from then on RewardMode decides the
 * layout, the appear clip and the way out. CoAppear plays the effects and the clip, Close either
 * skips a running clip or starts the exit, and CoDisappear ends with the caller's StartSceneChange
 * callback. The clips of both ends share one animator, so Close has to tell them apart.
 */
#include "game/level_ui/popups/level_completed_popup.h"

#include "engine/animation/animation.h"
#include "framework/runtime/animation_extensions.h"
#include "game/audio/audio_wrapper.h"
#include "game/backend/inventory.h"
#include "game/backend/player.h"
#include "game/backend/server/client_operation_manager.h"
#include "game/common/developer_hooks.h"
#include "game/content/content_database.h"
#include "game/content/localization/localization_screenshots.h"
#include "game/content/story/location_data.h"
#include "game/flow_api/level_flow.h"
#include "game/widgets/level_end_badge.h"
#include "game/widgets/player_profile_widgets.h"
#include "game/widgets/reward_item_view.h"
#include "shared/meta/meta_game.h"

namespace quillby::game {

namespace {

constexpr float COMPLETED_FX_SECONDS = 3;

}  // namespace

COMPONENT(LevelCompletedPopup);

// The members left out here, such as m_levelFlow and m_rewardViews, are filled while SetContent
// runs. m_rewardsViews, which is listed, is a different list from m_rewardViews, the tiles made at
// run time.
void LevelCompletedPopup::Describe(Fields<LevelCompletedPopup>& fields) {
    fields.Base<Popup>();
    FIELD(m_rewardItemTemplate);
    FIELD(m_rewardCollectionItemTemplate);
    FIELD(m_rewardContainer);
    FIELD(m_secondaryRewardContainer);
    FIELD(m_completedFx);
    FIELD(m_animator);
    FIELD(m_appearClip);
    FIELD(m_disappearClip);
    FIELD(m_winStreakRewardIcon);
    FIELD(m_rewardContainerCaseItem);
    FIELD(m_rewardContainerGrindItem);
    FIELD(m_rewardContainerSpecialConsumable);
    FIELD(m_rewardContainerStar);
    FIELD(m_appearWithSecondary);
    FIELD(m_rewardsViews);
    FIELD(m_starSystemAnimation);
    METHOD(Close);
    METHOD(AnimateTokenMultiplier);
    METHOD(PlayRewardsAnimation);
}

const quillby::Quest* LevelCompletedPopup::SagaQuest() const {
    return m_levelFlow ? m_levelFlow->SagaQuest() : nullptr;
}

void LevelCompletedPopup::SetContent(ContentTable content) {
    Popup::SetContent(content);
    m_levelFlow = GetContent<std::shared_ptr<ILevelFlow>>("levelFlow");
    m_skipAnimation = GetContentValue("skipAnimation", false);
    // The order matters: RewardMode reads m_levelFlow and the rewards that InitRewards stores, and
    // InitRewards clears m_rewardViews, to which ShowSpecialItems may add tiles.
    InitRewards();
    ShowSpecialItems();

    const auto location = ContentDatabase::FindLocation(GetContentValue("locationId", std::string()));
    SetTagContent("background", GetContent<Ref<Texture>>("background"));
    if (location) SetTagContent("material", location->LocationMaterial());
    SetTagContent("isPrologue", Player::Instance()->IsPrologue());

    if (RewardMode() == CaseRewardMode::RewardWithStar && m_levelFlow) {
        // The star is added to a copy, for the log only; m_levelRewards keeps what the flow
        // reported, and CoDisappearWithStar counts the star by itself.
        ConsumableBalances gained = m_levelRewards.consumables;
        gained.push_back({ConsumableType::Stars, 1});
        Inventory::LogGained(gained, ConsumableGainType::Free, CurrencyGainAction::Reward, CurrencyGainSource::Level,
                             m_levelFlow->LocationId());
    }
}

Steps LevelCompletedPopup::CoAppear() {
    if (!m_skipAnimation) {
        for (const Ref<SceneObject>& fx : m_completedFx) {
            Destroy(Instantiate(fx, this), COMPLETED_FX_SECONDS);
            AudioWrapper::Instance()->PostEvent("sfx/ui/ui_taskcomplete");
        }
        const std::string& clip = RewardMode() == CaseRewardMode::RewardOnly ? m_appearClip : m_appearWithSecondary;
        if (m_animator) m_animator->Play(clip);
    }
    // Started without waiting, so the badge's own animation does not hold back OnAppeared.
    RunRoutine(this, CoTryShowWinStreakLevelUpdate());
    OnAppeared();
    if (const Ref<IAutomation> automation = DeveloperHooks::Get().automation) {
        automation->TakeScreenshot(
            TobbinScreenshotType::LevelComplete,
            [animator = m_animator] { return !animator || !animator->IsPlaying(); }, 0);
    }
    co_return;
}

Steps LevelCompletedPopup::CoTryShowWinStreakLevelUpdate() {
    if (m_winStreakRewardIcon) co_yield m_winStreakRewardIcon->CoShowLevelResult();
}

void LevelCompletedPopup::PlayRewardsAnimation() {
    for (const Ref<LevelWinRewardView>& view : m_rewardsViews) {
        if (view) view->SetupMask();
    }
}

void LevelCompletedPopup::Close() {
    // The disappear clip plays on the same animator, so without this check another press would
    // skip that clip.
    if (IsDisappearing()) return;
    // A press during the appear clip ends here, with no claim sound and no flush; the next one
    // closes the popup.
    if (m_animator && m_animator->IsPlaying()) {
        AnimationExtensions::Skip(m_animator);
        return;
    }
    AudioWrapper::Instance()->PostEvent("sfx/ui/ui_claimreward");
    Popup::Close();
    ClientOperationManager::Instance()->Flush();
}

Steps LevelCompletedPopup::CoDisappear() {
    if (m_winStreakRewardIcon) m_winStreakRewardIcon->Hide();
    // The star's exit plays clips of its own, so m_disappearClip serves only the other modes. If
    // that clip is missing, the callback runs without a wait.
    if (RewardMode() == CaseRewardMode::RewardWithStar) {
        co_yield CoDisappearWithStar();
    } else if (m_animator && m_animator->HasClip(m_disappearClip)) {
        m_animator->Play(m_disappearClip);
        co_yield Co::Wait(m_animator);
    }
    RunCallback("StartSceneChange");
    OnDisappeared();
}

// The star system's win of the story's first quest, at the police department.
ContentTable LevelCompletedPopup::DefaultLocalizationScreenshotContent() const {
    ContentTable content{{"isStarSystem", true}, {"skipAnimation", true}, {"locationId", std::string("LOC_PD")}};
    if (const std::shared_ptr<ILevelFlow> story = LevelFlows::ScreenshotStoryLevelFlow(/*questCompleted*/ true)) {
        content["levelFlow"] = story;
    } else {
        // The content is still returned without a flow; SagaQuest is then null, so isStarSystem
        // has no effect on RewardMode and the popup shows as RewardOnly.
        Log::Error("No quest of the story for the level completed screenshot");
    }
    return content;
}

Steps LevelCompletedPopup::CoIterateLocalizationScreenshotContent(Ref<LocalizationScreenshots> screenshots) {
    co_yield TakeScreenshotOf(this, screenshots, "UI/StarSystem/LevelComplete");
}

}  // namespace quillby::game
