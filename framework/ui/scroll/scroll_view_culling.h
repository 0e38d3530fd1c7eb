#pragma once

#include <vector>

#include "engine/ui/controls/scroll_view.h"
#include "framework/runtime/behaviour.h"

namespace quillby::korvel {

class CullTarget;

// Has the `CullTarget`s below it checked, at most once a frame, whenever its scroll view has moved.
class ScrollViewCulling : public Behaviour {
public:
    // The nearest on its object or above.
    Ref<ScrollView> GetScrollView() const { return m_scrollView; }

    void Register(Ref<CullTarget> target);
    void Unregister(Ref<CullTarget> target);

    // Both check at once. `Refresh` looks for a missing scroll view and lays everything out first.
    void Refresh();
    void CheckCulling(bool forceUpdateLayouts);

    void OnLateUpdate() override;

protected:
    void OnStart() override;

private:
    Ref<ScrollView> m_scrollView;
    bool m_shouldUpdate = false;
    std::vector<Ref<CullTarget>> m_cullTargets;
};

// A list element that hides while it is scrolled out of the viewport.
class CullTarget : public Behaviour {
public:
    NESTED_ENUMERATION(Mode, DisableGraphic, DisableObject);

    static void Describe(Fields<CullTarget>& fields);

    void CheckCulling();

protected:
    void OnAwake() override { JoinCulling(); }
    void OnStart() override { JoinCulling(); }
    void OnDestroyed() override;

private:
    void JoinCulling();
    bool IsWithin(const RectTransform& viewport) const;

    Mode m_mode = Mode::DisableGraphic;
    Ref<ScrollViewCulling> m_culling;
};

}  // namespace quillby::korvel
