/*
 * Hides list elements that lie outside a scroll view's viewport and shows them again once they
 * return. Each target looks up the culling component above it and registers there. Scrolling,
 * registering and unregistering only raise a shared flag, which the late update turns into a
 * single pass over the targets, while Refresh and CheckCulling run a pass at once.
 */
#include "framework/ui/scroll/scroll_view_culling.h"

#include "engine/ui/graphic.h"
#include "engine/ui/layout/layout.h"
#include "framework/util/transform_extensions.h"

namespace quillby::korvel {

COMPONENT(ScrollViewCulling);
COMPONENT(CullTarget);

void ScrollViewCulling::Register(Ref<CullTarget> target) {
    m_cullTargets.push_back(target);
    m_shouldUpdate = true;
}

void ScrollViewCulling::Unregister(Ref<CullTarget> target) {
    std::erase(m_cullTargets, target);
    m_shouldUpdate = true;
}

void ScrollViewCulling::OnStart() {
    Refresh();
    RegisterLateUpdate();
}

void ScrollViewCulling::Refresh() {
    // The subscription is made only when the scroll view is first found, so repeated calls do not
    // add a second one.
    if (!m_scrollView) {
        m_scrollView = GetComponentInParent<ScrollView>();
        if (!m_scrollView) return;
        m_scrollView->ValueChanged.Add(this, [this](Vec2) { m_shouldUpdate = true; });
    }
    CheckCulling(true);
}

void ScrollViewCulling::CheckCulling(bool forceUpdateLayouts) {
    if (forceUpdateLayouts) {
        if (m_scrollView) Layout::Rebuild(m_scrollView->Content());
        ForceRefreshLayout(this);
    }
    // A copy, since a target that is shown may wake others.
    for (const Ref<CullTarget>& target : std::vector(m_cullTargets)) {
        if (target) target->CheckCulling();
    }
}

void ScrollViewCulling::OnLateUpdate() {
    // The flag is cleared before the pass, so a target that registers during it raises the flag
    // again for a later update.
    if (std::exchange(m_shouldUpdate, false)) CheckCulling(false);
}

void CullTarget::Describe(Fields<CullTarget>& fields) {
    fields.Base<Behaviour>();
    FIELD(m_mode);
}

void CullTarget::JoinCulling() {
    // Waking and starting both come through here, and this guard keeps a target from being
    // registered twice.
    if (m_culling) return;
    m_culling = GetComponentInParent<ScrollViewCulling>();
    if (m_culling) m_culling->Register(this);
}

void CullTarget::OnDestroyed() {
    if (m_culling) m_culling->Unregister(this);
}

void CullTarget::CheckCulling() {
    if (!IsEnabled() || !m_culling || !m_culling->GetScrollView()) return;
    const bool isVisible = IsWithin(*m_culling->GetScrollView()->Viewport());
    if (m_mode == Mode::DisableObject) {
        SetActive(isVisible);
    } else {
        GetComponent<Graphic>()->SetEnabled(isVisible);
    }
}

// Touching the edge counts as inside.
bool CullTarget::IsWithin(const RectTransform& viewport) const {
    // The element's bounds are converted to the viewport's local space so that the two rectangles
    // can be compared. With a view from x 0 to 100, an element that begins at 100 is visible and
    // one that begins at 101 is not.
    const auto rect = RectTransform::Of(GetTransform());
    const Rect own = BoundsOf(viewport.WorldMatrix().Inverse() * rect->WorldMatrix(), rect->GetRect());
    const Rect view = viewport.GetRect();
    return own.Max().x >= view.x && own.x <= view.Max().x && own.Max().y >= view.y && own.y <= view.Max().y;
}

}  // namespace quillby::korvel
