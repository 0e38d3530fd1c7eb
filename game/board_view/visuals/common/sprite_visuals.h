#pragma once

#include <string>
#include <vector>

#include "game/board_view/visuals/common/drawn_visuals.h"

namespace quillby::game {

class SkeletonSpriteOverrides;

// An object that is a sprite, which changes with its hit points and its state. Most need only the sprites' names:
//
//     SpriteVisuals: {pattern: blockers/crate_<hp>, hitFx: [Splinters]}
//
// It neither moves nor removes the object; a `TweenVisuals` on the same view does.
class SpriteVisuals : public DrawnVisuals {
public:
    struct SecondarySpriteDef {
        static void Describe(Fields<SecondarySpriteDef>& fields);

        Ref<SpriteRenderer> renderer;
        Ref<Sprite> sprite;
    };

    // One without a sprite leaves the look as it is.
    struct SpriteDef {
        static void Describe(Fields<SpriteDef>& fields);

        Ref<Sprite> sprite;
        Color color;
        Ref<Material> material;
        std::vector<SecondarySpriteDef> secondarySprites;
    };

    struct Sprites {
        static void Describe(Fields<Sprites>& fields);

        SpriteDef idle;                  // For one hit point more than `damaged` has entries.
        std::vector<SpriteDef> damaged;  // For 1 hit point, 2, and so on.
        SpriteDef matched;
        SpriteDef collected;
        SpriteDef detected;
    };

    static void Describe(Fields<SpriteVisuals>& fields);

    void Init(Ref<ElementView> view, Ref<Transform> visualsRoot, bool isOverlay) override;
    void PostInit(MatchGroup group) override;
    void SetHitPoints(int hitPointsLeft) override;
    void SetSkin(std::string_view skinName) override;
    virtual void SetSprite(const SpriteDef& spriteDef);
    const Sprites& GetSprites() const { return m_sprites; }
    Ref<SpriteRenderer> MainRenderer() const { return m_renderer; }

    Steps CoMatched(int indexInMatch) override;
    Steps CoDamaged(int hitPointsLeft, MatchGroup damageGroup) override;
    Steps CoCollected() override;
    Steps CoDetected() override;

protected:
    // Without the cache, as pooled copies that last `destroyDelay` seconds.
    void CreateFx(std::span<const Ref<SceneObject>> templates, bool useParticleSystemCache = true,
                  float destroyDelay = 2) const;

    Sprites m_sprites;
    std::string m_pattern;  // Names the sprite for each hit point and colour, in place of `idle` and `damaged`.
    std::vector<SkinnedSprite::Skin> m_skins;
    bool m_autoSkin = false;         // It wears the skin of its colour ("red"),
    bool m_skinHitPoints = false;    // or of its colour and hit points ("red2").
    Ref<SpriteRenderer> m_renderer;  // The first below it unless set.
    std::vector<Ref<SpriteRenderer>> m_secondaryRenderers;
    Ref<SkeletonSpriteOverrides> m_skeletonOverrides;

private:
    void ShowHitPoints();
    void AutoSkin();
};

}  // namespace quillby::game
