#pragma once

#include <string>
#include <vector>

#include "game/board_view/visuals/obstacles/restarting_hit_visuals.h"

namespace quillby::game {

using CaseFileAnimations = RestartingHitAnimations;

// A case file, whose figure, sounds and effects are chosen by the hit points that it starts with. Another visual of
// its view has to credit the objective.
class CaseFileVisuals : public RestartingHitVisuals {
public:
    struct HpMappings {
        static void Describe(Fields<HpMappings>& fields);

        int hp = 0;
        Ref<QuillbySkeletonAnimation> skeleton;  // Variants may share one.
        std::string damagedAudioEvent;
        std::string collectedAudioEvent;
        std::vector<HPHitFx> hitFx;
    };

    static void Describe(Fields<CaseFileVisuals>& fields);

    void PostInit(MatchGroup group) override;
    void Dispose(bool immediate) override;
    // Only the first call of a use does anything; after that the hits tell.
    void SetHitPoints(int hitPointsLeft) override;
    Steps CoCollected() override;

protected:
    Steps CoDamagedSequence(int hitPointsLeft) override;

private:
    void ChooseVariant(const HpMappings& variant);

    std::vector<HpMappings> m_hpVariantMappings;

    int m_hpVariant = 0;
};

}  // namespace quillby::game
