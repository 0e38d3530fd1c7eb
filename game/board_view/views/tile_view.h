#pragma once

#include <vector>

#include "game/board_view/views/grid_object_view.h"

namespace quillby::game {

class LayerView;

// The view of a piece, a booster or an obstacle in a cell's tile slot. Layers of its cell that follow the tile, as a
// net does, play its match, fall, hint and glow along with it.
class TileView : public GridObjectView {
public:
    static void Describe(Fields<TileView>& fields);

    void PostInit(MatchGroup group) override;
    Type ObjectType() const override { return Type::Tile; }

    const GroupedTileType& GroupedTile() const { return m_groupedTile; }
    void SetGroupedTile(const GroupedTileType& groupedTile) { m_groupedTile = groupedTile; }
    quillby::TileType TileType() const { return m_groupedTile.type; }
    quillby::TileType ObjectiveAlias() const { return m_objectiveAlias; }
    void SetObjectiveAlias(quillby::TileType alias) { m_objectiveAlias = alias; }
    MatchGroup Group() const { return m_group; }
    void SetGroup(MatchGroup group) { m_group = group; }
    // The tile that it frames, if any.
    const GroupedTileType* Child() const { return m_groupedTile.child.get(); }

    bool MoveToSpawnPointOnMatch() const { return m_moveToSpawnPointOnMatch; }
    bool ShouldApplyCascadeForce() const { return m_shouldApplyCascadeForce; }
    virtual bool DisposeManuallyAfterMatching() const { return true; }
    // It will fly to a consumer or to the HUD.
    bool WillBeCollected() const;
    std::vector<Ref<LayerView>> AssociatedAnimatedLayer() const;
    ObjectiveType GetObjectiveType() const override;
    // Makes it a copy that only shows an animation.
    void MakeOverlay();

    void AddForce(Vec2 force) override;
    void StopSuggest() override;
    void CascadeStarted() override;
    Steps CoCollected() override;
    Steps CoMatched(int indexInMatch) override;
    Steps CoCascaded() override;
    Steps CoSuggest(std::optional<Point> target) override;
    Steps CoStartGlow() override;
    Steps CoStopGlow() override;

private:
    void StartOnLayers(const std::function<Steps(LayerView&)>& event) const;

    bool m_moveToSpawnPointOnMatch = true;
    bool m_shouldApplyCascadeForce = true;

    GroupedTileType m_groupedTile;
    quillby::TileType m_objectiveAlias = quillby::TileType::None;
    MatchGroup m_group = MatchGroup::None;
};

// A frame around another tile. A match of it leaves the layers of its cell alone.
class FramedMatchableView : public TileView {
public:
    Steps CoMatched(int indexInMatch) override;
};

}  // namespace quillby::game
