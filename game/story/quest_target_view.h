#pragma once

#include "game/prelude.h"
#include "game/story/quest_list_view.h"

namespace quillby::game {

// What the quest list's targets share: each stands on the map as itself, and is disappearing while its own way out
// plays, unless a kind says otherwise.
class QuestTargetView : public UIView, public IQuestTargetView {
public:
    Ref<SceneObject> TargetObject() const override { return GetSceneObject(); }
    bool IsDisappearing() const override { return m_isDisappearing; }

protected:
    bool m_isDisappearing = false;
};

}  // namespace quillby::game
