#pragma once

#include <algorithm>
#include <vector>

#include "engine/animation/animation.h"
#include "game/board_view/visuals/common/sprite_visuals.h"
#include "game/board_view/visuals/common/visuals_interfaces.h"

namespace quillby::engine {
class Text;
}

namespace quillby::game {

class ObjectiveSprites;

// A booster that has to be fed. It shows what it wants and counts the pieces as they arrive, not as the rules take
// them, so a new target and its own collection both wait for the counter to run out.
class ConsumerBoosterVisuals : public SpriteVisuals, public IConsumerVisuals {
public:
    static void Describe(Fields<ConsumerBoosterVisuals>& fields);

    void Init(Ref<ElementView> view, Ref<Transform> visualsRoot, bool isOverlay) override;
    void PostInit(MatchGroup group) override;
    void SetHitPoints(int /*hitPointsLeft*/) override {}
    Steps CoDamaged(int /*hitPointsLeft*/, MatchGroup /*damageGroup*/) override { return {}; }
    Steps CoCollected() override;
    Steps CoConsumedObject(int objectiveValue) override;

    Steps SetTarget(ObjectiveType type, int target) override;
    Ref<Transform> TweenTarget() const override { return m_tweenTarget; }
    int PiecesWanted() const override { return std::max(m_hitPoints, 0); }
    // The pieces that it still wants.
    int HitPoints() const { return m_hitPoints; }

private:
    Steps CoWaitUntilServed();

    Ref<SpriteRenderer> m_iconRenderer;
    Ref<Text> m_hpCounter;
    Ref<ObjectiveSprites> m_objectiveSprites;
    Ref<Transform> m_tweenTarget;
    Ref<Animator> m_animator;  // It is given "Collect" for each piece, and "Complete" for the last.

    int m_hitPoints = 0;
};

}  // namespace quillby::game
