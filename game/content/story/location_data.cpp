#include "game/content/story/location_data.h"

#include "base/text.h"
#include "game/story/story_visuals.h"

namespace quillby::game {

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

Location LocationData::BuildConfig() const {
    Location location{.id = m_id, .hideFromMap = m_hideFromMap};
    if (!Trim(m_parentLocationId).empty()) location.parent = m_parentLocationId;
    location.levelStartLocationOverride = Trim(m_levelStartLocationOverride);
    return location;
}

void LocationData::CheckContent(ContentCheck& check) {
    check.Expect("text", GetLocalizationName(MainLocationId()));
}

}  // namespace quillby::game
