#pragma once

#include <functional>

#include "game/board_view/visuals/common/sprite_visuals.h"
#include "shared/config/board/grouped_tile_type.h"

namespace quillby::game {

class TileView;

// A frame, such as a chain, that shows the tile that it holds until it is broken. That tile may be a frame in turn.
class FrameSpriteVisuals : public SpriteVisuals {
public:
    static void Describe(Fields<FrameSpriteVisuals>& fields);

    void PostInit(MatchGroup group) override;
    void Dispose(bool immediate) override;
    void SetVisible(bool visible) override;
    void SetSortingLayer(SortingLayerId layer) override;
    void SetSortingOrder(int order) override;
    void SetObjectiveValue(int value) override;
    void SetChildObjectiveValue(int value) override { SetObjectiveValue(value); }
    void StopSuggest() override;
    Ref<SceneObject> TileObject() const { return m_tileObject; }

    Steps CoSuggest(std::optional<Point> target) override;
    Steps CoStartGlow() override;
    Steps CoStopGlow() override;
    Steps CoCollected() override;

private:
    void InitChild(const GroupedTileType& child);
    void DisposeChildVisuals();
    void SortChild() const;
    Steps CoHandle(std::function<Steps(Visuals&)> event);

    int m_childOrder = -3;          // Counts from the frame's; below 0 the child is behind it.
    Ref<SceneObject> m_tileObject;  // Holds the child; the visual's own object unless set.
    bool m_isOpaque = false;

    Ref<TileView> m_childView;
    SortingLayerId m_sortingLayer = SortingLayerId::Default;
    int m_sortingOrder = 0;
};

}  // namespace quillby::game
