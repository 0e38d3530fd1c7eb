/*
 * Puts a "Cheats" button over the game and starts the developer panels along with it. The button
 * and the game's openCheats hook share one slot for the open popup, so neither opens a second
 * while the slot is filled. StartPanels sets all of this up.
 */
#include "tools/panels/developer_buttons.h"

#include <imgui.h>

#include "game/backend/player.h"
#include "game/common/developer_hooks.h"
#include "game/level/game_scene.h"
#include "game/services/game_events.h"
#include "tools/panels/cheats_popup.h"
#include "tools/panels/console.h"
#include "tools/panels/debug_popups.h"
#include "tools/panels/level_cheats_popup.h"

namespace quillby::panels {
namespace {

// Kept outside the panel, because ToggleCheats and ShowCheats run without a DeveloperButtons
// object.
struct OpenCheats {
    Ref<Panel> panel;
};

}  // namespace

COMPONENT(DeveloperButtons);

void DeveloperButtons::Start() {
    Open<DeveloperButtons>("DeveloperButtons", true);
}

void DeveloperButtons::OnAwake() {
    Panel::OnAwake();
    EventManager::Register<game::GameEvents::LocalSaveLoaded>(this, &DeveloperButtons::OnLocalSaveLoaded);
    // The game may have read the save before the panels came.
    if (game::Player::ExistingInstance()) OnLocalSaveLoaded();
}

void DeveloperButtons::OnLocalSaveLoaded() {
    CheatsPopup::ApplyHalfResolution();
}

// The kind of popup is chosen at opening: the level's while a game scene exists, else the general
// one.
void DeveloperButtons::ToggleCheats() {
    Ref<Panel>& open = Service<OpenCheats>().panel;
    if (open) {
        open->Close();
        open = nullptr;
    } else if (game::GameScene::Instance()) {
        open = LevelCheatsPopup::Show();
    } else {
        open = CheatsPopup::Show();
    }
}

// Unlike the button, a request from the game never closes an open popup.
void DeveloperButtons::ShowCheats() {
    if (!Service<OpenCheats>().panel) ToggleCheats();
}

void DeveloperButtons::Draw() {
    BeginButton("##developer buttons", ButtonSide::Left);
    if (ImGui::Button("Cheats")) ToggleCheats();
    EndButton();
}

void StartPanels() {
    Overlay::Start();
    ConnectDebugPopups();
    Console::Start();
    DeveloperButtons::Start();
    game::DeveloperHooks::Get().openCheats = [] { DeveloperButtons::ShowCheats(); };
}

}  // namespace quillby::panels
