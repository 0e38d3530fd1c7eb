#pragma once

#include <string>
#include <string_view>

#include "engine/assets/asset.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "game/prelude.h"
#include "shared/config/story/progression_configuration.h"

namespace quillby::game {

class LocationVisuals;

// A place in the story, and the background of the levels that are played there.
class LocationData : public Asset {
public:
    static void Describe(Fields<LocationData>& fields);

    static std::string GetLocalizationName(std::string_view id);

    const std::string& Id() const { return m_id; }
    const std::string& MainLocationId() const { return m_parentLocationId.empty() ? m_id : m_parentLocationId; }
    Ref<Sprite> LevelBackground() const { return m_levelBackground; }
    // The picture it shows at this point of the story: its level background, or what the story has turned its
    // picture into (its `QuestCompletedSprite`). The place on the map, its scenes and its levels all show this one.
    Ref<Sprite> Picture() const;
    Ref<Material> LevelBackgroundMaterial() const { return m_levelBackgroundMaterial; }
    Ref<Material> LevelBackgroundFadeMaterial() const { return m_levelBackgroundFadeMaterial; }
    Ref<Material> LocationMaterial() const { return m_locationMaterial; }
    Ref<Material> LocationCharacterMaterial() const { return m_locationCharacterMaterial; }
    // The picture with the spots of its quests; null for a location shown by its level's background.
    Ref<LocationVisuals> Visuals() const { return m_visuals; }
    void SetVisuals(Ref<LocationVisuals> visuals) { m_visuals = visuals; }
    const std::string& LevelStartLocationOverride() const { return m_levelStartLocationOverride; }
    float LevelStartLocationOverrideZoomMultiplier() const { return m_levelStartLocationOverrideZoomMultiplier; }

    Location BuildConfig() const;
    void CheckContent(ContentCheck& check) override;

private:
    std::string m_id;
    Ref<Sprite> m_levelBackground;
    Ref<Material> m_levelBackgroundMaterial;
    Ref<Material> m_levelBackgroundFadeMaterial;
    Ref<Material> m_locationMaterial;
    Ref<Material> m_locationCharacterMaterial;
    Ref<LocationVisuals> m_visuals;
    std::string m_parentLocationId;
    std::string m_levelStartLocationOverride;
    float m_levelStartLocationOverrideZoomMultiplier = 1;
    bool m_hideFromMap = false;
};

}  // namespace quillby::game
