#pragma once

#include <vector>

#include "engine/render/sprite.h"
#include "game/prelude.h"

namespace quillby::game {

class PlaceholderFBPlayers;

// The elite portraits that solving a secret report unlocks, as a row of icons on its card; a stack says that there are
// more than the row holds. The portraits burst out of the row when they are won.
class AvatarRewardsView : public UIView {
public:
    static void Describe(Fields<AvatarRewardsView>& fields);

    // Fills an avatar's view with an elite portrait, as neither loading, chosen, locked nor new.
    static void ShowEliteAvatar(UIView& view, Ref<Sprite> avatar);

    // Until the report's case is solved, each portrait shows the cover instead: a report tells nothing of a case ahead.
    void SetSecretReport(int reportId, bool caseSolved);
    // The portrait that a report shows for one of its elite portraits.
    static Ref<Sprite> ShownPortrait(Ref<Sprite> portrait, bool caseSolved);
    void TriggerCollected();
    void SpawnFoundParticles(const std::vector<Ref<SceneObject>>& effects);

private:
    std::vector<Ref<UIView>> m_avatarIconViews;
    Ref<SceneObject> m_avatarStack;
    Ref<PlaceholderFBPlayers> m_avatars;
    std::vector<Ref<SceneObject>> m_gainFx;
    Ref<RectTransform> m_fxAnchor;
};

}  // namespace quillby::game
