#include "game/tutorial/cutscene_handler.h"

#include "game/flow/game_flow.h"
#include "game/scenes/map/hud_controller.h"
#include "game/scenes/world_scene.h"
#include "game/tutorial/ftue.h"
#include "shared/config/story/chapter.h"
#include "shared/config/story/quest.h"

namespace quillby::game {
namespace {

void SetHUDVisible(bool visible) {
    const Ref<IGameFlow> gameFlow = WorldScene::GameFlow();
    if (gameFlow && gameFlow->HudController()) gameFlow->HudController()->SetHUDVisible(visible);
}

}  // namespace

COMPONENT(CutsceneHandler);

void CutsceneHandler::PreLoad(const std::string&, Callback<> callback) {
    callback();
}

Routine CutsceneHandler::PlayCaseEnd(const Chapter&) {
    return {};
}

}  // namespace quillby::game

namespace quillby::game {

std::string CutsceneHandler::GetPlayerCharacterId(const Quest& quest) {
    return quest.hostCharacter.empty() ? "CHR_Player" : quest.hostCharacter;
}

Routine CutsceneHandler::PlayQuestCutscene(CutsceneType type, const Quest& quest, bool /*fadeBackground*/, bool showHud,
                                           bool& hasFTUE, const void* lockObject) {
    const bool isIntro = type == CutsceneType::QuestIntro;
    hasFTUE = isIntro ? FTUE::HasQuestIntro(quest.id) : FTUE::HasQuestOutro(quest.id);
    if (!hasFTUE) return {};
    m_locks.insert(lockObject);
    if (!showHud) SetHUDVisible(false);
    if (isIntro) {
        FTUE::QuestIntro(quest.id);
    } else {
        FTUE::QuestOutro(quest.id);
    }
    return RunRoutine(this, CoWaitTutorial());
}

TweenHandle CutsceneHandler::Hide(const void* lockObject, bool showHud) {
    if (!m_locks.erase(lockObject) || !m_locks.empty()) return {};
    SetHUDVisible(showHud);
    return {};
}

// Nothing is blurred yet, so nothing is held.
void CutsceneHandler::ShowBlurredBackground(const void* /*lockObject*/) {}

Routine CutsceneHandler::PlayCaseTransition(const Chapter& chapter) {
    if (!FTUE::HasCaseTransition(chapter.id)) return {};
    FTUE::CaseTransition(chapter.id);
    return RunRoutine(this, CoWaitTutorial());
}

Steps CutsceneHandler::CoWaitTutorial() {
    co_yield Co::WaitUntil([] { return !FTUE::IsRunning(); });
}

}  // namespace quillby::game
