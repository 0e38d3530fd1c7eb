/*
 * Walks the scene hierarchy each time it is collected and turns the active objects into a list
 * sorted from back to front. State flows down by value: an object's nodes first influence it, then
 * enqueue themselves with it, and then the children receive it. Sorting groups order their own
 * stretch of items before the final sort. Items point to clip regions that the queue owns and
 * reuses on the next collection.
 */
#include "engine/render/render_queue.h"

#include <algorithm>
#include <limits>

#include "base/log.h"
#include "engine/scene/scenes.h"

namespace quillby::engine {
namespace {

constexpr float FAR = 1e5f;
constexpr Rect EVERYWHERE{-FAR, -FAR, 2 * FAR, 2 * FAR};

bool IsBehind(const RenderQueue::Item& first, const RenderQueue::Item& second) {
    if (first.key.layer != second.key.layer) return first.key.layer < second.key.layer;
    if (first.key.order != second.key.order) return first.key.order < second.key.order;
    // The greater z lies further back, hence the reversed comparison.
    if (first.key.depth != second.key.depth) return first.key.depth > second.key.depth;
    return first.sequence < second.sequence;
}

// Rounding errors in a position must not decide the order, and a NaN must not reach the sort.
SortKey Tidied(SortKey key) {
    // Depth becomes a whole count of 1/4096 steps, so 0.5 and 0.50001 both give 2048 and fall
    // through to the sequence. Infinities become 0 as well.
    key.depth = std::isfinite(key.depth) ? std::floor(key.depth * 4096 + 0.5f) : 0;
    return key;
}

}  // namespace

SortingLayerId FindSortingLayer(std::string_view name) {
    const std::optional<SortingLayerId> layer = ParseEnum<SortingLayerId>(name);
    if (!layer && !name.empty()) Log::Error("Unknown sorting layer \"{}\"", name);
    return layer.value_or(SortingLayerId::Default);
}

std::span<const RenderQueue::Item* const> RenderQueue::Collect() {
    m_items.clear();
    m_clipCount = 0;
    for (const Transform* root : Scenes::Roots()) Visit(*root, {});

    m_sorted.clear();
    // Pointers are taken only after all visits, because a growing m_items moves its elements.
    for (const Item& item : m_items) m_sorted.push_back(&item);
    std::ranges::sort(m_sorted, [](const Item* first, const Item* second) { return IsBehind(*first, *second); });
    return m_sorted;
}

void RenderQueue::Visit(const Transform& transform, RenderState state) {
    const SceneObject& object = *transform.GetSceneObject();
    if (!object.IsActiveSelf() || !GatherNodes(object)) return;

    const std::size_t first = m_items.size();
    for (RenderNode* node : m_nodes) node->Influence(state, *this);
    // Taken out of the state so that the children do not inherit the group and close it again.
    const std::optional<SortKey> group = std::exchange(state.group, std::nullopt);
    // This loop must end before the children are visited, since they refill the shared m_nodes.
    for (RenderNode* node : m_nodes) node->Enqueue(state, *this);
    for (const Transform* child : transform.ChildSpan()) Visit(*child, state);
    if (group) CloseGroup(first, *group);
}

// False when one of them hides the object.
bool RenderQueue::GatherNodes(const SceneObject& object) {
    m_nodes.clear();
    for (const auto& component : object.Components().subspan(1)) {
        auto* node = dynamic_cast<RenderNode*>(component.get());
        if (!node) continue;
        if (node->IsEnabled()) {
            m_nodes.push_back(node);
        } else if (node->HidesWhenDisabled()) {
            return false;
        }
    }
    return true;
}

// Sorts the items from first onwards, then gives them one key and consecutive sequences. With
// first at 3, two items get 3 and 4, so the final sort keeps their order and nothing with an equal
// key comes between them. Inner groups close before outer ones.
void RenderQueue::CloseGroup(std::size_t first, const SortKey& key) {
    std::sort(m_items.begin() + first, m_items.end(), IsBehind);
    for (std::size_t i = first; i < m_items.size(); ++i) {
        m_items[i].key = Tidied(key);
        m_items[i].sequence = int(i);
    }
}

void RenderQueue::Add(RenderNode& node, const SortKey& key, const RenderState& state) {
    m_items.push_back({&node, Tidied(key), int(m_items.size()), state});
}

void RenderQueue::Clip(RenderState& state, const Rect& worldBounds, const ClipRegion::Shape& shape) {
    ClipRegion region = state.clip ? *state.clip : ClipRegion{EVERYWHERE, {}};
    // An inverted shape shows what lies outside it, so its bounds must not narrow the region.
    if (!shape.inverted) region.bounds = state.clip ? Intersection(region.bounds, worldBounds) : worldBounds;
    if (shape.texture) region.shape = shape;

    // Objects clipped alike one after another share one region, so that they can share a draw call.
    if (m_clipCount > 0 && m_clips[m_clipCount - 1] == region) {
        state.clip = &m_clips[m_clipCount - 1];
        return;
    }
    // Regions left from earlier collections are overwritten before new ones are added. A deque
    // keeps its elements in place when it grows at the end, so the pointers in states stay good.
    if (m_clipCount == m_clips.size()) m_clips.emplace_back();
    state.clip = &(m_clips[m_clipCount++] = region);
}

void SortedNode::Describe(Fields<SortedNode>& fields) {
    fields.Base<Component>();
    FIELD(m_layer);
    FIELD(m_order);
}

void SortedNode::SetSortingLayer(std::string_view name) {
    m_layer = FindSortingLayer(name);
}

COMPONENT(SortingGroup);

void SortingGroup::Influence(RenderState& state, RenderQueue&) {
    state.group = KeyWithin(state);
}

}  // namespace quillby::engine
