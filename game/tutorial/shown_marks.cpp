#include "game/tutorial/shown_marks.h"

#include "game/backend/player.h"
#include "game/tutorial/ftue_data.h"
#include "game/tutorial/ftue_tutorial.h"
#include "game/tutorial/tutorial_level.h"

namespace quillby::game {
namespace {

// These are remembered by their quest, and only until the player is loaded again.
bool IsQuestIntro(const FTUEConfig& entry) {
    return entry.trigger.placement == FTUETrigger::Placement::QuestPhaseIntro;
}

// A test play from the level editor teaches its level every time, so that its author sees each lesson again.
bool IsLevelTutorialOfATestPlay(const FTUEConfig& entry) {
    if (entry.trigger.placement != FTUETrigger::Placement::Level) return false;
    const ITutorialLevel* level = ITutorialLevel::Get();
    return level && level->IsLevelEditor();
}

}  // namespace

bool CanShowTutorial(const FTUEConfig& entry) {
    if (entry.tutorial->AlwaysShow() || IsLevelTutorialOfATestPlay(entry)) return true;
    const PlayerData& data = Player::Instance()->Data();
    return IsQuestIntro(entry) ? !data.runtime.questIntrosShown.contains(entry.trigger.quest)
                               : !data.localData.tutorialNamesShown.contains(entry.tutorial->Name());
}

void MarkTutorialShown(const FTUEConfig& entry) {
    if (entry.tutorial->AlwaysShow()) return;
    PlayerData& data = Player::Instance()->Data();
    if (IsQuestIntro(entry)) {
        data.runtime.questIntrosShown.insert(entry.trigger.quest);
    } else {
        data.localData.tutorialNamesShown.insert(entry.tutorial->Name());
    }
}

}  // namespace quillby::game
