#include <gtest/gtest.h>

#include "engine/math.h"

namespace quillby::engine {
namespace {

void ExpectNear(Vec3 actual, Vec3 expected, const std::string& what = {}) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

// A turn must move vectors exactly as the transform's matrix of the same Euler angles does, or a camera flown by
// turns would not end where its angles say.
TEST(Turns, AgreeWithTheTransformsAngles) {
    const Vec3 angles[] = {{0, 90, 0}, {30, 0, 0}, {0, 0, 45}, {20, 130, -35}, {-70, 260, 10}};
    for (const Vec3 euler : angles) {
        const Quaternion turn = Quaternion::Euler(euler);
        const Matrix matrix = Matrix::Compose({}, euler, Vec3::ONE);
        for (const Vec3 v : {Vec3::RIGHT, Vec3::UP, Vec3::FORWARD, Vec3{1, 2, 3}}) {
            ExpectNear(turn * v, matrix.TransformVector(v), fmt::format("{} of {}", v, euler));
        }
        ExpectNear(Quaternion::Euler(turn.EulerAngles()) * Vec3{1, 2, 3}, turn * Vec3{1, 2, 3}, ToString(euler));
    }
    ExpectNear(Quaternion::AngleAxis(90, Vec3::UP) * Vec3::RIGHT, Vec3::BACK);
}

TEST(Turns, LookAlongTheirForwardWithTheirUpAsAskedOrNearest) {
    const struct {
        Vec3 forward, up;
    } cases[] = {
        {{1, 0, 0}, Vec3::UP},       {{0, 0, -1}, Vec3::UP}, {{1, -1, 1}, Vec3::UP},
        {{0, -5, 0}, Vec3::FORWARD}, {{0, 3, 0}, Vec3::UP},  // Up along the forward: some up square to it will do.
    };
    for (const auto& [forward, up] : cases) {
        const Quaternion look = Quaternion::LookRotation(forward, up);
        ExpectNear(look * Vec3::FORWARD, forward.Normalized(), ToString(forward));
        const Vec3 lookUp = look * Vec3::UP;
        EXPECT_NEAR(Dot(lookUp, forward.Normalized()), 0, 1e-4f) << ToString(forward);
        if (Cross(up, forward) != Vec3::ZERO) EXPECT_GT(Dot(lookUp, up), 0) << ToString(forward);
    }
    EXPECT_EQ(Quaternion::LookRotation(Vec3::ZERO), Quaternion::IDENTITY);
}

TEST(Turns, SlerpAtAnEvenPaceAlongTheShorterArc) {
    const Quaternion from = Quaternion::Euler({0, 10, 0});
    const Quaternion to = Quaternion::Euler({0, 350, 0});
    // Twenty degrees through zero, not three hundred and forty the long way.
    ExpectNear(Slerp(from, to, 0.5f) * Vec3::FORWARD, Vec3::FORWARD);
    EXPECT_NEAR(Angle(from, Slerp(from, to, 0.25f)), 5, 1e-2f);
    EXPECT_NEAR(Angle(Slerp(from, to, 0.25f), Slerp(from, to, 0.75f)), 10, 1e-2f);
    ExpectNear(Slerp(from, to, 2) * Vec3::RIGHT, to * Vec3::RIGHT);
}

TEST(Turns, SlerpOfVectorsCirclesAndBlendsTheLength) {
    const struct {
        Vec3 from, to;
        float t;
        Vec3 expected;
    } cases[] = {
        {{10, 0, 0}, {0, 0, 10}, 0.5f, Vec3{1, 0, 1}.Normalized() * 10},  // Around, not through the middle.
        {{10, 0, 0}, {0, 20, 0}, 0.5f, Vec3{1, 1, 0}.Normalized() * 15},
        {{2, 0, 0}, {2, 0, 0}, 0.3f, {2, 0, 0}},
        {{0, 0, 0}, {4, 0, 0}, 0.25f, {1, 0, 0}},
    };
    for (const auto& [from, to, t, expected] : cases) ExpectNear(Slerp(from, to, t), expected, ToString(to));
    // Opposite directions still pass along the sphere, a quarter turn at the middle.
    const Vec3 middle = Slerp(Vec3{5, 0, 0}, Vec3{-5, 0, 0}, 0.5f);
    EXPECT_NEAR(middle.Length(), 5, 1e-4f);
    EXPECT_NEAR(middle.x, 0, 1e-4f);
    EXPECT_EQ(Angle(Vec3{1, 0, 0}, Vec3{0, 0, 0}), 0);
}

}  // namespace
}  // namespace quillby::engine
