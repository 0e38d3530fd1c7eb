#pragma once

#include <string>

#include "game/board_view/visuals/common/sprite_visuals.h"

namespace quillby::game {

class BlindersLayerView;

// One cell of a strip of tape. It points away from the strip's root, shows the loose end if it is the last, and folds
// away once every cell further out has.
class BlindersVisuals : public SpriteVisuals {
public:
    struct Animations {
        static void Describe(Fields<Animations>& fields);

        std::string cascading = "cascading";
        std::string hit = "hit";
        std::string destroy = "destroy";
        std::string folding = "folding";
    };

    static void Describe(Fields<BlindersVisuals>& fields);

    void Init(Ref<ElementView> view, Ref<Transform> visualsRoot, bool isOverlay) override;
    void PostInit(MatchGroup group) override;
    Steps CoCollected() override;

    bool HasFolded() const { return m_hasFolded; }
    void UpdateVisuals();
    // These three never interrupt a clip.
    void PlayCascadedAnimation() const { PlayIfResting(m_animations.cascading); }
    void PlayDamagedAnimation() const { PlayIfResting(m_animations.hit); }
    void PlayDestroyAnimation() const { PlayIfResting(m_animations.destroy); }
    void PlayFolding() const;

private:
    Ref<BlindersLayerView> BlinderView() const;
    bool PointsToMinus() const;
    void PlayIfResting(const std::string& clip) const;
    Steps CoAnimate();

    Ref<Transform> m_pivot;
    Ref<Mask> m_mask;
    Ref<SceneObject> m_tail;
    Ref<Animation> m_animator;
    Animations m_animations;
    Routine m_routine;
    bool m_hasFolded = false;
};

}  // namespace quillby::game
