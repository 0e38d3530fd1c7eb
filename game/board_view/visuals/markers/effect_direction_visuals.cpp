/*
 * Shows one of seven configured arrow sprites on a tile, or none. PostInit reads the direction
 * from the tile's grouped type and passes it to SetEffectDirection, which can also be called later
 * through the interface. That method looks up the entry with Sprites::Of and writes it to the one
 * shared renderer.
 */
#include "game/board_view/visuals/markers/effect_direction_visuals.h"

#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "game/board_view/views/tile_view.h"

namespace quillby::game {

COMPONENT(EffectDirectionVisuals);

void EffectDirectionVisuals::SpriteDef::Describe(Fields<SpriteDef>& fields) {
    FIELD(sprite);
    FIELD(rotation);
    FIELD(flipX);
    FIELD(flipY);
}

void EffectDirectionVisuals::Sprites::Describe(Fields<Sprites>& fields) {
    FIELD(left);
    FIELD(right);
    FIELD(horizontal);
    FIELD(up);
    FIELD(down);
    FIELD(vertical);
    FIELD(both);
}

void EffectDirectionVisuals::Describe(Fields<EffectDirectionVisuals>& fields) {
    fields.Base<Visuals>();
    FIELD(m_renderer);
    FIELD(m_sprites);
    FIELD(m_sortingOffset);
}

const EffectDirectionVisuals::SpriteDef* EffectDirectionVisuals::Sprites::Of(EffectDirection direction) const {
    switch (direction) {
        case EffectDirection::None: return nullptr;
        case EffectDirection::Left: return &left;
        case EffectDirection::Right: return &right;
        case EffectDirection::Up: return &up;
        case EffectDirection::Down: return &down;
        case EffectDirection::Horizontal: return &horizontal;
        case EffectDirection::Vertical: return &vertical;
        case EffectDirection::Both: return &both;
    }
    // Reached only by a value outside the enumerators, which then hides the arrow just as None
    // does.
    return nullptr;
}

void EffectDirectionVisuals::PostInit(MatchGroup /*group*/) {
    SetEffectDirection(m_view.As<TileView>()->GroupedTile().effectDirection);
}

void EffectDirectionVisuals::SetEffectDirection(EffectDirection direction) {
    const SpriteDef* arrow = m_sprites.Of(direction);
    // This comes before the early return so that a change from Left to None hides the arrow. The
    // sprite, both flips and the angle are then written together, so nothing of the former
    // direction stays behind.
    m_renderer->SetEnabled(arrow != nullptr);
    if (!arrow) return;
    m_renderer->SetSprite(arrow->sprite);
    m_renderer->SetFlipX(arrow->flipX);
    m_renderer->SetFlipY(arrow->flipY);
    m_renderer->GetTransform()->SetLocalAngle(arrow->rotation);
}

void EffectDirectionVisuals::SetSortingLayer(SortingLayerId layer) {
    m_renderer->SetSortingLayer(layer);
}

void EffectDirectionVisuals::SetSortingOrder(int order) {
    // With an order of 10 and an offset of 3 the arrow sorts at 13.
    m_renderer->SetSortingOrder(order + m_sortingOffset);
}

}  // namespace quillby::game
