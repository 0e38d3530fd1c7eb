/*
 * Shows the "message" caption to developers only, and applies the sorting override again whenever
 * the content is set.
 */
#include "game/popups/spinner_popup.h"

#include "framework/data/build_info.h"
#include "game/backend/player.h"
#include "game/popups/popup_sorting.h"

namespace quillby::game {
namespace {

// Takes both a build with cheats and an existing player whose debug data shows them; if either is
// missing the caption is hidden.
bool ShowsDeveloperTexts() {
    const BuildInfo* build = BuildInfo::Get();
    const Ref<Player> player = Player::ExistingInstance();
    return build && build->cheats && player && player->Data().debug.showCheats;
}

}  // namespace

COMPONENT(SpinnerPopup);

void SpinnerPopup::OnAwake() {
    Popup::OnAwake();
    if (const Ref<ContentTag> caption = FindTag("message")) caption->SetActive(ShowsDeveloperTexts());
}

void SpinnerPopup::SetContent(ContentTable content) {
    Popup::SetContent(content);
    ApplySortingOverride(*this);
}

}  // namespace quillby::game
