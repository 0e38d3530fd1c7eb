#pragma once

#include "game/board_view/visuals/common/skeleton_visuals.h"
#include "game/board_view/visuals/feature_visuals.h"

namespace quillby::game {

class LayerView;

ENUMERATION(ThreadWallAnimations, None, Idle, Cut, Nudge);

// A thread along the left or the lower side of a cell. Big pins mark the free ends of a wall and small ones its joints,
// so each piece chooses its pins from the pieces around it.
class ThreadWallVisuals : public SkeletonVisuals<ThreadWallAnimations>, public INudgeVisuals {
public:
    struct Pin {
        static void Describe(Fields<Pin>& fields);

        void SetActive(bool active) const;
        void FadeOut(float duration) const;
        // It swells, and moves to the middle of the cell.
        void Highlight(float duration) const;

        Ref<Renderer> top;
        Ref<Renderer> bottom;  // May be left out.
    };

    // 0 is the left or lower end.
    struct Pins {
        static void Describe(Fields<Pins>& fields);

        Pin pin0, pin0small, pin1, pin1small;
    };

    static void Describe(Fields<ThreadWallVisuals>& fields);

    void Init(Ref<ElementView> view, Ref<Transform> visualsRoot, bool isOverlay) override;
    void PostInit(MatchGroup group) override;
    void Dispose(bool immediate) override;
    Steps CoCollected() override;
    void Nudge(bool inverse) override;

    void SetupPins();

protected:
    std::optional<SkeletonVisualsAnimation> GetAnimation(ThreadWallAnimations state) override;

private:
    bool IsHorizontal() const;
    bool HasWall(LayerType type, int dx, int dy) const;
    bool ShouldInvert(std::optional<Point> damageOrigin) const;
    void OnWallCollected(Ref<LayerView> view);

    ClipTable m_animationsInverse;  // For a push or a cut from the other side.
    Pins m_pins;
    bool m_isInverted = false;
};

}  // namespace quillby::game
