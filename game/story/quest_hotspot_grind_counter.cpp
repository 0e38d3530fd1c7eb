/*
 * Shows the progress of a countable quest as a label and a bar, and keeps both in step with the
 * stars flying to it. SetQuest decides whether the counter is visible and subscribes to the events
 * that drive it. A quest update reads the stored count afresh, while the two star events move the
 * number on screen relative to what it shows now. Both paths end in ShowProgress, which owns the
 * visible number and runs the animation.
 */
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/backend/player.h"
#include "game/content/data/consumable_data.h"
#include "game/services/game_events.h"
#include "game/story/quest_hotspot.h"
#include "game/story/story_quests.h"
#include "shared/meta/meta_game.h"

namespace quillby::game {
namespace {

bool IsGrindLike(const Quest& quest) {
    return quest.type == QuestType::Grind || quest.type == QuestType::SecretsTrail ||
           quest.type == QuestType::SecretsDig;
}

}  // namespace

COMPONENT(QuestHotspotGrindCounter);

void QuestHotspotGrindCounter::Describe(Fields<QuestHotspotGrindCounter>& fields) {
    fields.Base<Behaviour>();
    FIELD(m_icon);
    FIELD(m_fill);
    FIELD(m_fillGlow);
    FIELD(m_label);
    FIELD(m_starTweenTarget);
}

// A completed quest counts as full whatever its stored count. Otherwise the count is capped: with
// a grindAmount of 10, a count of 12 gives 10, and no state gives 0.
int QuestHotspotGrindCounter::CurrentProgress() const {
    if (!m_quest) return 0;
    const auto metaGame = LoadedMetaGame();
    const auto state = metaGame ? metaGame->GetQuestState(m_quest->id) : std::nullopt;
    if (StoryQuests::IsCompleted(m_quest->id) || (state && state->isCompleted)) return m_quest->grindAmount;
    return state ? std::min(state->count, m_quest->grindAmount) : 0;
}

// May be called again with another quest or null. The handlers are registered once and read
// m_quest when they run, so a rebind needs no new registration.
void QuestHotspotGrindCounter::SetQuest(const Quest* quest) {
    m_quest = quest;
    const bool shown = quest && IsGrindLike(*quest) && quest->grindAmount > 0;
    SetActive(shown);
    if (!shown) return;
    if (m_icon) {
        m_icon->SetSprite(StoryQuests::IsStarSystem() ? QuestHotspot::StarIcon()
                                                      : FixerData::GetIcon(FixerData::FIXED_FIXER_TYPE));
    }
    if (m_fillGlow) m_fillGlow->SetActive(false);
    // Comes after SetActive(shown), since Update can hide the counter again for a quest that is
    // neither active nor completed.
    Update();
    if (m_isRegistered) return;
    m_isRegistered = true;
    EventManager::Register<GameEvents::QuestsUpdated>(this, &QuestHotspotGrindCounter::Update);
    EventManager::Register<GameEvents::GrindQuestProgressWillIncrease>(this, &QuestHotspotGrindCounter::Deduct);
    EventManager::Register<GameEvents::GrindQuestProgressIncreased>(this, &QuestHotspotGrindCounter::Gain);
}

void QuestHotspotGrindCounter::Update() {
    if (!m_quest) return;
    if (!StoryQuests::IsActive(m_quest->id) && !StoryQuests::IsCompleted(m_quest->id)) {
        SetActive(false);
        return;
    }
    ShowProgress(CurrentProgress(), false);
}

// Works from the visible number and not the stored one. If 7 is showing, deducting 3 shows 4 at
// once, and a later Gain of 3 animates back to 7.
void QuestHotspotGrindCounter::Deduct(int amount) {
    ShowProgress(m_visibleProgress - amount, false);
}

void QuestHotspotGrindCounter::Gain(int amount) {
    ShowProgress(m_visibleProgress + amount, true);
}

void QuestHotspotGrindCounter::ShowProgress(int progress, bool animate) {
    if (!m_quest || m_quest->grindAmount <= 0) return;
    const float total = static_cast<float>(m_quest->grindAmount);
    // Taken before m_visibleProgress is overwritten, as the bar starts from the old value. Going
    // from 4 to 7 of 10 fills it from 0.4 to 0.7, while the label jumps to "7/10" at once.
    const float from = m_visibleProgress / total;
    const float to = progress / total;
    m_visibleProgress = progress;
    if (m_label) m_label->SetText(fmt::format("{}/{}", progress, m_quest->grindAmount));
    if (!animate) {
        if (m_fill) m_fill->SetFillAmount(to);
        if (m_fillGlow) m_fillGlow->SetFillAmount(to);
        return;
    }
    Clock* clock = GameTimeManager::DefaultClock();
    m_isAnimating = true;
    if (m_fillGlow) {
        m_fillGlow->SetActive(true);
        Tween::Alpha(m_fillGlow, 1, 0.2f).From(0).Ease(Ease::InSine).Clock(clock);
    }
    Tween::Value(this, from, to, 0.5f,
                 {this,
                  [this](float value) {
                      if (m_fill) m_fill->SetFillAmount(value);
                      if (m_fillGlow) m_fillGlow->SetFillAmount(value);
                  }})
        .Ease(Ease::OutSine)
        .Clock(clock)
        .OnComplete({this, [this] { m_isAnimating = false; }});
    // The delay equals the length of the fill, so the glow fades only once the bar has stopped.
    // IsAnimating turns false at 0.5 seconds, while the glow goes on until 1.5.
    if (m_fillGlow) {
        Tween::Alpha(m_fillGlow, 0, 1)
            .From(1)
            .Delay(0.5f)
            .Ease(Ease::OutSine)
            .Clock(clock)
            .OnComplete({this, [this] { m_fillGlow->SetActive(false); }});
    }
}

}  // namespace quillby::game
