#pragma once

#include "game/prelude.h"

namespace quillby::game {

// The base of a component that is only for developers. It removes itself as it wakes, unless the build has cheats and
// the player's data shows them. A subclass that overrides `OnAwake` calls this one.
class Cheat : public Behaviour {
public:
    // What goes.
    NESTED_ENUMERATION(Scope, Component, SceneObject);

    static void Describe(Fields<Cheat>& fields);
    static bool AreCheatsShown();
    // Whether the keys are being typed into a field, the game's own or a developer window's, so that a cheat's keys
    // leave them alone.
    static bool IsKeyboardTaken();
    // The developer windows tell, frame by frame, whether one of their fields is edited.
    static void SetWindowsTyping(bool typing);

    Scope CheatScope() const { return m_scope; }

protected:
    void OnAwake() override;

private:
    Scope m_scope = Scope::Component;
};

}  // namespace quillby::game
