/*
 * Runs the end of a tile as a routine that a caller can wait for: the tile moves in front of its
 * siblings, plays its clip and is then deactivated, not destroyed. Without an animation it goes at
 * once.
 */
#include "game/events/secrets/secret_tile_view.h"

#include "engine/animation/animation.h"
#include "game/audio/audio_wrapper.h"

namespace quillby::game {

COMPONENT(SecretTileView);

void SecretTileView::Describe(Fields<SecretTileView>& fields) {
    fields.Base<UIView>();
    FIELD(m_animator);
}

Routine SecretTileView::Cleared() {
    return RunRoutine(this, CoCleared());
}

// Drawn over its neighbours while it goes.
Steps SecretTileView::CoCleared() {
    const Ref<SecretTileView> self = this;
    GetTransform()->SetAsLastSibling();
    if (m_animator) m_animator->Play();
    AudioWrapper::Instance()->PostEvent("sfx/ui/ui_location_yellowbanner_out");
    if (m_animator) co_yield Co::Wait(m_animator);
    if (self) GetSceneObject()->SetActive(false);
}

}  // namespace quillby::game
