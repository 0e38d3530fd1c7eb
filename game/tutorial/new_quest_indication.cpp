/*
 * Plays one pulse over a quest's row and returns to the pool through Dispose, which an opening
 * popup can call early. Each Indicate subscribes and starts the routine anew, because Dispose
 * undoes both.
 */
#include "game/tutorial/new_quest_indication.h"

#include "engine/animation/animation.h"

namespace quillby::game {

COMPONENT(NewQuestIndication);

void NewQuestIndication::Describe(Fields<NewQuestIndication>& fields) {
    fields.Base<UIView>();
    FIELD(m_animator);
}

void NewQuestIndication::Indicate(Ref<QuestView> view) {
    m_indicatedView = view;
    EventManager::Register<KorvelEvents::PopupOpened>(this, &NewQuestIndication::Dispose);
    RunRoutine(this, CoPulse());
}

Steps NewQuestIndication::CoPulse() {
    m_animator->Play();
    co_yield Co::Wait(m_animator);
    Dispose();
}

void NewQuestIndication::Dispose() {
    // Cleared so that IndicatedView names no row while this is pooled.
    m_indicatedView = nullptr;
    m_animator->Stop();
    StopAllRoutines(this);
    EventManager::Unregister<KorvelEvents::PopupOpened>(this);
    SceneObjectPool::Dispose(this);
}

}  // namespace quillby::game
