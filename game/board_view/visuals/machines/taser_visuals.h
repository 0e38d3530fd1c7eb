/*
 * Declares two interchangeable looks for a taser, both driven through ITaserVisual and
 * IReceiveComponentConfigs. Each owns a direction name and refers to a TaserLine that CoTaze aims
 * at a cell. The skeleton one finds its clips by a name built from state and hit points, while the
 * sprite one looks up its tables by direction and by hit points.
 */
#pragma once

#include <set>
#include <string>
#include <vector>

#include "game/board_view/visuals/common/skeleton_visuals.h"
#include "game/board_view/visuals/common/sprite_visuals.h"
#include "game/board_view/visuals/feature_visuals.h"

namespace quillby::game {

class TaserLine;

// The order matters: GetAnimation uses the value as an index into its clip name stems, so a new
// state needs a stem at the same place.
ENUMERATION(TaserAnimations, None, Idle, Damaged, Active);

// A taser with a skin for each direction, and clips that carry its hit points in their names ("Hit3HP"). Hits that
// come together play one after the other, the faster the more are waiting.
class TaserSkeletonVisuals : public SkeletonVisuals<TaserAnimations>,
                             public ITaserVisual,
                             public IReceiveComponentConfigs {
public:
    static void Describe(Fields<TaserSkeletonVisuals>& fields);

    void PostInit(MatchGroup group) override;
    Steps CoDamaged(int hitPointsLeft, MatchGroup damageGroup) override;
    Steps CoCollected() override;
    void ReceiveConfig(const PrimitiveHashtable& config) override;
    // With `activate` false the line is only aimed and shown, and no shot is played.
    Steps CoTaze(Point to, bool activate) override;

protected:
    void InitAnimations() override;
    std::optional<SkeletonVisualsAnimation> GetAnimation(TaserAnimations state) override;

private:
    // Raised to the number of pending hits less one, so a single hit plays at normal speed.
    float m_multiHitSpeedMultiplier = 1.7f;
    Ref<TaserLine> m_taserLine;

    std::string m_direction;
    // Trails the real hit points while a hit is playing, because clips are named after the count
    // before the hit.
    int m_clipHitPoints = 1;
    std::set<int> m_damageAnimations;  // What each hit that has not finished playing leaves.
};

// A taser of plain sprites.
class TaserSpriteVisuals : public SpriteVisuals, public ITaserVisual, public IReceiveComponentConfigs {
public:
    // `spriteRenderer` and `sprite` run in parallel: entry 0 of one is given entry 0 of the other.
    struct TaserDirectionSkin {
        static void Describe(Fields<TaserDirectionSkin>& fields);

        std::string direction;
        std::vector<Ref<SpriteRenderer>> spriteRenderer;
        std::vector<Ref<Sprite>> sprite;
        bool flip = false;
    };

    // The look for one exact count. Renderers in neither list stay as they were.
    struct TaserHpSkin {
        static void Describe(Fields<TaserHpSkin>& fields);

        int hp = 0;
        Ref<SceneObject> hitFx;
        std::vector<Ref<SpriteRenderer>> disabledSpriteRenderers;
        std::vector<Ref<SpriteRenderer>> enabledSpriteRenderers;
    };

    static void Describe(Fields<TaserSpriteVisuals>& fields);
    // In degrees. `hp` matters only for "Left", and an unknown name counts as right, which is 0.
    static float DirectionToRotation(std::string_view direction, int hp);

    void Init(Ref<ElementView> view, Ref<Transform> visualsRoot, bool isOverlay) override;
    void PostInit(MatchGroup group) override;
    void SetHitPoints(int hitPointsLeft) override;
    Steps CoDamaged(int hitPointsLeft, MatchGroup damageGroup) override;
    Steps CoCollected() override;
    void ReceiveConfig(const PrimitiveHashtable& config) override;
    Steps CoTaze(Point to, bool activate) override;

private:
    const TaserHpSkin* FindHpSkin(int hp) const;
    void SetTaserHpSkin(int hp) const;
    void SetTaserDirectionSkin() const;
    void PlayTaserHitFx(int hp) const;

    Ref<TaserLine> m_taserLine;
    Ref<SceneObject> m_glowPivot;
    std::vector<TaserDirectionSkin> m_directionSkins;
    std::vector<TaserHpSkin> m_hpSkins;
    std::string m_direction;
};

}  // namespace quillby::game
