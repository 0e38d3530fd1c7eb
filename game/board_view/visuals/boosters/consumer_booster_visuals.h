#pragma once

#include "engine/animation/animation.h"
#include "game/board_view/visuals/common/consumer_counter.h"
#include "game/board_view/visuals/common/sprite_visuals.h"

namespace quillby::game {

// A booster that has to be fed: it goes off once it has had the last of the pieces that it shows.
class ConsumerBoosterVisuals : public SpriteVisuals, public ConsumerCounter {
public:
    static void Describe(Fields<ConsumerBoosterVisuals>& fields);

    void Init(Ref<ElementView> view, Ref<Transform> visualsRoot, bool isOverlay) override;
    void PostInit(MatchGroup group) override;
    void SetHitPoints(int /*hitPointsLeft*/) override {}
    Steps CoDamaged(int /*hitPointsLeft*/, MatchGroup /*damageGroup*/) override { return {}; }
    Steps CoCollected() override;
    Steps CoConsumedObject(int objectiveValue) override;

    Steps SetTarget(ObjectiveType type, int target) override;

private:
    Ref<Animator> m_animator;  // It is given "Collect" for each piece, and "Complete" for the last.
};

}  // namespace quillby::game
