/*
 * Keeps the alerts in a queue and draws only its front entry, whose view is `m_view`. A button or
 * the back key leads to Press, which hands on the answer, drops the front entry and draws the
 * next. An alert with a scripted answer never enters the queue.
 */
#include "standins/device/dialogs.h"

#include "engine/ui/controls/button.h"
#include "engine/ui/text.h"
#include "framework/input/input_manager.h"
#include "standins/device/later.h"

namespace quillby::standins {

using namespace engine;

void Dialogs::Show(game::NativeDialog dialog, Callback<int> pressed) {
    shown.push_back(dialog.id);
    if (const int* button = FindValue(scriptedAnswers, dialog.id)) return AnswerLater(pressed, *button);
    m_waiting.push_back({std::move(dialog), std::move(pressed)});
    // A size of one means that nothing was up. Otherwise the new one waits until Press reaches it.
    if (m_waiting.size() == 1) Draw(m_waiting.front().dialog);
}

void Dialogs::ShowInFront(game::NativeDialog dialog, Callback<int> pressed) {
    if (m_waiting.empty()) return Show(std::move(dialog), std::move(pressed));
    shown.push_back(dialog.id);
    if (const int* button = FindValue(scriptedAnswers, dialog.id)) return AnswerLater(pressed, *button);
    // Only the view goes. The entry stays, now second in the queue, and is drawn afresh by Press.
    TakeDown();
    m_waiting.push_front({std::move(dialog), std::move(pressed)});
    Draw(m_waiting.front().dialog);
}

const game::NativeDialog* Dialogs::Current() const {
    return m_waiting.empty() ? nullptr : &m_waiting.front().dialog;
}

void Dialogs::Press(int button) {
    if (m_waiting.empty()) return;
    // Has to come before pop_front: AnswerLater copies the callback out of the entry that the pop
    // destroys.
    AnswerLater(m_waiting.front().pressed, button);
    m_waiting.pop_front();
    TakeDown();
    if (!m_waiting.empty()) Draw(m_waiting.front().dialog);
}

void Dialogs::TakeDown() {
    Destroy(m_view);
    korvel::InputManager::RemoveBackButtonHandler({this, &Dialogs::OnBackButton});
}

void Dialogs::Draw(const game::NativeDialog& dialog) {
    m_view = Instantiate("NativeDialog");
    KeepAcrossScenes(m_view);
    m_view->FindDescendant("NativeTitle")->GetComponent<Text>()->SetText(dialog.title);
    m_view->FindDescendant("NativeBody")->GetComponent<Text>()->SetText(dialog.body);

    const Ref<SceneObject> row = m_view->FindDescendant("NativeButtons");
    for (int index = 0; index < std::ssize(dialog.buttons); ++index) {
        const Ref<Button> button = Instantiate<Button>(index == 0 ? "NativeMainButton" : "NativeButton", row);
        button->SetName(fmt::format("NativeButton{}", index));
        button->GetComponentInChildren<Text>()->SetText(dialog.buttons[index]);
        button->Clicked.Add(this, [this, index] { Press(index); });
    }
    // Added as it comes up, so that it is asked before the handlers that were there already.
    korvel::InputManager::AddBackButtonHandler({this, &Dialogs::OnBackButton});
}

bool Dialogs::OnBackButton() {
    if (m_waiting.empty()) return false;
    // With a `backButton` of 0 the key counts as a press of the first button; without one the
    // dialog stays up and the key is still used up.
    if (const std::optional<int> button = m_waiting.front().dialog.backButton) Press(*button);
    return true;
}

}  // namespace quillby::standins
