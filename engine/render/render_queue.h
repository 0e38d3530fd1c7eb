#pragma once

#include <deque>
#include <optional>
#include <span>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/sorting.h"
#include "engine/scene/scene_object.h"

namespace quillby::engine {

class Camera;
class RenderQueue;

// What an object inherits from the canvases, groups and masks above it.
struct RenderState {
    const Camera* camera = nullptr;  // None is the main one.
    std::optional<SortKey> canvas;   // Where the canvas that it is part of sorts.
    std::optional<SortKey> group;    // Set by a sorting group, for its own object only.
    const Component* hidden = nullptr;
    const ClipRegion* clip = nullptr;
    Color tint;
    bool hasRaycaster = false;
    bool blocksRaycasts = true;
};

// A component that takes part in drawing or in hit tests. The queue visits the enabled ones in hierarchy order.
class RenderNode : public Component {
public:
    // Whether switching it off hides its object and everything below.
    virtual bool HidesWhenDisabled() const { return false; }
    // Changes the state for the whole of its object and everything below.
    virtual void Influence(RenderState&, RenderQueue&) {}
    // Adds itself to the queue, if it has something to draw or to hit.
    virtual void Enqueue(const RenderState&, RenderQueue&) {}

    // Fills in the material, and draws. Neither may change the scene.
    virtual void ChooseStyle(DrawList::Style&) const {}
    virtual void Draw(DrawList&) {}
    // Whether a pointer at that point of its object's space hits it.
    virtual bool IsHit(Vec2 /*local*/, const RenderState&) const { return false; }
};

// Everything in the scenes that can be seen or touched, from back to front. Drawing and hit tests both work from it,
// so the player touches what they see.
class RenderQueue {
public:
    struct Item {
        RenderNode* node;
        SortKey key;
        int sequence;
        RenderState state;
    };

    // The items are good until the scene changes.
    std::span<const Item* const> Collect();

    void Add(RenderNode& node, const SortKey& key, const RenderState& state);
    // Narrows the state's clip region, by a shape too if that has a texture. The innermost shape alone counts.
    void Clip(RenderState& state, const Rect& worldBounds, const ClipRegion::Shape& shape = {});

private:
    void Visit(const Transform& transform, RenderState state);
    bool GatherNodes(const SceneObject& object);
    void CloseGroup(std::size_t first, const SortKey& key);

    std::vector<Item> m_items;
    std::vector<const Item*> m_sorted;
    std::vector<RenderNode*> m_nodes;
    std::deque<ClipRegion> m_clips;
    std::size_t m_clipCount = 0;
};

// A node with a place in the drawing order.
class SortedNode : public RenderNode {
public:
    static void Describe(Fields<SortedNode>& fields);

    std::string SortingLayer() const { return std::string(NameOf(GetSortingLayerId())); }
    SortingLayerId GetSortingLayerId() const { return m_layer.value_or(SortingLayerId::Default); }
    void SetSortingLayer(std::string_view name);
    void SetSortingLayer(SortingLayerId layer) { m_layer = layer; }
    int SortingOrder() const { return m_order; }
    void SetSortingOrder(int order) { m_order = order; }

protected:
    bool HasOwnLayer() const { return m_layer.has_value(); }
    SortKey OwnKey() const { return {GetSortingLayerId(), m_order, GetTransform()->Position().z}; }
    // Under a canvas, a node that was given no layer draws as part of it, in hierarchy order.
    SortKey KeyWithin(const RenderState& state) const { return state.canvas && !m_layer ? *state.canvas : OwnKey(); }

private:
    std::optional<SortingLayerId> m_layer;
    int m_order = 0;
};

// Sorts the renderers below it among themselves, and then as one against everything else.
class SortingGroup final : public SortedNode {
    void Influence(RenderState& state, RenderQueue& queue) override;
};

}  // namespace quillby::engine
