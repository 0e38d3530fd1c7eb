#include "engine/ui/canvas.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/events/event_system.h"
#include "engine/ui/text.h"
#include "framework/input/input_manager.h"
#include "tests/framework/framework_test.h"

namespace quillby::korvel {
namespace {

// Takes a moment to appear and to disappear, and closes on the back key.
class AskPopup : public Popup {
public:
    static void Describe(Fields<AskPopup>& fields) {
        fields.Base<Popup>();
        METHOD(OnYes);
    }

    void OnFocusGained() override { focus += '+'; }
    void OnFocusLost() override { focus += '-'; }

    std::string focus;

private:
    void OnStart() override {
        InputManager::AddBackButtonHandler({this, [this] {
                                                Close();
                                                return true;
                                            }});
    }
    void OnYes() {
        RunCallback("OnYes", GetContentValue<int>("price"));
        Close();
    }
    Steps CoAppear() override {
        co_yield Co::Wait(0.2f);
        co_yield Popup::CoAppear();
    }
    Steps CoDisappear() override {
        co_yield Co::Wait(0.3f);
        OnDisappeared();
    }
};

class BigAskPopup : public AskPopup {};

// Has no animation: it is idle as soon as it shows.
class OfferPopup : public Popup {
public:
    static void Describe(Fields<OfferPopup>& fields) {
        fields.Base<Popup>();
        METHOD(OnBuy);
    }

private:
    void OnBuy() { RunCallback("OnBuy"); }
};

// Closes as soon as it is given no case to show, and has no animation to close with.
class CaseNotePopup : public Popup {
    void SetContent(ContentTable content) override {
        Popup::SetContent(content);
        if (!content.Contains("case")) Close();
    }
};

COMPONENT(AskPopup);
COMPONENT(BigAskPopup);
COMPONENT(OfferPopup);
COMPONENT(CaseNotePopup);

class Popups : public FrameworkTest {
protected:
    Popups() {
        AddTemplates(R"(
            PopupHost: {Canvas: {layer: Popup}, PopupHost: {sorting: {layer: Popup, order: 100}}}
            AskPopup:
              anchor: Stretch
              AskPopup:
              /Title: {size: [400, 60], Text: "", LabelTag: title}
              /Yes: {position: [0, -100], size: [200, 80], Image: {}, Button: OnYes}
            AskPopup_urgent:
              is: AskPopup
              AskPopup: {customTag: urgent}
              Canvas: {layer: CriticalPopup, overrideSorting: true}
            BigAskPopup: {anchor: Stretch, BigAskPopup: {blocking: false}}
            InfoPopup: {anchor: Stretch, InfoPopup: {}}
            CaseNotePopup: {anchor: Stretch, CaseNotePopup: {}}
            OfferPopup:
              anchor: Stretch
              OfferPopup:
              /Buy: {position: [0, -100], size: [200, 80], Image: {}, Button: OnBuy})");
        EventManager::Register<KorvelEvents::PopupClosed>(m_scene.Get(), Noting("closed"));
    }

    Steps CoAsk() {
        const auto buy = [this](int price) { Note(fmt::format("bought for {}", price)); };
        co_yield Co::Wait(PopupHost::Show<AskPopup>({{"title", "Buy?"}, {"price", 5}, {"OnYes", buy}}));
        Note("went on");
    }

    void ClickOn(std::string_view name) { Click(EventSystem::ScreenPositionOf(Find(name))); }

