/*
 * Draws an arc as strokes whose points are laid out along x and then shaken in y as frames pass.
 * SetOrientationAndSize shows, turns and measures the line, and has to come before RunActivate,
 * which does nothing while the line is hidden. SetHpSkin drops and recolours strokes, and OnUpdate
 * shakes those still active. TaserLineAdjuster works apart from this and sets a stroke's alpha
 * from its length.
 */
#include "game/board_view/visuals/machines/taser_line.h"

#include "engine/animation/animation.h"
#include "engine/animation/noise.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "game/board_view/grid_view.h"
#include "game/board_view/visuals/common/small_moves.h"

namespace quillby::game {

COMPONENT(TaserLine);
COMPONENT(TaserLineAdjuster);

void TaserLine::HpSkin::Describe(Fields<HpSkin>& fields) {
    FIELD(hp);
    FIELD(linesCount);
    FIELD(spriteTint);
    FIELD(lineColor);
}

void TaserLine::Describe(Fields<TaserLine>& fields) {
    fields.Base<Behaviour>();
    FIELD(m_anchor);
    FIELD(m_pivot);
    FIELD(m_startingPoint);
    FIELD(m_endPoint);
    FIELD(m_lines);
    FIELD(m_midPositionMinDistance);
    FIELD(m_lineShape);
    FIELD(m_updateProbability);
    FIELD(m_offset);
    FIELD(m_perlinSpeed);
    FIELD(m_perlinWaveLength);
    FIELD(m_skins);
    FIELD(m_animation);
    FIELD(m_animationClipIdle);
    FIELD(m_animationClipActive);
}

void TaserLine::SetOrientationAndSize(Point forward, const GridView& gridView) {
    SetActive(forward != Point{});
    if (forward == Point{}) return;
    const Vec2 direction(forward.x, forward.y);
    SetSize(static_cast<int>(direction.Length()), gridView);
    m_anchor->SetLocalAngle(direction.Angle() - 90);
}

void TaserLine::SetSize(int cells, const GridView& gridView) {
    const Vec3 end = gridView.PointToPosition(cells, 0);
    m_endPoint->SetLocalPosition(end);
    // Rounding down keeps the pieces from getting shorter than the minimum: from 0 to 0.9 with a
    // minimum of 0.2, 4.5 becomes 4 segments and so 5 points. The floor of one avoids a division
    // by zero for a very short line.
    const int segments = std::max(static_cast<int>(end.x / m_midPositionMinDistance), 1);
    const Vec3 step = (end - m_startingPoint->LocalPosition()) / segments;
    for (const Ref<LineRenderer>& stroke : m_lines) {
        stroke->Points().clear();
        for (int point = 0; point <= segments; ++point) stroke->Points().push_back(step * point);
    }
}

void TaserLine::SetHpSkin(int hp) const {
    const auto skin = std::ranges::find(m_skins, hp, &HpSkin::hp);
    // With no entry for these hit points the line keeps its present look.
    if (skin == m_skins.end()) return;
    for (int index = 0; index < std::ssize(m_lines); ++index) {
        if (index >= skin->linesCount) m_lines[index]->SetActive(false);
        m_lines[index]->SetGradient(skin->lineColor);
    }
    for (const Ref<SpriteRenderer>& sprite : m_pivot->GetComponentsInChildren<SpriteRenderer>()) {
        sprite->SetColor(skin->spriteTint);
    }
}

void TaserLine::RunActivate() const {
    if (!IsActiveInHierarchy()) return;
    m_animation->Rewind();
    // Idle is queued only once the active clip has really started.
    if (PlayClip(m_animation, m_animationClipActive)) m_animation->PlayQueued(m_animationClipIdle);
}

// From 0 to 1, with the straight line at a half.
float TaserLine::Displacement(size_t stroke, size_t point) const {
    switch (m_lineShape) {
        case LineShape::Straight: return 0;
        case LineShape::Random: return engine::Random::Value();
        case LineShape::Perlin: break;
    }
    // Strokes read the noise far apart, so they do not move in step, while neighbouring points
    // read it close together and bend smoothly.
    return PerlinNoise(stroke * 1000 + static_cast<float>(FrameTime::Now()) * m_perlinSpeed,
                       (point - 1) / 10.0f / m_perlinWaveLength);
}

void TaserLine::OnUpdate() {
    for (size_t stroke = 0; stroke < m_lines.size(); ++stroke) {
        if (!m_lines[stroke]->IsActiveSelf()) continue;
        std::vector<Vec3>& points = m_lines[stroke]->Points();
        // Both ends stay put. Written as point + 1 because size() - 1 would wrap around on an
        // empty list.
        for (size_t point = 1; point + 1 < points.size(); ++point) {
            if (m_updateProbability <= engine::Random::Value()) continue;
            // Turns 0 to 1 into minus to plus m_offset: 0.75 with an offset of 0.1 gives 0.05.
            points[point].y = (Displacement(stroke, point) - 0.5f) * 2 * m_offset;
        }
    }
}

void TaserLineAdjuster::Describe(Fields<TaserLineAdjuster>& fields) {
    fields.Base<Behaviour>();
    FIELD(line);
    FIELD(proportion);
}

void TaserLineAdjuster::OnUpdate() {
    if (line->Points().empty() || line->Points().back().x <= 0) return;
    // With a proportion of 1, a stroke of length 1 or less is opaque and one of length 4 has an
    // alpha of 0.25.
    const Color color = line->GetGradient().Evaluate(0).WithAlpha(Clamp01(proportion / line->Points().back().x));
    // An unchanged colour leaves the gradient alone instead of building a new one each frame.
    if (color != line->GetGradient().Evaluate(1)) line->SetGradient({{{0, color}}});
}

}  // namespace quillby::game
