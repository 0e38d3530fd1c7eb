/*
 * Shortens a path from its far end and spreads a glow over its pieces and cells. ShrinkingStarted
 * first signals the length to come, then removes the last piece and lets the one before it appear
 * as the new end. ChargeChanged turns the glow on or off, passing it to the path's pieces, the end
 * piece and the visuals on its cells. Those visuals are looked up once, at the first glow after
 * PostInit. Collection fades the glow, hides what its flags ask for, and leaves the rest to the
 * base.
 */
#include "game/board_view/visuals/paths/shrinking_tile_path_visuals.h"

#include "engine/animation/animation.h"
#include "engine/particles/particle_system.h"
#include "engine/render/material.h"
#include "engine/render/sprite_renderer.h"
#include "game/board_view/paths/shrinking_tile_path_view.h"
#include "game/board_view/visuals/common/small_moves.h"

namespace quillby::game {

COMPONENT(ShrinkingTilePathVisuals);

void ShrinkingTilePathVisuals::Describe(Fields<ShrinkingTilePathVisuals>& fields) {
    fields.Base<TilePathVisuals>();
    FIELD(m_glow);
    FIELD(m_glowFadeDuration);
    FIELD(m_animator);
    FIELD(m_hideOnCollect);
    FIELD(m_hideParticlesOnCollect);
    FIELD(m_normalMaterial);
}

void ShrinkingTilePathVisuals::PostInit(MatchGroup group) {
    TilePathVisuals::PostInit(group);
    // The cells found for an earlier path are forgotten, and the next glow looks again.
    m_glowVisuals.clear();
    m_hasFoundGlowVisuals = false;
    if (!m_glow) return;
    // Read before it is zeroed, as this is the alpha that StartGlow fades up to.
    m_glowAlpha = m_glow->Alpha();
    m_glow->SetAlpha(0);
    m_glow->SetActive(false);
}

std::optional<Point> ShrinkingTilePathVisuals::GetPathPoint(Point refPoint, int deltaIndex) const {
    const auto found = std::ranges::find(m_path, refPoint);
    // A point off the path, such as the owner's cell, counts as index -1. On a path of three
    // cells, the first with -1 gives -1, the owner's cell; the owner's cell with 1 gives 0, the
    // first; the third with 1 gives 3, which is nothing.
    const ptrdiff_t index = (found == m_path.end() ? -1 : found - m_path.begin()) + deltaIndex;
    if (index == -1) return m_view->Position();
    if (index < -1 || index >= std::ssize(m_path)) return std::nullopt;
    return m_path[index];
}

float ShrinkingTilePathVisuals::GetEndPieceRotation(Point prevPoint, Point thisPoint) const {
    return TilePathVisuals::GetEndPieceRotation(prevPoint, thisPoint);
}

float ShrinkingTilePathVisuals::GetZRotation(Point refPoint) const {
    const std::optional<Point> previous = GetPathPoint(refPoint, -1);
    // The owner's cell has nothing before it, and so gets 0.
    return previous ? GetEndPieceRotation(*previous, refPoint) : 0;
}

int ShrinkingTilePathVisuals::GetCurvature(Point refPoint) const {
    const std::optional<Point> previous = GetPathPoint(refPoint, -1);
    const std::optional<Point> next = GetPathPoint(refPoint, 1);
    // The last cell has no next one and counts as straight.
    return previous && next ? GetEndPieceCurvature(*previous, refPoint, *next) : 0;
}

void ShrinkingTilePathVisuals::ShrinkingStarted(float duration) {
    if (m_pathViews.empty()) return;
    // Sent before the piece is dropped, hence the minus one: with three pieces standing, listeners
    // hear 2. The last step sends 0, which the phone at the end of a fuse waits for.
    OnShrinkToPathLength(static_cast<int>(m_pathViews.size()) - 1);
    if (m_animator) {
        PlayClip(m_animator, m_animator->DefaultClip());
        const Ref<ShrinkingTilePathVisuals> end = m_endPiece.As<ShrinkingTilePathVisuals>();
        if (end && end->m_animator) PlayClip(end->m_animator, end->m_animator->DefaultClip());
    }
    DropLastPiece(duration);
}

void ShrinkingTilePathVisuals::DropLastPiece(float duration) {
    // The pieces must be ShrinkingTilePathViews here; GlowingPieces is the place that passes over
    // others.
    m_pathViews.back().As<ShrinkingTilePathView>()->DisappearOut(duration);
    m_pathViews.pop_back();
    // After the only piece has gone there is none to take its part.
    if (!m_pathViews.empty()) m_pathViews.back().As<ShrinkingTilePathView>()->DisappearIn(duration);
}

void ShrinkingTilePathVisuals::ChargeChanged(int currentCharge) {
    // A charge of 0 or less puts the glow out, and 1 or more lights it.
    if (currentCharge < 1) return StopGlow();
    StartGlow();
}

void ShrinkingTilePathVisuals::InitGlowVisuals() {
    // The flag stays down while the path is empty, so a glow that comes too early does not settle
    // for an empty list.
    if (m_hasFoundGlowVisuals || m_path.empty()) return;
    m_hasFoundGlowVisuals = true;
    for (const Point cell : m_path) {
        const Ref<ShrinkingTilePathVisuals> visuals = VisualAt<ShrinkingTilePathVisuals>(cell);
        if (visuals && visuals->m_glow) m_glowVisuals.push_back(visuals);
    }
}

std::vector<Ref<ShrinkingTilePathView>> ShrinkingTilePathVisuals::GlowingPieces() const {
    std::vector<Ref<ShrinkingTilePathView>> pieces;
    for (const Ref<TilePathView>& piece : m_pathViews) pieces.push_back(piece.As<ShrinkingTilePathView>());
    pieces.push_back(m_endPieceView.As<ShrinkingTilePathView>());
    // A piece of another kind, or a missing end piece, is null after the cast and is dropped here.
    std::erase_if(pieces, std::logical_not());
    return pieces;
}

void ShrinkingTilePathVisuals::StartGlow() {
    InitGlowVisuals();
    for (const Ref<ShrinkingTilePathVisuals>& visuals : m_glowVisuals) visuals->StartGlow();
    for (const Ref<ShrinkingTilePathView>& piece : GlowingPieces()) piece->StartGlow(m_glowFadeDuration);
    // The sprite's active state doubles as the mark that it glows, so a further rise in charge
    // does not restart the fade.
    if (!m_glow || m_glow->IsActiveSelf()) return;
    m_glow->SetActive(true);
    Tween::Cancel(m_glow);
    Tween::Alpha(m_glow, m_glowAlpha, m_glowFadeDuration).Ease(Ease::OutSine).Clock(GridClock());
}

void ShrinkingTilePathVisuals::StopGlow() {
    for (const Ref<ShrinkingTilePathView>& piece : GlowingPieces()) piece->StopGlow(m_glowFadeDuration);
    for (const Ref<ShrinkingTilePathVisuals>& visuals : m_glowVisuals) visuals->StopGlow();
    if (!m_glow || !m_glow->IsActiveSelf()) return;
    // Stops a fade-in that is still running, or two tweens would pull at the same alpha.
    Tween::Cancel(m_glow);
    // The sprite stays active until the fade is over, or it would vanish at once. The handler
    // holds the sprite itself, not this visual.
    Tween::Alpha(m_glow, 0, m_glowFadeDuration).Ease(Ease::InSine).Clock(GridClock()).OnComplete([glow = m_glow] {
        glow->SetActive(false);
    });
}

void ShrinkingTilePathVisuals::Hide() {
    // Reaches the path's cells through the list that the first glow filled; each of them then goes
    // by its own particle flag.
    for (const Ref<ShrinkingTilePathVisuals>& visuals : m_glowVisuals) visuals->Hide();
    if (m_hideParticlesOnCollect) {
        for (const Ref<ParticleSystem>& particles : GetComponentsInChildren<ParticleSystem>()) {
            particles->SetEnabled(false);
        }
    }
    SetShown(m_renderer, false);
}

Steps ShrinkingTilePathVisuals::CoCollected() {
    // The fade runs on as a tween while the base collection plays.
    StopGlow();
    if (m_hideOnCollect) Hide();
    co_yield TilePathVisuals::CoCollected();
}

}  // namespace quillby::game
