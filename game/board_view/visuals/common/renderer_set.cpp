/*
 * Gathers the sortable nodes of a tree once, with their offsets and whether they were on, and
 * works from that record afterwards. Nodes added to the tree later are unknown until `Add` is
 * called for them.
 */
#include "game/board_view/visuals/common/renderer_set.h"

#include "engine/render/renderer.h"
#include "framework/ui/layout/sorting.h"

namespace quillby::game {

void RendererSet::Add(const SceneElement& root) {
    for (const Ref<SortedNode>& node : root.GetComponentsInChildren<SortedNode>(Inactive::Include)) {
        const Ref<SortingOrderOffset> marked = node->GetComponent<SortingOrderOffset>();
        m_entries.push_back({node, marked ? marked->offset : node->SortingOrder(), node->IsEnabled()});
    }
}

void RendererSet::Remove(const SceneElement& root) {
    std::erase_if(m_entries, [&](const Entry& entry) {
        // Entries whose node has been destroyed go too; that test comes first because the second
        // one uses the node.
        return !entry.node || entry.node->GetTransform()->IsChildOf(root.GetSceneObject());
    });
}

void RendererSet::SetVisible(bool visible) const {
    for (const Entry& entry : m_entries) {
        // Sorting groups are left switched on; only renderers are hidden.
        if (entry.node.Is<Renderer>()) entry.node->SetEnabled(visible && entry.isShown);
    }
}

void RendererSet::SetSortingLayer(SortingLayerId layer) const {
    for (const Entry& entry : m_entries) {
        if (entry.node) entry.node->SetSortingLayer(layer);
    }
}

void RendererSet::SetSortingOrder(int order) const {
    for (const Entry& entry : m_entries) {
        // An offset of 2 under an order of 10 gives 12.
        if (entry.node) entry.node->SetSortingOrder(order + entry.offset);
    }
}

}  // namespace quillby::game
