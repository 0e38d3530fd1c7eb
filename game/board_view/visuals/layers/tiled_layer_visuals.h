#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/board_view/visuals/feature_visuals.h"
#include "game/board_view/visuals/layers/open_sides.h"
#include "game/board_view/visuals/visuals.h"

namespace quillby::game {

class CellView;
class LayerView;

// One cell of a layer that covers a region, such as water. It switches on the pieces that outline the region there, and
// looks again, late in the frame, whenever a layer near it comes, moves or goes. Any piece may be left out.
class TiledLayerVisuals : public Visuals, public ISpreadVisuals {
public:
    struct Animations {
        static void Describe(Fields<Animations>& fields);

        std::string spreadRight;
        std::string spreadLeft;
        std::string spreadUp;
        std::string spreadDown;
    };

    static void Describe(Fields<TiledLayerVisuals>& fields);

    void Init(Ref<ElementView> view, Ref<Transform> visualsRoot, bool isOverlay) override;
    void PostInit(MatchGroup group) override;
    void Dispose(bool immediate) override;
    void SetSortingLayer(SortingLayerId layer) override;
    Steps CoCollected() override;
    Steps CoReplaced() override;
    void OnLateUpdate() override;
    Steps Spread(Point from, Point to, float timeOffset, int distance, float speed) override;

    // Whether the region ends towards that cell.
    bool HasBlocker(Point cell) const;
    game::OpenSides OpenSides() const;

protected:
    // Whether another layer in a neighbouring cell interrupts the region.
    virtual bool IsBlocker(const LayerView& view, bool wouldContinue) const;
    virtual void UpdateBorders();

    bool IsValidLayerType(LayerType type) const;
    void HideCellCenter();
    void ShowCellCenter() const;

    Ref<Animation> m_animator;
    bool m_shouldUpdateBorders = false;
    bool m_shouldHideCellCenter = false;
    bool m_hideAllBorders = false;

private:
    bool IsContinuation(const LayerView& view) const;
    bool IsValidLayerView(const LayerView& view) const;
    std::string GetSpreadAnimation(Point from, Point to) const;
    void Leave();

    void LayerCreated(Ref<LayerView> view);
    void ElementMoved(Ref<ElementView> view, std::optional<Point> oldPosition, std::optional<Point> newPosition);
    void LayerCollected(Ref<LayerView> view);
    void TiledLayerCollected(Ref<LayerView> view) { LayerCreated(view); }

    Ref<SceneObject> m_borderLeft, m_borderRight, m_borderTop, m_borderBottom;
    Ref<SceneObject> m_cornerTopLeft, m_cornerTopRight, m_cornerBottomLeft, m_cornerBottomRight;
    Ref<SceneObject> m_straightEdgeLeft, m_straightEdgeLeftCapTop, m_straightEdgeLeftCapBottom,
        m_straightEdgeLeftCapBoth;
    Ref<SceneObject> m_straightEdgeRight, m_straightEdgeRightCapTop, m_straightEdgeRightCapBottom,
        m_straightEdgeRightCapBoth;
    Ref<SceneObject> m_straightEdgeTop, m_straightEdgeTopCapLeft, m_straightEdgeTopCapRight, m_straightEdgeTopCapBoth;
    Ref<SceneObject> m_straightEdgeBottom, m_straightEdgeBottomCapLeft, m_straightEdgeBottomCapRight,
        m_straightEdgeBottomCapBoth;
    std::vector<LayerType> m_mergeWithTypes;
    bool m_hideCellCenterOnCreate = true;
    bool m_allowIgnoredLayers = false;
    bool m_continuesBehindLayers = false;
    Animations m_animations;

    std::vector<LayerType> m_validLayerTypes;
    Ref<CellView> m_cellView;  // The one whose floor it has hidden.
};

}  // namespace quillby::game
