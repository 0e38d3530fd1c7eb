/*
 * Draws a vine in towards its owner one cell at a time, and queues the steps that come too close
 * together. CoShrink settles the target cell, VineShrink starts the step or schedules it through
 * CoQueueShrink, and Shrink then runs the shredder, folds the end tile and moves the pieces. When
 * the fold's tween completes, Land puts the tile on its new cell and unfolds it there. The owner's
 * instance holds the queue and the pieces, the end tile's the index and curvature that give its
 * look.
 */
#include "game/board_view/visuals/paths/vine_shrinking_tile_path_visuals.h"

#include "engine/particles/particle_system.h"
#include "engine/render/material.h"
#include "engine/render/sprite_renderer.h"
#include "framework/ui/visual/shared_material_cache.h"
#include "framework/util/math_extensions.h"
#include "game/board_view/grid_view.h"
#include "game/board_view/paths/shrinking_tile_path_view.h"
#include "game/board_view/views/tile_view.h"
#include "game/board_view/visuals/common/quillby_skeleton_animation.h"
#include "game/board_view/visuals/common/small_moves.h"

namespace quillby::game {
namespace {

constexpr float VINE_UNFOLDED = 1.1f;
constexpr float VINE_FOLDED = 0.001f;
constexpr float PAUSE_BETWEEN_STEPS = 0.05f;
constexpr float PAUSE_WITHOUT_QUEUEING = 0.06f;

// Red is the piece's parity; blue and alpha are the direction of its curve.
Color EncodeShape(Color tint, int index, int curvature) {
    const float parity = index % 2;
    // For index 3 the parity is 1: a left turn gets red 0, blue 1 and alpha 221 / 255, a right
    // turn red 1, blue 0 and alpha 91 / 255, a straight piece red 0 with no blue or alpha. Green
    // passes through untouched.
    if (curvature > 0) return {1 - parity, tint.g, 1, 221 / 255.0f};
    if (curvature < 0) return {parity, tint.g, 0, 91 / 255.0f};
    return {1 - parity, tint.g, 0, 0};
}

}  // namespace

COMPONENT(VineShrinkingTilePathVisuals);

void VineShrinkingTilePathVisuals::Describe(Fields<VineShrinkingTilePathVisuals>& fields) {
    fields.Base<ShrinkingTilePathVisuals>();
    FIELD(m_shredParticles);
    FIELD(m_collectParticles);
    FIELD(m_skeletonAnimation);
    FIELD(m_shredAnimation);
    FIELD(m_idleAnimation);
    FIELD(m_cornerNormalMaterial);
}

void VineShrinkingTilePathVisuals::Init(Ref<ElementView> view, Ref<Transform> visualsRoot, bool isOverlay) {
    ShrinkingTilePathVisuals::Init(view, visualsRoot, isOverlay);
    // An instance counts as an end piece until CreatePathVisuals makes it an owner.
    m_isEndPiece = true;
    m_endPieceIndex = -1;
    m_endPieceCurvature = 0;
    m_lastShrinkTimestamp = 0;
    m_shrinkQueueCounter = 0;
}

void VineShrinkingTilePathVisuals::PostInit(MatchGroup group) {
    ShrinkingTilePathVisuals::PostInit(group);
    if (m_shredParticles) m_shredParticles->Stop();
}

void VineShrinkingTilePathVisuals::CreatePathVisuals(std::span<const Point> path, float zOffset) {
    m_isEndPiece = false;
    if (path.size() >= 2) GetTransform()->SetLocalAngle(GetEndPieceRotation(m_view->Position(), path.front()));
    ShrinkingTilePathVisuals::CreatePathVisuals(path, VINE_Z_OFFSET + zOffset);
}

Steps VineShrinkingTilePathVisuals::CoShrink(Point to, Ref<TileView> endPieceView, float duration) {
    // Every step takes the end piece one cell nearer the owner. A blast that crosses the path several times plays
    // its steps in the order that it reaches their cells, not the order that the rules took them in, so each step
    // goes on from where the one before it went.
    const Point from = m_stepPieceId == endPieceView->id ? m_stepTarget : endPieceView->Position();
    // With the end on D of a path A, B, C, D, steps that arrive with targets B and then C are
    // played as D to C and then C to B. A target off the path is kept as given.
    if (const std::optional<Point> next = GetPathPoint(from, -1); next && GetPathPoint(to, 0)) to = *next;
    m_stepPieceId = endPieceView->id;
    m_stepTarget = to;
    const float landsAt = VineShrink(duration, {.endPieceView = endPieceView,
                                                .targetWorldPosition = Board()->PointToPosition(to),
                                                .targetPosition = to,
                                                .zRotation = GetZRotation(to),
                                                .curvature = GetCurvature(to),
                                                .isLastPiece = !GetPathPoint(to, -1)});
    // The step may wait in the queue behind the ones before it: the action ends once its piece has landed, which
    // its fold's tween files in the frame that it ends.
    while (GridClock()->Time() < landsAt) co_yield nullptr;
    co_yield nullptr;
}

float VineShrinkingTilePathVisuals::VineShrink(float duration, const EndPieceSequence& endPieceSequence) {
    // Take steps of 0.3 s, the last one begun at 10. With none waiting, a new one starts directly
    // only after 10.36. One that comes at 10.1 is set for 10 + 0.35 * 1 = 10.35, and another at
    // 10.2 for 10 + 0.35 * 2 = 10.7.
    if (m_shrinkQueueCounter < 1 && GridClock()->Time() > m_lastShrinkTimestamp + duration + PAUSE_WITHOUT_QUEUEING) {
        Shrink(duration, endPieceSequence);
        return GridClock()->Time() + duration;
    }
    ++m_shrinkQueueCounter;
    const float atTime = m_lastShrinkTimestamp + (duration + PAUSE_BETWEEN_STEPS) * m_shrinkQueueCounter;
    RunRoutine(m_view, CoQueueShrink(duration, atTime, endPieceSequence));
    return atTime + duration;
}

// The sequence is taken by value because the wait outlives the temporary that CoShrink passes in.
Steps VineShrinkingTilePathVisuals::CoQueueShrink(float duration, float atTime, EndPieceSequence sequence) {
    while (GridClock()->Time() < atTime) co_yield nullptr;
    // The count falls and Shrink sets the new start time with no yield between them, so a later
    // step reckons from the one now starting and counts only those still waiting.
    --m_shrinkQueueCounter;
    Shrink(duration, sequence);
}

void VineShrinkingTilePathVisuals::Shrink(float duration, const EndPieceSequence& sequence) {
    m_lastShrinkTimestamp = GridClock()->Time();
    if (m_pathViews.empty()) return;
    RunRoutine(m_view, CoShred(duration));

    // A step that has waited in the queue may find the end piece gone.
    if (const auto end = m_endPiece.As<VineShrinkingTilePathVisuals>(); end && end->m_view == sequence.endPieceView) {
        // Has to come before DropLastPiece, since the first fold takes the end's index from the
        // number of pieces.
        FoldEndPiece(*end, duration, sequence);
    }
    for (const Ref<TilePathView>& piece : std::span(m_pathViews).first(m_pathViews.size() - 1)) {
        piece.As<VineShrinkingTilePathView>()->DisappearOutRestOnPath(duration);
    }
    if (const Ref<SpriteRenderer> sprite = m_pathViews.back()->GetComponentInChildren<SpriteRenderer>()) {
        sprite->SetColor(ColorExtensions::WithG(sprite->GetColor(), 1));
    }
    DropLastPiece(duration);
}

Ref<Material> VineShrinkingTilePathVisuals::EndMaterial(int id) const {
    // The curvature picks both the source and the key, so it has to be set before this call.
    // FoldEndPiece passes the owner's id, SetExtent the tile's.
    const bool isCorner = m_endPieceCurvature != 0;
    const Ref<Material> source = isCorner ? m_cornerNormalMaterial : m_normalMaterial;
    if (!source) return nullptr;
    return SharedMaterialCache::Instance()->Get(source,
                                                fmt::format("TilePathView-{}-{}", id, isCorner ? "CornerEnd" : "End"));
}

void VineShrinkingTilePathVisuals::FoldEndPiece(VineShrinkingTilePathVisuals& end, float duration,
                                                const EndPieceSequence& sequence) {
    if (!end.IsInUse()) return;
    // With 3 pieces laid the end tile gets index 3, and each landing takes one off.
    if (end.m_endPieceIndex < 0) end.m_endPieceIndex = static_cast<int>(m_pathViews.size());
    if (const Ref<Material> material = end.EndMaterial(ObjectView()->id)) {
        material->SetFloat("_Folding", VINE_UNFOLDED);
        for (const Ref<SpriteRenderer>& sprite : end.GetComponentsInChildren<SpriteRenderer>()) {
            sprite->SetMaterial(material);
        }
        // Land hangs on this tween, so without a material the tile stays on its cell. `use` tells
        // whether `end` is still in the same use when the tween completes; without it a tile
        // reused in the meantime would be moved.
        Tween::Value(&end, VINE_UNFOLDED, VINE_FOLDED, duration,
                     [material](float fold) { material->SetFloat("_Folding", fold); })
            .Clock(GridClock())
            .OnComplete([&end, use = end.CurrentUse(), sequence] {
                if (use) end.Land(sequence);
            });
    }
    if (sequence.isLastPiece) {
        // Fills the second half of the fold: for a duration of 0.4 s it waits 0.2 and shrinks over
        // 0.2, so both finish together.
        Tween::Scale(sequence.endPieceView, 0.0f, duration / 2)
            .Delay(duration / 2)
            .Ease(Ease::InSine)
            .Clock(GridClock());
    }
}

void VineShrinkingTilePathVisuals::Land(const EndPieceSequence& sequence) {
    // Comes first because SetExtent takes the parity from the index.
    --m_endPieceIndex;
    const Ref<Transform> transform = sequence.endPieceView->GetTransform();
    transform->SetLocalPosition(sequence.targetWorldPosition.WithZ(-VINE_Z_OFFSET));
    SetExtent(VINE_UNFOLDED, sequence.endPieceView, sequence.curvature);
    transform->SetLocalAngle(sequence.zRotation + (sequence.curvature != 0 ? 180 : 0));
    // Until here the tile's Position() gives the old cell, which is why CoShrink keeps
    // m_stepTarget.
    sequence.endPieceView->SetPosition(sequence.targetPosition);
}

void VineShrinkingTilePathVisuals::SetExtent(float value, Ref<TileView> piece, int cw) {
    const auto vine = piece->GetVisual<VineShrinkingTilePathVisuals>();
    vine->m_endPieceCurvature = cw;
    const Ref<Material> material = vine->EndMaterial(piece->id);
    if (!material) return;
    material->SetFloat("_Folding", value);
    for (const Ref<SpriteRenderer>& sprite : vine->GetComponentsInChildren<SpriteRenderer>()) {
        sprite->SetFlipY(cw <= 0);
        sprite->SetColor(EncodeShape(sprite->GetColor(), vine->m_endPieceIndex, cw));
        sprite->SetMaterial(material);
    }
}

Steps VineShrinkingTilePathVisuals::CoShred(float duration) {
    m_skeletonAnimation->SetAnimation(0, m_shredAnimation, true);
    m_skeletonAnimation->SetEnabled(true);
    if (m_shredParticles) m_shredParticles->Play();
    game::PostSound("sfx/gameplay/vineshredder_activate");
    co_yield Co::Wait(duration);
    m_skeletonAnimation->SetAnimation(0, m_idleAnimation, true);
    if (m_shredParticles) m_shredParticles->Stop();
}

Steps VineShrinkingTilePathVisuals::CoCollected() {
    // This is a plain function, not a coroutine, so the effect, the hiding and the credit happen
    // at the call, before the returned steps run. The end tile's instance skips them.
    if (!m_isEndPiece) {
        SpawnFx(m_collectParticles, Board(), GetTransform()->Position(), 2);
        SetShown(m_skeletonAnimation, false);
        CreditObjective(Credit::Always, 1);
    }
    return ShrinkingTilePathVisuals::CoCollected();
}

}  // namespace quillby::game
