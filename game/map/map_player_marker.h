#pragma once

#include "game/prelude.h"

namespace quillby::game {

// The player's marker that flies across the map, with the face of whoever travels in it.
class MapPlayerMarker : public UIView {
public:
    static void Describe(Fields<MapPlayerMarker>& fields);

    void SetHostSprite(Ref<Sprite> sprite);

private:
    Ref<Image> m_icon;
};

}  // namespace quillby::game
