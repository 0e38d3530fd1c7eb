#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/animation/tween.h"
#include "engine/render/sprite.h"
#include "game/content/data/catalogs.h"
#include "game/content/localization/screenshot_content.h"
#include "game/content/story/location_visuals.h"
#include "game/prelude.h"
#include "game/widgets/star_system.h"
#include "shared/config/story/quest.h"

namespace quillby::game {

class QuestHotspotGrindCounter;

// The marker of one quest, or one sub-task of a group, on the map. Once bound it follows its quest by itself: it
// appears, pulses while it can be tapped, shows itself cleared or goes when the quest is done, and turns a tap into a
// claim, a choice of quest, or a word on why it cannot be played yet.
//
//     hotspot->SetTargetPosition(placeholder->TargetPosition());
//     hotspot->SetQuest(&quest, order, instant);
class QuestHotspot : public UIView, public IStarPaidHotspot {
public:
    struct CompletionFxOverride {
        static void Describe(Fields<CompletionFxOverride>& fields);

        std::string type;
        std::vector<Ref<SceneObject>> fx;
    };

    struct StarSystemAnimation {
        static void Describe(Fields<StarSystemAnimation>& fields);

        Ref<RectTransform> tweenTarget;
        std::vector<Ref<ParticleSystem>> starsPaidFx;
        Ref<UIView> starsPaidFloater;
    };

    static void Describe(Fields<QuestHotspot>& fields);

    // Secret-report sub-tasks are shown before they start.
    static bool ShouldShowUpcomingSubTask(const Quest& quest);
    // The stars' icon, which a quest of the star system shows for its cost; null without it.
    static Ref<Sprite> StarIcon();

    const Quest* Quest() const { return m_quest; }
    Ref<RectTransform> ContentRect() const { return m_contentRect; }
    bool IsAnimating() const;
    // A finished sub-task stays on screen, ticked off.
    bool ShowCleared() const;
    // Every story quest; a secret-report quest once it has started.
    bool IsActiveQuest() const;
    Ref<RectTransform> StarTweenTarget() const override;
    std::vector<std::string> CompletionFxOverrideTypes() const;
    bool DestroyOnDisappear() const { return m_destroyOnDisappear; }
    void SetDestroyOnDisappear(bool destroy) { m_destroyOnDisappear = destroy; }

    // Null unbinds it, and it hides. Binding the quest it already shows changes nothing while it is on screen.
    void SetQuest(const quillby::Quest* quest, int order, bool instant);
    void SetTargetPosition(Vec2 offset);
    // Null hides the content.
    void SetContentRect(Ref<RectTransform> rect);
    void SetCompletionFxOverride(const std::string& type);

    // Both return nothing when there is no clip to play.
    Routine Appear(bool shouldPulse);
    Routine Disappear();
    void Clicked();
    // After a star has flown here from the top bar.
    Steps CoAnimateStarsPaid(int stars);
    Routine AnimateStarsPaid(int stars) override { return RunRoutine(this, CoAnimateStarsPaid(stars)); }
    void SpawnCompletionParticles();

    // Raised once a tap has chosen the quest.
    Signal<const quillby::Quest&> OnQuestSelected;

protected:
    void OnAwake() override;
    void OnDestroyed() override;

private:
    void UpdateState();
    void CheatQuestsUpdated();
    void OnStarClaimStarted(const quillby::Quest& quest);
    void OnQuestCompletedFlowFinished(const quillby::Quest& quest);
    void Fade(float alpha, Ease ease);
    void Pulse();
    void StopPulse();
    Steps CoAppear(bool shouldPulse);
    Steps CoDisappear();
    // Leaves it as its disappearance leaves a cleared sub-task, at once.
    void ShowAsCleared();
    Steps CoClaimSubTask();
    Steps CoPulse();
    Steps CoPlaceCheckmark(Vec2 offset);
    // The note on a lead that cannot be followed: not yet, or (CLEARED_TOOLTIP) done already.
    void ShowTooltip(std::string_view kind);
    static constexpr std::string_view CLEARED_TOOLTIP = "cleared";
    void Unregister();
    void FitPlateToTitle();

    Ref<RectTransform> m_arrow;
    float m_arrowRotationOffset = 0;
    Ref<Animation> m_animator;
    std::vector<Ref<SceneObject>> m_completionFx;
    Ref<QuestHotspot> m_completionFxOverridesSource;
    std::vector<CompletionFxOverride> m_completionFxOverrides;
    Ref<RectTransform> m_pulseRoot;
    Ref<RectTransform> m_contentRect;
    Ref<RectTransform> m_clearedCheckmark;
    bool m_showCleared = false;
    bool m_showClearedInButtonPosition = false;
    Ref<RectTransform> m_completionFxAnchor;
    Ref<QuestHotspotSprites> m_questHotspotSprites;
    StarSystemAnimation m_starSystemAnimation;
    Ref<CanvasGroup> m_starSystemFadeGroup;
    // The name on the plate, when it carries one.
    Ref<Text> m_title;

    const quillby::Quest* m_quest = nullptr;
    TweenHandle m_tween;
    Routine m_pulseInvoke;
    bool m_tagsReloaded = false;
    bool m_isCompleted = false;
    bool m_isInteractable = false;
    bool m_destroyOnDisappear = true;
    bool m_isDisappearing = false;
    bool m_isRegistered = false;
    int m_order = 0;
    std::optional<CompletionFxOverride> m_completionFxOverride;
    Ref<QuestHotspotGrindCounter> m_grindCounter;
    std::optional<float> m_plateWidth;
    float m_titleMargins = 0;
};

// How far a grind quest is, on its hotspot: "4/10" over a bar that fills with a glow.
class QuestHotspotGrindCounter : public Behaviour {
public:
    static void Describe(Fields<QuestHotspotGrindCounter>& fields);

    Ref<RectTransform> StarTweenTarget() const { return m_starTweenTarget; }
    bool IsAnimating() const { return m_isAnimating; }
    int CurrentProgress() const;

    void SetQuest(const Quest* quest);

private:
    void Update();
    void Deduct(int amount);
    void Gain(int amount);
    void ShowProgress(int progress, bool animate);

    Ref<Image> m_icon;
    Ref<Image> m_fill;
    Ref<Image> m_fillGlow;
    Ref<Text> m_label;
    Ref<RectTransform> m_starTweenTarget;
    const Quest* m_quest = nullptr;
    int m_visibleProgress = 0;
    bool m_isAnimating = false;
    bool m_isRegistered = false;
};

// Says for a moment, over a hotspot, that its quest cannot be played yet.
class DisabledQuestHotspotTooltipPopup : public Popup, public IPopupScreenshotContentProvider {
public:
    static void Describe(Fields<DisabledQuestHotspotTooltipPopup>& fields);

    void SetTarget(Ref<RectTransform> rect);

    // Fully grown, wherever it stands.
    Steps CoIterateLocalizationScreenshotContent(Ref<LocalizationScreenshots> screenshots) override;

protected:
    void OnAwake() override;
    void OnStart() override;

private:
    Steps CoShow();

    Ref<RectTransform> m_root;
    float m_duration = 3;
    float m_appearDuration = 0.5f;
    float m_disappearDuration = 0.5f;
    Vec2 m_offset;
    float m_liftAmount = 50;
};

}  // namespace quillby::game
