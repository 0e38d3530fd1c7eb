#pragma once

#include "game/board_view/visuals/common/animation_visuals.h"

namespace quillby::game {

// An ordinary coloured piece. It decides by itself how it leaves the board (into a consumer, to the HUD, or with a pop
// on the spot), and then destroys its view.
class MatchableAnimationVisuals : public AnimationVisuals {
public:
    // The pieces of a match that made a booster have all slid onto one cell, and fan out from there before they fly.
    struct FanAnimationConfig {
        static void Describe(Fields<FanAnimationConfig>& fields);

        float spacing = 0.2f;  // Degrees between neighbours.
        float distance = 1;
        float duration = 0.5f;
        float delay = 0.05f;  // For each place in the match.
        float screenTopThreshold = 0.85f;
        float screenTopDistance = 1;
    };

    static void Describe(Fields<MatchableAnimationVisuals>& fields);

    void Init(Ref<ElementView> view, Ref<Transform> visualsRoot, bool isOverlay) override;
    void PostInit(MatchGroup group) override;
    void CreatedBooster() override { m_createdBooster = true; }
    Steps CoStartGlow() override;
    Steps CoStopGlow() override;
    Steps CoMatched(int indexInMatch) override;
    Steps CoCollected() override;
    Steps CoSuggest(std::optional<Point> target) override;

    // -1 until it is matched.
    int IndexInMatch() const { return m_indexInMatch; }
    void HitByLightning();

private:
    bool FansOut() const { return m_indexInMatch >= 0 && m_createdBooster; }
    Steps CoWaitForTurn();
    Steps CoTweenToFan();
    Steps CoTweenToHud(Ref<HudObjectiveItem> item);
    Steps CoConsume();
    Steps CoCleared();

    bool m_autoSkin = false;
    FanAnimationConfig m_fanAnimation;

    int m_indexInMatch = -1;
    bool m_createdBooster = false;
    bool m_canAnimateGlow = true;
    bool m_isGlowing = false;
    bool m_isStoppingGlow = false;
};

}  // namespace quillby::game
