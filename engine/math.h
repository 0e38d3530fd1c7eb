#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <optional>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "base/record/record.h"

// Vectors, colours, rectangles and the scalar helpers that go with them. Angles are in degrees and y points up.
// In records a vector or a rectangle is a list of numbers and a colour is "#rrggbb" or "#rrggbbaa".
namespace quillby::engine {

inline constexpr float PI = std::numbers::pi_v<float>;
inline constexpr float DEG_TO_RAD = PI / 180;
inline constexpr float RAD_TO_DEG = 180 / PI;

constexpr float Clamp(float value, float low, float high) {
    return value < low ? low : value > high ? high : value;
}
constexpr float Clamp01(float value) {
    return Clamp(value, 0, 1);
}
constexpr float LerpUnclamped(float from, float to, float t) {
    return from + (to - from) * t;
}
constexpr float Lerp(float from, float to, float t) {
    return LerpUnclamped(from, to, Clamp01(t));
}
// Where value lies between the two ends, from 0 to 1.
constexpr float InverseLerp(float from, float to, float value) {
    return from == to ? 0 : Clamp01((value - from) / (to - from));
}
// 1 for zero.
constexpr float Sign(float value) {
    return value < 0 ? -1.0f : 1.0f;
}
float SmoothStep(float from, float to, float t);
float MoveTowards(float current, float target, float maxStep);
// Follows a target like a critically damped spring. The caller keeps velocity from one call to the next.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt);
float Repeat(float value, float length);
float PingPong(float value, float length);
// The shortest turn from one angle to the other, from -180 to 180.
float DeltaAngle(float from, float to);
float LerpAngle(float from, float to, float t);
bool Approximately(float a, float b);
// Halves go to the even neighbour.
int RoundToInt(float value);
int FloorToInt(float value);
int CeilToInt(float value);

struct Vec2 {
    float x = 0, y = 0;

    constexpr Vec2() = default;
    // Takes any kind of number, so that cell coordinates need no cast.
    constexpr Vec2(std::convertible_to<float> auto x, std::convertible_to<float> auto y)
        : x(static_cast<float>(x)), y(static_cast<float>(y)) {}

    static const Vec2 ZERO, ONE, UP, DOWN, LEFT, RIGHT;

    constexpr float& operator[](int axis) { return axis == 0 ? x : y; }
    constexpr float operator[](int axis) const { return axis == 0 ? x : y; }
    constexpr Vec2 WithX(float value) const { return {value, y}; }
    constexpr Vec2 WithY(float value) const { return {x, value}; }
    constexpr float LengthSquared() const { return x * x + y * y; }
    float Length() const { return std::sqrt(LengthSquared()); }
    // Zero stays zero.
    Vec2 Normalized() const;
    Vec2 Rotated(float degrees) const;
    // Counter-clockwise from the x axis.
    float Angle() const { return std::atan2(y, x) * RAD_TO_DEG; }

    friend constexpr bool operator==(Vec2, Vec2) = default;
    friend constexpr Vec2 operator-(Vec2 v) { return {-v.x, -v.y}; }
    friend constexpr Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vec2 operator*(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
    friend constexpr Vec2 operator/(Vec2 a, Vec2 b) { return {a.x / b.x, a.y / b.y}; }
    friend constexpr Vec2 operator*(Vec2 v, float k) { return {v.x * k, v.y * k}; }
    friend constexpr Vec2 operator*(float k, Vec2 v) { return v * k; }
    friend constexpr Vec2 operator/(Vec2 v, float k) { return {v.x / k, v.y / k}; }
    constexpr Vec2& operator+=(Vec2 other) { return *this = *this + other; }
    constexpr Vec2& operator-=(Vec2 other) { return *this = *this - other; }
    constexpr Vec2& operator*=(float k) { return *this = *this * k; }
    constexpr Vec2& operator/=(float k) { return *this = *this / k; }
};
inline constexpr Vec2 Vec2::ZERO{0, 0}, Vec2::ONE{1, 1}, Vec2::UP{0, 1}, Vec2::DOWN{0, -1}, Vec2::LEFT{-1, 0},
    Vec2::RIGHT{1, 0};

// A Vec2 widens to a Vec3 by itself; XY() goes the other way.
struct Vec3 {
    float x = 0, y = 0, z = 0;

    constexpr Vec3() = default;
    template <std::convertible_to<float> Z = float>
    constexpr Vec3(std::convertible_to<float> auto x, std::convertible_to<float> auto y, Z z = 0)
        : x(static_cast<float>(x)), y(static_cast<float>(y)), z(static_cast<float>(z)) {}
    constexpr Vec3(Vec2 v, float z = 0) : x(v.x), y(v.y), z(z) {}

    static const Vec3 ZERO, ONE, UP, DOWN, LEFT, RIGHT, FORWARD, BACK;

