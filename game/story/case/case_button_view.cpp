/*
 * Drives the HUD's case button once the player's data is ready. OnStart hides the button and waits
 * for the login system; Init then creates the drawer, takes the current progress as already shown
 * and lets UpdateState set visibility, bar and key items. Later gains reach the bar through
 * RefreshCaseState, whose routine animates from the last shown value to the new one. That value is
 * static, so every case button reads and writes the same one.
 */
#include "game/story/case/case_button_view.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/backend/login/player_login_system.h"
#include "game/backend/player.h"
#include "game/content/game_data.h"
#include "game/content/localization/localization_screenshots.h"
#include "game/flow_api/game_flow.h"
#include "game/story/case/collection_reward_container.h"
#include "game/story/story_quests.h"
#include "game/tutorial/ftue.h"
#include "shared/meta/meta_game.h"

namespace quillby::game {
namespace {

bool ApproximatelyEqual(float a, float b) {
    // The tolerance scales with the larger value, and the tiny floor keeps it above zero: without
    // the floor, the strict comparison would call 0 and 0 different.
    const float tolerance =
        std::max(0.000001f * std::max(std::abs(a), std::abs(b)), 8 * std::numeric_limits<float>::denorm_min());
    return std::abs(a - b) < tolerance;
}

}  // namespace

COMPONENT(CaseButtonView);

void CaseButtonView::CollectionRewardContainerVariants::Describe(Fields<CollectionRewardContainerVariants>& fields) {
    FIELD(improvedCasePopup);
    FIELD(alwaysVisible);
}

void CaseButtonView::Describe(Fields<CaseButtonView>& fields) {
    fields.Base<Behaviour>();
    FIELD(m_caseProgressBar);
    FIELD(m_caseProgressBarHighlight);
    FIELD(m_keyItems);
    FIELD(m_isSecrets);
    FIELD(m_collectionContainer);
    FIELD(m_defaultCollectionRewardContainer);
    FIELD(m_collectionRewardContainerVariants);
    METHOD(Clicked);
}

int CaseButtonView::CurrentChapterId() const {
    const Ref<meta::MetaGame> metaGame = LoadedMetaGame();
    const bool isReport = m_isSecrets && metaGame && metaGame->CurrentSecretReport();
    if (WorldMap::SceneStartChapterId() > 0) {
        return isReport ? WorldMap::SceneStartSecretReportId() : WorldMap::SceneStartChapterId();
    }
    if (isReport) return metaGame->CurrentSecretReport()->id;
    const Ref<Player> player = Player::ExistingInstance();
    return player && metaGame ? player->CurrentChapterId() : 0;
}

float CaseButtonView::CalculateCaseProgress(int& progress, int& max) const {
    progress = 0;
    max = 0;
    const ProgressionConfiguration* progression = StoryQuests::Progression();
    if (!progression) return 0;
    const int id = CurrentChapterId();
    const StoryContent* content = m_isSecrets ? static_cast<const StoryContent*>(progression->FindSecretReport(id))
                                              : static_cast<const StoryContent*>(progression->FindChapter(id));
    if (!content) return 0;
    const std::span<const Collection> collections = content->Collections();
    // This index runs on across the phases, because each phase takes the next run of collections:
    // with phases of 2 and 1, the first takes collections 0 and 1, the second takes 2. Collections
    // beyond the phases' total are not counted, and a phase that asks for too many stops at the
    // end.
    size_t next = 0;
    for (const ChapterPhase& phase : content->phases) {
        for (int i = 0; i < phase.collections && next < collections.size(); ++i, ++next) {
            for (const CollectionItem& item : collections[next].items) {
                ++max;
                if (StoryQuests::IsCompleted(item.questId)) ++progress;
            }
        }
    }
    // No items gives 0 and avoids a division by zero; 3 found of 12 gives 0.25.
    return max > 0 ? static_cast<float>(progress) / max : 0;
}

// One passed test is enough: IsStarSystem with a level above 1, a chapter progress of at least 2,
// or a single found item in the current chapter. Without a loaded meta game the button stays
// locked.
bool CaseButtonView::IsUnlocked() const {
    const Ref<meta::MetaGame> metaGame = LoadedMetaGame();
    if (!metaGame) return false;
    if (metaGame->IsStarSystem() && metaGame->CurrentLevelNumber() > 1) return true;
    if (metaGame->ChapterProgress() >= 2) return true;
    const Chapter* chapter = metaGame->CurrentChapter();
    if (!chapter) return false;
    return std::ranges::any_of(chapter->Collections(), [&](const Collection& collection) {
        return std::ranges::any_of(
            collection.items, [&](const CollectionItem& item) { return metaGame->IsCollectionItemFound(item.id); });
    });
}

void CaseButtonView::UpdateState() {
    const bool unlocked = IsUnlocked();
    SetActive(unlocked);
    Invoke(this, {this, [this, unlocked] { SetActive(unlocked); }}, 0);
    // The bar takes the last shown value, not a fresh one, so that CoUpdateCaseProgress still has
    // a difference to animate.
    if (m_caseProgressBar) m_caseProgressBar->SetFillAmount(sm_lastShownProgress);
    if (m_caseProgressBarHighlight) m_caseProgressBarHighlight->SetActive(false);
    // A secrets button names the chapter that carries its report's id.
    const ProgressionConfiguration* progression = StoryQuests::Progression();
    if (const Chapter* chapter = progression ? progression->FindChapter(CurrentChapterId()) : nullptr) {
        for (CasePopup::KeyItem& slot : m_keyItems) slot.Update(*chapter);
    }
}

Steps CaseButtonView::CoUpdateCaseProgress() {
    int progress = 0;
    int max = 0;
    const float from = sm_lastShownProgress;
    const float to = CalculateCaseProgress(progress, max);
    // Stored before the animation, so a second run started meanwhile finds nothing to animate
    // unless the progress has moved again.
    sm_lastShownProgress = to;
    if (ApproximatelyEqual(from, to) || !m_caseProgressBarHighlight) co_return;

    Clock* clock = GameTimeManager::DefaultClock();
    m_caseProgressBarHighlight->SetFillAmount(0);
    m_caseProgressBarHighlight->SetActive(true);
    m_caseProgressBarHighlight->SetAlpha(1);
    // The highlight sweeps up from 0, and the bar joins in once the sweep passes its old value:
    // going from 0.4 to 0.6, the bar stands still until 0.4, then both grow to 0.6. The duration
    // is the new value but at least 0.5, so a sweep to 0.3 takes 0.5.
    co_yield Co::Wait(Tween::Value(this, 0, to, std::max(to, 0.5f),
                                   {this,
                                    [this, from](float value) {
                                        m_caseProgressBarHighlight->SetFillAmount(value);
                                        if (value > from && m_caseProgressBar) {
                                            m_caseProgressBar->SetFillAmount(value);
                                        }
                                    }})
                          .Ease(Ease::OutSine)
                          .Clock(clock));
    // The fade is not awaited: the routine goes on to its own wait of 0.2 while the fade, 0.5
    // long, runs on and hides the highlight at its end.
    Tween::Value(this, 1, 0, 0.5f, {this, [this](float alpha) { m_caseProgressBarHighlight->SetAlpha(alpha); }})
        .Ease(Ease::OutSine)
        .Clock(clock)
        .OnComplete({this, [this] { m_caseProgressBarHighlight->SetActive(false); }});
    co_yield Co::Wait(0.2f);
}

Ref<RectTransform> CaseButtonView::UpTarget() const {
    return IsActiveAndEnabled() ? RectTransform::Of(GetSceneObject()) : nullptr;
}

Ref<ICaseDrawer> CaseButtonView::CollectionDrawer() const {
    return m_collectionRewardContainer;
}

Routine CaseButtonView::RefreshCaseState() {
    return RunRoutine(this, CoUpdateCaseProgress());
}

void CaseButtonView::Clicked() {
    if (!FTUE::TryAction(UIAction::None)) return;
    if (const Ref<Popup> popup = StoryMap::ShowCollectionPopup())
        popup->onClose.push_back({this, &CaseButtonView::UpdateState});
}

void CaseButtonView::OnStart() {
    Behaviour::OnStart();
    // During localization screenshots the button is neither hidden nor initialised here.
    if (LocalizationScreenshots::IsRunning()) return;
    SetActive(false);
    PlayerLoginSystem::Instance()->DependencyManager().WaitInitialization({this, &CaseButtonView::Init});
}

// The onboarding may keep the drawer always in view, or give it the form that goes with the first-time case file.
Ref<game::CollectionRewardContainer> CaseButtonView::ChooseDrawerTemplate() const {
    const std::shared_ptr<const ClientConfiguration> client = GameData::Get()->GetClientConfiguration();
    const Ref<meta::MetaGame> metaGame = LoadedMetaGame();
    const int progress = metaGame ? metaGame->ChapterProgress() : 0;
    const CollectionRewardContainerVariants& variants = m_collectionRewardContainerVariants;
    // Tested first, so this variant wins when the onboarding asks for both. A variant left empty
    // falls through to the next choice and in the end to the default.
    if (client && client->ftueV3.ShouldAlwaysShowCollectionInScene(progress) && variants.alwaysVisible)
        return variants.alwaysVisible;
    if (client && client->ftueV3.ShouldUseImprovedCasePopup(progress) && variants.improvedCasePopup)
        return variants.improvedCasePopup;
    return m_defaultCollectionRewardContainer;
}

void CaseButtonView::Init() {
    // A drawer that already exists is kept, so a repeated Init does not add another.
    if (const Ref<game::CollectionRewardContainer> drawer = ChooseDrawerTemplate();
        drawer && !m_collectionRewardContainer)
        m_collectionRewardContainer =
            Instantiate(drawer, m_collectionContainer ? m_collectionContainer : GetTransform());
    int progress = 0;
    int max = 0;
    // Must come before UpdateState, which fills the bar from this value. Starting at the current
    // progress also keeps old progress from being animated as a gain.
    sm_lastShownProgress = CalculateCaseProgress(progress, max);
    UpdateState();
}

}  // namespace quillby::game
