#pragma once

#include <string>

#include "game/prelude.h"

namespace quillby::game {

// A hand that shows a gesture over and over, `delay` seconds apart, until its routine is stopped. Outside any canvas,
// as on the board, it makes one for itself. Its template is "TutorialFinger".
class TutorialFinger : public Behaviour {
public:
    static void Describe(Fields<TutorialFinger>& fields);

    void SetClock(Clock* clock);
    Routine Tap(float delay, Callback<> onTap = {});
    Routine DoubleTap(float delay, Callback<> onTap = {});
    // From where it is to a point in the same parent. `onSwap` is told how long the movement lasts as it starts.
    Routine Swap(Vec3 endPosition, Vec2 direction, float delay, Callback<float> onSwap = {});
    // After every round of every gesture.
    void OnFinish(Callback<> onFinish) { m_onFinish = std::move(onFinish); }

    // Events of its clips.
    void AnimationTap() { m_onTap(); }
    void AnimationStartSwap() { m_isWaitingSwapStart = false; }

protected:
    void OnAwake() override;
    void OnDestroyed() override;

private:
    void EnsureCanvas();
    Routine StartTapping(const std::string& clip, float delay, Callback<> onTap);
    Steps CoTap(std::string clip, float delay);
    Steps CoSwap(Vec2 from, Vec2 to, float delay);

    Ref<Animation> m_animator;
    std::string m_swapAnimation = "swap";
    std::string m_tapAnimation = "tap";
    std::string m_doubleTapAnimation = "doubleTap";
    float m_swapDuration = 0.5f;
    float m_worldScale = 1;
    Ref<RectTransform> m_swapIndicator;

    Clock* m_clock = nullptr;
    Ref<RectTransform> m_transform;  // What a gesture moves: its own rectangle, or the canvas it made.
    bool m_isWaitingSwapStart = false;
    Callback<> m_onTap;
    Callback<float> m_onSwap;
    Callback<> m_onFinish;
    Ref<SceneObject> m_createdCanvas;
};

}  // namespace quillby::game
