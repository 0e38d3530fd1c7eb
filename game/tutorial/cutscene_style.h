#pragma once

#include "engine/render/material.h"
#include "game/prelude.h"

namespace quillby::game {

class FTUE;

// One part of the look of a cutscene's style: darkness, a flashback, night, the frame of a radio. The director keeps
// an object for each style and calls the parts on it as the style comes and goes.
class CutsceneStyleBase : public Behaviour {
public:
    virtual void Clear(Ref<FTUE> /*ftue*/) {}
    virtual void Appear(Ref<FTUE> /*ftue*/) {}
    virtual void Disappear(Ref<FTUE> /*ftue*/) {}
};

// Tints the stage's backgrounds, and draws them with a material of its own until the style goes.
class CutsceneBackgroundStyle : public CutsceneStyleBase {
public:
    static void Describe(Fields<CutsceneBackgroundStyle>& fields);

    // A style cut off with its scene gives the stage back its own colour and material at once.
    void Clear(Ref<FTUE> ftue) override;
    void Appear(Ref<FTUE> ftue) override;
    void Disappear(Ref<FTUE> ftue) override;

private:
    Steps CoTint(Color from, Color to, float seconds, bool restoreMaterial);

    Ref<Material> m_material;
    Color m_color = Color::WHITE;
    float m_appearDuration = 1;
    float m_disappearDuration = 1;
};

// How the characters look under the style.
class CutsceneCharacterStyle : public CutsceneStyleBase {
public:
    static void Describe(Fields<CutsceneCharacterStyle>& fields);

    void Apply(Ref<Graphic> graphic) const;
    // In the light of the location on stage.
    static void Reset(Ref<Graphic> graphic);

private:
    Ref<Material> m_material;
    Color m_color = Color::WHITE;
};

// Something that shows only with the style, such as a device's frame or a vignette; it fades when it has a group.
class CutsceneStyleElement : public CutsceneStyleBase {
public:
    static void Describe(Fields<CutsceneStyleElement>& fields);

    void Clear(Ref<FTUE> ftue) override;
    void Appear(Ref<FTUE> ftue) override;
    void Disappear(Ref<FTUE> ftue) override;

private:
    Ref<SceneObject> m_root;
    Ref<CanvasGroup> m_canvasGroup;
    float m_appearDuration = 0;
    float m_disappearDuration = 0;
};

}  // namespace quillby::game
