/*
 * Applies values from a view to the look of the object that a tag sits on: alpha, colour, fill,
 * material, sprite or texture. Each tag looks up its target component when a value arrives, and
 * converts the value to the type it needs. The alpha tags also remember the alpha found at waking,
 * and the tags for materials and shader values can hold on to a material between values.
 */
#include "framework/ui/tags/graphic_tags.h"

#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/ui/visual/graphic_material_copy.h"

namespace quillby::korvel {

COMPONENT(AlphaTag);
COMPONENT(AlphaToggleTag);
COMPONENT(CanvasGroupAlphaTag);
COMPONENT(ColorTag);
COMPONENT(ColorToggleTag);
COMPONENT(FillTag);
COMPONENT(MaterialTag);
COMPONENT(MaterialToggleTag);
COMPONENT(ShaderFloatTag);
COMPONENT(SpriteTag);
COMPONENT(TextureTag);

void AlphaTag::Describe(Fields<AlphaTag>& fields) {
    fields.Base<ContentTag>();
    FIELD(m_multiplyWithInitialValue);
}

void AlphaTag::OnAwake() {
    // Read once at waking, so that multiplied values do not build on each other. With an initial
    // alpha of 0.8, a value of 0.5 gives 0.4 however often it is set.
    m_initialAlpha = GetComponent<Graphic>()->Alpha();
}

void AlphaTag::SetContent(const ContentValue& value) {
    GetComponent<Graphic>()->SetAlpha(value.As<float>() * (m_multiplyWithInitialValue ? m_initialAlpha : 1));
}

void AlphaToggleTag::Describe(Fields<AlphaToggleTag>& fields) {
    fields.Base<ContentTag>();
    FIELD(m_trueAlpha);
    FIELD(m_falseAlpha);
    FIELD(m_multiplyWithInitialValue);
}

void AlphaToggleTag::OnAwake() {
    // The graphic and the canvas group keep separate starting alphas, since one object may have
    // both with different values. A component that is absent is skipped here and in SetContent.
    if (const auto graphic = GetComponent<Graphic>()) m_initialAlpha = graphic->Alpha();
    if (const auto group = GetComponent<CanvasGroup>()) m_initialGroupAlpha = group->Alpha();
}

void AlphaToggleTag::SetContent(const ContentValue& value) {
    const float alpha = value.ToBoolean() ? m_trueAlpha : m_falseAlpha;
    if (const auto graphic = GetComponent<Graphic>())
        graphic->SetAlpha(m_multiplyWithInitialValue ? alpha * m_initialAlpha : alpha);
    if (const auto group = GetComponent<CanvasGroup>())
        group->SetAlpha(m_multiplyWithInitialValue ? alpha * m_initialGroupAlpha : alpha);
}

void CanvasGroupAlphaTag::SetContent(const ContentValue& value) {
    GetComponent<CanvasGroup>()->SetAlpha(value.As<float>());
}

void ColorTag::SetContent(const ContentValue& value) {
    GetComponent<Graphic>()->SetColor(value.As<Color>());
}

void ColorToggleTag::Describe(Fields<ColorToggleTag>& fields) {
    fields.Base<ContentTag>();
    FIELD(m_trueColor);
    FIELD(m_falseColor);
}

void ColorToggleTag::SetContent(const ContentValue& value) {
    GetComponent<Graphic>()->SetColor(value.ToBoolean() ? m_trueColor : m_falseColor);
}

void FillTag::SetContent(const ContentValue& value) {
    // Without an image the value is dropped before it is converted, so even its type does not
    // matter then.
    if (const auto image = GetComponent<Image>()) image->SetFillAmount(value.As<float>());
}

void MaterialTag::OnDestroyed() {
    Destroy(m_copy);
}

void MaterialTag::SetContent(const ContentValue& value) {
    // A value of another type becomes an empty reference here instead of failing in the
    // conversion. For a graphic that is not a text, that empty reference clears the material.
    const auto material = value.Is<Ref<Material>>() ? value.As<Ref<Material>>() : Ref<Material>();
    const auto graphic = GetComponent<Graphic>();
    if (!graphic.Is<Text>()) {
        graphic->SetMaterial(material);
    } else if (material) {
        // The tag owns the copy it makes for a text: each new material replaces and destroys the
        // previous copy, and OnDestroyed destroys the last one. The material passed in is left
        // alone.
        Destroy(std::exchange(m_copy, material->Copy()));
        graphic->SetMaterial(m_copy);
    }
}

void MaterialToggleTag::Describe(Fields<MaterialToggleTag>& fields) {
    fields.Base<ContentTag>();
    FIELD(m_trueMaterial);
    FIELD(m_falseMaterial);
}

void MaterialToggleTag::SetContent(const ContentValue& value) {
    GetComponent<Graphic>()->SetMaterial(value.ToBoolean() ? m_trueMaterial : m_falseMaterial);
}

void ShaderFloatTag::Describe(Fields<ShaderFloatTag>& fields) {
    fields.Base<ContentTag>();
    FIELD(m_shaderVariableName);
}

void ShaderFloatTag::SetContent(const ContentValue& value) {
    // The material is looked up at the first value and kept for later ones. Without a
    // GraphicMaterialCopy it is the shared material, so the float also changes for whatever else
    // uses that material.
    if (!m_material) {
        const auto copy = GetComponent<GraphicMaterialCopy>();
        m_material = copy ? copy->GetMaterial() : GetComponent<Graphic>()->SharedMaterial();
    }
    m_material->SetFloat(m_shaderVariableName, value.As<float>());
}

void SpriteTag::Describe(Fields<SpriteTag>& fields) {
    fields.Base<ContentTag>();
    FIELD(m_setNativeSize);
}

void SpriteTag::SetContent(const ContentValue& value) {
    const auto image = GetComponent<Image>();
    image->SetSprite(value.As<Ref<Sprite>>());
    // This has to follow SetSprite, because the native size comes from the sprite now assigned.
    if (m_setNativeSize) image->SetNativeSize();
}

void TextureTag::SetContent(const ContentValue& value) {
    GetComponent<RawImage>()->SetTexture(value.As<Ref<Texture>>());
}

}  // namespace quillby::korvel
