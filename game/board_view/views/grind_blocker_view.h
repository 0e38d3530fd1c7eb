#pragma once

#include "game/board_view/views/tile_view.h"

namespace quillby::game {

// A blocker that answers each hit by sending objective items to the HUD, as many as its objective value.
class GrindBlockerView : public TileView {
public:
    static void Describe(Fields<GrindBlockerView>& fields);

    // While it is off, a hit sends nothing.
    bool Enabled = true;

    void PostInit(MatchGroup group) override;
    Steps CoDamaged(int hitPointsLeft, MatchGroup damageGroup) override;

private:
    static constexpr float ITEM_INTERVAL = 0.1f;

    void SpawnFlyingObject();
    Vec3 SpawnPosition() const;

    Ref<SceneObject> m_flyingTemplate;  // Without one, the items count at once.
    ObjectiveType m_objectiveType = ObjectiveType::None;
    bool m_spawnObjectiveItemAfterHit = true;
};

}  // namespace quillby::game
