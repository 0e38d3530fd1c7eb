#pragma once

#include <span>
#include <vector>

#include "game/board_view/views/element_view.h"
#include "game/board_view/visuals/common/sprite_visuals.h"

namespace quillby::game {

class TilePathView;
class TilePathViewConfig;
class TileView;

// Lays pooled pieces along its object's path, as the view's `TilePathViewConfig` says, and turns the tile on the last
// cell to be the path's end.
class TilePathVisuals : public SpriteVisuals, public ITilePathVisuals {
public:
    // One move of an end piece towards the owner.
    struct EndPieceSequence {
        Ref<TileView> endPieceView;
        Vec3 targetWorldPosition;
        Point targetPosition;
        float zRotation = 0;
        int curvature = 0;
        bool isLastPiece = false;
    };

    // 0 for a step upwards.
    static float GetEndPieceRotation(Point prevPoint, Point thisPoint);
    // 1 for a turn to the left, -1 for one to the right.
    static int GetEndPieceCurvature(Point prevPoint, Point thisPoint, Point nextPoint);

    void Dispose(bool immediate) override;
    Steps CoCollected() override;
    void CreatePathVisuals(std::span<const Point> path, float zOffset) override;
    // The same pieces as the level's, made afresh rather than taken from the pool.
    void CreateEditorVisuals(int id, Point position, std::span<const Point> path, Ref<TilePathViewConfig> config,
                             Ref<SceneObject> endPiece, Ref<Transform> parent, std::vector<Ref<SceneObject>>& objects,
                             const std::function<Vec3(Point)>& pointToPosition) override;

    const std::vector<Point>& Path() const { return m_path; }

protected:
    // The visual of that class on the tile in a cell, if any.
    template <class T>
    Ref<T> VisualAt(Point cell) const {
        const Ref<ElementView> tile = TileAt(cell);
        return tile ? tile->GetVisual<T>() : nullptr;
    }

    // What comes and goes with the board, and the cell whose turn in the wave it takes.
    struct PlacedPiece {
        Ref<SceneElement> object;
        Point cell;
    };
    virtual std::vector<PlacedPiece> TransitionPieces() const;
    void JoinTransitions();

    std::vector<Point> m_path;
    std::vector<Ref<TilePathView>> m_pathViews;
    Ref<TilePathVisuals> m_endPiece;
    Ref<TilePathView> m_endPieceView;

private:
    Ref<ElementView> TileAt(Point cell) const;
    Ref<TilePathView> PlacePiece(Ref<TilePathView> source, Point cell, const TilePathViewConfig& config, float zOffset);
    void PlaceEndPiece(Point previous, Ref<TilePathViewConfig> config, float zOffset);
    void DisposePieces(bool immediate);
    void TransitionInPath(Ref<GridView> gridView, std::vector<Routine>& routines);
    void TransitionOutPath(Ref<GridView> gridView, std::vector<Routine>& routines);
};

}  // namespace quillby::game
