/*
 * Lays a path's pieces from its owner towards the tile on the last cell, and keeps them until they
 * are collected or disposed of. CreatePathVisuals stores the cells in m_path, fills m_pathViews
 * through PlacePiece, then sets up the end tile and registers for the board's transitions, whose
 * handlers read both lists. Pieces come from SceneObjectPool and go back through DisposePieces,
 * while the end tile is only borrowed. CreateEditorVisuals lays the same chain without touching
 * that state.
 */
#include "game/board_view/visuals/paths/tile_path_visuals.h"

#include "engine/render/sprite_renderer.h"
#include "framework/util/math_extensions.h"
#include "game/board_view/grid_view.h"
#include "game/board_view/paths/tile_path_view.h"
#include "game/board_view/views/tile_view.h"
#include "game/services/game_events.h"

namespace quillby::game {

COMPONENT(TilePathVisuals);

float TilePathVisuals::GetEndPieceRotation(Point prevPoint, Point thisPoint) {
    const Point step = thisPoint - prevPoint;
    // Upwards is 90 degrees from the x axis, hence the subtraction: a step to the right, (1, 0),
    // has angle 0 and gives -90.
    return Vec2(step.x, step.y).Angle() - 90;
}

int TilePathVisuals::GetEndPieceCurvature(Point prevPoint, Point thisPoint, Point nextPoint) {
    const Point in = thisPoint - prevPoint;
    const Point out = nextPoint - thisPoint;
    // The cross product of the two steps. Up (0, 1) and then left (-1, 0) gives 0 * 0 - 1 * -1 =
    // 1, and up and then right gives -1. Going straight on gives 0, and so do two neighbouring
    // points that are the same.
    return in.x * out.y - in.y * out.x;
}

Ref<ElementView> TilePathVisuals::TileAt(Point cell) const {
    return Board()->GetGridObjectView<TileView>(cell);
}

void TilePathVisuals::CreatePathVisuals(std::span<const Point> path, float zOffset) {
    m_path.assign(path.begin(), path.end());
    // The old pieces go before the config is tested, so an object without a config or with an
    // empty path is left with no pieces.
    DisposePieces(false);
    const Ref<TilePathViewConfig> config = m_view->GetComponent<TilePathViewConfig>();
    if (!config || !config->Template() || m_path.empty()) return;

    const int id = ObjectView()->id;
    Point previous = m_view->Position();
    if (config->StartTemplate()) {
        PlacePiece(config->StartTemplate(), previous, *config, zOffset)
            ->Init(id, previous, previous, m_path.front(), config, 0);
    }
    // For an owner at O and a path A, B, C this lays A (from O, to B) and B (from A, to C). C is
    // left to the end tile, and `previous` is then B; for a path of one cell it is still O.
    for (int index = 0; index + 1 < std::ssize(m_path); ++index) {
        const Point cell = m_path[index];
        PlacePiece(config->Template(), cell, *config, zOffset)
            ->Init(id, cell, previous, m_path[index + 1], config, index);
        previous = cell;
    }
    PlaceEndPiece(previous, config, zOffset);
    JoinTransitions();
}

Ref<TilePathView> TilePathVisuals::PlacePiece(Ref<TilePathView> source, Point cell, const TilePathViewConfig& config,
                                              float zOffset) {
    const Ref<TilePathView> piece = SceneObjectPool::New(source);
    const Ref<Transform> transform = piece->GetTransform();
    transform->SetParent(Board()->GridParent(), Keep::Local);
    transform->ResetLocalPose();
    transform->SetLocalPosition(Board()->PointToPosition(cell).WithZ(-zOffset));
    piece->SetSorting(config.Sorting().layer, config.Sorting().order + GridView::GetSortingOrder(cell));
    m_pathViews.push_back(piece);
    return piece;
}

void TilePathVisuals::PlaceEndPiece(Point previous, Ref<TilePathViewConfig> config, float zOffset) {
    const Point last = m_path.back();
    const Ref<ElementView> tile = TileAt(last);
    // Only the end is skipped: the pieces laid so far stay, and the caller still joins the
    // transitions.
    if (!tile) return Log::Error("Missing tile path end point for {}", m_view->Name());

    const Ref<Transform> transform = tile->GetTransform();
    transform->SetLocalPosition(transform->LocalPosition().WithZ(-zOffset));
    if (config->ShouldRotateEndPiece()) transform->SetLocalAngle(GetEndPieceRotation(previous, last));

    // The red channel tells a shader whether the piece is an odd or an even one of its path.
    m_endPiece = tile->GetVisual<TilePathVisuals>();
    // A path of 4 cells ends on index 3, an odd one, so its red is turned over, from 1 to 0 for
    // instance; with 3 cells it stays as it is.
    if (const Ref<SpriteRenderer> sprite = m_endPiece ? m_endPiece->MainRenderer() : nullptr;
        sprite && sprite->SharedMaterial() && m_path.size() % 2 == 0) {
        sprite->SetColor(ColorExtensions::WithR(sprite->GetColor(), 1 - sprite->GetColor().r));
    }

    m_endPieceView = tile->GetComponent<TilePathView>();
    if (m_endPieceView) {
        m_endPieceView->Init(ObjectView()->id, last, previous, last, config, static_cast<int>(m_path.size()) - 1);
    }
}

void TilePathVisuals::CreateEditorVisuals(int id, Point position, std::span<const Point> path,
                                          Ref<TilePathViewConfig> config, Ref<SceneObject> endPiece,
                                          Ref<Transform> parent, std::vector<Ref<SceneObject>>& objects,
                                          const std::function<Vec3(Point)>& pointToPosition) {
    if (path.empty() || !config || !config->Template()) return;
    const auto place = [&](Ref<TilePathView> source, Point cell) {
        const Ref<TilePathView> piece = Instantiate(source, parent);
        const Ref<Transform> transform = piece->GetTransform();
        transform->ResetLocalPose();
        transform->SetLocalPosition(pointToPosition(cell));
        piece->SetSorting(config->Sorting().layer, config->Sorting().order + GridView::GetSortingOrder(cell));
        // The caller has to remove these pieces through `objects`, since DisposePieces knows only
        // those in m_pathViews.
        objects.push_back(piece->GetSceneObject());
        return piece;
    };
    if (config->StartTemplate())
        place(config->StartTemplate(), position)->Init(id, position, position, path.front(), config, 0);
    Point previous = position;
    for (int index = 0; index + 1 < std::ssize(path); ++index) {
        place(config->Template(), path[index])->Init(id, path[index], previous, path[index + 1], config, index);
        previous = path[index];
    }
    if (config->ShouldRotateEndPiece() && endPiece) {
        endPiece->GetTransform()->SetLocalAngle(GetEndPieceRotation(previous, path.back()));
    }
}

void TilePathVisuals::DisposePieces(bool immediate) {
    // The list is emptied before the first piece goes, so a second call, or one made while pieces
    // are being disposed of, finds nothing to give back.
    for (const Ref<TilePathView>& piece : std::exchange(m_pathViews, {})) {
        if (piece) SceneObjectPool::Dispose(piece, immediate);
    }
}

std::vector<TilePathVisuals::PlacedPiece> TilePathVisuals::TransitionPieces() const {
    std::vector<PlacedPiece> pieces;
    // Without a start piece there is one piece fewer than cells, as the last cell holds the tile,
    // so the shorter list sets the bound.
    for (size_t index = 0; index < std::min(m_path.size(), m_pathViews.size()); ++index) {
        pieces.push_back({m_pathViews[index], m_path[index]});
    }
    return pieces;
}

void TilePathVisuals::JoinTransitions() {
    EventManager::Register<GameEvents::Ingame::TransitionIn>(this, &TilePathVisuals::TransitionInPath);
    EventManager::Register<GameEvents::Ingame::TransitionOut>(this, &TilePathVisuals::TransitionOutPath);
}

void TilePathVisuals::TransitionInPath(Ref<GridView> gridView, std::vector<Routine>& routines) {
    for (const auto& [object, cell] : TransitionPieces()) {
        if (!object || !object->IsActiveSelf()) continue;
        routines.push_back(RunGameGridRoutine(gridView, gridView->CoTransitionIn(object, cell)));
    }
}

void TilePathVisuals::TransitionOutPath(Ref<GridView> gridView, std::vector<Routine>& routines) {
    for (const auto& [object, cell] : TransitionPieces()) {
        if (!object || !object->IsActiveSelf()) continue;
        routines.push_back(RunGameGridRoutine(gridView, gridView->CoTransitionOut(object, cell)));
    }
}

Steps TilePathVisuals::CoCollected() {
    DisposePieces(false);
    co_yield SpriteVisuals::CoCollected();
}

void TilePathVisuals::Dispose(bool immediate) {
    // The pieces go with `true` whatever `immediate` says; only the base class gets the caller's
    // choice.
    DisposePieces(true);
    m_path.clear();
    m_endPiece = nullptr;
    m_endPieceView = nullptr;
    EventManager::Unregister<GameEvents::Ingame::TransitionIn>(this);
    EventManager::Unregister<GameEvents::Ingame::TransitionOut>(this);
    SpriteVisuals::Dispose(immediate);
}

}  // namespace quillby::game
