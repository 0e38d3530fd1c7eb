#pragma once

#include <memory>
#include <vector>

#include "engine/animation/tween.h"

namespace quillby::engine {

// What a tween changes: up to four numbers of its target.
struct TweenProperty {
    Vec4 (*read)(SceneElement& target) = nullptr;
    void (*write)(SceneElement& target, Vec4 value) = nullptr;
};

// One tween under way.
struct RunningTween {
    uint64_t id = 0;
    Ref<SceneElement> target;
    ObjectId sceneObject;  // Empty for a value without an owner.
    TweenProperty property;
    Vec4 from;
    Vec4 to;
    float duration = 0;
    float time = 0;  // Below zero during the delay.
    int passes = 1;
    Ease ease = Ease::Linear;
    bool pingPong = false;
    bool hasFrom = false;
    bool hasStarted = false;
    bool hasEnded = false;
    const ITimeSource* clock = nullptr;
    Callback<> onStart;
    Callback<float> onUpdate;
    Callback<> onComplete;

    bool IsRunning() const { return !hasEnded && (sceneObject == ObjectId{} || target); }
    void Step(float dt);

private:
    void Start();
    void Apply(float progress);
};

// All the tweens of the application, in the order they were started. Tween and TweenHandle are its public face.
class TweenList : public Object {
public:
    TweenList();

    // An empty handle if the target is gone already.
    TweenHandle Start(Ref<SceneElement> target, TweenProperty property, Vec4 to, float seconds);
    // Null once the tween has ended.
    RunningTween* Find(uint64_t id) const;
    const std::vector<std::unique_ptr<RunningTween>>& All() const { return m_tweens; }

private:
    void Update();

    std::vector<std::unique_ptr<RunningTween>> m_tweens;
    uint64_t m_lastId = 0;
};

}  // namespace quillby::engine
