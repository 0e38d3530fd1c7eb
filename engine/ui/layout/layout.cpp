/*
 * Sizes and places rectangles through controller components, one axis at a time. A change marks an
 * element dirty, which queues the topmost object whose layout it can affect; RebuildDirty later
 * empties that queue, and Rebuild arranges each tree from the top down. Controllers learn what an
 * element wants through Measure, which merges the wishes of its components. The queue and its
 * rebuilding flag are shared by the whole service, and marks made while the flag is set are
 * dropped.
 */
#include "engine/ui/layout/layout.h"

#include <climits>

#include "engine/application.h"

namespace quillby::engine {
namespace {

struct LayoutQueue {
    std::vector<Ref<Transform>> dirty;
    bool isRebuilding = false;
};

LayoutController* AsController(Component& component) {
    return component.IsEnabled() ? dynamic_cast<LayoutController*>(&component) : nullptr;
}

// OfChildren leaves out controllers that only size themselves, as those have no say over the
// objects below.
enum class Controllers { Any, OfChildren };

bool Has(const Transform& transform, Controllers kind) {
    return std::ranges::any_of(transform.GetSceneObject()->Components().subspan(1), [&](const auto& component) {
        const LayoutController* controller = AsController(*component);
        return controller && (kind == Controllers::Any || !controller->SizesItself());
    });
}

// By index, since those who hear of a new size may add or remove components and children.
void ArrangeTree(Ref<Transform> transform, Axis axis) {
    const Ref<SceneObject> object = transform->GetSceneObject();
    // Controllers that size their own object go first, so that those arranging its children work
    // with the settled size.
    for (const bool sizesItself : {true, false}) {
        for (std::size_t i = 1; object && i < object->Components().size(); ++i) {
            LayoutController* controller = AsController(*object->Components()[i]);
            if (controller && controller->SizesItself() == sizesItself) Guarded([&] { controller->Arrange(axis); });
        }
    }
    for (int i = 0; transform && i < transform->ChildCount(); ++i) {
        if (transform->GetChild(i)->IsActiveSelf()) ArrangeTree(transform->GetChild(i), axis);
    }
}

// Keeps the wish of the highest priority, and among those the greatest.
struct Strongest {
    float value = -1;
    int priority = INT_MIN;

