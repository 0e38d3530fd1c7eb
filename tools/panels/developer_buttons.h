#pragma once

#include "tools/panels/panel.h"

namespace quillby::panels {

// The button beside the console's that opens the cheats: the level's own in a level, else the player's.
class DeveloperButtons : public Panel {
public:
    static void Start();
    // Opens the panel that suits the scene, or closes it when it is open.
    static void ToggleCheats();
    // Opens it unless it is open.
    static void ShowCheats();

private:
    void OnAwake() override;
    void Draw() override;
    // The switches that the player's data keeps for the whole game take effect as it is loaded.
    void OnLocalSaveLoaded();
};

// Everything the developer's build shows over the game: the buttons, the console and the debug popups; the cheats
// buttons of the splash and of the map open the cheats too.
void StartPanels();

}  // namespace quillby::panels
