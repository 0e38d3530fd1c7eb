#pragma once

#include "game/widgets/question_popup.h"

namespace quillby::game {

// Asks once whether the game may say when energy is full again. Either answer is kept and the notifications follow
// it, and the other games are shown after it. The settings' notification switch counts as an answer too.
class LocalNotificationPermissionPopup : public QuestionPopup {
public:
    // None once the question has been answered.
    static Ref<LocalNotificationPermissionPopup> TryShow();

private:
    static void Answer(bool enabled);
};

}  // namespace quillby::game
