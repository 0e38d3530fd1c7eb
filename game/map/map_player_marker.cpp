#include "game/map/map_player_marker.h"

#include "engine/ui/image.h"

namespace quillby::game {

COMPONENT(MapPlayerMarker);

void MapPlayerMarker::Describe(Fields<MapPlayerMarker>& fields) {
    fields.Base<UIView>();
    FIELD(m_icon);
}

// The face stays hidden until someone travels in the marker: an image without a sprite would be a blank card.
void MapPlayerMarker::SetHostSprite(Ref<Sprite> sprite) {
    if (!m_icon) return;
    m_icon->SetSprite(sprite);
    m_icon->GetSceneObject()->SetActive(sprite != nullptr);
}

}  // namespace quillby::game
