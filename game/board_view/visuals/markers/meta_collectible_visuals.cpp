/*
 * Plays a collectible's effect once, at whichever comes first of being matched and being
 * collected, and then hands over to the base sprite routine.
 */
#include "game/board_view/visuals/markers/meta_collectible_visuals.h"

namespace quillby::game {

COMPONENT(MetaCollectibleVisuals);

void MetaCollectibleVisuals::Describe(Fields<MetaCollectibleVisuals>& fields) {
    fields.Base<SpriteVisuals>();
    FIELD(m_metaCollectibleFx);
    FIELD(m_type);
}

void MetaCollectibleVisuals::Init(Ref<ElementView> view, Ref<Transform> visualsRoot, bool isOverlay) {
    SpriteVisuals::Init(view, visualsRoot, isOverlay);
    m_hasBeenCollected = false;
}

void MetaCollectibleVisuals::Reveal() {
    // The exchange sets the flag and tests its old value, so CoMatched followed by CoCollected
    // creates the effect once. Init clears the flag again.
    if (!std::exchange(m_hasBeenCollected, true)) CreateFx(m_metaCollectibleFx, false);
}

Steps MetaCollectibleVisuals::CoMatched(int indexInMatch) {
    Reveal();
    return SpriteVisuals::CoMatched(indexInMatch);
}

Steps MetaCollectibleVisuals::CoCollected() {
    Reveal();
    return SpriteVisuals::CoCollected();
}

}  // namespace quillby::game
