#pragma once

#include <string>
#include <vector>

#include "engine/render/gradient.h"
#include "game/prelude.h"
#include "shared/config/board/point.h"

namespace quillby::game {

class GridView;

// The arc from a taser to the last cell of its line: a few flickering strokes, fewer as the taser weakens.
class TaserLine : public Behaviour {
public:
    NESTED_ENUMERATION(LineShape, Straight, Perlin, Random);

    struct HpSkin {
        static void Describe(Fields<HpSkin>& fields);

        int hp = 0;
        int linesCount = 0;
        Color spriteTint;
        Gradient lineColor;
    };

    static void Describe(Fields<TaserLine>& fields);

    // `forward` is in cells. A line of none is hidden.
    void SetOrientationAndSize(Point forward, const GridView& gridView);
    // A stroke that has gone stays away for this use of the taser.
    void SetHpSkin(int hp) const;
    void RunActivate() const;

    void OnUpdate() override;

protected:
    void OnEnabled() override { RegisterUpdate(); }
    void OnDisabled() override { UnregisterUpdate(); }

private:
    void SetSize(int cells, const GridView& gridView);
    float Displacement(size_t stroke, size_t point) const;

    Ref<Transform> m_anchor;
    Ref<Transform> m_pivot;
    Ref<Transform> m_startingPoint;
    Ref<Transform> m_endPoint;
    std::vector<Ref<LineRenderer>> m_lines;
    float m_midPositionMinDistance = 0.2f;
    LineShape m_lineShape = LineShape::Perlin;
    float m_updateProbability = 0.05f;
    float m_offset = 0.1f;
    float m_perlinSpeed = 1;
    float m_perlinWaveLength = 1;
    std::vector<HpSkin> m_skins;
    Ref<Animation> m_animation;
    std::string m_animationClipIdle = "idle";
    std::string m_animationClipActive = "active";
};

// Makes a stroke fainter the longer it is.
class TaserLineAdjuster : public Behaviour {
public:
    static void Describe(Fields<TaserLineAdjuster>& fields);

    void OnUpdate() override;

    Ref<LineRenderer> line;
    float proportion = 1;  // The length up to which it is opaque.

protected:
    void OnEnabled() override { RegisterUpdate(); }
    void OnDisabled() override { UnregisterUpdate(); }
};

}  // namespace quillby::game
