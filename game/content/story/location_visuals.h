#pragma once

#include <string>
#include <vector>

#include "engine/render/sprite.h"
#include "game/prelude.h"

namespace quillby::game {

// Marks where a hotspot goes on a picture, and the spot that its arrow points at.
class QuestHotspotPlaceholder : public Behaviour {
public:
    static void Describe(Fields<QuestHotspotPlaceholder>& fields);

    Vec2 TargetPosition() const { return m_targetPosition; }
    void SetTargetPosition(Vec2 position) { m_targetPosition = position; }
    Ref<RectTransform> ContentRect() const { return m_contentRect; }
    const std::string& CompletionFxOverride() const { return m_completionFxOverride; }
    // The spot pointed at, in the world.
    Vec3 Position() const;

    // The spot of that name on a picture, hidden or not; null when it has none.
    static Ref<QuestHotspotPlaceholder> Find(const SceneElement& picture, const std::string& name);

private:
    Vec2 m_targetPosition;
    Ref<RectTransform> m_contentRect;
    std::string m_completionFxOverride;
};

// The picture of a location, with the named spots where its quests' hotspots stand and the row of spots for a line-up.
// The spots only mark places: they are hidden when the picture wakes. The map's camera shows it, the story stands its
// quests on it and the level start popup centres its quest's spot, so it stands beside the location's record.
//
// The picture covers the screen from its middle, so a screen wider than it was drawn for cuts off its top and its foot,
// and the top bar hides more of its top than it was drawn to leave. Such a screen hangs it lower, with everything that
// stands on it, by as much as the picture allows (`dropOnWideScreens`) and never so far that its top comes down into
// the screen.
class LocationVisuals : public Behaviour {
public:
    static void Describe(Fields<LocationVisuals>& fields);

    // Null when no spot has that name.
    Ref<QuestHotspotPlaceholder> FindHotspot(const std::string& name);
    // In order of their names as text, so "Suspect10" stands before "Suspect2".
    const std::vector<Ref<QuestHotspotPlaceholder>>& LineUpHotspots();

    // Grows a piece on the picture as far as the screen is wider or taller than the picture was drawn for.
    static void ScaleForCurrentAspectRatio(Ref<RectTransform> rect);
    // How far the picture hangs below the screen's middle on this screen: none on the screen it was drawn for or a
    // taller one.
    float Drop() const;
    // Lowers a piece that stands on the picture, but outside it, as far as the picture hangs.
    void HangWithPicture(Ref<RectTransform> rect) const;

    void OnUpdate() override;

protected:
    void OnAwake() override;
    void OnStart() override;

private:
    void RefreshHotspots();

    Ref<RectTransform> m_hotspotRoot;
    Ref<RectTransform> m_lineUpHotspotRoot;
    std::vector<Ref<QuestHotspotPlaceholder>> m_hotspots;
    std::vector<Ref<QuestHotspotPlaceholder>> m_lineUpHotspots;
    // At most, in the screen's units: enough to leave as much of the top under the top bar as the picture was drawn
    // for, or less where its lowest spot would come too near the screen's foot or a button on the widest screen that
    // the spots are laid out for, 2560 by 1080. A screen less wide leaves every spot higher.
    float m_dropOnWideScreens = 0;
    float m_appliedDrop = 0;
    bool m_hotspotsCollected = false;
};

// A place's picture once the story has passed a quest there, as the quay shows its thirteenth lamp lit again when
// its case has mended it. Before that quest the image keeps the picture it was made with, unless the place looked
// otherwise still earlier: until `untilQuestId` is done it shows `untilSprite`, as the quay shows the lamp lit until
// the story puts it out. Without a story nothing has started yet. The place's levels stand on the same picture
// (`LocationData::Picture`).
class QuestCompletedSprite : public Behaviour {
public:
    static void Describe(Fields<QuestCompletedSprite>& fields);

    // What a picture made with `madeWith` shows at this point of the story.
    Ref<Sprite> Shown(Ref<Sprite> madeWith) const;

protected:
    void OnAwake() override;

private:
    void Refresh();

    int m_questId = 0;
    Ref<Sprite> m_sprite;
    int m_untilQuestId = 0;
    Ref<Sprite> m_untilSprite;
    Ref<Sprite> m_before;
};

}  // namespace quillby::game
