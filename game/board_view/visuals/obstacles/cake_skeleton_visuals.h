#pragma once

#include <string>
#include <vector>

#include "game/board_view/visuals/common/skeleton_visuals.h"

namespace quillby::game {

// Once the last piece has gone, Hit and Idle play the two states after them.
ENUMERATION(CakeAnimations, None = 0, Idle = 1, Hit = 2, Explode = 3, FinalHit = 4, PreExplodeIdle = 5);

// A cake that loses a piece, and counts one for its objective, at each hit. When none is left it goes off like a
// booster, and holds the chain back until it has. Its skins are "8HP" to "0HP".
class CakeSkeletonVisuals : public SkeletonVisuals<CakeAnimations> {
public:
    static constexpr int HP_MAX = 8;

    static void Describe(Fields<CakeSkeletonVisuals>& fields);

    void PostInit(MatchGroup group) override;
    void SetHitPoints(int hitPointsLeft) override;
    Steps CoDamaged(int hitPointsLeft, MatchGroup damageGroup) override;
    Steps CoCollected() override { return {}; }
    Steps CoActivated(BoosterCombinations combination, bool willActivateAgain) override;

    void CheckContent(ContentCheck& check) override;

protected:
    std::optional<SkeletonVisualsAnimation> GetAnimation(CakeAnimations state) override;

private:
    Ref<SceneObject> m_cakeHitFx;
    FxList m_activationFx;
    std::string m_activatedAudioEvent;
    std::vector<Ref<Transform>> m_piePieceAnchors;  // Each is the piece that goes to leave that many.

    int m_piecesLeft = HP_MAX;
};

}  // namespace quillby::game
