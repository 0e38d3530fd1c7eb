/*
 * Turns calls such as Move or Tint into entries of the TweenList service. Each entry gets a pair
 * of plain functions that read and write its value as a Vec4; the small structs name one vector of
 * a transform, and StartVector and StartAxis build the pair from them. Nothing moves here: the
 * list steps its entries in the frame loop and reads the start value then, unless From has set
 * one. The queries and cancels at the end match tweens by scene object.
 */
#include "engine/animation/tween.h"

#include <algorithm>

#include "engine/animation/fade_targets.h"
#include "engine/animation/tween_list.h"
#include "engine/application.h"
#include "engine/render/renderer.h"
#include "engine/ui/rect_transform.h"

namespace quillby::engine {
namespace {

// The vectors of a transform, each with its Get and Set.
struct WorldPosition {
    static Vec3 Get(Transform& transform) { return transform.Position(); }
    static void Set(Transform& transform, Vec3 value) { transform.SetPosition(value); }
};
struct LocalPosition {
    static Vec3 Get(Transform& transform) { return transform.LocalPosition(); }
    static void Set(Transform& transform, Vec3 value) { transform.SetLocalPosition(value); }
};
// What RectTransform::Of returns is dereferenced at once, so the target must have a RectTransform.
// Set drops z.
struct AnchoredPosition {
    static Vec3 Get(Transform& transform) { return RectTransform::Of(&transform)->AnchoredPosition(); }
    static void Set(Transform& transform, Vec3 value) {
        RectTransform::Of(&transform)->SetAnchoredPosition(value.XY());
    }
};
struct LocalScale {
    static Vec3 Get(Transform& transform) { return transform.LocalScale(); }
    static void Set(Transform& transform, Vec3 value) { transform.SetLocalScale(value); }
};
struct LocalRotation {
    static Vec3 Get(Transform& transform) { return transform.LocalRotation(); }
    static void Set(Transform& transform, Vec3 value) { transform.SetLocalRotation(value); }
};

// Tweens all three numbers together, so a step overwrites a change made to one of them in the
// meantime. The lambdas capture nothing, which lets them become the plain function pointers of
// TweenProperty.
template <class Vector>
TweenHandle StartVector(Tween::Target target, Vec3 to, float seconds) {
    const auto read = [](SceneElement& element) {
        const Vec3 value = Vector::Get(*element.GetTransform());
        return Vec4{value.x, value.y, value.z};
    };
    const auto write = [](SceneElement& element, Vec4 value) {
        Vector::Set(*element.GetTransform(), {value.x, value.y, value.z});
    };
    return Service<TweenList>().Start(target, {read, write}, {to.x, to.y, to.z}, seconds);
}

template <class Vector, int AXIS>
TweenHandle StartAxis(Tween::Target target, float to, float seconds) {
    const auto read = [](SceneElement& element) { return Vec4{Vector::Get(*element.GetTransform())[AXIS]}; };
    const auto write = [](SceneElement& element, Vec4 value) {
        // The vector is read again at each step and put back with one axis changed, so a MoveX and
        // a MoveY can run on the same object and keep each other's progress.
        Vec3 vector = Vector::Get(*element.GetTransform());
        vector[AXIS] = value.x;
        Vector::Set(*element.GetTransform(), vector);
    };
    return Service<TweenList>().Start(target, {read, write}, {to}, seconds);
}

}  // namespace

// The empty property has no read function, so the start must be given: From marks it as known, and
// read is then not called.
TweenHandle Tween::Value(Target owner, float from, float to, float seconds, Callback<float> onUpdate) {
    return Service<TweenList>().Start(owner, {}, {to}, seconds).From(from).OnUpdate(std::move(onUpdate));
}

TweenHandle Tween::Move(Target target, Vec3 to, float seconds) {
    return StartVector<WorldPosition>(target, to, seconds);
}

TweenHandle Tween::MoveX(Target target, float to, float seconds) {
    return StartAxis<WorldPosition, 0>(target, to, seconds);
}

TweenHandle Tween::MoveY(Target target, float to, float seconds) {
    return StartAxis<WorldPosition, 1>(target, to, seconds);
}

TweenHandle Tween::MoveLocal(Target target, Vec3 to, float seconds) {
    return StartVector<LocalPosition>(target, to, seconds);
}

TweenHandle Tween::MoveLocalX(Target target, float to, float seconds) {
    return StartAxis<LocalPosition, 0>(target, to, seconds);
}

TweenHandle Tween::MoveLocalY(Target target, float to, float seconds) {
    return StartAxis<LocalPosition, 1>(target, to, seconds);
}

TweenHandle Tween::MoveAnchored(Target target, Vec2 to, float seconds) {
    return StartVector<AnchoredPosition>(target, to, seconds);
}

TweenHandle Tween::MoveAnchoredX(Target target, float to, float seconds) {
    return StartAxis<AnchoredPosition, 0>(target, to, seconds);
}

TweenHandle Tween::MoveAnchoredY(Target target, float to, float seconds) {
    return StartAxis<AnchoredPosition, 1>(target, to, seconds);
}

TweenHandle Tween::Scale(Target target, Vec3 to, float seconds) {
    return StartVector<LocalScale>(target, to, seconds);
}

TweenHandle Tween::ScaleX(Target target, float to, float seconds) {
    return StartAxis<LocalScale, 0>(target, to, seconds);
}

TweenHandle Tween::ScaleY(Target target, float to, float seconds) {
    return StartAxis<LocalScale, 1>(target, to, seconds);
}

TweenHandle Tween::Rotate(Target target, Vec3 degrees, float seconds) {
    return StartVector<LocalRotation>(target, degrees, seconds);
}

TweenHandle Tween::RotateZ(Target target, float degrees, float seconds) {
    return StartAxis<LocalRotation, 2>(target, degrees, seconds);
}

TweenHandle Tween::Tint(Target target, Color to, float seconds) {
    const auto read = [](SceneElement& renderer) {
        const Color& color = static_cast<Renderer&>(renderer).GetColor();
        return Vec4{color.r, color.g, color.b, color.a};
    };
    const auto write = [](SceneElement& renderer, Vec4 value) {
        static_cast<Renderer&>(renderer).SetColor({value.x, value.y, value.z, value.w});
    };
    // The lambdas cast to Renderer without a check, so the target is swapped for its renderer
    // before the start. If the lookup gives null, Start returns an empty handle.
    if (target && !target.Is<Renderer>()) target = target->GetComponent<Renderer>();
    return Service<TweenList>().Start(target, {read, write}, {to.r, to.g, to.b, to.a}, seconds);
}

TweenHandle Tween::Alpha(Target target, float to, float seconds) {
    const std::vector<Ref<Component>> parts = target ? FadeTargetsOf(*target) : std::vector<Ref<Component>>();
    // A lone part on the target's own object is tweened directly, which spares a search at each
    // step. A lone part on a child is not, as its tween would be filed under the child's object,
    // where Cancel and IsTweening on the target would miss it.
    if (parts.size() == 1 && parts[0]->GetSceneObject() == target->GetSceneObject()) {
        const auto read = [](SceneElement& part) { return Vec4{AlphaOf(static_cast<Component&>(part))}; };
        const auto write = [](SceneElement& part, Vec4 value) { SetAlphaOf(static_cast<Component&>(part), value.x); };
        return Service<TweenList>().Start(parts[0], {read, write}, {to}, seconds);
    }
    // The first part's alpha stands for all of them: parts at 0.2 and 0.8 are both blended from
    // 0.2. With no parts the start is 1.
    const auto read = [](SceneElement& parent) {
        const std::vector<Ref<Component>> below = FadeTargetsOf(parent);
        return Vec4{below.empty() ? 1 : AlphaOf(*below[0])};
    };
    // The parts are looked up at each step, so the fade follows parts that come or go while it
    // runs.
    const auto write = [](SceneElement& parent, Vec4 value) {
        for (const Ref<Component>& part : FadeTargetsOf(parent)) SetAlphaOf(*part, value.x);
    };
    return Service<TweenList>().Start(target, {read, write}, {to}, seconds);
}

// A tween still waiting out its delay counts as well.
bool Tween::IsTweening(Target target) {
    if (!target) return false;
    const ObjectId object = target->GetSceneObject().Identity();
    return std::ranges::any_of(Service<TweenList>().All(), [object](const auto& tween) {
        return tween->sceneObject == object && tween->IsRunning();
    });
}

// Marks the tweens but leaves them in the list, so a tween's callback may call this while the list
// is being stepped. TweenList::Update erases them afterwards.
void Tween::Cancel(Target target) {
    if (!target) return;
    const ObjectId object = target->GetSceneObject().Identity();
    for (const auto& tween : Service<TweenList>().All()) {
        if (tween->sceneObject == object) tween->hasEnded = true;
    }
}

// Reaches tweens without an owner too.
void Tween::CancelAll() {
    for (const auto& tween : Service<TweenList>().All()) tween->hasEnded = true;
}

}  // namespace quillby::engine
