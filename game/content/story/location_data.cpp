/*
 * Converts an authored location into its config, and picks the picture that the story's progress
 * calls for.
 */
#include "game/content/story/location_data.h"

#include "base/text.h"
#include "game/content/story/location_visuals.h"

namespace quillby {

// The story's views are complete only in story/, where their fields' types are made.
extern template const Type& TypeOf<engine::Ref<game::LocationVisuals>>();

namespace game {

ASSET(LocationData);

void LocationData::Describe(Fields<LocationData>& fields) {
    FIELD(m_id);
    FIELD(m_levelBackground);
    FIELD(m_levelBackgroundMaterial);
    FIELD(m_levelBackgroundFadeMaterial);
    FIELD(m_locationMaterial);
    FIELD(m_locationCharacterMaterial);
    FIELD(m_visuals);
    FIELD(m_parentLocationId);
    FIELD(m_levelStartLocationOverride);
    FIELD(m_levelStartLocationOverrideZoomMultiplier);
    FIELD(m_hideFromMap);
}

std::string LocationData::GetLocalizationName(std::string_view id) {
    return fmt::format("LOCATIONS/Locations/{}/name", id);
}

// Takes the first `QuestCompletedSprite` on the visuals, hidden or not. `Shown` is given the
// background to fall back on, so it works on visuals that have never woken. Without visuals or
// such a component the background itself is the answer.
Ref<Sprite> LocationData::Picture() const {
    const Ref<QuestCompletedSprite> story =
        m_visuals ? m_visuals->GetComponentInChildren<QuestCompletedSprite>(Inactive::Include) : nullptr;
    return story ? story->Shown(m_levelBackground) : m_levelBackground;
}

// The parent is set only when one is authored, so a blank one leaves the field at its default.
Location LocationData::BuildConfig() const {
    Location location{.id = m_id, .hideFromMap = m_hideFromMap};
    if (!Trim(m_parentLocationId).empty()) location.parent = m_parentLocationId;
    location.levelStartLocationOverride = Trim(m_levelStartLocationOverride);
    return location;
}

// Checks the name under the main location: a place "quay_night" with the parent "quay" needs only
// the text for "quay".
void LocationData::CheckContent(ContentCheck& check) {
    check.Expect("text", GetLocalizationName(MainLocationId()));
}

}  // namespace game
}  // namespace quillby
