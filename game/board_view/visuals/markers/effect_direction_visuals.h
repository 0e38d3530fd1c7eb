/*
 * Ties a tile's effect direction to a configured sprite pose, behind an interface whose one setter
 * lets callers change the direction without knowing the concrete visual.
 */
#pragma once

#include "game/board_view/visuals/visuals.h"

namespace quillby::game {

class IEffectDirectionVisuals {
public:
    virtual ~IEffectDirectionVisuals() = default;

    virtual void SetEffectDirection(EffectDirection direction) = 0;
};

// The arrow on a tile that fires in a direction.
class EffectDirectionVisuals : public Visuals, public IEffectDirectionVisuals {
public:
    // One drawing can serve several directions: the same sprite with another rotation, or with
    // flipX set, makes the opposite arrow. The defaults leave the sprite as it was drawn.
    struct SpriteDef {
        static void Describe(Fields<SpriteDef>& fields);

        Ref<Sprite> sprite;
        float rotation = 0;
        bool flipX = false;
        bool flipY = false;
    };

    struct Sprites {
        static void Describe(Fields<Sprites>& fields);
        // Null for None.
        const SpriteDef* Of(EffectDirection direction) const;

        SpriteDef left, right, horizontal, up, down, vertical, both;
    };

    static void Describe(Fields<EffectDirectionVisuals>& fields);

    void PostInit(MatchGroup group) override;
    void SetSortingLayer(SortingLayerId layer) override;
    void SetSortingOrder(int order) override;
    void SetEffectDirection(EffectDirection direction) override;

private:
    Ref<SpriteRenderer> m_renderer;
    Sprites m_sprites;
    int m_sortingOffset = 0;
};

}  // namespace quillby::game
