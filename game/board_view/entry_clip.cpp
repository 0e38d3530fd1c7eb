#include "game/board_view/entry_clip.h"

#include "engine/render/renderer.h"
#include "game/board_view/grid_view.h"
#include "game/board_view/views/cell_view.h"
#include "game/board_view/views/grid_object_view.h"

namespace quillby::game {
namespace {

// The clip's template is a square this wide, centred on its object, which reaches far beyond any board.
constexpr float CLIP_SIZE = 1000;

}  // namespace

EntryClip::EntryClip(Ref<GridView> board, Ref<GridObjectView> view, Point from, Point into)
    : m_view(view), m_use(view->CurrentUse()) {
    const Ref<CellView> start = board->GetCellView(from);
    if ((start && start->Visible()) || into.y >= from.y) return;

    m_edge = Instantiate(Assets::Require<Mask>("BoardEntryClip"), board->GridParent());
    const float edgeY = board->PointToPosition(into).y + board->CellSize() / 2;
    // The clip reaches far beyond the board either side, so it stays at the board's origin across: the pieces that
    // drop below the same edge are then clipped alike and share their draw calls.
    m_edge->GetTransform()->SetLocalPosition(Vec3(0, edgeY - CLIP_SIZE / 2));
    for (const Ref<Renderer>& renderer : view->GetComponentsInChildren<Renderer>(Inactive::Include)) {
        if (renderer->GetMask()) continue;
        renderer->SetMask(m_edge);
        m_clipped.push_back(renderer);
    }
}

EntryClip::~EntryClip() {
    if (!m_edge) return;
    // A view that has gone back to the pool meanwhile has had its renderers put back as they were.
    if (m_use) {
        for (const Ref<Renderer>& renderer : m_clipped) {
            if (renderer && renderer->GetMask() == m_edge) renderer->SetMask(nullptr);
        }
    }
    Destroy(m_edge->GetSceneObject());
}

}  // namespace quillby::game