    constexpr float& operator[](int axis) { return axis == 0 ? x : axis == 1 ? y : z; }
    constexpr float operator[](int axis) const { return axis == 0 ? x : axis == 1 ? y : z; }
    constexpr Vec2 XY() const { return {x, y}; }
    constexpr Vec3 WithX(float value) const { return {value, y, z}; }
    constexpr Vec3 WithY(float value) const { return {x, value, z}; }
    constexpr Vec3 WithZ(float value) const { return {x, y, value}; }
    constexpr float LengthSquared() const { return x * x + y * y + z * z; }
    float Length() const { return std::sqrt(LengthSquared()); }
    // Zero stays zero.
    Vec3 Normalized() const;

    friend constexpr bool operator==(Vec3, Vec3) = default;
    friend constexpr Vec3 operator-(Vec3 v) { return {-v.x, -v.y, -v.z}; }
    friend constexpr Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend constexpr Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend constexpr Vec3 operator*(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    friend constexpr Vec3 operator*(Vec3 v, float k) { return {v.x * k, v.y * k, v.z * k}; }
    friend constexpr Vec3 operator*(float k, Vec3 v) { return v * k; }
    friend constexpr Vec3 operator/(Vec3 v, float k) { return {v.x / k, v.y / k, v.z / k}; }
    constexpr Vec3& operator+=(Vec3 other) { return *this = *this + other; }
    constexpr Vec3& operator-=(Vec3 other) { return *this = *this - other; }
    constexpr Vec3& operator*=(float k) { return *this = *this * k; }
    constexpr Vec3& operator/=(float k) { return *this = *this / k; }
};
inline constexpr Vec3 Vec3::ZERO{0, 0, 0}, Vec3::ONE{1, 1, 1}, Vec3::UP{0, 1, 0}, Vec3::DOWN{0, -1, 0},
    Vec3::LEFT{-1, 0, 0}, Vec3::RIGHT{1, 0, 0}, Vec3::FORWARD{0, 0, 1}, Vec3::BACK{0, 0, -1};

struct Vec4 {
    float x = 0, y = 0, z = 0, w = 0;

    friend constexpr bool operator==(Vec4, Vec4) = default;
};

// Straight (not premultiplied) colour with channels from 0 to 1. White unless told otherwise.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    static const Color WHITE, BLACK, CLEAR, GRAY, RED, GREEN, BLUE, YELLOW, CYAN, MAGENTA;

    // Color::Hex(0xe2b25c)
    static constexpr Color Hex(uint32_t rgb, float alpha = 1) {
        return {(rgb >> 16 & 0xff) / 255.0f, (rgb >> 8 & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, alpha};
    }
    // Reads "#rgb", "#rgba", "#rrggbb" and "#rrggbbaa".
    static std::optional<Color> Parse(std::string_view text);
    // "#rrggbbaa"
    std::string ToHex() const;
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

    friend constexpr bool operator==(Color, Color) = default;
    friend constexpr Color operator+(Color p, Color q) { return {p.r + q.r, p.g + q.g, p.b + q.b, p.a + q.a}; }
    friend constexpr Color operator-(Color p, Color q) { return {p.r - q.r, p.g - q.g, p.b - q.b, p.a - q.a}; }
    friend constexpr Color operator*(Color p, Color q) { return {p.r * q.r, p.g * q.g, p.b * q.b, p.a * q.a}; }
    friend constexpr Color operator*(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a * k}; }
};
inline constexpr Color Color::WHITE{1, 1, 1, 1}, Color::BLACK{0, 0, 0, 1}, Color::CLEAR{0, 0, 0, 0},
    Color::GRAY{0.5f, 0.5f, 0.5f, 1}, Color::RED{1, 0, 0, 1}, Color::GREEN{0, 1, 0, 1}, Color::BLUE{0, 0, 1, 1},
    Color::YELLOW{1, 1, 0, 1}, Color::CYAN{0, 1, 1, 1}, Color::MAGENTA{1, 0, 1, 1};

// An upright rectangle; (x, y) is the corner with the least coordinates.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    static constexpr Rect FromMinMax(Vec2 min, Vec2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }
    static constexpr Rect FromCenter(Vec2 center, Vec2 size) {
        return FromMinMax(center - size / 2, center + size / 2);
    }

    constexpr Vec2 Min() const { return {x, y}; }
    constexpr Vec2 Max() const { return {x + width, y + height}; }
    constexpr Vec2 Size() const { return {width, height}; }
    constexpr Vec2 Center() const { return {x + width / 2, y + height / 2}; }
    constexpr bool Contains(Vec2 point) const {
        return point.x >= x && point.x < x + width && point.y >= y && point.y < y + height;
    }
    constexpr bool Overlaps(const Rect& other) const {
        return other.x < x + width && x < other.x + other.width && other.y < y + height && y < other.y + other.height;
    }

    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

// An affine transformation: where the three unit axes and the origin end up.
struct Matrix {
    Vec3 x = Vec3::RIGHT, y = Vec3::UP, z = Vec3::FORWARD, origin;

