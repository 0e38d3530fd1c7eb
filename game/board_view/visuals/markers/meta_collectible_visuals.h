#pragma once

#include <string>

#include "game/board_view/visuals/common/sprite_visuals.h"

namespace quillby::game {

// A collectible of the meta-game that a board object carries. It is revealed when that object goes.
class MetaCollectibleVisuals : public SpriteVisuals {
public:
    static void Describe(Fields<MetaCollectibleVisuals>& fields);

    void Init(Ref<ElementView> view, Ref<Transform> visualsRoot, bool isOverlay) override;
    Steps CoMatched(int indexInMatch) override;
    Steps CoCollected() override;

    const std::string& Type() const { return m_type; }
    void SetMetaCollectible(std::string type, int64_t /*amount*/) { m_type = std::move(type); }

private:
    void Reveal();

    FxList m_metaCollectibleFx;
    bool m_hasBeenCollected = false;
    std::string m_type;
};

}  // namespace quillby::game
