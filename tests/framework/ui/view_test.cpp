/*
 * Checks how values travel from a caller's ContentTable into a UIView and on to the parts that
 * show them. The table hands values back by exact type, and the view shares that table, runs the
 * callbacks stored in it and passes each value to the tags of the same name. The tag tests spawn a
 * view from a template, set content, then read the resulting text, size, alpha or active state
 * from the scene objects. Timing matters in the last test, where a part decides when it starts
 * whether to hide.
 */
#include "engine/ui/controls/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/util/formatting.h"
#include "tests/framework/framework_test.h"

namespace quillby::korvel {
namespace {

using Views = FrameworkTest;

// The order counts: Tense must stay second, as the tests convert it to and from the integer 1.
ENUMERATION(Mood, Calm, Tense);

TEST_F(Views, ContentKeepsItsExactTypeAndTellsMissingFromNone) {
    const auto host = Add();
    const ContentTable table = {
        {"int", 1},        {"long", int64_t{2}}, {"float", 0.5f}, {"mood", Mood::Tense},
        {"none", nullptr}, {"text", "hello"},    {"host", host},  {"unset", std::optional<int>()}};
    EXPECT_EQ(table.Get<int64_t>("long"), 2);
    EXPECT_EQ(table.Get<Mood>("int"), Mood::Tense);
    EXPECT_EQ(table.Get<int>("mood"), 1);
    EXPECT_EQ(table.Get<Ref<Component>>("host"), host);
    // Nothing is widened: an int is not read as int64_t, nor a float as double. Only the enum and
    // int above stand in for each other.
    EXPECT_THROW(table.Get<int64_t>("int"), InvalidCastError);
    EXPECT_THROW(table.Get<double>("float"), InvalidCastError);
    EXPECT_THROW(table.Get<Ref<Sprite>>("host"), InvalidCastError);
    EXPECT_THROW(table.Get<Callback<>>("text"), InvalidCastError);

    // A key that holds null is still present. Contains tells it from a missing key, while Get with
    // a default treats both alike.
    EXPECT_TRUE(table.Contains("none"));
    EXPECT_FALSE(table.Contains("missing"));
    // Once destroyed, the host counts as no value, so reading it even as an int gives the default
    // 7 instead of throwing.
    DestroyImmediate(host);
    for (const char* key : {"none", "unset", "host", "missing"}) EXPECT_EQ(table.Get<int>(key, 7), 7) << key;
}

// The closing mark of the statement shows that the second argument arrived too, not just the text.
struct Witness : Behaviour {
    void Tell(const std::string& what, bool isSure) { statement = what + (isSure ? "!" : "?"); }
    std::string statement;
};

TEST_F(Views, CallbacksGoByShapeAndTheViewSharesTheCallersTable) {
    const auto view = Add<UIView>();
    const auto witness = Add<Witness>();
    const ContentTable table = {{"OnTell", {witness, &Witness::Tell}}, {"OnDone", Noting("done")}};
    view->SetContent(table);
    // The value is added through the view but read from the caller's table, which holds only if
    // both use the same storage.
    view->AddContent("late", true);
    EXPECT_TRUE(table.Get<bool>("late"));

    view->RunCallback("OnTell", std::string("the butler"), true);
    view->RunCallback("OnDone");
    // A name without a callback is passed over quietly, whereas a known name called with the wrong
    // arguments throws, as OnDone does below.
    view->RunCallback("OnNothing", 3);
    EXPECT_EQ(witness->statement, "the butler!");
    EXPECT_THAT(TakeNotes(), ElementsAre("done"));
    EXPECT_THROW(view->RunCallback("OnDone", 3), InvalidCastError);
}

TEST_F(Views, LabelTagsWriteTheirValues) {
    const auto view = Spawn(R"(
        View:
          UIView:
          /label: {Text: "", LabelTag: {tag: label, prefix: x}}
          /percent: {Text: "", PercentageLabelTag: percent}
          /timer: {Text: "", TimerTag: {tag: timer, format: LongSemicolon}}
          /number: {Text: "", NumberTag: number}
          /place: {Text: "", NumberTag: {tag: place, prefix: "#", offset: 1}})")
                          ->GetComponent<UIView>();
    // Each tag is also the name of its object, so one string serves to set and to find.
    // Percentages round halves to even: 12.5 gives 12 and 37.5 gives 38. Null drops the prefix,
    // and a text given to place gets the prefix but not the offset.
    const struct {
        const char* tag;
        ContentValue value;
        const char* text;
    } cases[] = {
        {"label", 12, "x12"},        {"label", nullptr, "null"},
        {"label", true, "xTrue"},    {"label", Mood::Tense, "xTense"},
        {"percent", 0.125f, "12%"},  {"percent", 0.375f, "38%"},
        {"percent", 0.015f, "2%"},   {"timer", TimeSpan::FromSeconds(75), "1:15"},
        {"number", "many", "many"},  {"number", int64_t{1234567}, "1,234,567"},
        {"place", int64_t{0}, "#1"}, {"place", "last", "#last"},
    };
    for (const auto& [tag, value, text] : cases) {
        view->SetTagContent(tag, value);
        EXPECT_EQ(Find<Text>(tag)->GetText(), text);
    }
    // NumberTag takes int64_t or text, not int. The refused 5 must leave 1234567 in place, as the
    // check after the locale change relies on it.
    EXPECT_THROW(view->SetTagContent("number", 5), InvalidCastError);

    Formatting::SetLocaleProvider([] { return "de-DE"; });
    EventManager::Fire<KorvelEvents::LocalizationChanged>();
    // Reset before the check, so that the German provider does not leak into other tests. The text
    // has been rewritten by then, while the event fired.
    Formatting::SetLocaleProvider({});
    EXPECT_EQ(Find<Text>("number")->GetText(), "1.234.567");
}

TEST_F(Views, EveryActiveTagOfANameGetsTheValue) {
    const auto view = Spawn(R"(
        View:
          UIView:
          /Lock: {VisibilityTag: {tag: open, isInverted: true}}
          /Enter: {Image: {color: "#ffffff80"}, Button: {}, InteractableTag: open,
                   AlphaToggleTag: {tag: open, falseAlpha: 0.5, multiplyWithInitialValue: true}}
          /Hidden: {active: false, VisibilityTag: open}
          /Bar: {size: [200, 10], ProgressBarTag: progress}
          /Slot: {ParentTag: content})")
                          ->GetComponent<UIView>();
    const auto item = SceneObject::Create("Item");
    // The text " FALSE " counts as false despite its spaces and capitals, and a key that no tag
    // uses does no harm. Enter's alpha is about 0.5 times falseAlpha 0.5, so 0.25; the tolerance
    // covers 0x80 being slightly over half.
    view->SetContent({{"open", " FALSE "}, {"progress", 0.25f}, {"content", std::vector{item}}, {"untagged", 1}});
    EXPECT_FALSE(Find<Button>("Enter")->Interactable());
    EXPECT_NEAR(Find<Image>("Enter")->Alpha(), 0.25f, 0.01f);
    EXPECT_EQ(Find<RectTransform>("Bar")->Width(), 50);
    EXPECT_EQ(view->FindChild("Slot/Item"), item);

    // The integer 1 counts as true, which hides the inverted Lock. Progress above 1 is held at the
    // full width of 200. Hidden was inactive from the start, so its tag gets nothing and it stays
    // hidden.
    view->SetContent({{"open", 1}, {"progress", 1.5f}});
    EXPECT_FALSE(view->FindChild("Lock")->IsActiveSelf());
    EXPECT_FALSE(view->FindChild("Hidden")->IsActiveSelf());
    EXPECT_EQ(Find<RectTransform>("Bar")->Width(), 200);
    EXPECT_THROW(view->SetTagContent("open", "perhaps"), std::invalid_argument);
}

// A part that only some content shows, as an event's layout in a give-up overlay that its cost's tag shows, is found
// by its view when it wakes and hidden when it starts, unless a value has come by then.
TEST_F(Views, APartHiddenUntilSetShowsOnceItsValueHasCome) {
    const auto overlay = Spawn(R"(
        Overlay:
          UIView:
          /Early: {VisibilityTag: {tag: early, isHiddenUntilSet: true}}
          /Late: {VisibilityTag: {tag: late, isHiddenUntilSet: true}}
          /Plain: {VisibilityTag: late})");
    const auto view = overlay->GetComponent<UIView>();
    // Switched off before its first step, the overlay has woken but not started, so the early
    // value arrives in between and must be remembered.
    overlay->SetActive(false);
    view->SetTagContent("early", true);
    overlay->SetActive(true);
    Step();
    EXPECT_TRUE(view->FindChild("Early")->IsActiveSelf());
    EXPECT_FALSE(view->FindChild("Late")->IsActiveSelf());
    EXPECT_TRUE(view->FindChild("Plain")->IsActiveSelf());

    view->SetTagContent("early", false);
    // Late was hidden by its own tag, yet it still receives the value and comes back, unlike a
    // part that the template made inactive.
    view->SetTagContent("late", true);
    Step();
    EXPECT_FALSE(view->FindChild("Early")->IsActiveSelf());
    EXPECT_TRUE(view->FindChild("Late")->IsActiveSelf());
}

}  // namespace
}  // namespace quillby::korvel