    Ref<Behaviour> m_scene = Add();
};

TEST_F(Popups, OpensOverASceneShowsItsTagsTakesAClickAndIsWaitedFor) {
    const auto scene = Spawn("Hud: {Canvas: {}, /Below: {anchor: Stretch, Image: {}, Button: {}}}");
    scene->GetComponentInChildren<Button>()->Clicked += Noting("clicked through");
    RunRoutine(m_scene, CoAsk());
    EXPECT_EQ(Find<Text>("Title")->GetText(), "Buy?");
    ClickOn("Yes");
    EXPECT_THAT(TakeNotes(), IsEmpty()) << "it is still appearing";

    // It opened by itself, and that tap came before it could be read.
    Wait(Popup::READING_SECONDS);
    ClickOn("Yes");
    ClickOn("Yes");
    Wait(0.5);
    EXPECT_THAT(TakeNotes(), ElementsAre("bought for 5", "closed", "went on"));
    EXPECT_TRUE(PopupHost::Empty());
}

TEST_F(Popups, TheBackKeyClosesTheTopmostAndFocusFollows) {
    const auto lower = PopupHost::Show<AskPopup>();
    Wait(0.5);
    const auto upper = PopupHost::Show<AskPopup>("Really?");
    const Routine waiting = upper->WaitUntilClosed();
    Wait(0.5);
    EXPECT_FALSE(lower->canvas->OverrideSorting());
    EXPECT_EQ(upper->canvas->SortingOrder(), 100);

    Press(Key::Escape);
    Wait(0.5);
    EXPECT_TRUE(waiting.IsFinished());
    EXPECT_EQ(PopupHost::TopmostPopup(), lower);
    EXPECT_EQ(lower->focus, "-+");
    EXPECT_TRUE(lower->canvas->OverrideSorting());
}

TEST_F(Popups, ClosingWhileAppearingClosesOnceAndRunsTheQueue) {
    const auto popup = PopupHost::Show<AskPopup>();
    popup->onClose.push_back([&] { popup->Queue<InfoPopup>({{"title", "Next"}}); });
    popup->Close();
    Wait(0.25);
    EXPECT_FALSE(Find<Button>("Yes")->IsEnabled());
    popup->Close();
    Wait(1);
    EXPECT_THAT(TakeNotes(), ElementsAre("closed"));
    EXPECT_EQ(PopupHost::Get<InfoPopup>()->GetContent<std::string>("title"), "Next");
    EXPECT_FALSE(PopupHost::Get<InfoPopup>()->IsAppearing());
}

// Those who follow the stack by its events, as the map's pinch and the dimmers do, hear of a popup that its content
// closed at once only that it closed, never that it opened after that.
TEST_F(Popups, OneClosedByItsContentAtOnceIsNeverAnnouncedAsOpen) {
    EventManager::Register<KorvelEvents::PopupOpened>(m_scene.Get(), Noting("opened"));
    PopupHost::Show<CaseNotePopup>();
    PopupHost::Show<CaseNotePopup>({{"case", 7}});
    EXPECT_THAT(TakeNotes(), ElementsAre("closed", "opened"));
    EXPECT_EQ(PopupHost::PopupCount(), 1);
}

TEST_F(Popups, TemplatesGoByExactClassAndThenByTag) {
    const auto big = PopupHost::Show<BigAskPopup>("urgent", {});
    EXPECT_FALSE(PopupHost::IsOpen<AskPopup>());
    EXPECT_EQ(PopupHost::GetOrShow<AskPopup>(), big);
    EXPECT_FALSE(PopupHost::Blocking());

    const auto urgent = PopupHost::Show<AskPopup>("urgent", {});
    PopupHost::Show<InfoPopup>("A title", "A message");
    EXPECT_EQ(urgent->canvas->GetSortingLayerId(), SortingLayerId::CriticalPopup);
    EXPECT_EQ(urgent->focus, "");
    EXPECT_TRUE(PopupHost::Instantiate<InfoPopup>());
    EXPECT_EQ(PopupHost::PopupCount(), 3);

    EXPECT_FALSE(PopupHost::Show<Popup>());
    EXPECT_THAT(TakeErrors(), ElementsAre("No popup template defined for: Popup"));
}

TEST_F(Popups, CloseAllIsSilentAndTheAppearRoutineOutlivesItsPopup) {
    const auto popup = PopupHost::Show<AskPopup>();
    popup->onClose.push_back(Noting("on close"));
    PopupHost::CloseAll();
    EXPECT_TRUE(PopupHost::Empty());
    Wait(1);
    EXPECT_FALSE(popup);
    EXPECT_THAT(TakeNotes(), IsEmpty());
}

// One that comes up by itself, under a finger that is tapping at something else, buys nothing with the taps of its
// first moment, nor, where the player has been tapping at no button, as through a story, with any that go on at a
// reading rhythm; it shows its buttons held back, and answers once they have paused for a reading time. One that the
// player's own tap opens answers at once.
TEST_F(Popups, OneThatOpensByItselfTakesNoClickUntilThePlayerCouldHaveReadIt) {
    const auto buy = Noting("bought");
    PopupHost::Show<OfferPopup>({{"OnBuy", buy}});
    EXPECT_FALSE(PopupHost::Get<OfferPopup>()->IsAppearing());
    Wait(Popup::OPENING_GUARD_SECONDS);
    const Vec2 price = EventSystem::ScreenPositionOf(Find("Buy"));
    Click(price);
    EXPECT_THAT(TakeNotes(), ElementsAre("bought")) << "no tap came before: it answers after its first moment";
    PopupHost::CloseAll();
    Wait(Popup::READING_SECONDS);

    // A story read on at one line every 1.2 s, at the spot where the price comes up.
    for (int line = 0; line < 3; ++line) {
        Click(price);
        Wait(1.2);
    }
    PopupHost::Show<OfferPopup>({{"OnBuy", buy}});
    Step();
    const Ref<Button> button = Find("Buy")->GetComponent<Button>();
    for (int line = 0; line < 5; ++line) {
        Wait(line == 0 ? 0.2 : 1.2);
        EXPECT_TRUE(button->IsHeld() || !button->IsEnabled()) << "shown held back, line " << line;
        Click(price);
    }
    EXPECT_THAT(TakeNotes(), IsEmpty()) << "taps that read the story on";
    Wait(Popup::READING_SECONDS);
    EXPECT_TRUE(button->IsEnabled() && !button->IsHeld());
    ClickOn("Buy");
    EXPECT_THAT(TakeNotes(), ElementsAre("bought")) << "a deliberate press once the taps have paused";
    PopupHost::CloseAll();

    const auto scene =
        Spawn("Hud: {Canvas: {}, /Shop: {size: [100, 40], position: [300, 200], Image: {}, Button: {}}}");
    scene->GetComponentInChildren<Button>()->Clicked += [&] { PopupHost::Show<OfferPopup>({{"OnBuy", buy}}); };
    ClickOn("Shop");
    ClickOn("Buy");
    EXPECT_THAT(TakeNotes(), ElementsAre("bought")) << "the player opened it";
}

// A finger that was already down when a popup came up was meant for what lay under it: its release presses nothing
// of the popup, however long it is held and whenever in the popup's appearing it began.
TEST_F(Popups, ATouchThatBeganBeforeThePopupPressesNothingOfIt) {
    const auto scene = Spawn("Hud: {Canvas: {}, /Below: {anchor: Stretch, Image: {}, Button: {}}}");
    scene->GetComponentInChildren<Button>()->Clicked += Noting("clicked through");
    const struct {
        const char* when;
        double beforeShow, afterShow;
    } cases[] = {
        {"down before the popup", 0.1, 0.6},
        {"down in the frame it shows", 0, 0.6},
        {"down while it appears", -0.1, 0.6},
    };
    for (const auto& [when, beforeShow, afterShow] : cases) {
        const Ref<Popup> probe = PopupHost::Show<AskPopup>();
        Wait(0.5);
        const Vec2 yes = EventSystem::ScreenPositionOf(Find("Yes"));
        probe->Close();
        Wait(1);
        TakeNotes();
        const auto buy = [this](int) { Note("bought"); };
        const auto show = [&] { PopupHost::Show<AskPopup>({{"price", 5}, {"OnYes", buy}}); };
        if (beforeShow < 0) show();
        if (beforeShow < 0) Wait(-beforeShow);
        Input::FeedTouch(Touch::MOUSE_ID, TouchPhase::Began, yes);
        if (beforeShow >= 0) {
            if (beforeShow > 0) Wait(beforeShow);
            show();
        }
        Wait(afterShow);
        Input::FeedTouch(Touch::MOUSE_ID, TouchPhase::Ended, yes);
        Wait(0.5);
        EXPECT_THAT(TakeNotes(), IsEmpty()) << when;
        ClickOn("Yes");
        Wait(0.5);
        EXPECT_THAT(TakeNotes(), ElementsAre("bought", "closed")) << when << ": a fresh tap still buys";
    }
}

}  // namespace
}  // namespace quillby::korvel
