#include "game/events/secrets/secrets_progress_bar.h"

#include <algorithm>
#include <span>

#include "engine/ui/image.h"
#include "game/backend/case_collections.h"
#include "game/backend/player.h"
#include "game/content/localization/localized_text.h"
#include "game/services/game_events.h"
#include "shared/meta/events/secrets_event.h"
#include "shared/meta/meta_game.h"

namespace quillby::game {
namespace {

constexpr int WEEKS_WITHOUT_EVENT = 4;

}  // namespace

// The outro last shown names its report by id; the reports are numbered from wherever the story leaves off, so it is
// the report's place among them that tells whether it was the last.
bool HasShownLastSecretsOutro() {
    const Ref<meta::MetaGame> metaGame = Player::Instance()->MetaGame();
    if (!metaGame) return false;
    const ProgressionConfiguration& progression = metaGame->Progression();
    const int shown = Player::Instance()->Data().localData.lastShownSecretsOutro;
    return !progression.secretReports.empty() &&
           progression.GetSecretReportOrderNumber(shown) == std::ssize(progression.secretReports);
}

COMPONENT(SecretsProgressBar);

void SecretsProgressBar::Describe(Fields<SecretsProgressBar>& fields) {
    fields.Base<UIView>();
    FIELD(m_mask);
    FIELD(m_weekText);
    FIELD(m_toolTipTemplate);
    FIELD(m_toolTipTarget);
}

void SecretsProgressBar::OnAwake() {
    UIView::OnAwake();
    EventManager::Register<GameEvents::QuestsUpdated>(this, &SecretsProgressBar::UpdateState);
    UpdateState();
    RegisterUpdate();
}

// Between the end of one week and the start of the next the event is dropped for a moment; the week named stays until
// the next one is known.
void SecretsProgressBar::OnUpdate() {
    const Ref<meta::MetaGame> metaGame = Player::Instance()->MetaGame();
    const std::shared_ptr<meta::SecretsEvent> event = metaGame ? metaGame->GetSecretsEvent() : nullptr;
    if (event && (event->Week() != m_shownWeek || event->MaxWeek() != m_shownTotalWeeks)) UpdateState();
}

// A tooltip shown elsewhere than under the bar would outlive it, and so would its wait for a touch.
void SecretsProgressBar::OnDestroyed() {
    m_tooltip.DisposeTooltip();
}

Ref<SceneObject> SecretsProgressBar::ShowTooltip(Ref<SceneObject> tooltipTemplate, Ref<SceneElement> target) {
    return m_tooltip.ShowTooltip(tooltipTemplate, target);
}

float SecretsProgressBar::CurrentPhaseFill() {
    const Ref<meta::MetaGame> metaGame = Player::Instance()->MetaGame();
    const SecretReport* current = metaGame ? metaGame->CurrentSecretReport() : nullptr;
    const SecretReport* report = current ? metaGame->Progression().FindSecretReport(current->id) : nullptr;
    if (!report) return 0;

    const std::span<const Collection> collections = report->Collections();
    size_t offset = 0;
    int lastCompletedPhase = 0;
    float fill = 0;
    for (size_t index = 0; index < report->phases.size() && offset < collections.size(); ++index) {
        const Collection& first = collections[offset];
        if (CaseCollections::IsCollectionCompleted(first.id)) {
            lastCompletedPhase = static_cast<int>(index);
            offset += std::max(report->phases[index].collections, 0);
            continue;
        }
        const auto revealed = std::ranges::count_if(
            first.items, [&](const CollectionItem& item) { return metaGame->HasCompletedQuest(item.questId); });
        fill = static_cast<float>(revealed) / ITEMS_PER_PHASE;
        break;
    }
    Log::Warning("Progress: {} {}", fill, lastCompletedPhase);
    return fill;
}

void SecretsProgressBar::UpdateState() {
    const Ref<meta::MetaGame> metaGame = Player::Instance()->MetaGame();
    if (!metaGame) return;
    const float fill = CurrentPhaseFill();
    if (m_mask) m_mask->SetFillAmount(fill);

    const std::shared_ptr<meta::SecretsEvent> event = metaGame->GetSecretsEvent();
    m_shownWeek = event ? event->Week() : 1;
    m_shownTotalWeeks = event ? event->MaxWeek() : WEEKS_WITHOUT_EVENT;
    if (m_weekText) {
        m_weekText->SetArgument("currentWeek", m_shownWeek);
        m_weekText->SetArgument("totalWeeks", m_shownTotalWeeks);
    }
    SetTagContent("hideProgressBar",
                  metaGame->CurrentSecretReportHasLeaderboard() && metaGame->IsSecretsBlockedByKeyQuest());
    SetTagContent("isSecretsEOC", HasShownLastSecretsOutro());
}

Steps SecretsProgressBar::CoIterateLocalizationScreenshotContent(Ref<LocalizationScreenshots> screenshots) {
    // The week shown is the walk's own, not the running event's.
    UnregisterUpdate();
    if (m_mask) m_mask->SetFillAmount(0.5f);
    if (m_weekText) {
        m_weekText->SetArgument("currentWeek", 2);
        m_weekText->SetArgument("totalWeeks", 4);
    }
    SetTagContent("hideProgressBar", false);
    co_yield TakeScreenshotOf(this, screenshots, "UI/Secrets/ProgressBar/Story");
    SetTagContent("hideProgressBar", true);
    co_yield TakeScreenshotOf(this, screenshots, "UI/Secrets/ProgressBar/Leaderboard");
}

}  // namespace quillby::game
