#pragma once

#include <optional>
#include <string>
#include <utility>

#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "game/prelude.h"
#include "shared/config/client/tutorial.h"

namespace quillby::engine {
class Image;
}

namespace quillby::game {

class CharacterData;

// The picture of someone in the story: a body and a head whose face changes with the mood.
//
//     visuals->SetExpression(CharacterExpression::Suspicious);
class CharacterVisuals : public Behaviour {
public:
    // One face a mood; an empty one shows the neutral face.
    struct Expressions {
        static void Describe(Fields<Expressions>& fields);

        Ref<Sprite> neutral, happy, surprised, sad, angry, suspicious, excited, eureka, sheepish, sarcastic,
            brightSmile, embarrassed, afraid, worried, thoughtful;
    };

    static void Describe(Fields<CharacterVisuals>& fields);

    // Where the figure stands, for lining suspects up on one floor.
    Ref<RectTransform> Base() const { return m_base; }
    float LineUpScale() const { return m_lineUpScale; }
    // The spot around the character that a plain quest about them takes; -1 for the first.
    int HotspotOverride() const { return m_hotspotOverride; }

    void SetExpression(CharacterExpression expression);
    // The mood last asked for, which shows the neutral face when the character has none of its own for it.
    CharacterExpression Expression() const { return m_expression; }
    // Lets a location's light fall on the whole figure.
    void SetMaterial(Ref<Material> material);

protected:
    void OnAwake() override;

private:
    Ref<Sprite> GetExpressionSprite(CharacterExpression expression) const;

    Ref<Image> m_head;
    std::optional<Expressions> m_expressions;
    CharacterExpression m_defaultExpression = CharacterExpression::Neutral;
    CharacterExpression m_expression = CharacterExpression::Neutral;
    Ref<RectTransform> m_base;
    float m_lineUpScale = 1;
    int m_hotspotOverride = -1;
};

// Draws a character into a container: from their own template when they have one, else from their flat picture.
// Null data when the character is unknown.
std::pair<Ref<CharacterData>, Ref<CharacterVisuals>> CreateCharacterVisuals(const std::string& characterId,
                                                                            Ref<RectTransform> container);

}  // namespace quillby::game
