#pragma once

#include <vector>

#include "engine/render/sorting.h"
#include "game/prelude.h"

namespace quillby::game {

// The renderers and sorting groups of a tree, active or not, to be shown and sorted as one. Each keeps its place among
// them: that of its `SortingOrderOffset`, or else the order that it had when it was gathered.
class RendererSet {
public:
    RendererSet() = default;
    explicit RendererSet(const SceneElement& root) { Add(root); }

    void Add(const SceneElement& root);
    void Remove(const SceneElement& root);

    // One that was off when it was gathered stays off.
    void SetVisible(bool visible) const;
    void SetSortingLayer(SortingLayerId layer) const;
    void SetSortingOrder(int order) const;

private:
    struct Entry {
        Ref<SortedNode> node;
        int offset = 0;
        bool isShown = true;
    };

    std::vector<Entry> m_entries;
};

}  // namespace quillby::game
