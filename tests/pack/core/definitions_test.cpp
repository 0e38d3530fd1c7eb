/*
 * Feeds YAML templates to the template language and checks the objects that come out, or the fault
 * and line reported. Outline turns an object tree into one short string and TextAt reads the text
 * at a path, so inheritance, parameters and overrides can be compared as plain values.
 */
#include "tools/pack/core/definitions.h"

#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "tests/support/engine/engine_test.h"
#include "tools/pack/core/source.h"

namespace quillby::pack {
namespace {

using namespace engine;

using TemplateLanguage = test::EngineTest;

// "Root(Child Child(Grandchild))"
std::string Outline(Ref<SceneElement> object) {
    // Calls itself for each child, so order and depth both show in the result, and an object
    // without children is just its name.
    std::string children;
    for (const auto& child : object->GetTransform()->Children())
        children += (children.empty() ? "" : " ") + Outline(child);
    return children.empty() ? object->Name() : fmt::format("{}({})", object->Name(), children);
}

std::string TextAt(Ref<SceneElement> root, std::string_view path) {
    return *FindField(*root->FindChild(path)->GetComponent<Text>(), "text").As<std::string>();
}

TEST_F(TemplateLanguage, InheritsNestsAndOverrides) {
    // Ok passes $verb on as its label, so Question's Buy gives "Buys for $5", with $$ standing for
    // one dollar sign. No sets just the width and keeps the default label OK and the height 80.
    const auto question = Spawn(R"(
_Button:
  $label: OK
  $width: 200
  size: [$width, 80]
  /Label: {Text: "$(label)s for $$5"}
Message:
  $verb: Close
  /Panel:
    size: [600, 400]
    /Ribbon: {Text: 12}
    /Ok: {is: _Button, $label: $verb, position: [0, -100]}
Question:
  is: Message
  $verb: Buy
  /Panel/Ribbon: remove
  //Ok: {scale: 2}
  /Panel/No: {is: _Button, $width: 120, before: Ok}
  /Star#$n: {each: {n: [1, 2], x: [-5, 5]}, position: [$x, 0]}
)");
    EXPECT_EQ(Outline(question), "Question(Panel(No(Label) Ok(Label)) Star Star)");
    EXPECT_EQ(TextAt(question, "Panel/Ok/Label"), "Buys for $5");
    EXPECT_EQ(TextAt(question, "Panel/No/Label"), "OKs for $5");
    EXPECT_EQ(Find<RectTransform>("No")->Size(), Vec2(120, 80));
    EXPECT_EQ(Find<RectTransform>("Ok")->AnchoredPosition(), Vec2(0, -100));
    EXPECT_EQ(Find<RectTransform>("Ok")->LocalScale(), Vec3(2, 2, 1));
    // Child 0 is the panel, so child 2 is the second star, with x 5. The part after # keeps the
    // two entries apart and does not enter their names.
    EXPECT_EQ(question->GetTransform()->GetChild(2)->Position(), Vec3(5, 0));
    EXPECT_FALSE(question->GetComponent<RectTransform>());

    // Question's removal and additions must not reach the template it is made from. A name with a
    // leading underscore can be inherited but not loaded.
    EXPECT_EQ(Outline(Assets::Load<SceneObject>("Message")), "Message(Panel(Ribbon Ok(Label)))");
    EXPECT_EQ(TextAt(Assets::Load<SceneObject>("Message"), "Panel/Ribbon"), "12");
    EXPECT_FALSE(Assets::Load<SceneObject>("_Button"));
}

TEST_F(TemplateLanguage, MakesFamilies) {
    // The lists in each advance together: Red goes with red, Blue with blue.
    AddTemplates(
        "_Piece: {$color: grey, tag: $color}\nPiece$Color: {each: {Color: [Red, Blue], color: [red, blue]}, is: "
        "_Piece}");
    EXPECT_EQ(Assets::Require<SceneObject>("PieceRed")->Tag(), "red");
    EXPECT_EQ(Assets::Require<SceneObject>("PieceBlue")->Tag(), "blue");
}

TEST_F(TemplateLanguage, FaultsNameTheirLine) {
    const struct {
        const char* yaml;
        const char* error;
    } cases[] = {
        {"A:\n  is: Nothing", "test:2: there is no template or asset named \"Nothing\""},
        {"B:\n  /Child:\n    is: B", "test:3: B is made of itself"},
        {"C:\n  /Panel/Title: {}", "test:2: there is no object at /Panel/Title"},
        {"D:\n  tag: a$colour", "test:2: there is no parameter $colour"},
        {"E:\n  /X: {}\n  /X: {}", "test:3: \"/X\" is given twice"},
        {"\nA: {}", "test:2: A is also defined at test:1"},
        {"F:\n  active: maybe", "test:2: an object's active cannot be"},
        {"G:\n  size: [1, 2\nH:", "test:3: "},
    };
    // The order of the cases matters: the sixth complains of an A at test:1, which is the one from
    // the first case, kept although that case failed.
    for (const auto& [yaml, error] : cases) {
        EXPECT_THAT([&] { AddTemplates(yaml); }, testing::ThrowsMessage<SourceError>(testing::StartsWith(error)));
    }
}

}  // namespace
}  // namespace quillby::pack
