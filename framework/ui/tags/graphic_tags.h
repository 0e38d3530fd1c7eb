#pragma once

#include "engine/render/material.h"
#include "framework/ui/ui_view.h"

// Content tags that change how their object looks. Each says which values it takes.
namespace quillby::korvel {

// A float: the graphic's alpha.
class AlphaTag : public ContentTag {
public:
    static void Describe(Fields<AlphaTag>& fields);
    void SetContent(const ContentValue& value) override;

private:
    void OnAwake() override;

    bool m_multiplyWithInitialValue = false;
    float m_initialAlpha = 1;
};

// A boolean: one of two alphas for the graphic and the canvas group, whichever are there.
class AlphaToggleTag : public ContentTag {
public:
    static void Describe(Fields<AlphaToggleTag>& fields);
    void SetContent(const ContentValue& value) override;

private:
    void OnAwake() override;

    float m_trueAlpha = 1;
    float m_falseAlpha = 1;
    bool m_multiplyWithInitialValue = false;
    float m_initialAlpha = 1;
    float m_initialGroupAlpha = 1;
};

// A float: the canvas group's alpha.
class CanvasGroupAlphaTag : public ContentTag {
public:
    void SetContent(const ContentValue& value) override;
};

// A Color for the graphic.
class ColorTag : public ContentTag {
public:
    void SetContent(const ContentValue& value) override;
};

// A boolean: one of two colours for the graphic.
class ColorToggleTag : public ContentTag {
public:
    static void Describe(Fields<ColorToggleTag>& fields);
    void SetContent(const ContentValue& value) override;

private:
    Color m_trueColor;
    Color m_falseColor;
};

// A float: how full the image is.
class FillTag : public ContentTag {
public:
    void SetContent(const ContentValue& value) override;
};

// A Material for the graphic; anything else takes its material away. A label gets a copy, and ignores anything else.
class MaterialTag : public ContentTag {
public:
    void SetContent(const ContentValue& value) override;

private:
    void OnDestroyed() override;

    Ref<Material> m_copy;
};

// A boolean: one of two materials for the graphic.
class MaterialToggleTag : public ContentTag {
public:
    static void Describe(Fields<MaterialToggleTag>& fields);
    void SetContent(const ContentValue& value) override;

private:
    Ref<Material> m_trueMaterial;
    Ref<Material> m_falseMaterial;
};

// A float for one value of the graphic's material, which is shared unless there is a `GraphicMaterialCopy`.
class ShaderFloatTag : public ContentTag {
public:
    static void Describe(Fields<ShaderFloatTag>& fields);
    void SetContent(const ContentValue& value) override;

private:
    std::string m_shaderVariableName;
    Ref<Material> m_material;
};

// A Sprite, or none, for the image.
class SpriteTag : public ContentTag {
public:
    static void Describe(Fields<SpriteTag>& fields);
    void SetContent(const ContentValue& value) override;

private:
    bool m_setNativeSize = false;
};

// A Texture, or none, for the raw image.
class TextureTag : public ContentTag {
public:
    void SetContent(const ContentValue& value) override;
};

}  // namespace quillby::korvel
