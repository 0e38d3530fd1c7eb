#pragma once

#include <optional>
#include <unordered_map>
#include <vector>

#include "game/board_view/boosters/booster_view.h"

namespace quillby::game {

class CellView;

// The booster that clears a colour. It fires a bolt at each cell that it hits and plays the hits itself as the bolts
// land. While it waits in a chain it gets the bolts, and the tiles that they will make, ready a few a frame.
class LightningBoosterView : public BoosterView {
public:
    struct LightningFX {
        static void Describe(Fields<LightningFX>& fields);

        MatchGroup group = MatchGroup::None;
        Ref<SceneObject> trailFx;
        Ref<SceneObject> hitFx;
    };

    struct ComboActivationDelay {
        static void Describe(Fields<ComboActivationDelay>& fields);

        BoosterCombinations comboType = BoosterCombinations::None;  // None serves every combination without an entry.
        float delay = 0;
        float overrideActivationDuration = 0;
        int bundleRaysCount = 0;  // The bolts fire in that many groups; 0 is one by one.
        bool skipRays = false;
    };

    struct TimingConfig {
        static void Describe(Fields<TimingConfig>& fields);

        float activationDelay = 0;
        float delayBeforeCollect = 0;
        std::vector<ComboActivationDelay> comboActivationDelay;
    };

    static void Describe(Fields<LightningBoosterView>& fields);

    void Init(Ref<game::GridView> gridView) override;
    void Dispose(bool immediate) override;

    // Just before `CoActivated`. The explode hits are played `ExplodeDelaySteps` after it starts.
    void SetAffectedObjects(std::vector<LightningHit> hits, std::vector<Ref<CellView>> affectedCells,
                            std::vector<LightningHit> explodeHits);
    // Empty once the bolts have started.
    Routine PreLoadActivation(std::vector<LightningHit> hits);
    Steps CoActivated(BoosterCombinations combination, bool willActivateAgain) override;

    // The colour that it is about to clear.
    MatchGroup GetMatchGroup() const;
    const TimingConfig& Timing() const { return m_timings; }
    const ComboActivationDelay* GetTimingConfig(BoosterCombinations combination) const;
    float GetDelayForCombo(BoosterCombinations combination) const;
    float GetActivationDurationForCombo(BoosterCombinations combination) const;
    // How many bolts fire together.
    int GetActivationBundleCount(BoosterCombinations combination, int targetCount) const;

    virtual int ExplodeDelaySteps() const { return 0; }
    virtual int HitDelaySteps() const;
    virtual float ActivationDuration() const;
    virtual float BoltDuration() const { return ActivationDuration() / 3; }

protected:
    struct Bolt {
        Point target;
        float duration = 0;
        BoosterCombinations combination = BoosterCombinations::None;
    };

    // The entry of the colour, or null.
    virtual const LightningFX* GetLightningFx(MatchGroup group) const;
    virtual Vec3 LightningStartGridPosition() const;
    // By how much each bolt leaves later, and flies shorter, than the one before.
    virtual float BoltStagger() const { return 0; }
    virtual Steps CoFireLightning(Bolt bolt);

    // A trail at the start position, under the board.
    Ref<SceneObject> LaunchTrail(const LightningFX& fx, Vec3 start);
    void Land(const Bolt& bolt, const LightningFX& fx, Ref<SceneObject> trail) const;
    Vec3 TargetPosition(const Bolt& bolt) const;

private:
    Steps CoExplode(std::vector<LightningHit> hits);
    void OrderTargets(std::vector<Ref<CellView>>& cells) const;
    std::vector<Routine> FireBolts(const std::vector<Ref<CellView>>& cells, std::vector<LightningHit>& hits,
                                   BoosterCombinations combination);
    Steps CoHit(Ref<CellView> cell, float delay, Bolt bolt, std::optional<LightningHit> hit);
    Steps CoPreload(std::vector<LightningHit> hits);
    Steps CoPreloadTrailFx(std::vector<LightningHit> hits);
    Steps CoPreloadTiles(std::vector<LightningHit> hits);
    void FreePreloadedTiles();
    void FreePreloadedTrails();

    TimingConfig m_timings;
    std::vector<LightningFX> m_lightningFx;
    std::vector<Color> m_hitColors;  // For the cells that two lightning boosters hit together.
    bool m_waitActivationAnimationBeforeLightning = false;
    int m_maxPreloadsPerFrame = 3;
    Vec3 m_trailFxOffset;
    float m_animationSpeed = 1;

    std::vector<Ref<CellView>> m_affectedCells;
    std::vector<LightningHit> m_lightningHits;
    std::vector<LightningHit> m_explodeHits;
    std::unordered_map<Ref<SceneObject>, std::vector<Ref<SceneObject>>> m_preloadedFx;
    std::vector<Ref<TileView>> m_preloadedTiles;
    Routine m_fxPreloadCo;
    Routine m_tilePreloadCo;
    bool m_canStartPreload = false;
};

class LollipopBoosterView : public LightningBoosterView {
public:
    int HitDelaySteps() const override;
};

// A consumer that fires at random cells once it has been fed.
class DamageRandomView : public LightningBoosterView {
public:
    int HitDelaySteps() const override;
    Steps CoActivated(BoosterCombinations combination, bool willActivateAgain) override;

protected:
    const LightningFX* GetLightningFx(MatchGroup group) const override;
    Vec3 LightningStartGridPosition() const override;
};

}  // namespace quillby::game
