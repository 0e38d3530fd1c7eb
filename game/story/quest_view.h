#pragma once

#include "engine/render/sprite.h"
#include "game/prelude.h"
#include "shared/config/story/quest.h"

namespace quillby::game {

class NewQuestIndication;

// The row of one quest in a list: who it is about, its title, and for a grind quest how far it is.
class QuestView : public UIView {
public:
    static void Describe(Fields<QuestView>& fields);

    // The face of the character who stands for the quest.
    static Ref<Sprite> GetQuestIcon(const Quest& quest, bool isComplete);
    static Ref<Sprite> GetQuestCharacterIcon(const Quest& quest);

    int Id() const { return m_quest ? m_quest->id : 0; }
    const Quest* Quest() const { return m_quest; }

    void SetQuest(const quillby::Quest* quest, bool isHotspotQuest);
    void Clicked();
    void IndicateNewQuest();
    Routine Appear();
    void UpdateGrindProgress();

protected:
    void OnStart() override;

private:
    Ref<Image> m_image;
    Ref<NewQuestIndication> m_newQuestIndication;
    Ref<Animation> m_animator;
    const quillby::Quest* m_quest = nullptr;
    Ref<NewQuestIndication> m_indication;
};

}  // namespace quillby::game
