#pragma once

#include <string>
#include <vector>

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
class LocationVisuals : public Behaviour {
public:
    static void Describe(Fields<LocationVisuals>& fields);

    // Null when no spot has that name.
    Ref<QuestHotspotPlaceholder> FindHotspot(const std::string& name);
    // In order of their names as text, so "Suspect10" stands before "Suspect2".
    const std::vector<Ref<QuestHotspotPlaceholder>>& LineUpHotspots();

    // Grows a piece on the picture as far as the screen is wider or taller than the picture was drawn for.
    static void ScaleForCurrentAspectRatio(Ref<RectTransform> rect);

protected:
    void OnAwake() override;
    void OnStart() override;

private:
    void RefreshHotspots();

    Ref<RectTransform> m_hotspotRoot;
    Ref<RectTransform> m_lineUpHotspotRoot;
    std::vector<Ref<QuestHotspotPlaceholder>> m_hotspots;
    std::vector<Ref<QuestHotspotPlaceholder>> m_lineUpHotspots;
    bool m_hotspotsCollected = false;
};

}  // namespace quillby::game
