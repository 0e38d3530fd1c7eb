#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/board_view/visuals/feature_visuals.h"
#include "game/board_view/visuals/visuals.h"

namespace quillby::game {

// The lights of a detector's cell, or of one of its pillars.
struct DetectorAnimations {
    static void Describe(Fields<DetectorAnimations>& fields);

    void PlayAlarm(Ref<Animation> animator) const;
    // It never replaces an alarm.
    void PlayValid(Ref<Animation> animator) const;

    std::string idle = "idle";
    std::string lightValid = "lightValid";
    std::string lightAlarm = "lightAlarm";
};

class DetectorPillarVisuals : public Behaviour {
public:
    static void Describe(Fields<DetectorPillarVisuals>& fields);

    void Init() const;
    void DetectableCrossed() const;
    void TileCrossed() const { m_animations.PlayValid(m_animator); }

private:
    Ref<Animation> m_animator;
    DetectorAnimations m_animations;
};

// One cell of a detector: its share of the outline, with a pillar at each corner of that. A light that starts in one
// cell runs through the whole area, and stops where it finds a cell that has only just lit.
class DetectorLayerVisuals : public Visuals, public IDetectorVisuals {
public:
    struct Edges {
        static void Describe(Fields<Edges>& fields);

        Ref<SceneObject> left, right, top, bottom;
    };

    struct Corners {
        static void Describe(Fields<Corners>& fields);

        Ref<Transform> topLeft, topRight, bottomLeft, bottomRight;
    };

    static void Describe(Fields<DetectorLayerVisuals>& fields);

    void Init(Ref<ElementView> view, Ref<Transform> visualsRoot, bool isOverlay) override;
    void Dispose(bool immediate) override;
    void SetEdgesActive(const rules::GridObjectEdges& edges) override;
    void DetectableCrossed() override;
    void TileCrossed();

private:
    static constexpr double NEVER = -1e9;

    void PlacePillar(Ref<Transform> anchor);
    bool IsCoolingDown(double since) const { return FrameTime::SinceSceneLoad() - since < m_alarmCooldown; }
    std::vector<Ref<DetectorLayerVisuals>> Neighbours() const;

    Ref<Animation> m_animator;
    Edges m_edges;
    Corners m_corners;
    DetectorAnimations m_animations;
    Ref<DetectorPillarVisuals> m_pillarTemplate;
    float m_alarmCooldown = 0.2f;

    std::vector<Ref<DetectorPillarVisuals>> m_pillarVisuals;
    rules::GridObjectEdges m_logicEdges;
    double m_lastDetectableCrossTime = NEVER;
    double m_lastTileCrossTime = NEVER;
};

}  // namespace quillby::game
