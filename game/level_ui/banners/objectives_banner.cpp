/*
 * Runs the life of a banner: it builds the objective items, plays the clip that brings it in, and
 * later plays the one that takes it away and destroys the scene object. The level-complete flag
 * picks the clips, and decides between a label and a list of items. CoShow and CoHide play a clip
 * and wait on the same animator, while the virtual hooks let a subclass choose which events are
 * sent.
 */
#include "game/level_ui/banners/objectives_banner.h"

#include "engine/animation/animation.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout/layout_group.h"
#include "engine/ui/text.h"
#include "game/audio/audio_wrapper.h"
#include "game/level/game_state_manager.h"
#include "game/level_ui/objective_item_templates.h"
#include "game/level_ui/running_level.h"
#include "game/services/game_events.h"
#include "shared/rules/gamelogic.h"

namespace quillby::game {

namespace {

constexpr std::string_view SLIDE_SOUND = "sfx/ui/ui_levelcompleted_turntobooster";

// Cells only grow, so after all items are built they fit the widest one: items of 80, 120 and 100
// leave a width of 120. The height is kept.
void WidenCells(Ref<engine::GridLayout> grid, float width) {
    if (grid && grid->CellSize().x < width) grid->SetCellSize({width, grid->CellSize().y});
}

}  // namespace

void ObjectivesBanner::ObjectLinks::Describe(Fields<ObjectLinks>& fields) {
    FIELD(objectiveTemplates);
    FIELD(itemsParent);
    FIELD(objectiveLabel);
    FIELD(animator);
}

void ObjectivesBanner::Animations::Describe(Fields<Animations>& fields) {
    FIELD(objectivesAppear);
    FIELD(objectivesDisappear);
    FIELD(levelCompleteAppear);
    FIELD(levelCompleteDisappear);
}

void ObjectivesBanner::Describe(Fields<ObjectivesBanner>& fields) {
    fields.Base<UIView>();
    FIELD(m_objectLinks);
    FIELD(m_animations);
    METHOD(InitObjectives);
    // Named here so that an event in the disappearing clip can call it.
    METHOD(SpawnLevelCompleteCoins);
}

void ObjectivesBanner::OnStart() {
    if (const Ref<GameStateManager> session = RunningSession()) SetTagContent("spinsAmount", session->GetTurnsLeft());
    if (m_isLevelComplete) SetTagContent("spinsAmountTextVisible", false);
}

// A won level shows the label alone; otherwise the label is hidden and the items are built.
void ObjectivesBanner::InitObjectives() {
    m_objectLinks.objectiveLabel->SetEnabled(m_isLevelComplete);
    if (!m_isLevelComplete) BuildItems();
}

void ObjectivesBanner::BuildItems() {
    const Ref<GameStateManager> session = RunningSession();
    if (!session) return;

    for (const Objective& objective : session->Gamelogic()->Objectives()) {
        const Ref<HudObjectiveItem> item =
            m_objectLinks.objectiveTemplates->Create(objective.type, HudObjectiveItem::ModeType::Target);
        SetUIParent(item, m_objectLinks.itemsParent);
        // Without canvases of their own the items are drawn with the banner and cannot sort
        // themselves above it.
        for (const Ref<Canvas>& canvas : item->GetComponentsInChildren<Canvas>(Inactive::Include)) Destroy(canvas);
        // The lock has to be in place before InitStatus, which would otherwise play the completion
        // at once for an objective with a target of 0.
        if (HoldsItemsOpen()) item->AddLock(1);
        // InitStatus reads this flag to choose the popup layout of a score item, so it is set
        // first.
        item->SetIsPopupItem(true);
        item->InitStatus({{.target = objective.target}, objective.type}, false);
        WidenCells(m_objectLinks.itemsParent->GetComponent<engine::GridLayout>(), RectTransform::Of(item)->Width());
    }
}

void ObjectivesBanner::HideObjectivesBanner(Callback<> spawnLevelCompleteCoinsCallback) {
    if (IsDestroyed()) return;
    // Stored before the routine starts, because the clip it plays is what calls back. On a banner
    // that is already destroyed the callback is dropped.
    m_spawnLevelCompleteCoinsCallback = std::move(spawnLevelCompleteCoinsCallback);
    RunRoutine(this, CoHide());
}

void ObjectivesBanner::SpawnLevelCompleteCoins() {
    m_spawnLevelCompleteCoinsCallback();
}

Steps ObjectivesBanner::CoShow() {
    PlayAppear();
    co_yield Co::Wait(m_objectLinks.animator);
}

Steps ObjectivesBanner::CoHide() {
    PlayDisappear();
    co_yield CoDestroyAfterClip();
}

void ObjectivesBanner::PlayAppear() {
    // Sent before the clip starts, so that HUD items which listen for it give up their place above
    // the board before the banner slides in.
    OnAppearing();
    m_objectLinks.animator->Play(m_isLevelComplete ? m_animations.levelCompleteAppear : m_animations.objectivesAppear);
    AudioWrapper::Instance()->PostEvent(SLIDE_SOUND);
}

void ObjectivesBanner::PlayDisappear() {
    m_objectLinks.animator->Play(m_isLevelComplete ? m_animations.levelCompleteDisappear
                                                   : m_animations.objectivesDisappear);
    AudioWrapper::Instance()->PostEvent(SLIDE_SOUND);
}

Steps ObjectivesBanner::CoDestroyAfterClip() {
    co_yield Co::Wait(m_objectLinks.animator);
    Destroy(GetSceneObject());
    OnDisappeared();
}

void ObjectivesBanner::OnAppearing() {
    EventManager::Fire<GameEvents::Ingame::EventObjectivesBannerAppearing>();
}

void ObjectivesBanner::OnDisappeared() {
    EventManager::Fire<GameEvents::Ingame::EventObjectivesBannerDisappeared>();
}

}  // namespace quillby::game
