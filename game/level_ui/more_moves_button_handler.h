#pragma once

#include <vector>

#include "game/prelude.h"
#include "shared/config/board/board_enums.h"

namespace quillby::game {

// Readies the out-of-moves popup's two buttons when it wakes: the coin button with the moves and boosters that the next
// refill brings, and the video button, shown only when a video is ready and this refill may be earned by one.
class MoreMovesButtonHandler : public Behaviour {
public:
    static void Describe(Fields<MoreMovesButtonHandler>& fields);

    Ref<Sprite> GetSprite(TileType tile, bool legacy) const;

protected:
    void OnAwake() override;

private:
    Ref<SceneObject> m_buyMoreMoves;
    Ref<SceneObject> m_adsMoreMoves;
    Ref<Text> m_movesAmount;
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
