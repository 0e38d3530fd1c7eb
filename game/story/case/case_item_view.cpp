/*
 * Draws one tile of an evidence board and plays its changes. SetCollectionItem and SetFinalItem
 * choose the content, then Refresh reads the player's progress; a stored m_collection is what
 * makes the tile a final one. The display changes through SetCollectedState and SetFoundState,
 * which are virtual, so a subclass also sees the changes made by the animations. Deduct and
 * SetUnfinished put the picture back to before a gain, so that Gain or Finish can then play it.
 */
#include "game/story/case/case_item_view.h"

#include <algorithm>

#include "engine/ui/controls/button.h"
#include "game/audio/audio_wrapper.h"
#include "game/backend/case_collections.h"
#include "game/backend/player.h"
#include "game/content/content_database.h"
#include "game/content/game_data.h"
#include "game/content/story/collection_data.h"
#include "game/content/story/quest_data.h"
#include "game/story/case/case_fx.h"
#include "game/story/case/fixer_slot_view.h"
#include "game/tutorial/hint_arrow.h"
#include "shared/config/master_configuration.h"
#include "shared/meta/meta_game.h"

namespace quillby::game {
namespace {

constexpr std::string_view LAND_SOUND = "sfx/ui/ui_caselist_itemland";
constexpr std::string_view SPARKLE_SOUND = "sfx/ui/ui_caselist_itemsparkle";
constexpr std::string_view COMPLETE_SOUND = "sfx/ui/ui_caselist_collectioncomplete";
constexpr float HINT_DELAY = 3;

void Post(std::string_view sound, Ref<SceneElement> source) {
    if (const Ref<IAudioWrapper> audio = AudioWrapper::Instance()) audio->PostEvent(sound, source);
}

}  // namespace

COMPONENT(CaseItemView);

void CaseItemView::Describe(Fields<CaseItemView>& fields) {
    fields.Base<UIView>();
    FIELD(m_gainFx);
    FIELD(m_finishFx);
    FIELD(m_fxAnchor);
    FIELD(m_animator);
    FIELD(m_fixerSlotViewTemplate);
    FIELD(m_fixerSlotContainer);
    FIELD(m_templateIconContainer);
    FIELD(m_researchButton);
}

int CaseItemView::Id() const {
    return m_itemData ? m_itemData->Id() : 0;
}

void CaseItemView::OnDisabled() {
    UIView::OnDisabled();
    for (const Ref<SceneObject>& effect : m_spawnedFx) {
        if (effect) Destroy(effect);
    }
    m_spawnedFx.clear();
}

void CaseItemView::SetCollectionItem(int id) {
    const Ref<CollectionItemData> itemData = ContentDatabase::FindCollectionItem(id);
    if (!itemData) {
        Log::Error("Missing collection item: {}", id);
        return;
    }
    SetCollectionItem(itemData);
}

// Ends in Refresh, so whatever Refresh branches on has to be in place before this is called. The
// template container is emptied first because a tile can be given another item, and the old icon
// would stay beside the new one.
void CaseItemView::SetCollectionItem(Ref<CollectionItemData> itemData) {
    m_itemData = itemData;
    m_item = CurrentProgression().FindCollectionItem(itemData->Id());
    if (m_templateIconContainer) m_templateIconContainer->DestroyChildren();
    if (itemData->HasIconTemplate()) {
        if (const Ref<SceneObject> icon = CollectionItemData::GetInterrogationReactionIcon(itemData)) {
            icon->GetTransform()->SetParent(m_templateIconContainer);
            const Ref<RectTransform> iconRect = RectTransform::Of(icon);
            const float height = iconRect ? iconRect->Size().y : 0;
            if (height > 0) {
                // Fits the icon by height through the container's scale: a container 100 high with
                // an icon 200 high gets 0.5 on both axes. An icon without height leaves the scale
                // alone, which spares a division by zero.
                const float h = m_templateIconContainer->Size().y / height;
                m_templateIconContainer->SetLocalScale({h, h, 1});
            }
        }
        m_icon = nullptr;
    } else {
        m_icon = itemData->Icon() ? itemData->Icon() : GameData::Get()->collectionItemPlaceholderIcon;
    }
    Refresh();
}

// Until it is found, a tile shows the cover that every tile shows, never a shape of what it hides.
void CaseItemView::ShowPicture(bool isFound) {
    const bool hasTemplate = m_itemData && m_itemData->HasIconTemplate();
    const Ref<Sprite> cover = GameData::Get()->coverIcon;
    const Ref<Sprite> icon = isFound || !cover ? m_icon : cover;
    if (icon) SetTagContent("icon", icon);
    // A template item switches between two places: covered, it uses the plain image; found, the
    // image hides and the template container shows. Other items use the image in both states.
    SetTagContent("imageIconVisible", !hasTemplate || !isFound);
    if (m_templateIconContainer) m_templateIconContainer->GetSceneObject()->SetActive(hasTemplate && isFound);
}

void CaseItemView::SetFinalItem(Ref<CollectionItemData> itemData, const Collection& collection) {
    Ref<FixerSlotView> slot;
    // One slot is created on the first call and reused afterwards. Its scale goes back to one
    // because CoFixersExit shrinks it to zero, and a reused tile would show no fixer.
    if (m_fixerSlotViews.empty() && m_fixerSlotViewTemplate) {
        slot = Instantiate(m_fixerSlotViewTemplate, m_fixerSlotContainer);
        m_fixerSlotViews.push_back(slot);
    } else if (!m_fixerSlotViews.empty()) {
        slot = m_fixerSlotViews.front();
        slot->GetTransform()->SetLocalScale(Vec3::ONE);
    }
    const CollectionItem* item = CurrentProgression().FindCollectionItem(itemData->Id());
    const Quest* quest = item && item->questId > 0 ? CurrentProgression().TryFindQuest(item->questId) : nullptr;
    if (quest && quest->type == QuestType::Grind) {
        if (slot) {
            slot->GetSceneObject()->SetActive(true);
            slot->SetGrindQuest(quest);
        }
        SetTagContent("isZeroGrind", quest->grindAmount == 0);
        SetTagContent("grindVerb", QuestData::GetLocalizationGrindVerb(*quest));
    } else {
        // Revealed some other way, so there is no research to name.
        SetTagContent("isZeroGrind", true);
        if (slot) {
            slot->GetSceneObject()->SetActive(false);
            slot->SetGrindQuest(nullptr);
        }
    }
    // Stored before SetCollectionItem, whose Refresh would otherwise take this for an ordinary
    // tile and ask about the item's quest instead of the board.
    m_collection = collection;
    SetCollectionItem(itemData);
}

// A final tile is neither collected nor found while its board is incomplete, collected once the
// board is completed but not combined, and found once it is combined. An ordinary tile is found
// when its item's quest is completed; its collected state isn't touched here. Without an m_item it
// counts as not found.
void CaseItemView::Refresh() {
    if (m_collection) {
        const bool combined = CaseCollections::IsCollectionCombined(m_collection->id);
        SetCollectedState(CaseCollections::IsCollectionCompleted(m_collection->id) && !combined);
        SetFoundState(combined);
        return;
    }
    m_isFound = m_item && Player::Instance()->MetaGame()->HasCompletedQuest(m_item->questId);
    UpdateAmount(Amount());
}

void CaseItemView::SetCollectedState(bool isCollected) {
    SetTagContent("isCollected", isCollected);
    // The research's pad stands again, whole, for research that is due again.
    if (isCollected && m_researchButton) {
        // A shrink still running from CoFixersExit has to be cancelled first, or it would go on
        // overwriting the scale set here.
        m_researchPadExit.Cancel();
        m_researchButton->GetTransform()->SetLocalScale(Vec3::ONE);
    }
}

// The final item is found once the whole board is put together, so its tile wears the board's stamp with it.
void CaseItemView::SetFoundState(bool isFound) {
    ShowPicture(isFound);
    SetTagContent("isFound", isFound);
    if (IsFinalTile()) SetTagContent("isFinished", isFound);
}

// Changes only what is shown: m_isFound, and with it Amount(), stays. An amount of 0 covers the
// picture, 1 shows it without a number, 3 shows it with x3.
void CaseItemView::UpdateAmount(int amount) {
    SetTagContent("amountVisible", amount > 1);
    if (amount > 0) SetTagContent("amount", fmt::format("x{}", amount));
    SetFoundState(amount > 0);
}

// Landing

void CaseItemView::Deduct(int amount) {
    // Amount() already counts the item that is about to land, so Deduct(1) on a found tile shows 1
    // - 1 = 0 and covers it until Gain.
    UpdateAmount(Amount() - amount);
    OnBalanceChanged(this);
}

Routine CaseItemView::Gain(int amount) {
    return RunRoutine(this, CoGain(amount));
}

Steps CaseItemView::CoGain(int amount) {
    for (int i = 0; i < amount; ++i) {
        // Counts back up to Amount(), which already includes the gain: with Amount() 1 and amount
        // 1 the single step shows 0 + 1 - 1 + 1 = 1. Each landing is waited for before the next
        // begins.
        UpdateAmount(i + Amount() - amount + 1);
        OnBalanceChanged(this);
        co_yield Co::Wait(Found());
    }
}

Routine CaseItemView::Found() {
    return RunRoutine(this, CoFound(std::string(LAND_SOUND)));
}

Routine CaseItemView::Pulse() {
    return RunRoutine(this, CoFound(std::string(SPARKLE_SOUND)));
}

Steps CaseItemView::CoFound(std::string sound) {
    Post(sound, this);
    SetCollectedState(false);
    SetFoundState(true);
    SpawnFoundParticles(m_gainFx);
    if (m_animator && m_animator->HasClip("found")) m_animator->Restart("found");
    co_yield CoWaitForAnimator();
}

Steps CaseItemView::CoWaitForAnimator() {
    if (!m_animator) co_return;
    // The lambda keeps its own reference and also ends when the animation is destroyed, so a
    // routine isn't left waiting for a clip that can no longer finish.
    co_yield Co::WaitUntil([animator = m_animator] { return !animator || !animator->IsPlaying(); });
}

void CaseItemView::SpawnFoundParticles(const std::vector<Ref<SceneObject>>& effects) {
    SpawnCaseEffects(effects, GetTransform()->Parent(),
                     m_fxAnchor ? Ref<SceneElement>(m_fxAnchor) : Ref<SceneElement>(GetSceneObject()));
}

// Fixers

Ref<FixerSlotView> CaseItemView::FindFixerSlot(std::string_view fixerType) const {
    for (const Ref<FixerSlotView>& slot : m_fixerSlotViews) {
        if (slot && slot->Fixer() && slot->Fixer()->type == fixerType) return slot;
    }
    return nullptr;
}

void CaseItemView::DeductFixer(const ConsumableBalance& fixer, bool isFinished) {
    const Ref<FixerSlotView> slot = FindFixerSlot(fixer.type);
    if (!slot) return;
    // Has to come before the subtraction, since SetUnfinished rewrites the amount of each slot
    // that has a fixer. If that leaves the slot at 7 and 3 are to be deducted, it shows 4.
    if (isFinished) SetUnfinished();
    slot->SetAmount(slot->Amount() - fixer.amount, false);
}

Ref<RectTransform> CaseItemView::GetFixerTweenTarget(std::string_view fixerType) const {
    const Ref<FixerSlotView> slot = FindFixerSlot(fixerType);
    return slot ? RectTransform::Of(slot->GetSceneObject()) : nullptr;
}

Routine CaseItemView::GainFixer(ConsumableBalance fixer) {
    return RunRoutine(this, CoGainFixer(std::move(fixer)));
}

Steps CaseItemView::CoGainFixer(ConsumableBalance fixer) {
    const Ref<FixerSlotView> slot = FindFixerSlot(fixer.type);
    if (!slot) co_return;
    slot->SetAmount(slot->Amount() + fixer.amount, true);
    co_yield Co::Wait(0.3f);
}

// Research and finish

Routine CaseItemView::StartResearch() {
    return RunRoutine(this, CoStartResearch());
}

Steps CaseItemView::CoStartResearch() {
    SpawnFoundParticles(m_gainFx);
    if (m_animator && m_animator->HasClip("fixersAppear")) m_animator->Restart("fixersAppear");
    Vec3 scale = Vec3::ONE;
    for (const Ref<FixerSlotView>& slot : m_fixerSlotViews) {
        if (!slot->Fixer()) continue;
        // Read before the slot is hidden, as the tween below needs the size to grow back to. The
        // slots are at zero before the collected state is shown, so they don't appear at full size
        // first.
        scale = slot->GetTransform()->LocalScale();
        slot->GetTransform()->SetLocalScale(Vec3::ZERO);
    }
    SetCollectedState(true);
    SetTagContent("isZeroGrind", !ShowGrindAmountOnResearchStart());
    for (const Ref<FixerSlotView>& slot : m_fixerSlotViews) {
        if (!slot->Fixer()) continue;
        Tween::Scale(slot->GetSceneObject(), scale, 0.6f).Ease(Ease::OutBack).Clock(GameTimeManager::DefaultClock());
        co_yield Co::Wait(0.2f);
    }
    co_yield CoWaitForAnimator();
    if (m_researchButton) m_researchButton->SetInteractable(true);
    IndicateResearch();
}

void CaseItemView::IndicateResearch() {
    // The arrow comes after 3 seconds. Its callback empties the handle first, so
    // IsResearchHintScheduled turns false and Finish doesn't try to stop a call that has already
    // fired.
    m_hintArrowInvoke = Invoke(this,
                               {this,
                                [this] {
                                    m_hintArrowInvoke = {};
                                    m_hintArrow = HintArrow::Indicate(GetSceneObject());
                                }},
                               HINT_DELAY, GameTimeManager::DefaultClock());
}

void CaseItemView::SetUnfinished() {
    if (m_researchButton) m_researchButton->GetSceneObject()->SetActive(false);
    SetFoundState(false);
    SetCollectedState(true);
    const Ref<meta::MetaGame> metaGame = Player::Instance()->MetaGame();
    for (const Ref<FixerSlotView>& slot : m_fixerSlotViews) {
        // Adds the slot's own fixer amount back onto the current balance: a balance of 2 and a
        // slot fixer of 5 show 7.
        if (slot->Fixer())
            slot->SetAmount(metaGame->GetConsumables(slot->Fixer()->type) + slot->Fixer()->amount, false);
    }
}

Routine CaseItemView::Finish() {
    // The hint may still be pending or already on screen, so both are ended; otherwise an arrow
    // could appear during the finish.
    if (m_hintArrowInvoke) StopRoutine(this, m_hintArrowInvoke);
    m_hintArrowInvoke = {};
    if (m_hintArrow) m_hintArrow->Dispose();
    m_hintArrow = nullptr;
    return RunRoutine(this, CoFinish());
}

Steps CaseItemView::CoFinish() {
    Post(COMPLETE_SOUND, this);
    SpawnFoundParticles(m_finishFx);
    co_yield Co::Wait(1.5f);
    // Not waited for, so the next 1.1 seconds run beside the exit. With one slot the pad starts to
    // shrink after 0.1 seconds and is gone after 0.4, well before the item shows, about 2.6
    // seconds after the sound.
    RunRoutine(this, CoFixersExit());
    co_yield Co::Wait(1.1f);
    SetCollectedState(false);
    SetFoundState(true);
    if (m_animator && m_animator->HasClip("found")) m_animator->Restart("found");
    co_yield CoWaitForAnimator();
}

Steps CaseItemView::CoFixersExit() {
    // An empty slot costs the same 0.1 seconds as a filled one in the loop, so the pad starts to
    // leave after 0.1 seconds times the number of slots, however many hold a fixer.
    const auto empty = std::ranges::count_if(m_fixerSlotViews, [](const auto& slot) { return !slot->Fixer(); });
    if (empty > 0) co_yield Co::Wait(static_cast<float>(empty) * 0.1f);
    for (const Ref<FixerSlotView>& slot : m_fixerSlotViews) {
        if (!slot->Fixer()) continue;
        Tween::Scale(slot->GetSceneObject(), 0, 0.3f).Ease(Ease::InBack).Clock(GameTimeManager::DefaultClock());
        co_yield Co::Wait(0.1f);
    }
    // The pad under the fixers goes with them: left behind, it would stand as an empty bar until the item shows.
    if (m_researchButton) {
        m_researchPadExit = Tween::Scale(m_researchButton->GetSceneObject(), 0, 0.3f)
                                .Ease(Ease::InBack)
                                .Clock(GameTimeManager::DefaultClock());
    }
}

// The first grind quest of the story that wins an item stands for every final tile; the first case may have none, as a
// prologue without research does, so the cases are walked in their order until one has.
Steps CaseItemView::CoIterateLocalizationScreenshotContent(Ref<LocalizationScreenshots> screenshots) {
    if (const Ref<RectTransform> rect = RectTransform::Of(GetSceneObject())) {
        rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect->SetAnchoredPosition({});
    }
    const ProgressionConfiguration& progression = Player::Instance()->MasterConfiguration()->progressionConfig;
    for (const int chapterId : progression.chapterOrder) {
        const Chapter* chapter = progression.FindChapter(chapterId);
        if (!chapter || !chapter->quests) continue;
        const auto grind = std::ranges::find_if(*chapter->quests, [](const Quest& quest) {
            return quest.type == QuestType::Grind && quest.grindAmount > 0 && !quest.RewardItems().empty();
        });
        if (grind == chapter->quests->end()) continue;
        const int itemId = grind->RewardItems().front();
        // Lives in the coroutine's frame, so the callback can reach it while this routine is
        // suspended. The callback sets it whatever value it is passed, so the wait ends with
        // either result.
        bool loaded = false;
        ContentDatabase::LoadChapterAssets(chapterId, {this, [&loaded](bool) { loaded = true; }});
        co_yield Co::WaitUntil([&loaded] { return loaded; });
        const Collection* collection = progression.FindCollectionForItem(itemId);
        if (!collection) co_return;
        SetFinalItem(ContentDatabase::FindCollectionItem(itemId), *collection);
        // Has to follow SetFinalItem, whose Refresh sets the collected state from the player's own
        // progress and would overwrite it.
        SetCollectedState(true);
        co_yield Co::WaitOrContinue(TakeScreenshotOf(this, screenshots, "UI/CaseFinalItemView"));
        co_return;
    }
}

}  // namespace quillby::game
