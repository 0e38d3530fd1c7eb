/*
 * Turns a board's research quests into a fill and a count of what is still needed. SetGrindQuest
 * decides whether the slot is empty, UpdateAmount sums price and progress over the whole board,
 * and SetAmount writes the result to the tags. A set m_fixerPrice is what marks the slot as
 * filled, and its amount is the divisor of the fill.
 */
#include "game/story/case/fixer_slot_view.h"

#include <algorithm>

#include "game/audio/audio_wrapper.h"
#include "game/backend/player.h"
#include "game/content/content_database.h"
#include "game/content/data/consumable_data.h"
#include "game/story/case/case_fx.h"
#include "shared/config/master_configuration.h"
#include "shared/meta/meta_game.h"

namespace quillby::game {
namespace {

constexpr std::string_view SLOT_LAND_SOUND = "sfx/ui/ui_caselist_itemland";
constexpr float FILL_SECONDS = 0.5f;

// Share of the price gathered, held to 0..1: 3 of 4 gives 0.75, 5 of 4 gives 1. A price of zero
// gives 0 and avoids the division.
float Fraction(int64_t amount, int64_t price) {
    return price > 0 ? std::clamp(static_cast<float>(amount) / static_cast<float>(price), 0.0f, 1.0f) : 0.0f;
}

}  // namespace

COMPONENT(FixerSlotView);

void FixerSlotView::Describe(Fields<FixerSlotView>& fields) {
    fields.Base<UIView>();
    FIELD(m_gainFx);
}

void FixerSlotView::SetGrindQuest(const Quest* quest) {
    // Only the pointer is kept, so the quest has to outlive its use here.
    m_grindQuest = quest;
    m_fixerPrice.reset();
    // This one quest's amount is a first value: UpdateAmount replaces it with the board's total,
    // and it stands if no board is found.
    if (quest && quest->grindAmount > 0) m_fixerPrice = ConsumableBalance{std::string(FIXER), quest->grindAmount};
    SetTagContent("isEmpty", !m_fixerPrice.has_value());
    UpdateAmount();
    if (!m_fixerPrice) return;
    const bool starSystem = Player::Instance()->MetaGame()->IsStarSystem();
    const Ref<ConsumableData> stars = starSystem ? ContentDatabase::FindConsumable("Stars") : nullptr;
    const Ref<Sprite> icon = stars ? stars->Icon() : FixerData::GetIcon(FIXER);
    if (icon) SetTagContent("fixerIcon", icon);
}

// The quests of a board have consecutive ids, from its first item's to its last item's.
void FixerSlotView::UpdateAmount() {
    if (!m_fixerPrice || !m_grindQuest) return;
    const Ref<meta::MetaGame> metaGame = Player::Instance()->MetaGame();
    const ProgressionConfiguration& progression = Player::Instance()->MasterConfiguration()->progressionConfig;
    const std::span<const int> rewards = m_grindQuest->RewardItems();
    // The board is found through the quest's first reward item; a quest without rewards leads to
    // none.
    const Collection* collection = rewards.empty() ? nullptr : progression.FindCollectionForItem(rewards.front());
    if (!collection || collection->items.empty()) return;
    int64_t total = 0;
    int64_t gathered = 0;
    for (int id = collection->items.front().questId; id <= collection->items.back().questId; ++id) {
        const Quest* quest = progression.TryFindQuest(id);
        if (!quest || quest->type != QuestType::Grind) continue;
        total += quest->grindAmount;
        // A finished quest counts in full, a started one by its count, and one without state adds
        // to the total only. With quests of 3 and 5, the first done and the second at 2, the total
        // is 8 and 5 are gathered.
        if (metaGame->HasCompletedQuest(id)) {
            gathered += quest->grindAmount;
        } else if (const std::optional<QuestState> state = metaGame->GetQuestState(id)) {
            gathered += state->count;
        }
    }
    // The total goes in before SetAmount, which reads it as the price.
    m_fixerPrice->amount = total;
    SetAmount(gathered, false);
}

void FixerSlotView::SetAmount(int64_t amount, bool animate) {
    const int64_t previous = m_amount;
    m_amount = amount;
    const int64_t price = m_fixerPrice ? m_fixerPrice->amount : 0;
    // The label counts down: with a price of 8 and 5 gathered it shows 3.
    SetTagContent("amount", std::to_string(price - amount));
    SetTagContent("canAfford", amount >= price);
    // Under the star system the fill jumps to its new value even when animation is asked for,
    // though the particles still play.
    if (!animate || Player::Instance()->MetaGame()->IsStarSystem()) {
        SetTagContent("progress", Fraction(amount, price));
        if (animate) SpawnParticles();
        return;
    }
    // A fill still running is stopped first, or two tweens would write the same tag.
    m_tween.Cancel();
    m_tween = Tween::Value(this, Fraction(previous, price), Fraction(amount, price), FILL_SECONDS,
                           {this, [this](float progress) { SetTagContent("progress", progress); }})
                  .Clock(GameTimeManager::DefaultClock());
    SpawnParticles();
}

void FixerSlotView::SpawnParticles() {
    const Ref<IAudioWrapper> audio = AudioWrapper::Instance();
    // The sound is posted once per effect that is set, so a slot without effects stays silent.
    for (const Ref<SceneObject>& effect : m_gainFx) {
        if (audio && effect) audio->PostEvent(SLOT_LAND_SOUND, this);
    }
    SpawnCaseEffects(m_gainFx, GetTransform()->Parent(), GetSceneObject());
}

void FixerSlotView::ShowAmount(bool show) {
    SetTagContent("amountBox", show);
}

}  // namespace quillby::game
