/*
 * Feeds mouse, touch, scroll and key input into scenes spawned from text and checks what the
 * controls make of it. Input enters through Input or the fixture's Click, Drag and Press, is
 * handled as frames step, and reaches the object under the pointer or one of its ancestors. A
 * PointerDiary placed high in a scene writes down what arrives there, so its text shows both the
 * order of events and which ones a control kept for itself. Pointer place, selection and diary
 * text carry over between the steps of a test, so later expectations depend on earlier ones.
 */
#include "engine/ui/canvas.h"
#include "engine/ui/controls/dropdown.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/controls/text_field.h"
#include "engine/ui/events/event_system.h"
#include "tests/support/engine/engine_test.h"

namespace quillby::test {
namespace {

using namespace engine;

// Half of a 1334 by 750 screen, where controls without a position of their own are centered.
constexpr Vec2 MIDDLE{667, 375};

// Sits on an ancestor of the object that is hit, so it sees just the presses that no control below
// it has taken.
class PointerDiary final : public Component, public IPointerHandler, public IDragHandler {
public:
    // Lets scene text name Note as a handler, as in "Button: Note(ok)" or "onChange: Note".
    static void Describe(Fields<PointerDiary>& fields) { METHOD(Note); }

    void Note(const std::string& event) { m_events += event + " "; }
    // Empties the diary as it reads, so each expectation covers only what happened since the last
    // one.
    std::string Take() { return std::exchange(m_events, {}); }

    void OnPointerEnter(PointerEvent&) override { Note("enter"); }
    void OnPointerExit(PointerEvent&) override { Note("exit"); }
    void OnPointerDown(PointerEvent&) override { Note("down"); }
    void OnPointerUp(PointerEvent&) override { Note("up"); }
    void OnPointerClick(PointerEvent&) override { Note("click"); }
    void OnBeginDrag(PointerEvent&) override { Note("begin"); }
    void OnDrag(PointerEvent&) override { Note("drag"); }
    void OnEndDrag(PointerEvent&) override { Note("end"); }

private:
    std::string m_events;
};
COMPONENT(PointerDiary);

class Controls : public EngineTest {
protected:
    static Vec2 At(std::string_view path) { return EventSystem::ScreenPositionOf(Find(path)); }

