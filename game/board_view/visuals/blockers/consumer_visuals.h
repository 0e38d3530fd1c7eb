#pragma once

#include <algorithm>

#include "game/board_view/visuals/common/frame_sprite_visuals.h"

namespace quillby::engine {
class Text;
}

namespace quillby::game {

class ObjectiveSprites;

// A block that eats pieces of one kind. Its counter follows the pieces as they arrive, not the rules, so a new target
// and its own collection both wait for the counter to run out.
class ConsumerVisuals : public FrameSpriteVisuals, public IConsumerVisuals {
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
    Ref<Transform> TweenTarget() const override { return m_tweenTarget; }
    int PiecesWanted() const override { return std::max(m_hitPoints, 0); }

private:
    Steps CoWaitUntilServed();

    Ref<SpriteRenderer> m_iconRenderer;
    Ref<Text> m_hpCounter;
    int m_iconSortingOffset = 1;
    Ref<ObjectiveSprites> m_objectiveSprites;
    Ref<Transform> m_tweenTarget;
    int m_hitPoints = 0;  // Pieces still wanted.
};

}  // namespace quillby::game
