/*
 * Lays the saga out along a horizontal scroll view, one slot per level, with level numbers from 1
 * and slot indices from 0. Show sizes the slots and the content; FillView then makes cards through
 * SlotOf as they near the view and hides those that leave it. Card states and thread progress
 * follow from the solved count, which Show sets and CoSolveNext raises. Show comes first, as the
 * other calls work on its slots.
 */
#include "game/scenes/case_board/case_board.h"

#include "engine/ui/controls/scroll_view.h"

namespace quillby::game {
namespace {

constexpr float STAMP_SECONDS = 0.45f;
constexpr float THREAD_SECONDS = 0.4f;

}  // namespace

COMPONENT(CaseBoard);

void CaseBoard::Place::Describe(Fields<Place>& fields) {
    FIELD(y);
    FIELD(angle);
}

void CaseBoard::Describe(Fields<CaseBoard>& fields) {
    fields.Base<Behaviour>();
    FIELD(m_scroll);
    FIELD(m_decorationRoot);
    FIELD(m_threadRoot);
    FIELD(m_cardRoot);
    FIELD(m_cardTemplate);
    FIELD(m_threadTemplate);
    FIELD(m_decorations);
    FIELD(m_places);
    FIELD(m_spacing);
    FIELD(m_margin);
}

void CaseBoard::OnAwake() {
    m_scroll->ValueChanged.Add(this, [this](Vec2) { FillView(); });
}

void CaseBoard::Show(int levelCount, int solvedCount) {
    m_solvedCount = solvedCount;
    m_slots.resize(std::max(levelCount, LevelCount()));
    // An empty board is measured as if it had one level. With spacing and margin at 150, ten
    // levels put the last pin at 1500 and make the content 1650 wide.
    m_scroll->Content()->SetSize(Axis::Horizontal, PinOf(std::max(levelCount, 1)).x + m_margin);
    for (int number = 1; number <= LevelCount(); ++number) Refresh(number);
}

Vec2 CaseBoard::PinOf(int levelNumber) const {
    return {m_margin + static_cast<float>(levelNumber - 1) * m_spacing, PlaceOf(levelNumber).y};
}

LevelCard::State CaseBoard::StateOf(int levelNumber) const {
    if (levelNumber <= m_solvedCount) return LevelCard::State::Solved;
    return levelNumber == m_solvedCount + 1 ? LevelCard::State::Next : LevelCard::State::Locked;
}

TweenHandle CaseBoard::ScrollTo(int levelNumber, float seconds) {
    const Ref<RectTransform> content = m_scroll->Content();
    const float viewWidth = m_scroll->Viewport()->Width();
    // The content moves left to show later levels, so x is zero or negative. In a view 600 wide on
    // content of 1650, level 5 at 750 gives -450, and level 10 stops at -1050. The inner max keeps
    // the clamp's range valid when the content is narrower than the view.
    const float x =
        -std::clamp(PinOf(levelNumber).x - viewWidth / 2, 0.0f, std::max(content->Width() - viewWidth, 0.0f));

    m_scroll->StopMovement();
    Tween::Cancel(content);
    if (seconds > 0) return Tween::MoveAnchoredX(content, x, seconds).Ease(Ease::InOutSine);
    content->SetAnchoredPosition({x, 0});
    FillView();
    return {};
}

Steps CaseBoard::CoSolveNext() {
    const int solved = ++m_solvedCount;
    SlotOf(solved).card->ChangeState(LevelCard::State::Solved);
    if (solved == LevelCount()) co_return;

    // A copy, which the tween can hold across the waits even if m_slots is resized.
    const Slot next = SlotOf(solved + 1);
    // The raised count already makes this level Next, and a card made just now shows it so, with a
    // full thread. Both go back to the start of the animation.
    next.card->SetState(LevelCard::State::Locked);
    next.thread->SetTagContent("progress", 0.0f);
    co_yield Co::Wait(STAMP_SECONDS);

    ScrollTo(solved + 1, THREAD_SECONDS);
    co_yield Co::Wait(Tween::Value(next.thread, 0, 1, THREAD_SECONDS,
                                   [next](float progress) { next.thread->SetTagContent("progress", progress); }));
    next.card->ChangeState(StateOf(solved + 1));
}

void CaseBoard::FillView() {
    // Two spacings are added on each side. With the content at -450 in a view 600 wide, the range
    // is 150 to 1350: levels 1 to 9 at the default spacing.
    const float left = -m_scroll->Content()->AnchoredPosition().x - 2 * m_spacing;
    const float right = left + m_scroll->Viewport()->Width() + 4 * m_spacing;
    for (int number = 1; number <= LevelCount(); ++number) {
        const float x = PinOf(number).x;
        if (x >= left && x <= right) {
            SlotOf(number).card->SetActive(true);
        } else if (const Ref<LevelCard> card = m_slots[number - 1].card) {
            // The slot is read directly, since SlotOf would make a card just to hide it.
            card->SetActive(false);
        }
    }
}

CaseBoard::Slot& CaseBoard::SlotOf(int levelNumber) {
    Slot& slot = m_slots.at(levelNumber - 1);
    if (slot.card) return slot;

    slot.card = Instantiate(m_cardTemplate, m_cardRoot);
    RectTransform::Of(slot.card)->SetAnchoredPosition(PinOf(levelNumber));
    slot.card->GetTransform()->SetLocalAngle(PlaceOf(levelNumber).angle);
    slot.card->SetLevel(levelNumber);
    slot.card->Picked.Add(this, [this](int picked) { LevelPicked(picked); });
    if (levelNumber > 1) slot.thread = CreateThread(PinOf(levelNumber - 1), PinOf(levelNumber));
    Decorate(levelNumber);
    // Comes last, since Refresh skips a card or thread that the slot does not have yet.
    Refresh(levelNumber);
    return slot;
}

Ref<UIView> CaseBoard::CreateThread(Vec2 from, Vec2 to) const {
    const Ref<UIView> thread = Instantiate(m_threadTemplate, m_threadRoot);
    const Ref<RectTransform> rect = RectTransform::Of(thread);
    rect->SetAnchoredPosition(from);
    rect->SetSize(Axis::Horizontal, (to - from).Length());
    rect->SetLocalAngle((to - from).Angle());
    return thread;
}

// A scrap goes into the gap across from the card, between its two neighbours.
void CaseBoard::Decorate(int levelNumber) const {
    const Ref<SceneObject> scrap = Instantiate(m_decorations[levelNumber % m_decorations.size()], m_decorationRoot);
    RectTransform::Of(scrap)->SetAnchoredPosition({PinOf(levelNumber).x, PlaceOf(levelNumber + 1).y});
}

void CaseBoard::Refresh(int levelNumber) {
    const Slot& slot = m_slots[levelNumber - 1];
    const LevelCard::State state = StateOf(levelNumber);
    if (slot.card) slot.card->SetState(state);
    if (slot.thread) slot.thread->SetTagContent("progress", state == LevelCard::State::Locked ? 0.0f : 1.0f);
}

}  // namespace quillby::game