    // Scales, then turns about z, x and y in that order, then moves.
    static Matrix Compose(Vec3 position, Vec3 rotation, Vec3 scale);

    constexpr Vec3 TransformVector(Vec3 v) const {
        return {x.x * v.x + y.x * v.y + z.x * v.z, x.y * v.x + y.y * v.y + z.y * v.z,
                x.z * v.x + y.z * v.y + z.z * v.z};
    }
    constexpr Vec3 TransformPoint(Vec3 point) const { return TransformVector(point) + origin; }
    // An axis that is scaled to nothing stays collapsed, so the result is always finite.
    Matrix Inverse() const;
    // The Euler angles of a matrix that only turns.
    Vec3 Rotation() const;

    friend constexpr Matrix operator*(const Matrix& outer, const Matrix& inner) {
        return {outer.TransformVector(inner.x), outer.TransformVector(inner.y), outer.TransformVector(inner.z),
                outer.TransformPoint(inner.origin)};
    }

    friend constexpr bool operator==(const Matrix&, const Matrix&) = default;
};

// A turn in space, as a unit quaternion. It reads and gives the Euler angles of a transform.
struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;

    static const Quaternion IDENTITY;

    static Quaternion Euler(Vec3 degrees);
    static Quaternion AngleAxis(float degrees, Vec3 axis);
    // The turn that points the forward axis (+z) along `forward`, with the up axis as close to `up` as it can be.
    // A forward of zero gives no turn.
    static Quaternion LookRotation(Vec3 forward, Vec3 up = Vec3::UP);
    static Quaternion FromMatrix(const Matrix& rotation);

    Vec3 EulerAngles() const;
    Matrix ToMatrix() const;
    constexpr Quaternion Conjugate() const { return {-x, -y, -z, w}; }

    friend constexpr bool operator==(Quaternion, Quaternion) = default;
    friend constexpr Quaternion operator*(Quaternion a, Quaternion b) {
        return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
                a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
    }
    friend Vec3 operator*(Quaternion q, Vec3 v);
};
inline constexpr Quaternion Quaternion::IDENTITY{0, 0, 0, 1};

// The angle between two turns, from 0 to 180 degrees.
float Angle(Quaternion a, Quaternion b);
// The angle between two directions, from 0 to 180 degrees; 0 when either is zero.
float Angle(Vec3 a, Vec3 b);
// Along the shorter arc, at an even angular speed; t is clamped to 0..1.
Quaternion Slerp(Quaternion from, Quaternion to, float t);
// Turns the direction along the arc between them and blends the length, as a camera circles a globe. Two opposite
// directions turn about an axis square to them.
Vec3 Slerp(Vec3 from, Vec3 to, float t);

template <class T>
concept Blendable = std::same_as<T, Vec2> || std::same_as<T, Vec3> || std::same_as<T, Color>;

template <Blendable T>
constexpr T LerpUnclamped(T from, std::type_identity_t<T> to, float t) {
    return from + (to - from) * t;
}
template <Blendable T>
constexpr T Lerp(T from, std::type_identity_t<T> to, float t) {
    return LerpUnclamped(from, to, Clamp01(t));
}
constexpr float Dot(Vec3 a, Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
constexpr Vec3 Cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float Distance(Vec3 a, Vec3 b) {
    return (a - b).Length();
}
Vec3 MoveTowards(Vec3 current, Vec3 target, float maxStep);

// "(1, 2)", which is also what fmt prints.
std::string ToString(Vec2 value);
std::string ToString(Vec3 value);
std::string ToString(Color value);

template <class T>
struct MathCodec {
    static void Read(T& value, const Json& json, const ReadOptions& options);
    static Json Write(const T& value, const WriteOptions& options);
};

}  // namespace quillby::engine

namespace quillby {

// One number stands for all the members of a vector, and a Vec3 given two keeps its z.
template <>
struct Codec<engine::Vec2> : engine::MathCodec<engine::Vec2> {};
template <>
struct Codec<engine::Vec3> : engine::MathCodec<engine::Vec3> {};
template <>
struct Codec<engine::Vec4> : engine::MathCodec<engine::Vec4> {};
template <>
struct Codec<engine::Rect> : engine::MathCodec<engine::Rect> {};
// Also read from a list of three or four channels.
template <>
struct Codec<engine::Color> : engine::MathCodec<engine::Color> {};

}  // namespace quillby

template <quillby::engine::Blendable T>
struct fmt::formatter<T> : fmt::formatter<std::string_view> {
    auto format(T value, fmt::format_context& context) const {
        return fmt::formatter<std::string_view>::format(quillby::engine::ToString(value), context);
    }
};
