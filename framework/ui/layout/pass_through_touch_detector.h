#pragma once

#include "framework/runtime/behaviour.h"

namespace quillby::korvel {

// Reports touches anywhere on the screen while it is enabled, without taking them from the buttons that they hit.
class PassThroughTouchDetector : public Behaviour {
public:
    static void Describe(Fields<PassThroughTouchDetector>& fields);

    Signal<> OnTouch;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void HandleTouch(Vec2 position);

    bool m_ignoreTouchesOnInteractableChildren = true;
    MethodCall m_onTouch;
};

}  // namespace quillby::korvel
