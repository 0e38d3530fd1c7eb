#pragma once

#include "game/content/localization/screenshot_content.h"
#include "game/prelude.h"
#include "shared/config/economy/item_bundle.h"
#include "shared/meta/managers/level_manager.h"
#include "shared/meta/operations/event_operations.h"

namespace quillby {
struct Quest;
}

namespace quillby::game {

class ILevelFlow;
class LevelWinRewardView;
class RewardFlight;
class RewardItemView;
class ILevelEndBadge;

// Cheers a won level and shows what it brought: the rewards as tiles, and the quest's evidence, its conclusion or a
// special consumable beside them; in the star system a star, and the coins, fly into counters of their own. Closing it
// sends the player's changes to the server at once, and once it has gone its caller changes the scene.
//
// Content: "levelFlow", "skipAnimation", "locationId", "background", "isStarSystem" and "StartSceneChange".
class LevelCompletedPopup : public Popup, public IPopupScreenshotContentProvider {
public:
    NESTED_ENUMERATION(CaseRewardMode, RewardOnly, RewardWithCaseItem, RewardWithGrindItem, RewardWithSpecialConsumable,
                       RewardWithStar);

    struct StarSystemAnimation {
        static void Describe(Fields<StarSystemAnimation>& fields);

        Ref<RectTransform> star;
        Ref<TrailRenderer> starTrail;
        float starDuration = 1;
        float starEndScale = 1;
        float starLoopRadius = 10;
        float coinDuration = 1;
        float coinEndScale = 1;
        float disappearDelay = 0.5f;
        std::string preRewards = "preRewards";
        std::string disappear = "starDisappear";
    };

    // Consumables that are shown apart from the other rewards.
    static constexpr std::string_view SPECIAL_CONSUMABLES[] = {"SecretToken"};

    static void Describe(Fields<LevelCompletedPopup>& fields);

    // Where a star loops and then heads for its counter, t from 0 to 1, with `offset` from the start to the counter.
    static Vec2 StarFlightPosition(Vec2 start, Vec2 offset, float radius, float t);
    // The evidence that a quest without items stands for: that of the first quest down its chain of first next
    // quests that has one. None when the chain ends, breaks or comes round to itself first.
    static std::optional<int> GrindRewardItem(const quillby::Quest& quest,
                                              const std::function<const quillby::Quest*(int)>& findQuest);

    CaseRewardMode RewardMode() const;
    const ItemBundle& LevelRewards() const { return m_levelRewards; }
    const std::vector<Ref<UIView>>& RewardViews() const { return m_rewardViews; }

    void SetContent(ContentTable content) override;
    // During the appear clip, it only skips the clip.
    void Close() override;

    // Started by the template's clips.
    void AnimateTokenMultiplier();
    void PlayRewardsAnimation();

    ContentTable DefaultLocalizationScreenshotContent() const override;
    Steps CoIterateLocalizationScreenshotContent(Ref<LocalizationScreenshots> screenshots) override;

protected:
    Steps CoAppear() override;
    Steps CoDisappear() override;

private:
    // The quest of a story level flow; null for any other flow.
    const quillby::Quest* SagaQuest() const;
    Ref<RectTransform> RewardContainer() const;
    Ref<RewardItemView> AddTile(Ref<RewardItemView> tileTemplate, Ref<RectTransform> container);
    void InitRewards();
    void ShowSpecialItems();
    void ShowQuestItem(const quillby::Quest& quest);
    void ShowSpecialConsumables();
    Steps CoTryShowWinStreakLevelUpdate();
    Steps CoAnimateTokenMultiplier();
    Steps CoDisappearWithStar();
    Steps CoAnimateStarToHUD(Ref<RewardFlight> counters);
    Steps CoAnimateCoinsToHUD(Ref<RewardFlight> counters);

    Ref<RewardItemView> m_rewardItemTemplate;
    Ref<RewardItemView> m_rewardCollectionItemTemplate;
    Ref<RectTransform> m_rewardContainer;
    Ref<RectTransform> m_secondaryRewardContainer;
    std::vector<Ref<SceneObject>> m_completedFx;
    Ref<Animation> m_animator;
    std::string m_appearClip = "appear";
    std::string m_disappearClip = "disappear";
    Ref<ILevelEndBadge> m_winStreakRewardIcon;
    Ref<RectTransform> m_rewardContainerCaseItem;
    Ref<RectTransform> m_rewardContainerGrindItem;
    Ref<RectTransform> m_rewardContainerSpecialConsumable;
    Ref<RectTransform> m_rewardContainerStar;
    std::string m_appearWithSecondary = "appearWithSecondary";
    std::vector<Ref<LevelWinRewardView>> m_rewardsViews;
    StarSystemAnimation m_starSystemAnimation;

    std::shared_ptr<ILevelFlow> m_levelFlow;
    ItemBundle m_levelRewards;
    bool m_skipAnimation = false;
    std::vector<Ref<UIView>> m_rewardViews;
    std::vector<Ref<RewardItemView>> m_tokenMultiplierRewardViews;
    std::optional<meta::EventTokenMultiplier> m_tokenMultiplier;
};

}  // namespace quillby::game
