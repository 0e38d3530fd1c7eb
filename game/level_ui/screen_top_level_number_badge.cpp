/*
 * Keeps the level badge in step with the popup stack and the next level's difficulty. Popup events
 * and the loading of the world scene lead to OnPopupStackChanged, which decides on the canvas
 * sorting and on whether the Secrets button is shown. The two click methods then read that
 * button's state instead of working out the conditions again.
 */
#include "game/level_ui/screen_top_level_number_badge.h"

#include "engine/ui/canvas.h"
#include "game/backend/player.h"
#include "game/content/game_data.h"
#include "game/level_ui/level_difficulty_variants.h"
#include "game/level_ui/popups/level_start_popup.h"
#include "game/services/game_events.h"
#include "game/widgets/base_case_popup.h"
#include "game/widgets/tooltip_state.h"
#include "shared/config/board/board_enums.h"
#include "shared/config/client/client_configuration.h"

namespace quillby::game {

COMPONENT(ScreenTopLevelNumberBadge);

void ScreenTopLevelNumberBadge::Describe(Fields<ScreenTopLevelNumberBadge>& fields) {
    fields.Base<Behaviour>();
    FIELD(m_normalContent);
    FIELD(m_hardContent);
    FIELD(m_extremeContent);
    FIELD(m_secretsButton);
    FIELD(m_secretsProgressBar);
    METHOD(SecretsButtonClicked);
    METHOD(CasesButtonClicked);
}

void ScreenTopLevelNumberBadge::OnAwake() {
    m_canvas = GetComponent<Canvas>();
    EventManager::Register<KorvelEvents::PopupOpened>(this, &ScreenTopLevelNumberBadge::OnPopupStackChanged);
    EventManager::Register<KorvelEvents::PopupClosed>(this, &ScreenTopLevelNumberBadge::OnPopupStackChanged);
    EventManager::Register<GameEvents::WorldSceneLoaded>(this, [this] {
        Init();
        // Popups may already be open when the scene loads, so the stack is looked at once without
        // waiting for an event.
        OnPopupStackChanged();
    });
    EventManager::Register<GameEvents::NextLevelDifficulty>(this, &ScreenTopLevelNumberBadge::OnNextLevelDifficulty);
}

void ScreenTopLevelNumberBadge::OnEnabled() {
    // Uses the decision remembered in m_overrideSorting, so the canvas gets it again without
    // another look at the stack.
    ApplySorting();
}

void ScreenTopLevelNumberBadge::Init() {
    // With no difficulty known yet the look stays as it is until the NextLevelDifficulty event
    // brings one.
    if (const auto label = LevelDifficultyVariants::NextLevelDifficulty()) OnNextLevelDifficulty(*label);
}

// The topmost popup decides; a case popup under another popup offers nothing.
void ScreenTopLevelNumberBadge::OnPopupStackChanged() {
    const Ref<Popup> top = PopupHost::TopmostPopup();
    const bool isCasePopup = top && top.As<BaseCasePopup>();
    // Both kinds of popup raise the badge, but only the case popup can bring up the Secrets button
    // below.
    m_overrideSorting = isCasePopup || (top && top.As<LevelStartPopup>());
    ApplySorting();
    if (m_secretsButton) {
        m_secretsButton->SetActive(isCasePopup && GameData::Get()->GetClientConfiguration()->secretsEnabled &&
                                   Player::Instance()->IsSecretsUnlocked());
    }
}

void ScreenTopLevelNumberBadge::ApplySorting() {
    if (m_canvas) m_canvas->SetOverrideSorting(m_overrideSorting);
}

bool ScreenTopLevelNumberBadge::IsSecretsButtonShown() const {
    return m_secretsButton && m_secretsButton->IsActiveSelf();
}

void ScreenTopLevelNumberBadge::SecretsButtonClicked() {
    // A shown button means that a case popup is on top and Secrets are enabled and unlocked.
    // Otherwise the tap explains the progress, if there is a bar to do so.
    if (IsSecretsButtonShown()) {
        if (const Ref<BaseCasePopup> cases = PopupHost::Get<BaseCasePopup>()) cases->ShowSecrets();
    } else if (m_secretsProgressBar) {
        m_secretsProgressBar->ShowTooltip();
    }
}

void ScreenTopLevelNumberBadge::CasesButtonClicked() {
    // Without the Secrets button there are no two pages to switch between.
    if (!IsSecretsButtonShown()) return;
    if (const Ref<BaseCasePopup> cases = PopupHost::Get<BaseCasePopup>()) cases->ShowCases();
}

void ScreenTopLevelNumberBadge::OnNextLevelDifficulty(LevelDifficultyLabel label) {
    LevelDifficultyVariants::ShowVariant(label, m_normalContent, m_hardContent, m_extremeContent);
}

}  // namespace quillby::game