    // Joins the names in hit order. The scenes use one-letter names, so "BAW" means B on top, then
    // A, then W.
    static std::string HitsInTheMiddle() {
        std::string names;
        for (const RaycastHit& hit : EventSystem::RaycastAll(MIDDLE)) names += hit.object->Name();
        return names;
    }
};

TEST_F(Controls, HitTestsListWhatCanBeTouchedTopmostFirst) {
    AddTemplates(R"(
_stack:
  /Hud: {Canvas: , /A: {size: [99, 99], Image: }, /Group: {/B: {size: [99, 99], Image: }}}
  /W: {BoxCollider: })");
    // B comes later in the hierarchy than A and so lies above it, and the world's collider W comes
    // after the canvas. Two cases hinge on numbers. The mask spans 25.5 to 34.5 beside the middle,
    // while B itself, from -19.5 to 79.5, would still cover it. With its pivot at the left edge, B
    // would span 9 to 108 and miss, but the half turn lays it from 9 back to -90, over the middle.
    const std::pair<const char*, const char*> cases[] = {
        {"", "BAW"},
        {"//A: {Canvas: {overrideSorting: true, order: 1}}", "ABW"},
        {"//B: {Image: {raycastTarget: false}}, /W: {BoxCollider: {offset: [1, 0]}}", "A"},
        {"//Group: {CanvasGroup: {blocksRaycasts: false}}", "AW"},
        {"//Group: {CanvasGroup: {alpha: 0}}", "BAW"},
        {"//Group: {Canvas: , Raycaster: {enabled: false}}", "AW"},
        {"//Group: {size: [9, 9], position: [30, 0], RectMask: }", "AW"},
        {"//Group: {scale: 0}", "AW"},
        {"//B: {pivot: [0, .5], position: [9, 0], angle: 180}", "BAW"},
        {"/Hud: {Canvas: {world: true}}", "W"},
    };
    int number = 0;
    for (const auto& [changes, hits] : cases) {
        const Ref<SceneObject> stack = Spawn(fmt::format("case{}: {{is: _stack, {}}}", ++number, changes));
        EXPECT_EQ(HitsInTheMiddle(), hits) << changes;
        // Gone at once, or its objects would still be hit in the next case.
        DestroyImmediate(stack);
    }
}

TEST_F(Controls, PointerEventsComeInOrderAlsoInTheWorld) {
    const Ref<PointerDiary> diary =
        Spawn("board: {PointerDiary: , /Cell: {BoxCollider: }}")->GetComponent<PointerDiary>();
    // Four pixels are too short a way to count as a drag, so the press still ends in a click.
    Drag(MIDDLE, MIDDLE + Vec2(4, 0), 1);
    EXPECT_EQ(diary->Take(), "enter down up click ");
    Drag(MIDDLE, MIDDLE + Vec2(60, 0), 2);
    // No "enter", since the pointer never left. The first of the two moves, to 30 pixels, stays on
    // the cell and the second leaves it. A drag ends without a click, and "up" comes before "end".
    EXPECT_EQ(diary->Take(), "down begin drag exit drag up end ");

    // A canceled touch is let go without a click. The finger is a pointer of its own, so it enters
    // anew and exits once it is gone.
    for (const TouchPhase phase : {TouchPhase::Began, TouchPhase::Canceled}) {
        Input::FeedTouch(3, phase, MIDDLE);
        Step();
    }
    Step();
    EXPECT_EQ(diary->Take(), "enter down up exit ");
}

TEST_F(Controls, AButtonAnswersOnlyWhenItMay) {
    Spawn(R"(
screen:
  Canvas:
  PointerDiary:
  /Group: {CanvasGroup: , /Ok: {Button: Note(ok), /Face: {size: [99, 99], Image: }}})");
    const Ref<Button> button = Find<Button>("Ok");
    const auto eventsOfAClick = [&] {
        Click(MIDDLE);
        return Find<PointerDiary>("screen")->Take();
    };
    // Entering is told to the ancestors as well, but the button takes the press and the click, so
    // only its own handler writes here.
    EXPECT_EQ(eventsOfAClick(), "enter ok ");
    EXPECT_EQ(EventSystem::Selected(), Find("Ok"));
    button->SetInteractable(false);
    // A button that may not be used still takes the press: nothing falls through to the diary
    // behind it.
    EXPECT_EQ(eventsOfAClick(), "");
    button->SetInteractable(true);
    Find<CanvasGroup>("Group")->SetInteractable(false);
    EXPECT_EQ(eventsOfAClick(), "");
    Find<CanvasGroup>("Group")->SetInteractable(true);
    button->SetEnabled(false);
    // With the component switched off there is no button to take the press, so it goes on up to
    // the diary. "enter" is missing because the pointer has not moved away.
    EXPECT_EQ(eventsOfAClick(), "down up click ");

    button->SetEnabled(true);
    EXPECT_TRUE(EventSystem::Submit(button));
    // The handler destroys the button while its click is still being handed out, which must
    // neither crash nor lose the "ok".
    button->Clicked.Add([] { DestroyImmediate(Find("Group")); });
    // The first "ok" is from Submit, which needs no pointer, the second from the click.
    EXPECT_EQ(eventsOfAClick(), "ok ok ");
    EXPECT_FALSE(button);
}

TEST_F(Controls, APressThatBeginsUnderTheCoverReachesNothingUntilItEnds) {
    Spawn(R"(
screen:
  Canvas:
  PointerDiary:
  /Face: {size: [99, 99], Image: })");
    bool isCovered = true;
    // The cover is asked at the moment a press begins. It holds a reference to a local variable,
    // so it has to be taken away before the test returns.
    EventSystem::SetCover([&isCovered](Vec2) { return isCovered; });
    Click(MIDDLE);
    EXPECT_EQ(Find<PointerDiary>("screen")->Take(), "");
    // Nor does it reach what reads taps anywhere on the screen.
    Input::FeedTouch(Touch::MOUSE_ID, TouchPhase::Began, MIDDLE);
    Step();
    // The raw input still knows the touch; the event system alone withholds it.
    EXPECT_EQ(Input::Touches().size(), 1u);
    EXPECT_TRUE(EventSystem::Touches().empty());
    Input::FeedTouch(Touch::MOUSE_ID, TouchPhase::Ended, MIDDLE);
    Step();
    EXPECT_TRUE(EventSystem::Touches().empty());

    // A press that began in the open goes on under the cover.
    isCovered = false;
    Input::FeedTouch(Touch::MOUSE_ID, TouchPhase::Began, MIDDLE);
    Step();
    isCovered = true;
    Input::FeedTouch(Touch::MOUSE_ID, TouchPhase::Ended, MIDDLE);
    Step();
    EXPECT_EQ(Find<PointerDiary>("screen")->Take(), "enter down up click ");

    EventSystem::SetCover(nullptr);
    Click(MIDDLE);
    EXPECT_EQ(Find<PointerDiary>("screen")->Take(), "down up click ");
}

TEST_F(Controls, AScrollViewDragsCoastsAndSpringsBack) {
    Spawn(R"(
screen:
  Canvas:
  /List:
    size: [300, 200]
    RectMask:
    ScrollView: {content: Rows}
    /Rows: {anchor: StretchTop, pivot: [.5, 1], size: [0, 1200], Image: , Toggle: })");
    const Ref<ScrollView> list = Find<ScrollView>("List");
    // The content hangs from the top edge, so this is how far it is scrolled: 0 at the top, 1200 -
    // 200 = 1000 at the end.
    const auto scrolled = [&] { return list->Content()->AnchoredPosition().y; };
    Vec2 reported;
    list->ValueChanged.Add([&](Vec2 position) { reported = position; });
    EXPECT_EQ(list->VerticalNormalizedPosition(), 1);

    Drag(MIDDLE, MIDDLE + Vec2(30, 90));
    // The press began on the toggle, but turning into a drag cost it its click.
    EXPECT_FALSE(Find<Toggle>("Rows")->IsOn());
    const float released = scrolled();
    Wait(5);
    EXPECT_GT(scrolled(), released + 100);
    EXPECT_EQ(list->Velocity(), Vec2::ZERO);
    // Horizontal scrolling is off unless asked for, so the 30 pixels sideways are dropped.
    EXPECT_EQ(list->Content()->AnchoredPosition().x, 0);
    EXPECT_NEAR(reported.y, 1 - scrolled() / 1000, 0.001);

    list->SetVerticalNormalizedPosition(0);
    Drag(MIDDLE, MIDDLE + Vec2(0, 90));
    // Past the end the content resists: a pull of 90 moves it more than 10 but less than 70 beyond
    // 1000.
    EXPECT_THAT(scrolled(), testing::AllOf(testing::Gt(1010), testing::Lt(1070)));
    Wait(2);
    EXPECT_EQ(list->VerticalNormalizedPosition(), 0);

    Input::FeedScroll({0, 2});
    Step();
    // Two notches of the wheel go back 120 from the end at 1000, 60 for each.
    EXPECT_NEAR(scrolled(), 880, 0.1);
    Click(MIDDLE);
    EXPECT_TRUE(Find<Toggle>("Rows")->IsOn());

    // A view scaled to nothing gives no usable size to divide by; its content must keep its place.
    list->GetTransform()->SetLocalScale(0);
    Wait(1);
    EXPECT_NEAR(scrolled(), 880, 0.1);
}

// Pages side by side that each scroll up and down: a drag sideways over a page moves the strip, one up and down the
// page, whichever of the two the pointer pressed.
TEST_F(Controls, ADragAcrossAScrollViewMovesTheScrollViewAroundIt) {
    Spawn(R"(
screen:
  Canvas:
  /Strip:
    size: [600, 400]
    RectMask:
    ScrollView: {content: Pages, horizontal: true, vertical: false}
    /Pages:
      anchor: StretchLeft
      pivot: [0, .5]
      size: [1800, 0]
      Image:
      /Page:
        anchor: StretchLeft
        pivot: [0, .5]
        position: [0, 0]
        size: [600, 0]
        RectMask:
        ScrollView: {content: Rows}
        /Rows: {anchor: StretchTop, pivot: [.5, 1], size: [0, 1200], Image: })");
    const Ref<ScrollView> strip = Find<ScrollView>("Strip");
    const Ref<ScrollView> page = Find<ScrollView>("Strip/Pages/Page");
    const auto stripAt = [&] { return strip->Content()->AnchoredPosition().x; };
    const auto pageAt = [&] { return page->Content()->AnchoredPosition().y; };

    // The longer way, 120 up against 20 sideways, decides who gets the drag.
    Drag(MIDDLE, MIDDLE + Vec2(20, 120));
    EXPECT_GT(pageAt(), 100);
    EXPECT_EQ(stripAt(), 0);

    // The page has to finish coasting, or its own motion would pass for an effect of the next
    // drag.
    Wait(3);
    const float pageRest = pageAt();
    // The pointer presses the page, which does not scroll sideways and so leaves the drag to the
    // strip around it.
    Drag(MIDDLE, MIDDLE + Vec2(-120, 20));
    EXPECT_LT(stripAt(), -100);
    EXPECT_NEAR(pageAt(), pageRest, 0.1);
    EXPECT_FALSE(page->IsDragging());
}

// Content that springs back from beyond its end and is then put at a place of its own stays at that place.
TEST_F(Controls, AScrollViewsContentStaysWhereItsOwnerPutsIt) {
    Spawn(R"(
screen:
  Canvas:
  /Strip:
    size: [600, 400]
    RectMask:
    ScrollView: {content: Pages, horizontal: true, vertical: false}
    /Pages: {anchor: Center, pivot: [0, .5], size: [1800, 400], Image: })");
    const Ref<RectTransform> pages = Find<ScrollView>("Strip")->Content();
    // The content's left edge now stands at the middle, 300 beyond the view's left end at -300.
    pages->SetAnchoredPosition({0, 0});
    Step(3);
    ASSERT_LT(pages->AnchoredPosition().x, -1) << "springing back from past the left end";
    // Well inside the allowed range of -1500 to -300, so only speed left over from the spring
    // could move it.
    pages->SetAnchoredPosition({-700, 0});
    Wait(2);
    EXPECT_NEAR(pages->AnchoredPosition().x, -700, 0.1);

    Drag(MIDDLE, MIDDLE + Vec2(-150, 0));
    const float released = pages->AnchoredPosition().x;
    Wait(2);
    EXPECT_LT(pages->AnchoredPosition().x, released - 20) << "a fling still coasts on";
}

TEST_F(Controls, ATextFieldEditsWhileSelected) {
    Spawn(R"(
screen:
  Canvas:
  /Name: {size: [300, 60], Image: , TextField: {characterLimit: 5, placeholder: Hint}, /Label: {Text: }, /Hint: {}})");
    const Ref<TextField> field = Find<TextField>("Name");
    std::string entered;
    field->EditEnded.Add([&](const std::string& text) { entered = text; });
    const auto type = [&](std::string_view text) {
        Input::FeedText(text);
        Step();
    };
    // No field is selected yet, so the text goes nowhere.
    type("ignored");
    Click(MIDDLE);
    type("Zoë<b>");
    // The limit of five counts characters, not bytes ("ë" takes two in UTF-8), and the tag stays
    // plain text.
    EXPECT_EQ(field->GetText(), "Zoë<b");
    EXPECT_FALSE(SceneObject::Find("Hint"));
    // The caret goes back between "ë" and "<". Backspace takes the first and Delete the second,
    // leaving "Zob" with the caret before the "b".
    for (const Key key : {Key::Left, Key::Left, Key::Backspace, Key::Delete}) Press(key);
    type("m");
    Press(Key::Enter);
    // Enter ended the editing, so this must not arrive.
    type("late");
    EXPECT_EQ(entered, "Zomb");
    EXPECT_EQ(Find<Text>("Label")->GetText(), "Zomb");
}

// Ctrl+A, or selecting a field that selects all, makes the next keys replace the whole text; the arrows keep it.
TEST_F(Controls, ATextFieldReplacesItsWholeTextOnceSelectedAll) {
    Spawn(R"(
screen:
  Canvas:
  /Name: {size: [300, 60], Image: , TextField: {characterLimit: 16, counter: Count}, /Label: {Text: }, /Count: {Text: }}
  /Other: {position: [0, 200], size: [300, 60], Image: , TextField: {selectsAllOnSelect: true}, /Label: {Text: }})");
    const Ref<TextField> field = Find<TextField>("Name");
    const auto type = [&](std::string_view text) {
        Input::FeedText(text);
        Step();
    };
    const auto selectAll = [&] {
        Input::FeedKey(Key::Control, true);
        Press(Key::A);
        // Control is let go and a frame stepped, or the keys that follow would count as pressed
        // with it.
        Input::FeedKey(Key::Control, false);
        Step();
    };
    field->SetText("Detective");
    EXPECT_EQ(Find<Text>("Count")->GetText(), "9/16");
    Click(MIDDLE);
    selectAll();
    type("Zoë");
    EXPECT_EQ(field->GetText(), "Zoë");
    EXPECT_EQ(Find<Text>("Count")->GetText(), "3/16");
    selectAll();
    Press(Key::Backspace);
    EXPECT_EQ(field->GetText(), "");
    field->SetText("Gull");
    selectAll();
    // End drops the selection and puts the caret last, so "s" is added instead of replacing the
    // word.
    Press(Key::End);
    type("s");
    EXPECT_EQ(field->GetText(), "Gulls");

    const Ref<TextField> other = Find<TextField>("Other");
    other->SetText("Detective");
    Click(ScreenPositionOf(other));
    EXPECT_TRUE(other->IsAllSelected());
    type("Mo");
    EXPECT_EQ(other->GetText(), "Mo");
    // A second press within the field places the caret.
    other->SelectAll();
    Click(ScreenPositionOf(other));
    EXPECT_FALSE(other->IsAllSelected());
}

TEST_F(Controls, ADropdownOffersItsOptions) {
    Spawn(R"(
screen:
  Canvas:
  /Suspect: {size: [300, 50], Image: , Dropdown: {options: [Cook, Maid, Vicar], onChange: Note}, /Caption: {Text: }}
  PointerDiary:)");
    Click(MIDDLE);
    // Options are numbered from zero, so this is the third, Vicar.
    Click(At("Option2"));
    EXPECT_EQ(Find<Text>("Caption")->GetText(), "Vicar");
    // The handler is passed the number of the option. The diary may hold pointer events too, hence
    // the search for a part.
    EXPECT_THAT(Find<PointerDiary>("screen")->Take(), testing::HasSubstr("2"));

    Click(MIDDLE);
    // A press outside the open list closes it and leaves the value alone.
    Click(Vec2(5, 5));
    EXPECT_FALSE(SceneObject::Find("DropdownList"));
    EXPECT_EQ(Find<Dropdown>("Suspect")->Value(), 2);
}

}  // namespace
}  // namespace quillby::test
