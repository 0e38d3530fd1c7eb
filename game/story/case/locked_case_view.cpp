/*
 * Draws a case or secret report as a card and later plays its change of state. SetContent comes
 * first: it resolves the content, works out whether it is completed, ongoing or locked, and writes
 * the tags and pictures. The trigger methods then move the card on from the look that was held
 * back for a just completed case. m_bannerVisible remembers whether the card has a banner, while
 * the showBanner tag stays off until AllowBanner copies that value into it.
 */
#include "game/story/case/locked_case_view.h"

#include <algorithm>

#include "engine/animation/animation.h"
#include "engine/ui/image.h"
#include "engine/ui/layout/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "framework/util/transform_extensions.h"
#include "game/audio/audio_wrapper.h"
#include "game/backend/player.h"
#include "game/content/content_database.h"
#include "game/content/story/season_data.h"
#include "game/content/story/story_data.h"
#include "game/story/case/avatar_rewards_view.h"
#include "game/story/case/elite_avatars_reward_item_tooltip.h"
#include "game/story/case/secrets_elite_avatars_reward_popup.h"
#include "shared/config/master_configuration.h"
#include "shared/meta/meta_game.h"

namespace quillby::game {
namespace {

constexpr Color BLACK{0, 0, 0, 1};
constexpr Color WHITE{1, 1, 1, 1};

// The distinct tags of the case's final items, in the order they first appear.
std::vector<CollectionItemTag> KeyItemTags(const StoryContent& content) {
    std::vector<CollectionItemTag> tags;
    for (const CollectionItem& item : content.finalTagItems) {
        // Items tagged A, B, A give A, B. The order matters, since UpdateKeyItems pairs each tag
        // by position with a slot and a key item of the season.
        if (std::ranges::find(tags, item.tag) == tags.end()) tags.push_back(item.tag);
    }
    return tags;
}

// Whether the case that a report tells more of has been solved: until then its report shows nothing of it.
// A report stands at the number of the case it belongs to.
bool IsCaseOfReportSolved(const ProgressionConfiguration& progression, const meta::MetaGame& metaGame, int reportId) {
    const int chapterId = progression.GetChapterId(progression.GetSecretReportNumber(reportId));
    // A negative id stands for no chapter, and its report counts as unsolved.
    return chapterId >= 0 && metaGame.IsChapterCompleted(chapterId);
}

}  // namespace

COMPONENT(LockedCaseView);

void LockedCaseView::Describe(Fields<LockedCaseView>& fields) {
    fields.Base<UIView>();
    FIELD(m_keyItems);
    FIELD(m_caseFgImage);
    FIELD(m_caseBgImage);
    FIELD(m_caseBgColor);
    FIELD(m_bannerRipAnimation);
    FIELD(m_bannerRipParticles);
    FIELD(m_checkMark);
    FIELD(m_titleLayout);
    FIELD(m_titleCompletedLayout);
    FIELD(m_titleLockedLayout);
    FIELD(m_avatarRewardsView);
    FIELD(m_lockedAvatarTooltip);
    FIELD(m_tooltipContainer);
    METHOD(ViewCollection);
    METHOD(ShowAvatarRewardsTooltip);
    METHOD(CloseClicked);
}

// In report mode chapterId holds a report's id, not a chapter's. The optional arguments replace
// what would be read from the player's state. An unknown id is logged and leaves the card's tags
// as they were.
void LockedCaseView::SetContent(CasePopup::Mode mode, int chapterId, bool justCompleted,
                                std::optional<bool> overrideCompleted, std::optional<bool> overrideOngoing,
                                std::optional<meta::GameState> overrideGameState) {
    const ProgressionConfiguration& progression = CurrentProgression();
    const bool isReport = mode == CasePopup::Mode::SecretReport;
    // Both results are cast to their common base, as the two branches of the conditional need one
    // type.
    m_storyContent = isReport ? static_cast<const StoryContent*>(progression.FindSecretReport(chapterId, false))
                              : static_cast<const StoryContent*>(progression.FindChapter(chapterId, false));
    if (!m_storyContent) {
        Log::Error("Missing chapter: {}", chapterId);
        return;
    }
    m_mode = mode;
    m_chapterId = chapterId;
    m_justCompleted = justCompleted;
    m_caseSolved = false;
    const meta::MetaGame& metaGame = *Player::Instance()->MetaGame();

    const Chapter* current = metaGame.CurrentChapter();
    // These start out with the chapter's values; for a report the name, both flags, the format and
    // the number are all replaced below.
    std::string name = ChapterData::GetLocalizationName(chapterId);
    bool completed = overrideCompleted.value_or(metaGame.IsChapterCompleted(chapterId));
    bool ongoing = overrideOngoing.value_or(current && current->id == chapterId && !completed);
    const meta::GameState state = overrideGameState.value_or(metaGame.GameState());
    auto [format, number] = ChapterData::GetCaseNameFormatAndNumber(chapterId);

    if (isReport) {
        name = SecretReportData::GetLocalizationName(chapterId);
        // A report just completed counts as completed even if the player's state does not say so
        // yet.
        completed = overrideCompleted.value_or(metaGame.IsSecretReportCompleted(chapterId) || justCompleted);
        const SecretReport* report = metaGame.CurrentSecretReport();
        // The current report is ongoing only once the player has confirmed the secrets intro.
        ongoing =
            overrideOngoing.value_or(!completed && Player::Instance()->Data().localData.secrets.hasConfirmedIntro &&
                                     report && report->id == chapterId);
        if (!progression.chapters.empty())
            SetTagContent("lastCaseName", ChapterData::GetLocalizationName(progression.chapters.back().id));
        // Settled before the avatar view is filled, because it decides what that view may show.
        // For a chapter the flag stays false.
        m_caseSolved = completed || IsCaseOfReportSolved(progression, metaGame, chapterId);
        if (m_avatarRewardsView) m_avatarRewardsView->SetSecretReport(chapterId, m_caseSolved);
        SetTagContent("report", int64_t{progression.GetSecretReportOrderNumber(chapterId) - 1});
        std::tie(format, number) = SecretReportData::GetSecretNameFormatAndNumber(chapterId);
    } else {
        const int position = progression.GetChapterNumber(chapterId);
        // The level is the sum of the end progress of the chapters before this one. At position 3,
        // with 10 and 12 for the first two, it is 22; at position 1 it is 0.
        int level = 0;
        for (int i = 0; i + 1 < position && i < static_cast<int>(progression.chapterOrder.size()); ++i)
            level += progression.GetChapterEndProgress(progression.chapterOrder[i]);
        SetTagContent("level", int64_t{level});
        // Once the game has moved on to the secrets no chapter is ongoing, not even through the
        // override.
        if (state == meta::GameState::Secrets) ongoing = false;
    }

    SetTagContent("caseNameFormat", format);
    SetTagContent("caseNumber", int64_t{number});
    SetTagContent("caseName", name);
    ShowStanding(completed, ongoing);
    // A report's cover shows who its case was about, so it keeps the figure back until that case is solved, even while
    // the report itself is open.
    ShowSeasonPictures(isReport ? "Secrets1" : "Season1", !isReport || m_caseSolved);

    // The banner waits for AllowBanner, whatever ShowStanding recorded.
    SetTagContent("showBanner", false);
    SetTagContent("solveAllCasesVisible", false);
    SetTagContent("comingsoonLabel", state == meta::GameState::Secrets);
    // Runs after ShowSeasonPictures, which loads the season data the key items are read from.
    UpdateKeyItems(std::nullopt);
    RunRoutine(this, CoRefreshTitles());
    if (ongoing) SetTagContent("caseProgress", 0.0f);
}

// Solved, running or locked, with the banner and the colours that go with it.
void LockedCaseView::ShowStanding(bool completed, bool ongoing) {
    SetTagContent("completed", completed);
    SetTagContent("checkmarkVisible", completed);
    SetTagContent("locked", !ongoing && !completed);
    SetTagContent("ongoing", ongoing);
    SetTagContent("viewCollectionButton", ongoing || completed);
    SetTagContent("avatarRewardsVisible", !completed);
    // Only recorded here; the tag that shows the banner is written elsewhere.
    m_bannerVisible = !ongoing && !completed;
    SetColors(ongoing || completed);

    // Before its end plays, a case looks as it did: solved without its check mark, the next one still locked.
    if (m_justCompleted) {
        // The case just solved stays lit, while the next one, ongoing but not completed, goes dark
        // again.
        SetColors(completed);
        SetTagContent("viewCollectionButton", false);
        SetTagContent("checkmarkVisible", false);
        // An ongoing card here is the next case: it is put back to locked with its banner, which
        // TriggerUnlock undoes.
        if (ongoing) {
            SetTagContent("locked", true);
            SetTagContent("ongoing", false);
            m_bannerVisible = true;
        }
        // The avatar rewards stay in view so that CoTriggerCompleted can play their collection
        // before hiding them.
        SetTagContent("avatarRewardsVisible", true);
    }
}

// The case's own background and foreground, from its season; the foreground only where it may be seen.
void LockedCaseView::ShowSeasonPictures(const std::string& seasonId, bool showFigure) {
    // Kept in a member because UpdateKeyItems looks up the same chapter in it later.
    m_seasonData = ContentDatabase::FindSeason(seasonId);
    const SeasonData::ChapterConfig* season = m_seasonData ? m_seasonData->FindChapter(m_chapterId) : nullptr;
    if (!m_seasonData) Log::Warning("Missing season data!");
    if (season) {
        if (m_caseBgImage && season->background) m_caseBgImage->SetSprite(season->background);
        if (m_caseFgImage && season->foreground) m_caseFgImage->SetSprite(season->foreground);
    }
    // Stands apart from the season lookup, so the figure is hidden when it must be even if no
    // season data was found.
    if (m_caseFgImage) m_caseFgImage->GetSceneObject()->SetActive(showFigure);
}

// Lit, the case's picture shows as it is; unlit, its figures are a dark shape on the card's colour.
void LockedCaseView::SetColors(bool lit) {
    if (m_caseBgImage) m_caseBgImage->SetColor(lit ? WHITE : m_caseBgColor);
    if (m_caseFgImage) m_caseFgImage->SetColor(lit ? WHITE : BLACK);
}

void LockedCaseView::UpdateKeyItems(std::optional<bool> overrideFound) {
    const SeasonData::ChapterConfig* season = m_seasonData ? m_seasonData->FindChapter(m_chapterId) : nullptr;
    const std::vector<CollectionItemTag> tags =
        m_storyContent ? KeyItemTags(*m_storyContent) : std::vector<CollectionItemTag>{};
    for (size_t i = 0; i < m_keyItems.size(); ++i) {
        CasePopup::KeyItem& slot = m_keyItems[i];
        // A slot needs both a tag and a key item of the season at its index: with 5 slots, 3 tags
        // and 4 key items, the first 3 show and the rest are switched off. Without story content
        // there are no tags, so m_storyContent is never null past this test.
        const bool shown = i < tags.size() && season && i < season->keyItems.size();
        if (slot.sceneObject) slot.sceneObject->SetActive(shown);
        if (!shown) continue;
        slot.tag = tags[i];
        slot.Update(*m_storyContent, season->keyItems[i], overrideFound);
    }
}

// Shows every used slot as found or not found, whatever the player has. The season is looked up
// again from the mode, and without story content all slots are hidden.
void LockedCaseView::ForceShowKeyItems(bool found) {
    if (m_storyContent)
        m_seasonData = ContentDatabase::FindSeason(m_mode == CasePopup::Mode::SecretReport ? "Secrets1" : "Season1");
    UpdateKeyItems(found);
}

Steps LockedCaseView::CoRefreshTitles() {
    // Yields once so that the layouts are rebuilt after SetContent has written all its tags, not
    // halfway through.
    co_yield {};
    for (const Ref<LinearLayout>& layout : {m_titleCompletedLayout, m_titleLockedLayout, m_titleLayout}) {
        if (layout) TransformExtensions::ForceRefreshLayout(layout);
    }
}

void LockedCaseView::AllowBanner() {
    SetTagContent("showBanner", m_bannerVisible);
}

// Clears the tag alone; m_bannerVisible is kept, so AllowBanner can bring the banner back.
void LockedCaseView::HideBanner() {
    SetTagContent("showBanner", false);
}

void LockedCaseView::TriggerCompleted() {
    SetTagContent("checkmarkVisible", true);
    if (m_checkMark) {
        Tween::Scale(m_checkMark, 1.5f, 0.5f).Ease(Ease::Punch).Clock(TimeManager::DefaultClock());
        // The delay equals the length of the punch, so the settling to full size starts as the
        // punch ends.
        Tween::Scale(m_checkMark, 1, 0.25f).Delay(0.5f).Ease(Ease::OutCubic).Clock(TimeManager::DefaultClock());
    }
    if (const Ref<IAudioWrapper> audio = AudioWrapper::Instance()) audio->PostEvent("sfx/ui/ui_levelgoal_reached");
}

Steps LockedCaseView::CoTriggerCompleted() {
    TriggerCompleted();
    // Lasts as long as both check mark tweens together, 0.5 and 0.25 seconds, so the avatars are
    // collected after the mark has settled.
    co_yield Co::Wait(0.75f);
    if (m_avatarRewardsView) m_avatarRewardsView->TriggerCollected();
    // Leaves the collection time to be seen before the rewards are hidden.
    co_yield Co::Wait(0.75f);
    SetTagContent("avatarRewardsVisible", false);
    const int reportId = m_storyContent ? m_storyContent->id : m_chapterId;
    co_yield Co::Wait(PopupHost::Show<SecretsEliteAvatarsRewardPopup>({{"secretReport", int64_t{reportId}}}));
}

// Undoes the locked look that ShowStanding gives the next case. The showBanner tag is left as it
// is while the rip plays; with m_bannerVisible cleared, a later AllowBanner hides the banner.
void LockedCaseView::TriggerUnlock() {
    SetColors(true);
    SetTagContent("locked", false);
    SetTagContent("ongoing", true);
    SetTagContent("caseProgress", 0.0f);
    SetTagContent("solveAllCasesVisible", false);
    m_bannerVisible = false;
    if (m_bannerRipAnimation) m_bannerRipAnimation->Play();
    // The rip sound goes with the particles: a card without them plays the animation in silence.
    if (m_bannerRipParticles) {
        m_bannerRipParticles->SetActive(true);
        if (const Ref<IAudioWrapper> audio = AudioWrapper::Instance()) audio->PostEvent("sfx/ui/ui_newcase_banner_rip");
    }
}

void LockedCaseView::ViewCollection() {
    // Works only on a card placed under a CasePopup; elsewhere the click does nothing.
    if (const Ref<CasePopup> popup = GetComponentInParent<CasePopup>()) popup->SetChapter(m_chapterId);
}

void LockedCaseView::ShowAvatarRewardsTooltip() {
    // The tooltip goes into its own container, or onto the card itself when none is set.
    const Ref<SceneObject> tooltip =
        m_tooltip.ShowTooltip(m_lockedAvatarTooltip, m_tooltipContainer ? m_tooltipContainer : GetTransform());
    const Ref<EliteAvatarsRewardItemTooltip> avatars =
        tooltip ? tooltip->GetComponent<EliteAvatarsRewardItemTooltip>() : nullptr;
    // m_chapterId is the report's id on a report's card. The same solved flag went to the avatar
    // view, so tooltip and card agree on covers or portraits.
    if (avatars) avatars->ShowAvatars(m_chapterId, m_caseSolved);
}

void LockedCaseView::CloseClicked() {
    if (!OnCloseClicked.IsEmpty()) OnCloseClicked();
}

}  // namespace quillby::game
