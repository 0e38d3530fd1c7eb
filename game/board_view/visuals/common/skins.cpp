/*
 * Turns skin names into looks for sprites and skeletons, and fills hit points and colour into name
 * patterns. A sprite skin is a list of elements, each of which restyles one target, while a
 * skeleton looks in its table of names first and then among its own skins. Both pass over a name
 * they do not know, so an object with sprites and a skeleton can be given a name that only one of
 * them has.
 */
#include "game/board_view/visuals/common/skins.h"

#include "base/text.h"
#include "engine/animation/skeleton.h"
#include "engine/render/sprite_renderer.h"

namespace quillby::game {

COMPONENT(SkinnedSprite);
COMPONENT(SkinnedObject);
COMPONENT(SkinnedSkeletonObject);

std::string SkinNameOf(MatchGroup group) {
    return ToLower(NameOf(group));
}

std::string FillPattern(std::string_view pattern, int hitPoints, MatchGroup group) {
    // At 2 hit points and red, "charges/<colour>_<hp>" gives "charges/red_2".
    return ReplaceAll(ReplaceAll(pattern, "<hp>", std::to_string(hitPoints)), "<colour>", SkinNameOf(group));
}

void SkinnedSprite::Skin::Element::Describe(Fields<Element>& fields) {
    FIELD(target);
    FIELD(sprite);
    FIELD(material);
    FIELD(color);
}

void SkinnedSprite::Skin::Describe(Fields<Skin>& fields) {
    FIELD(name);
    FIELD(elements);
}

const SkinnedSprite::Skin* SkinnedSprite::Skin::Find(std::span<const Skin> skins, std::string_view name) {
    const auto found = std::ranges::find(skins, name, &Skin::name);
    return found == skins.end() ? nullptr : &*found;
}

void SkinnedSprite::Skin::Apply() const {
    for (const Element& element : elements) {
        element.target->SetSprite(element.sprite);
        // An element without a material puts the target back to its default one, so nothing
        // lingers from the skin before.
        element.target->SetMaterial(element.material);
        element.target->SetColor(element.color);
    }
}

SpriteRenderer& SkinnedSprite::Renderer() {
    // The setters all reach the renderer through here, so the default material is noted before any
    // of them can replace it.
    if (!m_renderer) {
        m_renderer = GetComponent<SpriteRenderer>();
        m_defaultMaterial = m_renderer->SharedMaterial();
    }
    return *m_renderer;
}

void SkinnedSprite::SetSprite(Ref<Sprite> sprite) {
    Renderer().SetSprite(sprite);
}

void SkinnedSprite::SetColor(Color color) {
    Renderer().SetColor(color);
}

void SkinnedSprite::SetMaterial(Ref<Material> material) {
    // Must come before the next line, since the first call also fills in m_defaultMaterial.
    SpriteRenderer& renderer = Renderer();
    renderer.SetMaterial(material ? material : m_defaultMaterial);
}

void SkeletonVisualsSkinConfig::Describe(Fields<SkeletonVisualsSkinConfig>& fields) {
    FIELD(name);
    FIELD(skin);
}

void SkeletonVisualsSkinConfig::Apply(std::span<const SkeletonVisualsSkinConfig> configs, std::string_view name,
                                      Skeleton& skeleton) {
    // The table wins over a skeleton skin of the same name, and the first of two equal entries
    // counts.
    const auto found = std::ranges::find(configs, name, &SkeletonVisualsSkinConfig::name);
    if (found != configs.end()) {
        skeleton.SetSkin(found->skin);
    } else if (skeleton.HasSkin(name)) {
        skeleton.SetSkin(name);
    }
}

void SkinnedObject::Describe(Fields<SkinnedObject>& fields) {
    fields.Base<Behaviour>();
    FIELD(m_skins);
}

void SkinnedObject::SetSkin(std::string_view skinName) {
    // The name is kept even when no sprite skin matches, so SkinName() tells what was last asked
    // for and not what was found.
    m_skinName = skinName;
    if (const auto* skin = SkinnedSprite::Skin::Find(m_skins, skinName)) skin->Apply();
}

void SkinnedSkeletonObject::Describe(Fields<SkinnedSkeletonObject>& fields) {
    fields.Base<SkinnedObject>();
    FIELD(m_skeletonAnimator);
    FIELD(m_skeletonSkins);
}

void SkinnedSkeletonObject::SetSkin(std::string_view skinName) {
    SkinnedObject::SetSkin(skinName);
    if (!m_skeletonAnimator) m_skeletonAnimator = GetComponentInChildren<Skeleton>(Inactive::Include);
    SkeletonVisualsSkinConfig::Apply(m_skeletonSkins, skinName, *m_skeletonAnimator);
}

}  // namespace quillby::game
