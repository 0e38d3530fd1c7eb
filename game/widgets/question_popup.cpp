/*
 * Applies a yes-or-no popup's content, and answers each reply by running its callback and then
 * closing.
 */
#include "game/widgets/question_popup.h"

#include "game/widgets/popup_sorting.h"

namespace quillby::game {

COMPONENT(QuestionPopup);

void QuestionPopup::Describe(Fields<QuestionPopup>& fields) {
    fields.Base<Popup>();
    METHOD(ReplyYes);
    METHOD(ReplyNo);
}

void QuestionPopup::SetContent(ContentTable content) {
    // The base goes first, since the sorting override reads the content back from the popup.
    Popup::SetContent(content);
    ApplySortingOverride(*this);
    ForceRefreshLayout(this);
}

void QuestionPopup::ReplyYes() {
    RunCallback("OnYes");
    Close();
}

void QuestionPopup::ReplyNo() {
    RunCallback("OnNo");
    Close();
}

}  // namespace quillby::game
