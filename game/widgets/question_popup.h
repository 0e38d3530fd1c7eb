#pragma once

#include "game/prelude.h"

namespace quillby::game {

// Asks yes or no. Its content has the text keys "title", "message", "yes" and "no", the callbacks "OnYes" and "OnNo",
// and may name an "overrideSortingLayer" and a "sortingOrder".
class QuestionPopup : public Popup {
public:
    static void Describe(Fields<QuestionPopup>& fields);

    void SetContent(ContentTable content) override;
    void ReplyYes();
    void ReplyNo();
};

}  // namespace quillby::game
