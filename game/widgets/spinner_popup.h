#pragma once

#include <string_view>

#include "game/prelude.h"

namespace quillby::game {

// Blocks the screen while the game waits for a service. Its caption is for developers, and only they see it.
//
//     const Ref<SpinnerPopup> spinner = PopupHost::Show<SpinnerPopup>("Syncing with server...");
class SpinnerPopup : public Popup {
public:
    void SetMessage(std::string_view text) { SetTagContent("message", text); }
    void SetContent(ContentTable content) override;

protected:
    void OnAwake() override;
};

}  // namespace quillby::game
