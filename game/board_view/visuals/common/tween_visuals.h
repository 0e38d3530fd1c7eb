#pragma once

#include "game/board_view/visuals/visuals.h"

namespace quillby::game {

// Draws nothing, but moves the visuals root and so all the other visuals of its view: a pulse for a match, a wobble for
// a hit, and for the collection a flight to the HUD, after which it destroys the view. Its static routines are the
// board's shared flights.
class TweenVisuals : public Visuals {
public:
    using CollectTweenType = game::CollectTweenType;

    static void Describe(Fields<TweenVisuals>& fields);

    static TweenHandle PlayHitAnimation(Ref<Transform> visualsRoot);
    // Shrinks or hides the view, and destroys it a moment later.
    static void Collected(Ref<ElementView> view, bool hideOnCollect);
    // Flies the view's visuals root to the counter, credits it, and goes on with `Collected`.
    static Steps CoTweenToUI(Ref<ElementView> view, Ref<HudObjectiveItem> objectiveItem, float speed = 1,
                             CollectTweenType collectTweenType = CollectTweenType::Normal, bool hideOnCollect = false);
    // Flies any object, and makes the playback wait for it.
    static Steps CoTweenToUI(Ref<GridView> gridView, Ref<SceneElement> object, Ref<SceneElement> target,
                             float speed = 1, CollectTweenType collectTweenType = CollectTweenType::Normal,
                             float scale = 1);
    static Steps CoTweenToConsumer(Ref<SceneElement> object, Ref<GridObjectView> consumer, float speed = 1);
    static Steps CoReveal(Ref<SceneElement> object, float endScale);

    static Vec3 DefaultPositionCurve(Vec3 start, Vec3 end, float t);
    static Vec3 JumpingPositionCurve(Vec3 start, Vec3 end, float t);
    static Vec3 LinearPathCurve(Vec3 start, Vec3 end, float t);

    void Init(Ref<ElementView> view, Ref<Transform> visualsRoot, bool isOverlay) override;
    void Dispose(bool immediate) override;
    Steps CoMatched(int indexInMatch) override;
    Steps CoDamaged(int hitPointsLeft, MatchGroup damageGroup) override;
    Steps CoConsumedObject(int objectiveValue) override;
    Steps CoCollected() override;
    Steps CoReplaced() override;
    Steps CoStoppedSpinning() override;
    Steps CoCharged() override;
    Steps CoActivated(BoosterCombinations combination, bool willActivateAgain) override;

protected:
    // Takes back what the last event did to the visuals root.
    void Reset() const;

    bool m_collectToUI = true;  // Otherwise the progress is added at once.
    float m_collectToUITweenSpeed = 1;
    bool m_incrementObjective = true;
    bool m_playHitAnimation = true;
    bool m_playMatchedAnimation = true;
    bool m_playConsumeAnimation = true;
    bool m_playChargedAnimation = false;
    bool m_hideOnCollect = false;
    CollectTweenType m_collectTweenType = CollectTweenType::Normal;

    bool m_isCollected = false;

private:
    void StopChargedPulse();

    TweenHandle m_chargedTween;
    Ref<Transform> m_chargedObject;
};

}  // namespace quillby::game
