#pragma once

#include "game/prelude.h"

namespace quillby::game {

class QuestView;

// Pulses once over the row of a quest that is new to the player, and goes back to its pool; sooner if a popup opens.
class NewQuestIndication : public UIView {
public:
    static void Describe(Fields<NewQuestIndication>& fields);

    Ref<QuestView> IndicatedView() const { return m_indicatedView; }
    void Indicate(Ref<QuestView> view);
    void Dispose();

private:
    Steps CoPulse();

    Ref<Animation> m_animator;
    Ref<QuestView> m_indicatedView;
};

}  // namespace quillby::game
