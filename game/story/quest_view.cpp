/*
 * Draws one quest as a row or as the content of a map hotspot, and picks the character whose face
 * stands for it. SetQuest stores the quest and fills the tags; for grind quests the counter is
 * then refreshed on each QuestsUpdated event. The quest is held as a plain pointer and must
 * outlive its use here. Clicks are passed on to the story map with that quest.
 */
#include "game/story/quest_view.h"
#include "game/backend/player.h"

#include "engine/animation/animation.h"
#include "engine/ui/image.h"
#include "game/content/content_database.h"
#include "game/content/story/character_data.h"
#include "game/content/story/quest_data.h"
#include "game/services/game_events.h"
#include "game/story/story_quests.h"
#include "game/tutorial/ftue.h"
#include "game/tutorial/ftue_tutorial.h"
#include "game/tutorial/hint_arrow.h"
#include "game/tutorial/new_quest_indication.h"
#include "shared/meta/meta_game.h"

namespace quillby::game {
namespace {

constexpr const char* DEPUTY = "CHR_Deputy";
constexpr const char* PLAYER = "CHR_Player";

Ref<Sprite> IconOf(const std::string& characterId) {
    const Ref<CharacterData> character = ContentDatabase::FindCharacter(characterId);
    return character ? character->Icon() : nullptr;
}

// The speaking lines of a tutorial that show a character on either side.
std::vector<const Tutorial::Item*> CharacterSteps(Ref<FTUETutorial> tutorial) {
    std::vector<const Tutorial::Item*> steps;
    // A quest without a tutorial gives an empty list, which the searches below take as no speaker.
    if (!tutorial) return steps;
    for (const Tutorial::Item& item : tutorial->TutorialItems()) {
        if (item.tutorialTemplate == FTUETemplate::Character || item.tutorialTemplate == FTUETemplate::CharacterRight) {
            steps.push_back(&item);
        }
    }
    return steps;
}

bool SpeaksAsDeputy(const std::vector<const Tutorial::Item*>& steps) {
    return std::ranges::any_of(steps, [](const Tutorial::Item* step) { return step->character == DEPUTY; });
}

// The first speaker who is neither the player nor the deputy.
const Tutorial::Item* FirstOtherSpeaker(const std::vector<const Tutorial::Item*>& steps) {
    const auto found = std::ranges::find_if(steps, [](const Tutorial::Item* step) {
        return !CharacterData::IsPlayerCharacter(step->character) && step->character != DEPUTY;
    });
    return found != steps.end() ? *found : nullptr;
}

}  // namespace

COMPONENT(QuestView);

void QuestView::Describe(Fields<QuestView>& fields) {
    fields.Base<UIView>();
    FIELD(m_image);
    FIELD(m_newQuestIndication);
    FIELD(m_animator);
    METHOD(Clicked);
}

Ref<Sprite> QuestView::GetQuestIcon(const quillby::Quest& quest, bool) {
    return GetQuestCharacterIcon(quest);
}

// Looks for a face in this order: the quest's iconCharacter, the first other speaker of the intro,
// the first other speaker of the outro, then the deputy or the player. If only the deputy speaks
// in the intro and only the player in the outro, the result is the deputy.
Ref<Sprite> QuestView::GetQuestCharacterIcon(const quillby::Quest& quest) {
    if (!quest.iconCharacter.empty()) {
        // A character without an icon does not end the search here, whereas the intro's speaker
        // below is final even if the icon is null.
        if (const Ref<Sprite> icon = IconOf(quest.iconCharacter)) return icon;
    }
    const auto intro = CharacterSteps(FTUE::GetQuestIntroTutorial(quest.id));
    const bool deputyInIntro = SpeaksAsDeputy(intro);
    if (const Tutorial::Item* speaker = FirstOtherSpeaker(intro)) return IconOf(speaker->character);

    std::string fallback = deputyInIntro ? DEPUTY : PLAYER;
    const auto outro = CharacterSteps(FTUE::GetQuestOutroTutorial(quest.id));
    if (!outro.empty()) {
        fallback = deputyInIntro || SpeaksAsDeputy(outro) ? DEPUTY : PLAYER;
        if (const Tutorial::Item* speaker = FirstOtherSpeaker(outro)) fallback = speaker->character;
    }
    return IconOf(fallback);
}

void QuestView::OnStart() {
    UIView::OnStart();
    EventManager::Register<GameEvents::QuestsUpdated>(this, [this] {
        // Only grind quests show a counter, so updates for other quests change nothing here.
        if (m_quest && m_quest->type == QuestType::Grind) UpdateGrindProgress();
    });
}

void QuestView::SetQuest(const quillby::Quest* quest, bool isHotspotQuest) {
    ReloadTags();
    m_quest = quest;
    // Null is allowed: it detaches the view from its quest, and the clicks and updates that follow
    // do nothing.
    if (!quest) return;
    // Hotspots keep the image they have, and so does a row for which no icon is found.
    if (!isHotspotQuest && m_image) {
        if (const Ref<Sprite> icon = GetQuestCharacterIcon(*quest)) m_image->SetSprite(icon);
    }
    const bool isGrind = quest->type == QuestType::Grind;
    SetTagContent("counterVisible", isGrind);
    if (isGrind) UpdateGrindProgress();
    SetTagContent("isSubTask", false);
    if (isHotspotQuest) SetTagContent("title", QuestData::GetLocalizationHotspot(quest->id));
}

void QuestView::UpdateGrindProgress() {
    if (!m_quest) return;
    const auto metaGame = LoadedMetaGame();
    const auto state = metaGame ? metaGame->GetQuestState(m_quest->id) : std::nullopt;
    // Without a loaded game or a state for the quest the count is zero, so a grind amount of 5
    // reads "0/5".
    SetTagContent("counterAmount", fmt::format("{}/{}", state ? state->count : 0, m_quest->grindAmount));
}

void QuestView::Clicked() {
    if (m_quest) StoryMap::QuestSelected(*m_quest);
}

void QuestView::IndicateNewQuest() {
    // The kept indication comes from a pool and may point at another view by now, so its target is
    // compared and not just its presence.
    if (m_indication && m_indication->IndicatedView() == Ref<QuestView>(this)) return;
    // A new quest is not marked while a hint arrow is already pointing somewhere.
    if (HintArrow::IsIndicating() || !m_newQuestIndication) return;
    m_indication = SceneObjectPool::New(m_newQuestIndication);
    m_indication->GetTransform()->SetParent(GetSceneObject(), Keep::Local);
    m_indication->GetTransform()->SetLocalScale(1);
    m_indication->Indicate(this);
}

// Returns null when there is no "appear" clip, so callers have nothing to wait for.
Routine QuestView::Appear() {
    if (!m_animator || !m_animator->HasClip("appear")) return nullptr;
    m_animator->Restart("appear");
    // The animator is passed as a parameter because the coroutine keeps its own copy of that; a
    // capture would die with the temporary lambda while the routine still runs.
    return RunRoutine(this, [](Ref<Animation> animator) -> Steps { co_yield Co::Wait(animator); }(m_animator));
}

}  // namespace quillby::game
