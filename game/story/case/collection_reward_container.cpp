/*
 * Shows one collection's board in either of two modes, chosen by m_alwaysVisibleInScene. The
 * scene's own board follows quest events and redraws itself from the player's progress. The drawer
 * stays hidden until ShowCollection builds its board, takes the new rewards off it and slides it
 * in; HideCollection slides it out, and DisposeCollectionView then removes it. Both modes share
 * m_collectionView, which is empty until a board is built, and m_isCollectionLocked, which holds
 * back redraws from quest updates until DisposeCollectionView clears it.
 */
#include "game/story/case/collection_reward_container.h"

#include <algorithm>

#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "framework/util/transform_extensions.h"
#include "game/backend/player.h"
#include "game/content/content_database.h"
#include "game/content/localization/localization_screenshots.h"
#include "game/content/localization/localized_text.h"
#include "game/content/story/collection_data.h"
#include "game/services/game_events.h"
#include "game/story/case/case_collection_view.h"
#include "game/story/case/case_page_variants.h"
#include "game/story/story_quests.h"
#include "shared/config/master_configuration.h"
#include "shared/meta/meta_game.h"

namespace quillby::game {
namespace {

bool IsQuestCompleted(int questId) {
    return CurrentMetaGame().HasCompletedQuest(questId);
}

}  // namespace

COMPONENT(CollectionRewardContainer);

void CollectionRewardContainer::CollectionOffsetConfig::Describe(Fields<CollectionOffsetConfig>& fields) {
    FIELD(itemCount);
    FIELD(containerOffsetX);
    FIELD(collectionOffsetX);
}

void CollectionRewardContainer::Describe(Fields<CollectionRewardContainer>& fields) {
    fields.Base<UIView>();
    FIELD(m_alwaysVisibleInScene);
    FIELD(m_collectionViewTemplate);
    FIELD(m_collectionViewContainer);
    FIELD(m_levelNumberLabels);
    FIELD(m_rewardLevelLabel);
    FIELD(m_tooltipContainer);
    FIELD(m_levelBadgesRoot);
    FIELD(m_offsetConfigs);
    METHOD(LevelTagClicked);
}

void CollectionRewardContainer::OnStart() {
    UIView::OnStart();
    // The drawer leaves before any event is registered, so quest events do not touch it and it
    // waits for ShowCollection.
    if (!m_alwaysVisibleInScene) {
        GetSceneObject()->SetActive(false);
        return;
    }
    if (const std::optional<Collection> current = GetCurrentCollection()) {
        InitCollectionView(*current);
    } else {
        GetSceneObject()->SetActive(false);
    }
    // Registered even when there was nothing to show and the object has just been hidden, since
    // RefreshCurrentCollection can turn it on again once a collection begins.
    EventManager::Register<GameEvents::QuestsUpdated>(this, &CollectionRewardContainer::QuestsUpdated);
    EventManager::Register<GameEvents::WorldSceneInitAfterQuestLevelComplete>(
        this, &CollectionRewardContainer::InitAfterQuestLevelCompleted);
    EventManager::Register<GameEvents::PreStarSystemQuestClaim>(
        this, &CollectionRewardContainer::InitAfterQuestLevelCompleted);
    EventManager::Register<GameEvents::QuestCompletedFlowFinished>(
        this, &CollectionRewardContainer::QuestCompletedFlowFinished);
}

void CollectionRewardContainer::OnEnabled() {
    UIView::OnEnabled();
    // The flag is cleared before the refresh, so one request gives one redraw and later enabling
    // does nothing extra.
    if (!std::exchange(m_shouldRefreshCollectionOnEnable, false)) return;
    RefreshCurrentCollection();
}

// A collection with an active quest comes first. Failing that, the first one that is begun but not
// finished is taken, which covers the time between quests. The result is empty without a current
// chapter or a match.
std::optional<Collection> CollectionRewardContainer::GetCurrentCollection() {
    const Chapter* chapter = CurrentMetaGame().CurrentChapter();
    if (!chapter) return std::nullopt;
    const std::span<const Collection> collections = chapter->Collections();
    const Collection* found = nullptr;
    for (const Collection& collection : collections) {
        if (StoryQuests::HasActiveQuestWithin(collection)) {
            found = &collection;
            break;
        }
    }
    if (!found) {
        for (const Collection& collection : collections) {
            // The last item's quest stands for the whole collection. With quests done, done, open
            // the collection is chosen; with none done, or with the last one done, it is passed
            // over. The empty test has to come first because back() needs an item.
            if (collection.items.empty() || IsQuestCompleted(collection.items.back().questId)) continue;
            if (std::ranges::any_of(collection.items,
                                    [](const CollectionItem& item) { return IsQuestCompleted(item.questId); })) {
                found = &collection;
                break;
            }
        }
    }
    // A collection that the configuration lists but the content database lacks counts as none, so
    // no board is built for it.
    if (!found || !ContentDatabase::FindCollection(found->id)) return std::nullopt;
    return *found;
}

// Call this only when there is no board: it overwrites m_collectionView without destroying an
// earlier one. The members are set before SetCollection and SetLevelNumbers, which work through
// them.
void CollectionRewardContainer::InitCollectionView(const Collection& collection) {
    GetSceneObject()->SetActive(true);
    m_collectionView = Instantiate(m_collectionViewTemplate, m_collectionViewContainer);
    m_collectionView->SetTooltipContainer(m_tooltipContainer);
    m_collectionTrans = RectTransform::Of(m_collectionView->GetSceneObject());
    m_currentCollection = collection;
    if (!m_alwaysVisibleInScene) {
        // Drawn inside the drawer's canvas, and taking no touches of its own.
        if (const Ref<Canvas> canvas = m_collectionView->GetComponent<Canvas>()) DestroyImmediate(canvas);
    }
    SetCollection(collection);
    SetLevelNumbers(collection);
    ForceRefreshLayout(m_collectionView->GetSceneObject());
}

void CollectionRewardContainer::SetCollection(const Collection& collection) {
    m_collectionView->SetCollection(nullptr, collection, PhaseType::None);
    m_collectionView->SetTagContent("interactable", true);
    SetCollectionOffset(collection);
}

// itemCount leaves out one item, so a collection of 5 items matches a config with itemCount 4. The
// first match wins, and callers use an offset of 0 when there is none.
const CollectionRewardContainer::CollectionOffsetConfig* CollectionRewardContainer::FindOffsetConfig(
    const Collection& collection) const {
    for (const CollectionOffsetConfig& config : m_offsetConfigs) {
        if (config.itemCount + 1 == static_cast<int>(collection.items.size())) return &config;
    }
    return nullptr;
}

void CollectionRewardContainer::SetCollectionOffset(const Collection& collection) {
    if (!m_collectionTrans) return;
    const CollectionOffsetConfig* config = FindOffsetConfig(collection);
    // Only x comes from the config; y is kept as the layout has it.
    m_collectionTrans->SetAnchoredPosition(
        {config ? config->collectionOffsetX : 0, m_collectionTrans->AnchoredPosition().y});
}

// Under each photograph, the level that wins it, and under the box the level that opens it; labels that no tile
// needs are hidden. The labels stand under the tiles once the board has laid them out. The levels are those that
// beat numbering shows, whichever numbering the case page uses: a bare number under a photograph is read as the level
// that the note came from. They are counted from the quests in the order in which they were and will be won, so a board
// already finished, as the drawer shows it while its last rewards land, keeps its own levels.
void CollectionRewardContainer::SetLevelNumbers(const Collection& collection) {
    const CollectionItem* finalItem = collection.FinalItem();
    const int rewardLevel = finalItem ? CaseCollectionView::LevelThatWins(finalItem->id) : 0;
    // The tags are set before the early return below, so they are right even on a container that
    // has no number labels.
    SetTagContent("rewardLevelNumber", int64_t{rewardLevel});
    SetTagContent("finalItemType", CollectionItemData::GetLocalizationFinalItemType(collection.type));
    if (m_levelNumberLabels.empty() || !m_collectionView) return;
    // The labels are placed from the tiles' world rectangles, which are out of date until the
    // layout has been rebuilt.
    ForceRefreshLayout(m_collectionView->GetSceneObject());
    const std::vector<Ref<CaseItemView>>& tiles = m_collectionView->ItemViews();
    const Ref<CaseItemView> finalTile = m_collectionView->FinalItemView();
    size_t next = 0;
    for (const Ref<CaseItemView>& tile : tiles) {
        const bool isFinal = tile == finalTile;
        // The last label is reserved for the final tile, wherever that tile stands in the list.
        // With 5 labels and tiles A, B, final, C, the indices are 0, 1, 4 and 2, and label 3 is
        // hidden below. An ordinary tile that would reach index 4 gets no label.
        const size_t index = isFinal ? m_levelNumberLabels.size() - 1 : next++;
        if (index >= m_levelNumberLabels.size() || (!isFinal && index + 1 == m_levelNumberLabels.size())) continue;
        const int level = CaseCollectionView::LevelThatWins(tile->Id());
        // A level of 0 or less leaves the label in place but blank.
        PlaceLevelLabel(m_levelNumberLabels[index], RectTransform::Of(tile->GetSceneObject()),
                        level > 0 ? std::to_string(level) : std::string());
    }
    // Stops short of the reserved last label, which is hidden separately when there is no final
    // tile.
    for (size_t i = next; i + 1 < m_levelNumberLabels.size(); ++i) {
        if (m_levelNumberLabels[i]) m_levelNumberLabels[i]->GetSceneObject()->SetActive(false);
    }
    if (!finalTile && m_levelNumberLabels.back()) m_levelNumberLabels.back()->GetSceneObject()->SetActive(false);
    // The box's label shows the "rewardLevelNumber" tag.
    if (const Ref<UIView> box = m_collectionView->RewardView(); box && m_rewardLevelLabel) {
        // No text is passed, so the tag's text stays. PlaceLevelLabel switches the label on, so
        // the line that hides it for a reward level of 0 has to follow.
        PlaceLevelLabel(m_rewardLevelLabel, RectTransform::Of(box->GetSceneObject()), std::nullopt);
        m_rewardLevelLabel->GetSceneObject()->SetActive(rewardLevel > 0);
    }
}

// Just under the tile, below the lowest of its parts (the final item's research slot hangs under its photograph, and
// keeps its room while it is hidden), so that each number reads as its tile's.
void CollectionRewardContainer::PlaceLevelLabel(Ref<Text> label, Ref<RectTransform> under,
                                                const std::optional<std::string>& text) {
    if (!label || !under) return;
    label->GetSceneObject()->SetActive(true);
    if (text) label->SetText(*text);
    const Ref<RectTransform> rect = RectTransform::Of(label->GetSceneObject());
    float bottom = under->WorldRect().Min().y;
    for (const Ref<Transform>& child : under->Children()) {
        const Ref<RectTransform> part = child.As<RectTransform>();
        if (part) bottom = std::min(bottom, part->WorldRect().Min().y);
    }
    // The label is moved by the difference between where its edges are and where they should be,
    // so its pivot does not matter. With the lowest part at 100, a gap of 8 and the label's top at
    // 130, y changes by -38 and the top lands at 92. The gap is scaled because the rectangles are
    // in world units.
    const Rect now = rect->WorldRect();
    const float gap = LEVEL_LABEL_GAP * rect->WorldScale().y;
    const Vec3 at = rect->Position();
    rect->SetPosition({at.x + under->WorldRect().Center().x - now.Center().x, at.y + bottom - gap - now.Max().y, at.z});
}

void CollectionRewardContainer::CentreOnScreen() {
    const Ref<RectTransform> home = RectTransform::Of(GetSceneObject());
    const Ref<Canvas> canvas = GetComponentInParent<Canvas>();
    const Ref<Canvas> screen = canvas ? canvas->RootCanvas() : nullptr;
    const Ref<RectTransform> screenRect = screen ? RectTransform::Of(screen->GetSceneObject()) : nullptr;
    if (!home || !screenRect) return;
    const Rect drawer = home->WorldRect();
    const Rect whole = screenRect->WorldRect();
    // Sideways only. On a screen from 0 to 1000 a drawer from 100 to 500 has its centre at 300 and
    // moves by 200. A second call finds the centres equal and moves nothing, so repeated shows do
    // not drift.
    const float shift = (whole.Min().x + whole.Max().x) / 2 - (drawer.Min().x + drawer.Max().x) / 2;
    const Vec3 at = home->Position();
    home->SetPosition({at.x + shift, at.y, at.z});
}

// Off the screen's left edge: the drawer stands clear of that edge, so its own width alone would leave a strip of it
// in sight while it waits to slide in or to go.
Vec2 CollectionRewardContainer::AppearStartPosition() const {
    if (!m_collectionViewContainer) return {};
    float away = m_collectionViewContainer->Size().x;
    const Ref<RectTransform> home = RectTransform::Of(GetSceneObject());
    const Ref<Canvas> canvas = GetComponentInParent<Canvas>();
    const Ref<Canvas> screen = canvas ? canvas->RootCanvas() : nullptr;
    const Ref<RectTransform> screenRect = screen ? RectTransform::Of(screen->GetSceneObject()) : nullptr;
    const float scale = home ? home->WorldScale().x : 0.0f;
    if (home && screenRect && scale > 0) {
        // World distance is divided by the scale to get the drawer's own units. With a width of
        // 400, a left edge 60 from the screen's and a scale of 0.5, this adds 120 and the start is
        // -520. A drawer already past the edge adds nothing, and the scale test above keeps the
        // division from zero.
        away += std::max(0.0f, (home->WorldRect().x - screenRect->WorldRect().x) / scale);
    }
    return {-away, 0.0f};
}

Routine CollectionRewardContainer::ShowCollection(Collection collection, std::optional<std::vector<int>> itemIds,
                                                  std::optional<std::vector<ConsumableBalance>> fixers) {
    return RunRoutine(this, CoShowCollection(std::move(collection), std::move(itemIds), std::move(fixers)));
}

// The arguments are taken by value so that they live in the routine's frame; references could
// dangle once it has yielded.
Steps CollectionRewardContainer::CoShowCollection(Collection collection, std::optional<std::vector<int>> itemIds,
                                                  std::optional<std::vector<ConsumableBalance>> fixers) {
    if (!m_collectionView) {
        InitCollectionView(collection);
    } else {
        GetSceneObject()->SetActive(true);
        m_currentCollection = collection;
        SetCollection(collection);
    }
    // The board as it was before these rewards, so that they can land on it one by one.
    for (const int id : itemIds.value_or(std::vector<int>())) m_collectionView->Deduct(id);
    for (const ConsumableBalance& fixer : fixers.value_or(std::vector<ConsumableBalance>())) {
        m_collectionView->DeductFixer(fixer);
    }
    // Has to come before AppearStartPosition, which measures how far the drawer stands from the
    // screen's left edge.
    CentreOnScreen();
    if (m_alwaysVisibleInScene) {
        SetLevelNumbers(collection);
        co_return;
    }

    m_collectionViewContainer->SetAnchoredPosition(AppearStartPosition());
    // Anchored positions are measured from the anchors, so the offset that SetCollection applied
    // is set again after the anchors and pivot change.
    m_collectionTrans->SetPivot({0.5f, 0.5f});
    m_collectionTrans->SetAnchorMin({0.5f, 0.5f});
    m_collectionTrans->SetAnchorMax({0.5f, 0.5f});
    m_collectionTrans->SetLocalScale(1);
    SetCollectionOffset(collection);
    m_collectionViewContainer->SetLocalScale(1);
    const CollectionOffsetConfig* config = FindOffsetConfig(collection);
    co_yield Co::Wait(
        Tween::MoveLocalX(m_collectionViewContainer, config ? config->containerOffsetX : 0, SLIDE_IN_SECONDS)
            .Ease(Ease::OutSine)
            .Clock(GameTimeManager::DefaultClock()));
    co_yield Co::Wait(0.0f);
    // The numbers wait until the slide is over, because they are placed from the tiles' world
    // positions, which change while the container moves.
    SetLevelNumbers(collection);
}

// Empty before the first board is built and, for the drawer, after DisposeCollectionView, so
// callers must check it each time.
Ref<BaseCaseCollectionView> CollectionRewardContainer::ShownBoard() const {
    return m_collectionView;
}

Routine CollectionRewardContainer::HideCollection() {
    return RunRoutine(this, CoHideCollection());
}

// Slides the board out but keeps it; DisposeCollectionView is what removes it. The scene's own
// board has nowhere to go, so the routine ends at once.
Steps CollectionRewardContainer::CoHideCollection() {
    if (m_alwaysVisibleInScene) co_return;
    co_yield Co::Wait(Tween::MoveLocalX(m_collectionViewContainer, AppearStartPosition().x, SLIDE_OUT_SECONDS)
                          .Ease(Ease::InSine)
                          .Clock(GameTimeManager::DefaultClock()));
}

// The drawer's references are cleared along with its board, so the next ShowCollection builds a
// new one. The scene's own board stays, and for it this call just releases the lock.
void CollectionRewardContainer::DisposeCollectionView() {
    if (!m_alwaysVisibleInScene) {
        if (m_collectionView) Destroy(m_collectionView->GetSceneObject());
        m_collectionView = nullptr;
        m_collectionTrans = nullptr;
        GetSceneObject()->SetActive(false);
    }
    m_isCollectionLocked = false;
}

void CollectionRewardContainer::LevelTagClicked(int index) {
    if (m_collectionView) m_collectionView->TriggerItemClick(index);
}

void CollectionRewardContainer::QuestsUpdated() {
    // A redraw while locked would show the reward before its fly-in lands. A skipped update is not
    // remembered; QuestCompletedFlowFinished makes up for it.
    if (!m_isCollectionLocked) RefreshCurrentCollection();
}

void CollectionRewardContainer::RefreshCurrentCollection() {
    if (!IsActiveInHierarchy()) {
        // The flag must be set before SetActive, which can run OnEnabled, and OnEnabled comes back
        // here to do the refresh. Under an inactive parent the flag simply waits until the parent
        // is enabled.
        m_shouldRefreshCollectionOnEnable = true;
        GetSceneObject()->SetActive(true);
        return;
    }
    const std::optional<Collection> current = GetCurrentCollection();
    if (!current) {
        GetSceneObject()->SetActive(false);
        return;
    }
    GetSceneObject()->SetActive(true);
    m_currentCollection = current;
    if (!m_collectionView) {
        InitCollectionView(*current);
    } else {
        SetCollection(*current);
        SetLevelNumbers(*current);
    }
}

// The fixer the level earned is taken off the board, so that the reward fly-in can land it; the fly-ins release the
// lock when they dispose of the strip.
void CollectionRewardContainer::InitAfterQuestLevelCompleted(const Quest& quest) {
    if (!m_alwaysVisibleInScene || !m_currentCollection || !m_collectionView) return;
    m_isCollectionLocked = true;
    // Other quests, and every quest in the star system, lock the board without taking a fixer off
    // it.
    if (quest.type == QuestType::Grind && !CurrentMetaGame().IsStarSystem()) {
        m_collectionView->DeductFixer({std::string("FIX_Conclusion"), 1});
    }
}

void CollectionRewardContainer::QuestCompletedFlowFinished(const Quest&) {
    // Does not ask the lock, so the board catches up with the player's progress at the end of the
    // flow even if the strip has not been disposed of.
    RefreshCurrentCollection();
}

Steps CollectionRewardContainer::CoIterateLocalizationScreenshotContent(Ref<LocalizationScreenshots> screenshots) {
    const ProgressionConfiguration& progression = Player::Instance()->MasterConfiguration()->progressionConfig;
    if (progression.chapterOrder.empty()) co_return;
    const Chapter* chapter = progression.FindChapter(progression.chapterOrder.front());
    // Two collections are needed because the second one, at index 1, is the one shown.
    if (!chapter || chapter->Collections().size() < 2) co_return;
    // Destroyed at once, so that the old board is gone before the new one is built in the same
    // container and photographed.
    if (m_collectionView) DestroyImmediate(m_collectionView->GetSceneObject());
    m_collectionView = nullptr;
    InitCollectionView(chapter->Collections()[1]);
    m_collectionView->SetUnfinished();
    co_yield Co::WaitOrContinue(TakeScreenshotOf(this, screenshots, "UI/StarSystem/AlwaysVisibleCollection"));
}

}  // namespace quillby::game
