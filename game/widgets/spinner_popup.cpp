/*
 * Shows the waiting popup on one of three layers and hides its caption from players. Prompts packs
 * the caption and any sorting override into the popup's content, and SetContent applies the
 * override after the base class has taken that content in.
 */
#include "game/widgets/spinner_popup.h"

#include <stdexcept>

#include "framework/data/build_info.h"
#include "game/backend/player.h"
#include "game/backend/prompts.h"
#include "game/widgets/popup_sorting.h"

namespace quillby::game {
namespace {

// Without build info or an existing player the answer is false, so a spinner shown that early has
// no visible caption.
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

Ref<Popup> Prompts::ShowSpinner(std::string_view caption, SpinnerLayer layer) {
    switch (layer) {
        case SpinnerLayer::Popups: return PopupHost::Show<SpinnerPopup>(caption);
        case SpinnerLayer::Critical:
            return PopupHost::Show<SpinnerPopup>({{"message", caption}, {"overrideSortingLayer", "CriticalPopup"}});
        case SpinnerLayer::TopOfCritical:
            return PopupHost::Show<SpinnerPopup>(
                {{"message", caption}, {"overrideSortingLayer", "CriticalPopup"}, {"sortingOrder", 10000}});
    }
    // The switch has no default, so this is reached only by a value that none of its cases names.
    throw std::invalid_argument(fmt::format("Missing spinner layer: {}", layer));
}

void Prompts::SetSpinnerCaption(Ref<Popup> spinner, std::string_view caption) {
    if (const Ref<SpinnerPopup> shown = spinner.As<SpinnerPopup>()) shown->SetMessage(caption);
}

}  // namespace quillby::game
