#pragma once

#include <vector>

#include "game/prelude.h"
#include "shared/config/board/board_enums.h"

namespace quillby {
struct SoftIAP;
}

namespace quillby::game {

// Readies the out-of-moves popup's two buttons with the products that the level offers: the coin button with the
// moves and boosters that the refill brings, and the video button with the moves that the video brings, shown only
// when a video is ready, brings moves, and this refill may be earned by one. The only writer of both counts.
class MoreMovesButtonHandler : public Behaviour {
public:
    static void Describe(Fields<MoreMovesButtonHandler>& fields);

    void Show(const SoftIAP& refill, const SoftIAP& adRefill);
    Ref<Sprite> GetSprite(TileType tile, bool legacy) const;

private:
    Ref<SceneObject> m_buyMoreMoves;
    Ref<SceneObject> m_adsMoreMoves;
    Ref<Text> m_movesAmount;
    Ref<Text> m_adMovesAmount;
    std::vector<Ref<Image>> m_boosterIcons;
    std::vector<Ref<SceneObject>> m_boosterViews;
    Ref<SceneObject> m_plusIcon;
    Ref<Sprite> m_spriteDisco;
    Ref<Sprite> m_spriteBomb;
    Ref<Sprite> m_spriteRocket;
    Ref<Sprite> m_spriteButterfly;
    Ref<Sprite> m_spriteDisco_20;
    Ref<Sprite> m_spriteBomb_20;
    Ref<Sprite> m_spriteRocket_20;
    Ref<Sprite> m_spriteButterfly_20;
};

}  // namespace quillby::game
