/*
 * Keeps one HUD item for each objective type and feeds it from three sources: the session's full
 * status, the objective events and the score label. When a level pays out coins, the first payment
 * replaces these items with a single counter. Coins then fly to that counter one routine each, and
 * settling stops the flights and writes the final amount.
 */
#include "game/level_ui/hud_objective_list.h"

#include "engine/ui/canvas.h"
#include "engine/ui/layout/layout.h"
#include "game/audio/audio_wrapper.h"
#include "game/content/localization/localized_text.h"
#include "game/level/game_scene.h"
#include "game/level/game_state_manager.h"
#include "game/level_ui/objective_item_templates.h"
#include "game/level_ui/objective_items.h"
#include "game/level_ui/running_level.h"
#include "game/level_ui/score_label.h"
#include "game/services/game_events.h"
#include "game/widgets/hit_effects.h"

namespace quillby::game {

namespace {

constexpr float FADE_SECONDS = 0.2f;
constexpr float COIN_DEPTH = -9;

TweenHandle Fade(Ref<HudObjectiveItem> item, float alpha) {
    // The canvas group is added if the item has none, and the fade runs on the UI clock.
    return Tween::Alpha(item->GetOrAddComponent<CanvasGroup>(), alpha, FADE_SECONDS)
        .Clock(GameTimeManager::GameUIClock());
}

}  // namespace

COMPONENT(HudObjectiveList);

void HudObjectiveList::ObjectLinks::Describe(Fields<ObjectLinks>& fields) {
    FIELD(objectiveTemplates);
    FIELD(itemsParent);
    FIELD(highlightRect);
    FIELD(coinCounterTemplate);
    FIELD(coinTemplate);
    FIELD(coinHitFxTemplate);
}

void HudObjectiveList::Describe(Fields<HudObjectiveList>& fields) {
    fields.Base<Behaviour>();
    FIELD(m_objectLinks);
    FIELD(m_coinHitCooldown);
}

// Not at the start: the level may load, and hide the HUD, before that comes.
void HudObjectiveList::OnAwake() {
    s_instance = this;
    EventManager::Register<GameEvents::Ingame::GamelogicInitialized>(this, &HudObjectiveList::RefreshContent);
    EventManager::Register<GameEvents::Ingame::ObjectiveUpdated>(this, &HudObjectiveList::OnObjectiveUpdated);
    // Inactive objects are searched too, so a score label that is still hidden gets connected.
    if (const Ref<ScoreLabel> scoreLabel = FindObjectOfType<ScoreLabel>(Inactive::Include)) {
        scoreLabel->OnScoreUpdated.Add(this, &HudObjectiveList::OnScoreUpdated);
    }
    // Covers a level that was already running before this object woke, whose initialization event
    // has been missed.
    if (const Ref<GameStateManager> session = RunningSession()) RefreshContent(session);
}

Ref<HudObjectiveItem> HudObjectiveList::GetObjectiveItem(int index) const {
    // The index follows the order in which m_items iterates; one out of range gives null.
    if (index < 0 || index >= std::ssize(m_items)) return nullptr;
    return std::next(m_items.begin(), index)->second;
}

Ref<HudObjectiveItem> HudObjectiveList::GetObjectiveItem(ObjectiveType type) const {
    const Ref<HudObjectiveItem>* item = FindValue(m_items, type);
    return item ? *item : nullptr;
}

void HudObjectiveList::RefreshContent(Ref<GameStateManager> session) {
    SetObjectives(session->GetObjectiveStatus(), false);
}

void HudObjectiveList::SetObjectives(const std::vector<rules::ObjectiveStatus>& objectives, bool reset) {
    if (reset) DestroyItems();
    // Items are built only while there are none, so a later refresh updates the existing ones. A
    // status whose type has no item is then passed over.
    if (m_items.empty()) BuildItems(objectives);
    for (const rules::ObjectiveStatus& status : objectives) {
        if (const Ref<HudObjectiveItem> item = GetObjectiveItem(status.type)) item->SetStatus(status);
    }
}

void HudObjectiveList::BuildItems(const std::vector<rules::ObjectiveStatus>& objectives) {
    for (const rules::ObjectiveStatus& status : objectives) {
        m_items[status.type] = AddObjectiveItem(*m_objectLinks.objectiveTemplates, m_objectLinks.itemsParent, status);
    }
}

void HudObjectiveList::DestroyItems() {
    for (const auto& [type, item] : m_items) {
        // An item may be gone already, since turning into the coin counter destroys the items but
        // leaves their entries in the map.
        if (item) Destroy(item->GetSceneObject());
    }
    m_items.clear();
}

void HudObjectiveList::OnScoreUpdated(int64_t totalScore) {
    const Ref<HudObjectiveItem> item = GetObjectiveItem(ObjectiveType::Score);
    if (!item) return;

    // Only the current value is replaced, so target and type stay as they were. SetStatus drops a
    // total lower than the one shown.
    rules::ObjectiveStatus status = item->Status();
    status.current = totalScore;
    item->SetStatus(status);
}

void HudObjectiveList::OnObjectiveUpdated(ObjectiveType type, int64_t collected, int64_t total) {
    const Ref<HudObjectiveItem> item = GetObjectiveItem(type);
    // The score is left out because it arrives through OnScoreUpdated.
    if (item && type != ObjectiveType::Score) item->SetStatus({{.target = total, .current = collected}, type});
}

Routine HudObjectiveList::GiveLevelCompleteCoins(int amount, Vec3 startPosition, float scale) {
    // Only the first coin makes the counter; later ones fly to the same one.
    if (!m_coinElement) TurnIntoCoinCounter();
    return RunGameUIRoutine(this, CoFlyCoin(amount, startPosition, scale));
}

void HudObjectiveList::SettleLevelCompleteCoins(int amount) {
    if (!m_coinElement) TurnIntoCoinCounter();
    // Stopped before the count is written, so that a coin still in flight cannot add to the
    // settled amount. With 10 settled, a late coin of 1 would otherwise show 11.
    StopAllRoutines(this);
    m_coinElement->SetCount(amount);
}

void HudObjectiveList::TurnIntoCoinCounter() {
    m_coinElement = Instantiate(m_objectLinks.coinCounterTemplate, m_objectLinks.itemsParent);
    // The mode has to come before InitStatus: in Status mode an empty status has nothing left to
    // do and would play the completion.
    m_coinElement->SetMode(HudObjectiveItem::ModeType::Counter);
    m_coinElement->InitStatus({}, false);
    // Outside the layout the counter can lie exactly where the first item is, while the old items
    // still hold their places and fade.
    m_coinElement->GetOrAddComponent<LayoutElement>()->SetIgnoreLayout(true);
    if (const Ref<HudObjectiveItem> first = GetObjectiveItem(0)) {
        m_coinElement->GetTransform()->SetLocalPosition(first->GetTransform()->LocalPosition());
    }

    for (const auto& entry : m_items) {
        const Ref<HudObjectiveItem> item = entry.second;
        // Each item is destroyed only after its fade of 0.2 seconds.
        if (item) Fade(item, 0).Ease(Ease::InSine).OnComplete({item, [item] { Destroy(item->GetSceneObject()); }});
    }
    // Set to 0 at once, so the fade in starts from invisible.
    m_coinElement->GetOrAddComponent<CanvasGroup>()->SetAlpha(0);
    Fade(m_coinElement, 1).Ease(Ease::OutSine);
    // The panel's heading names what it now counts.
    if (const Ref<SceneObject> heading = GetSceneObject()->FindChild("Heading")) {
        if (const Ref<LocalizedText> label = heading->GetComponent<LocalizedText>()) label->SetText("LEVEL/reward");
    }
}

Steps HudObjectiveList::CoFlyCoin(int amount, Vec3 startPosition, float scale) {
    const Ref<SceneObject> coin = SceneObjectPool::New(m_objectLinks.coinTemplate);
    coin->GetTransform()->SetPosition(startPosition.WithZ(COIN_DEPTH));
    const Ref<Transform> icon = m_coinElement->IconObject()->GetTransform();
    // The count waits for the landing, so the number rises as the coin reaches the icon.
    co_yield Co::Wait(RunGameUIRoutine(this, GameScene::Instance()->CoFlyToUI(coin, icon, scale)));

    m_coinElement->AddProgress(amount, true);
    AudioWrapper::Instance()->PostEvent("sfx/ui/ui_levelcompleted_gaincoin");
    SceneObjectPool::Dispose(coin);

    // Limits only the hit effect; the count and the sound come with each coin. With a cooldown of
    // 0.1, coins landing at 2.00 and 2.05 give one effect, and one at 2.20 gives the next.
    if (FrameTime::SinceSceneLoad() - m_lastCoinHitTime >= m_coinHitCooldown) {
        m_lastCoinHitTime = FrameTime::SinceSceneLoad();
        SceneObjectPool::New(m_objectLinks.coinHitFxTemplate)->GetTransform()->SetPosition(WorldPositionOf(*icon));
    }
}

}  // namespace quillby::game
