/*
 * Spawns small scenes from text, moves or reparents their objects through Transform, and checks
 * where points end up in the world. Scenes, lookups and reported errors come through the
 * EngineTest fixture. Handles fetched before a change are read again after it, so a stale pose or
 * child count would show. A separate table checks the reading of hex colors.
 */
#include "tests/support/engine/engine_test.h"

namespace quillby::engine {
namespace {

using Transforms = test::EngineTest;

MATCHER_P(IsAt, expected, fmt::format("is at {}", expected)) {
    *result_listener << ToString(arg);
    // A NaN distance compares false, so spoiled numbers fail to match.
    return Distance(arg, expected) < 1e-3f;
}

TEST_F(Transforms, ChildrenFollowTurnedAndMirroredParents) {
    Spawn("Parent: {position: [10, 0], angle: 90, scale: [-2, 2], /Child: {position: [1, 1], /Leaf: {}}}");
    const auto leaf = Find("Leaf")->GetTransform();
    // Scale, then turn, then shift: (1, 1) becomes (-2, 2), then (-2, -2), then (8, -2).
    EXPECT_THAT(leaf->Position(), IsAt(Vec3(8, -2)));
    Find("Parent")->GetTransform()->Translate({0, 5});
    EXPECT_THAT(leaf->Position(), IsAt(Vec3(8, 3)));
    leaf->SetPosition({3, 4, 5});
    EXPECT_THAT(leaf->Position(), IsAt(Vec3(3, 4, 5)));
}

TEST_F(Transforms, ReparentingKeepsTheChosenPose) {
    Spawn(
        "Top: {/Shelf: {position: [5, 5], rotation: [20, 30, 40], scale: [2, 2, 2]}, /Box: {position: [1, 2], angle: "
        "30}}");
    const auto box = Find("Box")->GetTransform();
    const Vec3 corner = box->TransformPoint({1, 1, 1});
    box->SetParent(Find("Shelf"));
    EXPECT_THAT(box->TransformPoint({1, 1, 1}), IsAt(corner));

    const Vec3 local = box->LocalPosition();
    // The reparenting above kept the world pose; here the local numbers are kept and become world
    // ones.
    box->SetParent(nullptr, Keep::Local);
    EXPECT_THAT(box->Position(), IsAt(local));

    Find("Top")->GetTransform()->SetParent(Find("Shelf"));
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("its own child")));
}

TEST_F(Transforms, DestroyedChildrenLeaveAtOnceSoTheListCanBeRebuilt) {
    Spawn("List: {/First: {/Inner: {}}, /Second: {}}");
    const auto list = Find("List")->GetTransform();
    const Ref<SceneObject> first = Find("First");
    const Ref<SceneObject> inner = Find("Inner");
    list->DestroyChildren();
    EXPECT_EQ(list->ChildCount(), 0);
    EXPECT_FALSE(first);
    EXPECT_FALSE(inner);

    Spawn("Row: {}")->GetTransform()->SetParent(list);
    EXPECT_EQ(list->ChildCount(), 1);
    // Whatever the frame still does for the destroyed children must not take the new one along.
    Step();
    EXPECT_EQ(list->ChildCount(), 1);
}

TEST_F(Transforms, AParentScaledToNothingSpoilsNoNumbers) {
    Spawn("Top: {/Flat: {scale: 0}, /Box: {position: [1, 2]}}");
    const auto box = Find("Box")->GetTransform();
    box->SetParent(Find("Flat"));
    Find("Flat")->GetTransform()->SetLocalScale(1);
    // Keeping the world pose would mean dividing by zero; a zero offset with unit scale gives (1,
    // 1).
    EXPECT_THAT(box->TransformPoint({1, 1}), IsAt(Vec3(1, 1)));
}

TEST(Colors, AreReadFromHexText) {
    const struct {
        const char* text;
        const char* color;
    } cases[] = {{"#e2b25c", "#e2b25cff"}, {"#E2B25C80", "#e2b25c80"},
                 {"#f08", "#ff0088ff"},    {"e2b25c", ""},
                 {"#e2b25", ""},           {"#e2b2zz", ""}};
    for (const auto& [text, color] : cases)
        EXPECT_EQ(Color::Parse(text) ? Color::Parse(text)->ToHex() : "", color) << text;
}

}  // namespace
}  // namespace quillby::engine
