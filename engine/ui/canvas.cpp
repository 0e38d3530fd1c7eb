/*
 * Fits outermost canvases to their camera's view and sets how canvases, groups and masks affect
 * what is drawn below them. A canvas joins a shared list when it wakes; in the layout phase
 * UpdateAll fits the active ones and only then rebuilds layout, so that it sees the new sizes. Fit
 * also runs at once when a canvas's camera, parent or kind changes. The Influence methods change
 * the RenderState that they are given.
 */
#include "engine/ui/canvas.h"

#include "engine/application.h"
#include "engine/platform/screen.h"
#include "engine/ui/events/event_system.h"
#include "engine/ui/layout/layout.h"

namespace quillby::engine {
namespace {

struct Canvases {
    Canvases() { OnFrame(FramePhase::Layout).Add(&Canvas::UpdateAll); }

    std::vector<Ref<Canvas>> woken;
};

// The smaller ratio keeps the canvas at least as large as the reference. Were that 1000 by 500, a
// screen of 2000 by 2000 would give ratios 2 and 4, hence scale 2 and a canvas of 1000 by 1000.
float ScaleFor(Vec2 pixels) {
    const Vec2 ratio = pixels / Screen::REFERENCE_SIZE;
    return std::min(ratio.x, ratio.y);
}

}  // namespace

COMPONENT(Canvas);

void Canvas::Describe(Fields<Canvas>& fields) {
    fields.Base<SortedNode>();
    FIELD(m_camera);
    FIELD(m_overrideSorting);
    FIELD(m_world);
}

void Canvas::UpdateAll() {
    std::vector<Ref<Canvas>>& canvases = Service<Canvases>().woken;
    std::erase(canvases, nullptr);
    // Indexes stay good if a canvas wakes and joins the list during the loop.
    for (std::size_t i = 0; i < canvases.size(); ++i) {
        if (canvases[i] && canvases[i]->IsActiveInHierarchy()) canvases[i]->Fit();
    }
    Layout::RebuildDirty();
}

float Canvas::ScaleFactor() {
    return ScaleFor(Screen::Size());
}

void Canvas::SetWorld(bool isWorld) {
    m_world = isWorld;
    Fit();
}

Ref<Canvas> Canvas::RootCanvas() const {
    const Ref<Transform> parent = GetTransform()->Parent();
    const Ref<Canvas> above = parent ? parent->GetComponentInParent<Canvas>(Inactive::Include) : nullptr;
    return above ? above->RootCanvas() : const_cast<Canvas*>(this);
}

Ref<Camera> Canvas::GetCamera() const {
    const Ref<Canvas> root = RootCanvas();
    if (root->m_camera && root->m_camera->IsEnabled() && root->m_camera->IsActiveInHierarchy()) return root->m_camera;
    return root->m_world ? Camera::Main() : Camera::ForInterface();
}

void Canvas::SetCamera(Ref<Camera> camera) {
    m_camera = camera;
    Fit();
}

void Canvas::OnAwake() {
    Service<Canvases>().woken.push_back(this);
    EventSystem::Start();
    Fit();
}

void Canvas::Fit() {
    const Ref<RectTransform> rect = RectTransform::Of(this);
    if (!rect || !HasWoken()) return;
    if (m_world || !IsRoot()) {
        // The exchange empties the saved placement, so it is put back once and later moves are
        // kept.
        if (const std::optional<Placement> authored = std::exchange(m_authored, std::nullopt)) {
            rect->SetLocalScale(authored->scale);
            rect->SetAnchoredPosition(authored->position);
            rect->SetSizeDelta(authored->size);
        }
        return;
    }
    // Saved on the first fit only, as a later one would save fitted values.
    if (!m_authored) m_authored = {rect->SizeDelta(), rect->AnchoredPosition(), rect->LocalScale()};

    const View view = Camera::ViewOf(GetCamera().Get());
    const Vec2 size = view.pixels / ScaleFor(view.pixels);
    const float parentScale = rect->Parent() ? rect->Parent()->WorldScale().y : 1;
    // A view 10 high in the world and 1000 units high, under a parent of scale 2, gives 10 / 1000
    // / 2 = 0.005.
    if (parentScale != 0) rect->SetLocalScale(view.WorldSize().y / size.y / parentScale);
    rect->SetRotation({0, 0, view.angle});
    rect->SetPosition(view.ViewportToWorldPoint(rect->Pivot()).WithZ(rect->Position().z));
    rect->SetSize(size);
}

void Canvas::Influence(RenderState& state, RenderQueue&) {
    if (!state.canvas) {
        state.camera = GetCamera().Get();
        state.hasRaycaster = !m_world;
        state.canvas = OwnKey();
    } else if (m_overrideSorting) {
        state.clip = nullptr;
        state.canvas = {HasOwnLayer() ? GetSortingLayerId() : state.canvas->layer, SortingOrder(), OwnKey().depth};
    }
    // Comes last, so that a Raycaster here overrides the root's default and what came from above.
    if (const Ref<Raycaster> raycaster = GetComponent<Raycaster>()) state.hasRaycaster = raycaster->IsEnabled();
}

COMPONENT(Raycaster);

COMPONENT(CanvasGroup);

void CanvasGroup::Describe(Fields<CanvasGroup>& fields) {
    fields.Base<Component>();
    FIELD(m_alpha);
    FIELD(m_interactable);
    FIELD(m_blocksRaycasts);
}

void CanvasGroup::Influence(RenderState& state, RenderQueue&) {
    // Nested groups multiply: two of 0.5 give 0.25. Likewise a group cannot block pointers again
    // once one above lets them through.
    state.tint.a *= Clamp01(m_alpha);
    state.blocksRaycasts &= m_blocksRaycasts;
}

COMPONENT(RectMask);

void RectMask::Influence(RenderState& state, RenderQueue& queue) {
    if (const Ref<RectTransform> rect = RectTransform::Of(this)) queue.Clip(state, rect->WorldRect());
}

}  // namespace quillby::engine
