#pragma once

#include <deque>
#include <string>
#include <vector>

#include "game/board_view/visuals/common/skeleton_visuals.h"

namespace quillby::game {

ENUMERATION(PieAnimations, None, Damaged);

// A pie whose hit points are its slices, with a skin and a clip for each count ("7HP"). Slices go one at a time, the
// faster the more are owed, and fly to the HUD while they are wanted. The empty dish throbs until it goes off.
class PieSkeletonVisuals : public SkeletonVisuals<PieAnimations> {
public:
    static constexpr int PIE_HP_MAX = 8;

    static void Describe(Fields<PieSkeletonVisuals>& fields);

    void SetHitPoints(int hitPointsLeft) override;
    Steps CoDamaged(int hitPointsLeft, MatchGroup damageGroup) override;
    Steps CoActivated(BoosterCombinations combination, bool willActivateAgain) override;
    Steps CoCollected() override { return {}; }

protected:
    void InitAnimations() override;
    std::optional<SkeletonVisualsAnimation> GetAnimation(PieAnimations state) override;

private:
    struct Hit {
        int hitPointsLeft = 0;
        MatchGroup group = MatchGroup::None;
    };

    void SetHpSkin(int hp) { SetSkin(fmt::format("{}HP", hp)); }
    void HurryTowards(int hitPointsLeft) const;
    Steps CoDamageSequence();
    Steps CoDamageIncrement(int hp, MatchGroup group);
    void TweenPieceToHud(int index, Ref<HudObjectiveItem> hudItem) const;

    FxList m_activationFx;
    std::string m_activatedAudioEvent;
    Ref<SceneObject> m_scaleEffectRoot;
    bool m_collectSequentially = true;
    float m_multiCollectSpeedMultiplier = 1.3f;
    std::vector<Ref<SceneObject>> m_piePieces;
    std::vector<Ref<Transform>> m_piePieceAnchors;

    bool m_hasHitPoints = false;
    int m_prevHp = 0;  // When the running sequence of hits began.
    int m_clipHitPoints = 0;
    bool m_isObjective = false;
    Routine m_damageCo;
    std::deque<Hit> m_pendingDamage;
};

}  // namespace quillby::game
