/*
 * Changes the picture on the player's map marker; a marker that has no icon ignores the call.
 */
#include "game/scenes/map/map_player_marker.h"

#include "engine/ui/image.h"

namespace quillby::game {

COMPONENT(MapPlayerMarker);

void MapPlayerMarker::Describe(Fields<MapPlayerMarker>& fields) {
    fields.Base<UIView>();
    FIELD(m_icon);
}

void MapPlayerMarker::SetHostSprite(Ref<Sprite> sprite) {
    if (m_icon) m_icon->SetSprite(sprite);
}

}  // namespace quillby::game
