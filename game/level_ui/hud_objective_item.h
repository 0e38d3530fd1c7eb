#pragma once

#include "engine/animation/tween.h"
#include "game/prelude.h"
#include "shared/rules/end_conditions/objective_status.h"

namespace quillby::game {

class LocalizedRichText;

// One objective of a level: its icon, and how much of it is left. A piece that is collected reserves its amount, flies
// to the tween target and adds its progress on arrival, so the item follows what the player has seen, not the rules.
class HudObjectiveItem : public Behaviour {
public:
    // Target only shows the goal, Status counts down towards it, and Counter counts up without one.
    NESTED_ENUMERATION(ModeType, Target, Status, Counter);

    static void Describe(Fields<HudObjectiveItem>& fields);

    const rules::ObjectiveStatus& Status() const { return m_status; }
    ModeType Mode() const { return m_mode; }
    void SetMode(ModeType mode) { m_mode = mode; }
    Ref<Sprite> Icon() const { return m_icon; }
    void SetIcon(Ref<Sprite> icon);
    bool IsPopupItem() const { return m_isPopupItem; }
    void SetIsPopupItem(bool isPopupItem) { m_isPopupItem = isPopupItem; }

    Ref<Transform> TweenTarget() const { return m_tweenTarget; }
    Ref<RectTransform> ObjectiveStatusPanelTransform() const { return m_objectLinks.objectiveStatusPanel; }
    Ref<SceneObject> IconObject() const;

    int64_t ProgressLeft() const;
    bool IsLocked() const { return m_lockRefCount > 0; }
    // Pieces that are still in flight do not count.
    bool IsCompleted() const;
    bool IsReservedForCompletion() const;

    void Reserve(int amount);
    void AddProgress(int amount, bool bounceLabelOnly = false);
    // A counter shows this many.
    void SetCount(int64_t count);
    // Holds the objective open, and takes back a completion that was shown already.
    void AddLock(int delta);
    void IncreaseProgressTarget(int amount);

    // With `end` it is marked as completed or failed.
    void InitStatus(const rules::ObjectiveStatus& status, bool end);
    // Progress that has been shown is never taken back.
    void SetStatus(const rules::ObjectiveStatus& status);
    void InitPopupItem();

    // Progress has arrived; with the new total.
    Signal<int64_t> OnValueChanged;

protected:
    void OnAwake() override;
    void OnStart() override;
    virtual void UpdateText();

private:
    struct BounceConfig {
        static void Describe(Fields<BounceConfig>& fields);

        float scale = 1;
        float duration = 0;
    };

    struct ObjectLinks {
        static void Describe(Fields<ObjectLinks>& fields);

        Ref<Image> iconImage;
        Ref<RectTransform> objectiveStatusPanel;
        Ref<Text> statusAmountLabel;
        Ref<Text> targetAmountLabel;
        Ref<Animation> completedAnimation;
        Ref<SceneObject> objectiveGroup;
        Ref<SceneObject> winCoinsTextSceneObject;
        Ref<LocalizedRichText> winCoinsText;
        Ref<SceneObject> completed;
        Ref<SceneObject> failed;
    };

    bool IsScore() const { return m_status.type == ObjectiveType::Score; }
    void TakeStatus(const rules::ObjectiveStatus& status);
    void DoubleWidth();
    void ShowScoreToWin();
    void SetCompletedState(bool visible);
    void PlayCompletion();
    void SpawnIncrementFx();
    void Bounce(bool countOnly);

    Ref<SceneObject> m_incrementFx;
    Ref<SceneObject> m_completedFx;
    BounceConfig m_bounce;
    Ref<Transform> m_tweenTarget;
    Ref<Canvas> m_canvas;
    ObjectLinks m_objectLinks;

    bool m_isCompletedProcessed = false;
    bool m_isInitialized = false;
    bool m_isPopupItem = false;
    int m_lockRefCount = 0;
    TweenHandle m_bounceTween;
    rules::ObjectiveStatus m_status;
    ModeType m_mode = ModeType::Status;
    Ref<Sprite> m_icon;
};

// The score objective, with a bar that fills.
class HudScoreObjectiveItem : public HudObjectiveItem {
public:
    static void Describe(Fields<HudScoreObjectiveItem>& fields);

protected:
    void UpdateText() override;

private:
    Ref<Image> m_fill;
};

// Keeps count of an objective that the player is not shown.
class HudDummyObjectiveItem : public HudObjectiveItem {
protected:
    void UpdateText() override {}
};

}  // namespace quillby::game
