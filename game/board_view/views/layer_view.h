#pragma once

#include "game/board_view/views/grid_object_view.h"

namespace quillby::game {

// The view of one layer in a cell's stack. Each place in the stack draws above the one below it.
class LayerView : public GridObjectView {
public:
    static void Describe(Fields<LayerView>& fields);

    void PostInit(MatchGroup group) override;
    Type ObjectType() const override { return Type::Layer; }

    quillby::LayerType LayerType() const { return m_layerType; }
    void SetLayerType(quillby::LayerType type) { m_layerType = type; }
    quillby::LayerType ObjectiveAlias() const { return m_objectiveAlias; }
    void SetObjectiveAlias(quillby::LayerType alias) { m_objectiveAlias = alias; }
    int IndexInCell() const { return m_indexInCell; }
    void SetIndexInCell(int index) { m_indexInCell = index; }

    // It lies over another layer's area without breaking that up.
    bool IsOverlayLayer() const { return m_isOverlayLayer; }
    bool InheritAnimationsFromTile() const { return m_inheritAnimationsFromTile; }

    ObjectiveType GetObjectiveType() const override;
    void SetSortingOrder(int order) override;
    Steps CoHighlightGoal(int64_t /*progressLeft*/) override { return {}; }

private:
    bool m_isOverlayLayer = false;
    bool m_inheritAnimationsFromTile = false;

    quillby::LayerType m_layerType = quillby::LayerType::None;
    quillby::LayerType m_objectiveAlias = quillby::LayerType::None;
    int m_indexInCell = 0;
};

}  // namespace quillby::game
