/*
 * Carries out the look of a cutscene style on the stage's backgrounds, on character graphics and
 * on objects that show only with the style. A part either changes at once or starts a tween,
 * depending on whether its duration is zero. The stage is looked up afresh at every use and
 * nothing of it is kept, so the parts also work when there is no stage. Wherever a style's own
 * material is taken off, the material of the location then on stage replaces it.
 */
#include "game/tutorial/cutscene_style.h"

#include <limits>

#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "game/content/story/location_data.h"
#include "game/tutorial/cutscene_handler.h"

namespace quillby::game {
namespace {

bool IsZero(float seconds) {
    return std::abs(seconds) <= 8 * std::numeric_limits<float>::min() || std::abs(seconds) < 1e-6f;
}

// The weight is clamped, so it never goes past either colour: a channel going from 1 to 0.5 is
// 0.75 at t = 0.5 and stays 0.5 for any t above 1.
Color Mix(Color from, Color to, float t) {
    return from + (to - from) * Clamp01(t);
}

// The backgrounds of the stage, where it has them.
std::vector<Ref<RawImage>> Backgrounds() {
    // Gives an empty list without a stage and leaves out unset images, so callers loop without
    // checks of their own.
    const Ref<CutsceneHandler> stage = CutsceneHandler::ExistingInstance();
    if (!stage) return {};
    std::vector<Ref<RawImage>> images;
    for (const Ref<RawImage>& image : {stage->NormalBackground(), stage->BlurredBackground()}) {
        if (image) images.push_back(image);
    }
    return images;
}

Ref<LocationData> StagedLocation() {
    const Ref<CutsceneHandler> stage = CutsceneHandler::ExistingInstance();
    return stage ? stage->Location() : nullptr;
}

}  // namespace

COMPONENT(CutsceneBackgroundStyle);
COMPONENT(CutsceneCharacterStyle);
COMPONENT(CutsceneStyleElement);

void CutsceneBackgroundStyle::Describe(Fields<CutsceneBackgroundStyle>& fields) {
    fields.Base<Behaviour>();
    FIELD(m_material);
    FIELD(m_color);
    FIELD(m_appearDuration);
    FIELD(m_disappearDuration);
}

void CutsceneBackgroundStyle::Clear(Ref<FTUE>) {
    // Stopped first, since a tint still running would write its colour over the reset below.
    StopAllRoutines(this);
    Tween::Cancel(this);
    const Ref<LocationData> location = StagedLocation();
    for (const Ref<RawImage>& image : Backgrounds()) {
        // Only the tint is undone. The alpha is kept, so a background that was faded out does not
        // pop into view.
        image->SetColor(Color::WHITE.WithAlpha(image->GetColor().a));
        image->SetMaterial(location ? location->LocationMaterial() : nullptr);
    }
}

void CutsceneBackgroundStyle::Appear(Ref<FTUE>) {
    for (const Ref<RawImage>& image : Backgrounds()) image->SetMaterial(m_material);
    RunRoutine(this, CoTint(Color::WHITE, m_color, m_appearDuration, false));
}

void CutsceneBackgroundStyle::Disappear(Ref<FTUE>) {
    RunRoutine(this, CoTint(m_color, Color::WHITE, m_disappearDuration, true));
}

Steps CutsceneBackgroundStyle::CoTint(Color from, Color to, float seconds, bool restoreMaterial) {
    if (IsZero(seconds)) {
        // A zero duration sets the final colour directly, without a tween.
        for (const Ref<RawImage>& image : Backgrounds()) image->SetColor(to);
    } else {
        // The tween belongs to this part, which is how Clear can cancel it. The images are fetched
        // on every update, not captured.
        co_yield Co::Wait(Tween::Value(this, 0, 1, seconds, [from, to](float t) {
                              for (const Ref<RawImage>& image : Backgrounds()) image->SetColor(Mix(from, to, t));
                          }).Ease(Ease::InOutSine));
    }
    if (!restoreMaterial) co_return;
    // Read after the wait, so a location that changed during the fade gives its own material, not
    // the one it had at the start.
    const Ref<LocationData> location = StagedLocation();
    for (const Ref<RawImage>& image : Backgrounds())
        image->SetMaterial(location ? location->LocationMaterial() : nullptr);
}

void CutsceneCharacterStyle::Describe(Fields<CutsceneCharacterStyle>& fields) {
    fields.Base<Behaviour>();
    FIELD(m_material);
    FIELD(m_color);
}

void CutsceneCharacterStyle::Apply(Ref<Graphic> graphic) const {
    graphic->SetMaterial(m_material);
    graphic->SetColor(m_color);
}

void CutsceneCharacterStyle::Reset(Ref<Graphic> graphic) {
    const Ref<LocationData> location = StagedLocation();
    graphic->SetMaterial(location ? location->LocationCharacterMaterial() : nullptr);
    graphic->SetColor(Color::WHITE);
}

void CutsceneStyleElement::Describe(Fields<CutsceneStyleElement>& fields) {
    fields.Base<Behaviour>();
    FIELD(m_root);
    FIELD(m_canvasGroup);
    FIELD(m_appearDuration);
    FIELD(m_disappearDuration);
}

void CutsceneStyleElement::Clear(Ref<FTUE>) {
    if (m_root) m_root->SetActive(false);
}

void CutsceneStyleElement::Appear(Ref<FTUE>) {
    // The object is switched on before the check for a group, so an element without one simply
    // appears at full strength.
    if (m_root) m_root->SetActive(true);
    if (!m_canvasGroup) return;
    if (IsZero(m_appearDuration)) {
        m_canvasGroup->SetAlpha(1);
        return;
    }
    m_canvasGroup->SetAlpha(0);
    Tween::Value(m_canvasGroup, 0, 1, m_appearDuration, [group = m_canvasGroup](float alpha) {
        group->SetAlpha(alpha);
    }).Ease(Ease::InOutSine);
}

void CutsceneStyleElement::Disappear(Ref<FTUE>) {
    if (m_canvasGroup && !IsZero(m_disappearDuration)) {
        m_canvasGroup->SetAlpha(1);
        Tween::Value(m_canvasGroup, 1, 0, m_disappearDuration,
                     [group = m_canvasGroup](float alpha) { group->SetAlpha(alpha); })
            .Ease(Ease::InOutSine)
            .OnComplete([root = m_root] {
                // The root is switched off only when the fade is done, or the fade would not be
                // seen. It may be gone by then, hence the check.
                if (root) root->SetActive(false);
            });
        return;
    }
    if (m_canvasGroup) m_canvasGroup->SetAlpha(0);
    if (m_root) m_root->SetActive(false);
}

}  // namespace quillby::game
