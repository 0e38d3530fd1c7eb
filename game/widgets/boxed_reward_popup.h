#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/animation/tween.h"
#include "game/content/localization/screenshot_content.h"
#include "game/prelude.h"
#include "shared/config/economy/consumable.h"
#include "shared/config/economy/item_bundle.h"

namespace quillby::game {

class LocalizedRichText;
class RewardFlight;
class RewardItemView;

// A reward presented as a gift box that opens: the box grows, a tap bursts it and the rewards hop out of it from the
// middle outwards; the next tap pays out the bundle, if it was given one, and flies the rewards into the counters.
// Callers configure it in the frame they show it, since the box starts to grow a frame later:
//
//     PopupHost::Show<BoxedRewardPopup>()
//         ->SetContentType(BoxedRewardPopup::ContentType::WelcomeBackGift)
//         .SetRewards(gift.consumables, nullptr)
//         .SetClaimBundle(gift, true, std::nullopt, -1);
//
// Taps while it closes hurry the game's clock along.
class BoxedRewardPopup : public Popup, public IPopupScreenshotContentProvider {
public:
    NESTED_ENUMERATION(ContentType, Default = 0, LongTermReward = 1, ZudezIzad = 2, ZudezIzadJoinReward = 3,
                       ZudezIzadPariticipation = 4, ZudezIzadPersonalGoal = 5, ZudezIzadLeaderboardReward = 6,
                       WelcomeBackGift = 7);
    NESTED_ENUMERATION(PopupState, None = 0, Init = 1, Box = 2, Rewards = 3, Closing = 4, Screenshots = 5);

    struct Content {
        static void Describe(Fields<Content>& fields);

        Ref<Sprite> boxSprite;
        std::string title;
        std::string subHeader;
        Ref<SceneObject> hostCharacters;
    };

    struct ContentMapping {
        static void Describe(Fields<ContentMapping>& fields);

        ContentType type = ContentType::Default;
        Content content;
    };

    struct ObjectLinks {
        static void Describe(Fields<ObjectLinks>& fields);

        Ref<RectTransform> dimming;
        Ref<RectTransform> boxContainer;
        Ref<Image> box;
        Ref<RectTransform> rewardContainer;
        Ref<LocalizedRichText> title;
        Ref<LocalizedRichText> subHeader;
        Ref<LocalizedRichText> tapToContinue;
        Ref<SceneObject> boxExplosion;
        Ref<RowLayout> rewardsLayout;
        Ref<CanvasGroup> hostCharactersRoot;
    };

    // Seconds of the default clock, and the height of a tile's hop.
    struct AnimationsConfig {
        static void Describe(Fields<AnimationsConfig>& fields);

        float titleDelay = 0.1f;
        float titleDuration = 0.35f;
        float headerDelay = 0.25f;
        float headerDuration = 0.3f;
        float boxDelay = 0.1f;
        float boxDuration = 0.45f;
        float tapTextDelay = 0.6f;
        float tapTextDuration = 0.3f;
        float boxDisappearDuration = 0.25f;
        float boxOvershoot = 160;
        float rewardsDelay = 0.2f;
        float rewardAppearDelayInterleave = 0.08f;
        float rewardAppearDuration = 0.5f;
        float rewardAppearScaleDuration = 0.35f;
    };

    struct Animations {
        static void Describe(Fields<Animations>& fields);

        std::string appear = "appear";
        std::string disappear = "disappear";
    };

    static void Describe(Fields<BoxedRewardPopup>& fields);

    void Init(Ref<PopupHost> host, ContentTable content) override;
    void Close() override;

    BoxedRewardPopup& SetContentType(ContentType contentType);
    // Once per popup.
    BoxedRewardPopup& SetRewards(std::span<const ConsumableBalance> displayRewards, Ref<Sprite> overrideBoxSprite);
    // Without it the popup only shows the rewards. Callers above other popups pass "Popup" and 20.
    BoxedRewardPopup& SetClaimBundle(ItemBundle bundleToClaim, bool animateToHud,
                                     std::optional<std::string> overrideSortingLayer, int overrideSortingOrder);
    // Shows a box of the caller's in place of the popup's own, moved or, with `clone`, copied into it.
    BoxedRewardPopup& SetOverrideRewardBox(Ref<Transform> boxTransform, bool clone);
    BoxedRewardPopup& SetSkipBox();

    // The full-screen tap.
    void Clicked();

    // The bar that the rewards fly to: the world's, or counters of the popup's own.
    Ref<RewardFlight> Hud();

    PopupState State() const { return m_popupPopupState; }
    enum ContentType ContentType() const { return m_contentType; }
    const std::vector<Ref<RewardItemView>>& RewardItemViews() const { return m_rewardItemViews; }

    // The order in which n tiles hop out: the middle one first, then alternately left and right of it.
    static std::vector<int> CentreOutOrder(int count);

    ContentTable DefaultLocalizationScreenshotContent() const override { return {}; }
    Steps CoIterateLocalizationScreenshotContent(Ref<LocalizationScreenshots> screenshots) override;

protected:
    void OnDestroyed() override;
    void OnStart() override;
    Steps CoAppear() override;
    Steps CoDisappear() override;

private:
    Steps CoAnimateAppearContent();
    Steps CoBoxOpeningSequence();
    Steps CoDisplayRewardsSequence();
    void ScaleIntroTo(std::vector<TweenHandle>& tweens) const;
    std::string ResumeLockKey() const;

    ObjectLinks m_objectLinks;
    std::vector<ContentMapping> m_contentTypes;
    AnimationsConfig m_animationsConfig;
    Ref<RewardItemView> m_rewardItemViewTemplate;
    Ref<Animation> m_animator;
    Animations m_animations;

    std::vector<Ref<RewardItemView>> m_rewardItemViews;
    std::optional<ItemBundle> m_bundle;
    std::optional<ItemBundle> m_claimedBundleRewards;
    PopupState m_popupPopupState = PopupState::None;
    Routine m_routine;
    enum ContentType m_contentType = ContentType::Default;
    bool m_animateToHud = false;
    float m_prevTimeScale = -1;
    std::optional<std::string> m_overrideSortingLayer;
    int m_overrideSortingOrder = -1;
    Ref<Sprite> m_overrideBoxSprite;
    Ref<Transform> m_overrideBoxTransform;
    Vec3 m_overrideBoxTransformScale = Vec3::ONE;
    bool m_showBoxOpening = true;
    bool m_isClosedUnopened = false;
    bool m_holdsHudValues = false;  // The counters wait for a flight that has not begun.
    Ref<RewardFlight> m_hud;
};

}  // namespace quillby::game
