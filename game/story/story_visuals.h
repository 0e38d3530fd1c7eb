#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "game/content/story/character_visuals.h"
#include "game/content/story/location_visuals.h"
#include "game/prelude.h"
#include "shared/config/client/tutorial.h"
#include "shared/config/story/quest.h"

namespace quillby::game {

class QuestHotspot;
class QuestHotspotPlaceholder;

// The place the story's stage stands in, as the stage keeps it blurred for whatever is shown in front of it: null
// without a stage, or while the blurred copy is still being made. The material is the place's own.
Ref<Texture> StageBlurredBackground();
Ref<Material> StageBackgroundMaterial();

// The close-up of a piece of evidence. Each spot on it becomes a hotspot the first time a quest is shown, and the
// hotspots are then kept and bound to whichever quests look at the item.
class EvidenceVisuals : public Behaviour {
public:
    static void Describe(Fields<EvidenceVisuals>& fields);

    // The sub-tasks of an item group, or a grind quest itself.
    void ShowHotspot(const Quest& quest, bool instant);
    Ref<QuestHotspot> GetQuestHotspot(int questId) const;
    // A spot, before the hotspots are made.
    Ref<QuestHotspotPlaceholder> FindHotspot(const std::string& name) const;
    void Clear();

private:
    void LoadPlaceholders();

    std::vector<Ref<QuestHotspot>> m_hotspots;
    bool m_placeholdersLoaded = false;
};

// Puts a character into a template, with a given face, when it wakes.
class CharacterVisualsPlaceholder : public Component {
public:
    static void Describe(Fields<CharacterVisualsPlaceholder>& fields);

    const std::string& CharacterId() const { return m_characterId; }
    std::pair<Ref<CharacterData>, Ref<CharacterVisuals>> InstantiateCharacter();

protected:
    void OnAwake() override;

private:
    std::string m_characterId;
    CharacterExpression m_expression = CharacterExpression::Neutral;
};

// A sprite that changes with the case the player is on.
class ChapterSpecificSprite : public Behaviour {
public:
    struct ChapterSpecificConfig {
        static void Describe(Fields<ChapterSpecificConfig>& fields);

        int chapterId = 0;
        Ref<Sprite> sprite;
    };

    static void Describe(Fields<ChapterSpecificSprite>& fields);

protected:
    void OnAwake() override;

private:
    void Init();

    Ref<Sprite> m_defaultSprite;
    std::vector<ChapterSpecificConfig> m_configs;
};

}  // namespace quillby::game
