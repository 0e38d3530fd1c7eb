/*
 * Edits a line of text from the keyboard while the field is selected. OnSelect hooks ReadKeys to
 * the Update phase, and OnDeselect or OnDisabled unhooks it; in between, ReadKeys applies each
 * frame's keys to a decoded copy of the text and hands the result to SetText, which refreshes the
 * label, placeholder and counter and tells the listeners. The caret is a place between characters,
 * counted in code points and not bytes, and must stay within the text.
 */
#include "engine/ui/controls/text_field.h"

#include "engine/application.h"
#include "engine/platform/window.h"
#include "engine/scene/frame_time.h"
#include "engine/text/unicode.h"
#include "engine/ui/events/event_system.h"

namespace quillby::engine {

COMPONENT(TextField);

void TextField::Describe(Fields<TextField>& fields) {
    fields.Base<Selectable>();
    FIELD(m_text);
    FIELD(m_label);
    FIELD(m_placeholder);
    FIELD(m_counter);
    FIELD(m_characterLimit);
    FIELD(m_selectsAllOnSelect);
    FIELD(m_numeric);
    FIELD(m_onChange);
    FIELD(m_onEndEdit);
}

bool TextField::IsAnyEdited() {
    const Ref<SceneObject> selected = EventSystem::Selected();
    const Ref<TextField> field = selected ? selected->GetComponent<TextField>() : nullptr;
    return field && field->IsActiveAndEnabled();
}

void TextField::OnAwake() {
    if (!m_label) m_label = GetComponentInChildren<Text>(Inactive::Include);
    m_label->SetRichText(false);
    m_label->SetWrap(false);
    SetTextWithoutNotify(m_text);
}

void TextField::SetText(std::string text) {
    if (text == m_text) return;
    SetTextWithoutNotify(text);
    Call(m_onChange, text);
    ValueChanged(text);
}

void TextField::SetTextWithoutNotify(std::string text) {
    m_text = std::move(text);
    // A shorter text must pull the caret in, since ReadKeys inserts and erases there and a string
    // throws on a position past its end.
    m_caret = std::min(m_caret, int(unicode::Decode(m_text).size()));
    if (m_label) m_label->SetText(m_text);
    if (m_placeholder) m_placeholder->SetActive(m_text.empty());
    if (m_text.empty()) m_isAllSelected = false;
    ShowCount();
}

void TextField::ShowCount() {
    if (!m_counter) return;
    const size_t count = unicode::Decode(m_text).size();
    m_counter->SetText(m_characterLimit > 0 ? fmt::format("{}/{}", count, m_characterLimit) : std::to_string(count));
}

void TextField::OnSelect() {
    m_caret = m_label->CharacterCount();
    if (m_selectsAllOnSelect) SelectAll();
    OnFrame(FramePhase::Update).Add(this, &TextField::ReadKeys);
}

void TextField::OnDeselect() {
    m_isAllSelected = false;
    OnFrame(FramePhase::Update).RemoveAll(this);
    // A copy, so that EditEnded still gets the text as it was when editing ended, even if the call
    // changes the field.
    const std::string text = m_text;
    Call(m_onEndEdit, text);
    EditEnded(text);
}

void TextField::OnDisabled() {
    OnFrame(FramePhase::Update).RemoveAll(this);
    Selectable::OnDisabled();
}

void TextField::OnPointerDown(PointerEvent& pointer) {
    const bool wasSelected = IsSelected();
    Selectable::OnPointerDown(pointer);
    // The press that selects a field that selects all keeps it so; a later one places the caret.
    if (!wasSelected && m_isAllSelected) return;
    m_isAllSelected = false;
    const float x = m_label->GetTransform()->InverseTransformPoint(pointer.WorldPosition()).x;
    const auto distanceTo = [&](int caret) { return std::abs(m_label->CaretPosition(caret).x - x); };
    m_caret = 0;
    // There is one more caret place than there are characters, so the count itself is included.
    // With places at 0, 10 and 20 a press at 14 picks the second; a tie keeps the earlier one.
    for (int caret = 1; caret <= m_label->CharacterCount(); ++caret) {
        if (distanceTo(caret) < distanceTo(m_caret)) m_caret = caret;
    }
}

std::u32string TextField::TypedCharacters() const {
    const bool pastes = Input::IsKeyHeld(Key::Control) && Input::WasKeyTyped(Key::V);
    std::u32string typed = unicode::Decode(pastes ? Window::ClipboardText() : Input::TypedText());
    // Line breaks and other characters below the space are dropped, so two pasted lines "a" and
    // "b" come in as "ab". The numeric test looks at each character alone, not at the number they
    // make.
    std::erase_if(typed, [this](char32_t character) {
        return character < U' ' ||
               (m_numeric && std::u32string_view(U"0123456789-.").find(character) == std::u32string_view::npos);
    });
    return typed;
}

void TextField::ReadKeys() {
    if (Input::IsKeyHeld(Key::Control) && Input::WasKeyTyped(Key::A)) {
        SelectAll();
        m_caret = m_label->CharacterCount();
        return;
    }
    std::u32string characters = unicode::Decode(m_text);
    std::u32string typed = TypedCharacters();
    const bool erases = Input::WasKeyTyped(Key::Backspace) || Input::WasKeyTyped(Key::Delete);
    // Typing or erasing over a full selection starts from an empty text: "abc" with "x" typed
    // becomes "x" with the caret at 1. An erasing key is spent on that, so the lines below skip
    // it.
    const bool replaces = m_isAllSelected && (!typed.empty() || erases);
    if (replaces) {
        characters.clear();
        m_caret = 0;
    }
    if (m_isAllSelected && (replaces || Input::WasKeyTyped(Key::Left) || Input::WasKeyTyped(Key::Right) ||
                            Input::WasKeyTyped(Key::Home) || Input::WasKeyTyped(Key::End))) {
        m_isAllSelected = false;
    }
    // With a limit of 10 and 8 characters present, a paste of 5 keeps its first 2. A text already
    // over the limit is not cut here, but takes no more.
    if (m_characterLimit > 0) typed = typed.substr(0, std::max(m_characterLimit - int(characters.size()), 0));
    characters.insert(m_caret, typed);
    m_caret += int(typed.size());

    if (!replaces && Input::WasKeyTyped(Key::Backspace) && m_caret > 0) characters.erase(--m_caret, 1);
    if (!replaces && Input::WasKeyTyped(Key::Delete)) characters.erase(m_caret, 1);
    const int length = int(characters.size());
    m_caret = std::clamp(m_caret + Input::WasKeyTyped(Key::Right) - Input::WasKeyTyped(Key::Left), 0, length);
    if (Input::WasKeyTyped(Key::Home)) m_caret = 0;
    if (Input::WasKeyTyped(Key::End)) m_caret = length;

    if (IsInteractable()) SetText(unicode::Encode(characters));
    // SetText runs listeners that may destroy the field, so IsDestroyed is asked before
    // IsInteractable.
    if (Input::WasKeyPressed(Key::Enter) || (!IsDestroyed() && !IsInteractable())) EventSystem::SetSelected(nullptr);
}

void TextField::Enqueue(const RenderState& state, RenderQueue& queue) {
    // Just in front of the field's own background.
    if (state.canvas && m_label && IsSelected()) {
        queue.Add(*this, {state.canvas->layer, state.canvas->order, state.canvas->depth - 0.001f}, state);
    }
}

void TextField::Draw(DrawList& list) {
    const float size = m_label->FittedSize();
    list.UseSpace(m_label->GetTransform()->WorldMatrix());
    if (m_isAllSelected) {
        const Vec2 start = m_label->CaretPosition(0);
        const Vec2 end = m_label->CaretPosition(m_label->CharacterCount());
        Color shade = m_label->GetColor();
        shade.a *= 0.25f;
        list.Quad(Rect{start.x, start.y - 0.15f * size, end.x - start.x, size}, UNIT_RECT, shade);
    }
    // The caret shows for the first 0.6 of each second, in unscaled time so that the blink ignores
    // the game's time scale. The shade is drawn before this and does not blink.
    if (std::fmod(FrameTime::UnscaledNow(), 1) > 0.6) return;
    const Vec2 foot = m_label->CaretPosition(m_caret);
    list.Quad(Rect{foot.x, foot.y - 0.15f * size, 0.07f * size, size}, UNIT_RECT, m_label->GetColor());
}

}  // namespace quillby::engine
