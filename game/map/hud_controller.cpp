/*
 * Controls the HUD in two independent ways: by switching its listed elements on and off, and by
 * the alpha of one canvas group. Fading does not touch the visibility flag, so a caller that wants
 * the elements off after a fade must also call SetHUDVisible. RestoreHUD combines both for a
 * hidden HUD.
 */
#include "game/map/hud_controller.h"

#include "engine/ui/canvas.h"
#include "game/widgets/case_button.h"

namespace quillby::game {

COMPONENT(HUDController);

void HUDController::ObjectLinks::Describe(Fields<ObjectLinks>& fields) {
    FIELD(hudElements);
    FIELD(caseButton);
}

void HUDController::Describe(Fields<HUDController>& fields) {
    fields.Base<Behaviour>();
    FIELD(m_objectLinks);
}

void HUDController::OnStart() {
    const Ref<Canvas> canvas = GetComponent<Canvas>();
    // A camera already set on the canvas is kept; the main camera only fills a gap.
    if (canvas && !canvas->GetCamera()) {
        if (const Ref<SceneObject> main = SceneObject::FindWithTag("MainCamera")) {
            canvas->SetCamera(main->GetComponent<Camera>());
        }
    }
}

Ref<CanvasGroup> HUDController::Group() const {
    return GetSceneObject()->GetOrAddComponent<CanvasGroup>();
}

float HUDController::HUDAlpha() const {
    return Group()->Alpha();
}

void HUDController::SetHUDVisible(bool visible) {
    m_isHUDVisible = visible;
    for (const Ref<SceneObject>& element : m_objectLinks.hudElements) {
        if (element) element->SetActive(visible);
    }
}

void HUDController::SetHUDAlpha(float alpha) {
    Group()->SetAlpha(alpha);
}

TweenHandle HUDController::FadeInHUD() {
    const Ref<CanvasGroup> group = Group();
    const float alpha = group->Alpha();
    // The time shrinks with the distance left: from alpha 0.5 the fade takes 0.15 seconds, so an
    // interrupted fade reverses at the same average pace.
    return Tween::Value(group, alpha, 1, (1 - alpha) * FADE_DURATION, [group](float a) { group->SetAlpha(a); })
        .Ease(Ease::InSine);
}

TweenHandle HUDController::FadeOutHUD() {
    const Ref<CanvasGroup> group = Group();
    const float alpha = group->Alpha();
    return Tween::Value(group, alpha, 0, alpha * FADE_DURATION, [group](float a) { group->SetAlpha(a); })
        .Ease(Ease::InSine);
}

Routine HUDController::RestoreHUD() {
    if (m_isHUDVisible) return {};
    // Alpha goes to 0 before the elements are switched on, so they do not flash at full strength,
    // and the fade then starts from 0.
    SetHUDAlpha(0);
    SetHUDVisible(true);
    return RunRoutine(this, CoRestoreHUD(FadeInHUD()));
}

Steps HUDController::CoRestoreHUD(TweenHandle fade) {
    co_yield Co::Wait(fade);
}

void HUDController::UpdateHUDButtons() {
    if (m_objectLinks.caseButton) m_objectLinks.caseButton->UpdateState();
}

}  // namespace quillby::game
