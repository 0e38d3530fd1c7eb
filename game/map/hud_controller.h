#pragma once

#include <vector>

#include "game/flow_api/game_flow.h"
#include "game/prelude.h"

namespace quillby::game {

class ICaseButton;

// Shows, hides and fades the world map's HUD. Its alpha is that of the canvas group on its own object.
class HUDController : public Behaviour, public IHUDController {
public:
    struct ObjectLinks {
        std::vector<Ref<SceneObject>> hudElements;
        Ref<ICaseButton> caseButton;

        static void Describe(Fields<ObjectLinks>& fields);
    };

    static constexpr float FADE_DURATION = 0.3f;

    static void Describe(Fields<HUDController>& fields);

    bool IsHUDVisible() const { return m_isHUDVisible; }
    float HUDAlpha() const;

    void SetHUDVisible(bool visible) override;
    void UpdateHUDButtons() override;
    TweenHandle FadeOutHUD() override;
    TweenHandle FadeInHUD() override;
    void SetHUDAlpha(float alpha) override;
    Routine RestoreHUD() override;
    Ref<ICaseButton> CaseButton() const override { return m_objectLinks.caseButton; }

protected:
    void OnStart() override;

private:
    Ref<CanvasGroup> Group() const;
    Steps CoRestoreHUD(TweenHandle fade);

    ObjectLinks m_objectLinks;
    bool m_isHUDVisible = true;
};

}  // namespace quillby::game
