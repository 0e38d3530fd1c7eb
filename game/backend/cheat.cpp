/*
 * Decides whether a cheat component survives waking and whether typing has taken the keyboard. The
 * typing flag is shared by all cheats and keeps the last value it was told.
 */
#include "game/backend/cheat.h"

#include "engine/ui/controls/text_field.h"
#include "framework/data/build_info.h"
#include "game/backend/player.h"

namespace quillby::game {

COMPONENT(Cheat);

namespace {

bool windowsTyping = false;

}  // namespace

void Cheat::Describe(Fields<Cheat>& fields) {
    fields.Base<Behaviour>();
    FIELD(m_scope);
}

bool Cheat::AreCheatsShown() {
    // The build is asked first, so one without cheats does not touch the player here.
    return BuildInfo::Get()->cheats && Player::Instance()->Data().debug.showCheats;
}

bool Cheat::IsKeyboardTaken() {
    return windowsTyping || TextField::IsAnyEdited();
}

void Cheat::SetWindowsTyping(bool typing) {
    windowsTyping = typing;
}

void Cheat::OnAwake() {
    if (AreCheatsShown()) return;
    SetEnabled(false);
    Destroy(m_scope == Scope::SceneObject ? Ref<Object>(GetSceneObject()) : Ref<Object>(this));
}

}  // namespace quillby::game