    void Offer(float wish, int wishPriority) {
        // A negative wish is none at all. Offers of 50 and 80 at priority 0 leave 80; a later 20
        // at priority 1 replaces it, since priority is compared first.
        if (wish >= 0 && std::pair(wishPriority, wish) > std::pair(priority, value)) *this = {wish, wishPriority};
    }
};

}  // namespace

void Layout::MarkDirty(Ref<SceneElement> element) {
    if (!element || !element->IsActiveInHierarchy()) return;
    LayoutQueue& queue = Service<LayoutQueue>();
    // Controllers change sizes as they work, and marks from that could queue the same tree again
    // and again.
    if (queue.isRebuilding) return;

    // Climbs as long as the parent arranges its children, since a row's new size can move its
    // neighbours and resize the list around it.
    Ref<Transform> root = element->GetTransform();
    while (root->Parent() && Has(*root->Parent(), Controllers::OfChildren)) root = root->Parent();
    if (Has(*root, Controllers::Any) && std::ranges::find(queue.dirty, root) == queue.dirty.end()) {
        queue.dirty.push_back(root);
    }
}

void Layout::Rebuild(Ref<SceneElement> element) {
    if (!element) return;
    LayoutQueue& queue = Service<LayoutQueue>();
    // The old value is restored at the end, so a rebuild started inside another does not clear the
    // flag for the outer one.
    const bool wasRebuilding = std::exchange(queue.isRebuilding, true);
    // The whole tree settles its widths before any height, so a height may depend on a width, as
    // with wrapped text.
    for (const Axis axis : {Axis::Horizontal, Axis::Vertical}) {
        if (element) ArrangeTree(element->GetTransform(), axis);
    }
    // Must come before the mark below, which would be dropped while the flag is set.
    queue.isRebuilding = wasRebuilding;
    // A layout above it has yet to make room for its new size.
    if (element && element->GetTransform()->Parent() &&
        Has(*element->GetTransform()->Parent(), Controllers::OfChildren)) {
        MarkDirty(element);
    }
}

void Layout::RebuildDirty() {
    LayoutQueue& queue = Service<LayoutQueue>();
    while (!queue.isRebuilding && !queue.dirty.empty()) {
        const Ref<Transform> root = queue.dirty.back();
        // Taken off before the rebuild, which may queue further roots; the loop runs until none is
        // left. Roots that have died or gone inactive are dropped.
        queue.dirty.pop_back();
        if (root && root->IsActiveInHierarchy()) Rebuild(root);
    }
}

LayoutSize Layout::Wishes(const RectTransform& element, Axis axis, const ILayoutElement* except) {
    // Each of the three is settled separately, so they may come from different components. One
    // that nobody wishes for stays at -1.
    Strongest min, preferred, flexible;
    for (const auto& component : element.GetSceneObject()->Components().subspan(1)) {
        const auto* wisher = dynamic_cast<const ILayoutElement*>(component.get());
        if (!wisher || wisher == except || !component->IsEnabled()) continue;
        const LayoutSize wish = wisher->Measure(axis);
        min.Offer(wish.min, wisher->LayoutPriority());
        preferred.Offer(wish.preferred, wisher->LayoutPriority());
        flexible.Offer(wish.flexible, wisher->LayoutPriority());
    }
    return {min.value, preferred.value, flexible.value};
}

LayoutSize Layout::Measure(const RectTransform& element, Axis axis, const ILayoutElement* except) {
    const LayoutSize wish = Wishes(element, axis, except);
    // An element without wishes asks to keep its present size; a flexible wish of 0 counts as
    // none.
    if (wish.min < 0 && wish.preferred < 0 && wish.flexible <= 0) {
        const float size = element.Size()[int(axis)];
        return {size, size, 0};
    }
    return wish.Settled();
}

void LayoutController::MarkDirty() {
    Layout::MarkDirty(this);
}

COMPONENT(LayoutElement);

void LayoutElement::Describe(Fields<LayoutElement>& fields) {
    fields.Base<Component>();
    FIELD(m_min);
    FIELD(m_preferred);
    FIELD(m_flexible);
    FIELD(m_ignoreLayout);
}

void LayoutElement::SetIgnoreLayout(bool ignore) {
    m_ignoreLayout = ignore;
    Layout::MarkDirty(this);
}

void LayoutElement::Set(Vec2& wishes, Axis axis, float value) {
    wishes[int(axis)] = value;
    Layout::MarkDirty(this);
}

LayoutSize LayoutElement::Measure(Axis axis) const {
    return {m_min[int(axis)], m_preferred[int(axis)], m_flexible[int(axis)]};
}

COMPONENT(SizeFitter);

void SizeFitter::Describe(Fields<SizeFitter>& fields) {
    fields.Base<Component>();
    FIELD(m_width);
    FIELD(m_height);
}

void SizeFitter::SetFits(Axis axis, bool fits) {
    (axis == Axis::Horizontal ? m_width : m_height) = fits;
    MarkDirty();
}

void SizeFitter::Arrange(Axis axis) {
    // The size is set to what the other components on the object prefer, or left as it is when
    // they wish nothing.
    if (Fits(axis)) OwnRect().SetSize(axis, Layout::Measure(OwnRect(), axis).preferred);
}

COMPONENT(AspectFitter);

void AspectFitter::Describe(Fields<AspectFitter>& fields) {
    fields.Base<Component>();
    FIELD(m_ratio);
    FIELD(m_cover);
}

void AspectFitter::SetRatio(float widthOverHeight) {
    m_ratio = widthOverHeight;
    MarkDirty();
}

// The axis is ignored: both sides are set in each pass, since each depends on both of the
// parent's.
void AspectFitter::Arrange(Axis) {
    const Ref<RectTransform> parent = RectTransform::Of(OwnRect().Parent());
    if (!parent || m_ratio <= 0) return;
    // Both candidates are heights. In a 400 by 300 parent with ratio 2 they are 300 and 200:
    // fitting gives 400 by 200, covering 600 by 300. The braces choose the overload that returns
    // copies, not references to temporaries.
    const auto [fitting, covering] = std::minmax({parent->Height(), parent->Width() / m_ratio});
    // Stretched anchors make it hear of every change to its parent's size.
    OwnRect().SetAnchors(Vec2::ZERO, Vec2::ONE);
    OwnRect().SetSize(Vec2(m_ratio, 1) * (m_cover ? covering : fitting));
}

}  // namespace quillby::engine
