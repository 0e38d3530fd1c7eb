/*
 * Changes a character's face by swapping the sprite of its head, and creates the picture for a
 * character id. A character with a template gets a copy of it. Any other gets a plain image with a
 * `CharacterVisuals` that has no head or faces set up, so callers can treat both alike and
 * `SetExpression` merely stores the value there.
 */
#include "game/content/story/character_visuals.h"

#include "engine/ui/image.h"
#include "game/content/content_database.h"
#include "game/content/story/character_data.h"

namespace quillby::game {

COMPONENT(CharacterVisuals);

void CharacterVisuals::Expressions::Describe(Fields<Expressions>& fields) {
    FIELD(neutral);
    FIELD(happy);
    FIELD(surprised);
    FIELD(sad);
    FIELD(angry);
    FIELD(suspicious);
    FIELD(excited);
    FIELD(eureka);
    FIELD(sheepish);
    FIELD(sarcastic);
    FIELD(brightSmile);
    FIELD(embarrassed);
    FIELD(afraid);
    FIELD(worried);
    FIELD(thoughtful);
}

void CharacterVisuals::Describe(Fields<CharacterVisuals>& fields) {
    fields.Base<Behaviour>();
    FIELD(m_head);
    FIELD(m_expressions);
    FIELD(m_defaultExpression);
    FIELD(m_base);
    FIELD(m_lineUpScale);
    FIELD(m_hotspotOverride);
}

void CharacterVisuals::OnAwake() {
    Behaviour::OnAwake();
    SetExpression(m_defaultExpression);
}

Ref<Sprite> CharacterVisuals::GetExpressionSprite(CharacterExpression expression) const {
    // Null here means that there are no faces at all; below, a null means that this one face was
    // not assigned.
    if (!m_expressions) return nullptr;
    const Expressions& faces = *m_expressions;
    switch (expression) {
        case CharacterExpression::Happy: return faces.happy;
        case CharacterExpression::Surprised: return faces.surprised;
        case CharacterExpression::Sad: return faces.sad;
        case CharacterExpression::Angry: return faces.angry;
        case CharacterExpression::Suspicious: return faces.suspicious;
        case CharacterExpression::Excited: return faces.excited;
        case CharacterExpression::Eureka: return faces.eureka;
        case CharacterExpression::Sheepish: return faces.sheepish;
        case CharacterExpression::Sarcastic: return faces.sarcastic;
        case CharacterExpression::BrightSmile: return faces.brightSmile;
        case CharacterExpression::Embarrassed: return faces.embarrassed;
        case CharacterExpression::Afraid: return faces.afraid;
        case CharacterExpression::Worried: return faces.worried;
        case CharacterExpression::Thoughtful: return faces.thoughtful;
        // Serves `Neutral` and any value that has no case above.
        default: return faces.neutral;
    }
}

void CharacterVisuals::SetExpression(CharacterExpression expression) {
    // Stored before the check for a head, so the expression is remembered even where it can't be
    // shown.
    m_expression = expression;
    if (!m_head) return;
    Ref<Sprite> face = GetExpressionSprite(expression);
    // A character without a face for "eureka" shows the neutral one. If that is missing too, the
    // head is switched off until an expression with a sprite is set.
    if (!face && m_expressions) face = m_expressions->neutral;
    m_head->SetSprite(face);
    m_head->SetEnabled(static_cast<bool>(face));
}

void CharacterVisuals::SetMaterial(Ref<Material> material) {
    // Inactive parts are included, so that one shown later already has the material.
    for (const Ref<Graphic>& graphic : GetComponentsInChildren<Graphic>(Inactive::Include)) {
        graphic->SetMaterial(material);
    }
}

// Gives two nulls for an unknown id. The data returned is that of the id asked for, even if it is
// a variant.
std::pair<Ref<CharacterData>, Ref<CharacterVisuals>> CreateCharacterVisuals(const std::string& characterId,
                                                                            Ref<RectTransform> container) {
    const Ref<CharacterData> data = ContentDatabase::FindCharacter(characterId);
    if (!data) return {};
    if (const Ref<CharacterVisuals> visualsTemplate = data->Visuals()) {
        const Ref<CharacterVisuals> visuals = Instantiate(visualsTemplate, container, Keep::Local);
        // Puts the copy at the container's anchor, whatever offset the template has; its scale is
        // not touched.
        if (const Ref<RectTransform> rect = RectTransform::Of(visuals)) rect->SetAnchoredPosition({});
        return {data, visuals};
    }
    const Ref<SceneObject> picture = SceneObject::Create<RectTransform>(characterId, container);
    const Ref<Image> image = picture->AddComponent<Image>();
    const Ref<CharacterVisuals> visuals = picture->AddComponent<CharacterVisuals>();
    const Ref<RectTransform> rect = RectTransform::Of(picture);
    rect->SetAnchoredPosition({});
    rect->SetLocalScale(1);
    // The sprite has to be set before `SetNativeSize`, which takes the size from it.
    image->SetSprite(data->GetSprite());
    image->SetNativeSize();
    return {data, visuals};
}

}  // namespace quillby::game
