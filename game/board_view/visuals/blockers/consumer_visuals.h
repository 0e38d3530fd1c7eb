#pragma once

#include "game/board_view/visuals/common/consumer_counter.h"
#include "game/board_view/visuals/common/frame_sprite_visuals.h"

namespace quillby::game {

// A block that eats pieces of one kind, and is collected once it has had the last of them.
class ConsumerVisuals : public FrameSpriteVisuals, public ConsumerCounter {
public:
    static void Describe(Fields<ConsumerVisuals>& fields);

    void Init(Ref<ElementView> view, Ref<Transform> visualsRoot, bool isOverlay) override;
    void PostInit(MatchGroup group) override;
    void SetHitPoints(int /*hitPointsLeft*/) override {}
    void SetSortingOrder(int order) override;
    Steps CoDamaged(int /*hitPointsLeft*/, MatchGroup /*damageGroup*/) override { return {}; }
    Steps CoCollected() override;
    Steps CoConsumedObject(int objectiveValue) override;

    Steps SetTarget(ObjectiveType type, int target) override;

private:
    int m_iconSortingOffset = 1;
};

}  // namespace quillby::game
