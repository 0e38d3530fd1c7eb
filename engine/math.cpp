/*
 * Does the engine's maths that is not inline: easing, wrapping of angles, colour text, transforms
 * and turns. Turns pass between three forms: Euler angles become a matrix in Matrix::Compose,
 * Quaternion::FromMatrix takes that to a quaternion, and ToMatrix with Matrix::Rotation leads
 * back. Directions too short to normalise come out as exactly zero, and the code that builds
 * matrices and turns tests for that to choose a fallback. The functions keep no state between
 * calls. The codecs at the end carry the same types to and from JSON.
 */
#include "engine/math.h"

#include <charconv>
#include <span>

#include <fmt/format.h>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

namespace quillby::engine {

// The cubic is flat at both ends. From 0 to 10 with t = 0.25 the weight is 0.0625 * 2.5 = 0.15625,
// so the result is 1.5625.
float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    return LerpUnclamped(from, to, t * t * (3 - 2 * t));
}

float MoveTowards(float current, float target, float maxStep) {
    // The last step returns the target itself, so the value neither overshoots nor stops a
    // rounding error short of it.
    return std::abs(target - current) <= maxStep ? target : current + Sign(target - current) * maxStep;
}

Vec3 MoveTowards(Vec3 current, Vec3 target, float maxStep) {
    return Distance(current, target) <= maxStep ? target : current + (target - current).Normalized() * maxStep;
}

// Evaluates the spring's exact solution over dt instead of adding up small steps, so a long frame
// cannot make it blow up.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // The floor keeps a smoothTime of zero from dividing by zero; it then all but jumps to the
    // target.
    const float stiffness = 2 / std::max(smoothTime, 0.0001f);
    const float decay = std::exp(-stiffness * dt);
    const float offset = current - target;
    const float drift = (velocity + stiffness * offset) * dt;
    velocity = (velocity - stiffness * drift) * decay;
    const float newOffset = (offset + drift) * decay;
    // A change of sign means that the step passed the target. It stops there, and velocity is
    // cleared so that the next call does not carry on past it.
    if (offset * newOffset < 0) {
        velocity = 0;
        return target;
    }
    return target + newOffset;
}

float Repeat(float value, float length) {
    // Floor, unlike truncation, wraps negative values upwards: -30 with length 360 gives -30 + 360
    // = 330. The clamp holds rounding within the range, so a tiny negative value can give length
    // itself.
    return length > 0 ? Clamp(value - std::floor(value / length) * length, 0, length) : 0;
}

float PingPong(float value, float length) {
    // Folds a range of twice the length: value 4 with length 3 gives 3 - |4 - 3| = 2, on the way
    // back down.
    return length - std::abs(Repeat(value, 2 * length) - length);
}

// From 350 to 10 the difference of -340 wraps to 20; from 10 to 350 it wraps to 340 and becomes
// -20. An exact half turn comes out as 180.
float DeltaAngle(float from, float to) {
    const float turn = Repeat(to - from, 360);
    return turn > 180 ? turn - 360 : turn;
}

float LerpAngle(float from, float to, float t) {
    // The result is not wrapped: from 350 to 10 it ends at 370.
    return from + DeltaAngle(from, to) * Clamp01(t);
}

bool Approximately(float a, float b) {
    // The tolerance is relative to the larger number, so no finite number but zero itself matches
    // zero.
    return std::abs(a - b) <= 1e-6f * std::max(std::abs(a), std::abs(b));
}

int RoundToInt(float value) {
    return static_cast<int>(std::lrint(value));
}

int FloorToInt(float value) {
    return RoundToInt(std::floor(value));
}

int CeilToInt(float value) {
    return RoundToInt(std::ceil(value));
}

Vec2 Vec2::Normalized() const {
    return Vec3(*this).Normalized().XY();
}

Vec2 Vec2::Rotated(float degrees) const {
    const float sine = std::sin(degrees * DEG_TO_RAD), cosine = std::cos(degrees * DEG_TO_RAD);
    return {x * cosine - y * sine, x * sine + y * cosine};
}

Vec3 Vec3::Normalized() const {
    const float length = Length();
    // Callers compare the result with ZERO to find a missing direction, so it must be exactly zero
    // here and not merely small.
    return length > 1e-5f ? *this / length : ZERO;
}

std::optional<Color> Color::Parse(std::string_view text) {
    if (!text.starts_with('#')) return std::nullopt;
    text.remove_prefix(1);
    if (text.size() != 3 && text.size() != 4 && text.size() != 6 && text.size() != 8) return std::nullopt;

    const size_t digits = text.size() <= 4 ? 1 : 2;
    // Alpha stays 1 when the text gives three channels.
    float channels[4] = {1, 1, 1, 1};
    for (size_t i = 0; i * digits < text.size(); ++i) {
        const char* first = text.data() + i * digits;
        unsigned value = 0;
        // Both digits must be consumed, so "1g" fails although its first digit is valid.
        if (std::from_chars(first, first + digits, value, 16).ptr != first + digits) return std::nullopt;
        // One digit is scaled by 15 so that "f" is full: the 8 in "#f80" gives 8 / 15, the same as
        // 0x88 / 255.
        channels[i] = static_cast<float>(value) / (digits == 1 ? 15 : 255);
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

std::string Color::ToHex() const {
    const auto byte = [](float channel) { return RoundToInt(Clamp01(channel) * 255); };
    return fmt::format("#{:02x}{:02x}{:02x}{:02x}", byte(r), byte(g), byte(b), byte(a));
}

Matrix Matrix::Compose(Vec3 position, Vec3 rotation, Vec3 scale) {
    if (rotation.x == 0 && rotation.y == 0 && rotation.z == 0) {
        return {{scale.x, 0, 0}, {0, scale.y, 0}, {0, 0, scale.z}, position};
    }
    const Vec2 roll = Vec2::RIGHT.Rotated(rotation.z);
    // Scale goes onto the unturned axes first, so it acts along the object's own axes.
    Matrix result{Vec3(roll) * scale.x, Vec3(-roll.y, roll.x) * scale.y, {0, 0, scale.z}};
    if (rotation.x != 0 || rotation.y != 0) {
        const Vec2 pitch = Vec2::RIGHT.Rotated(rotation.x), yaw = Vec2::RIGHT.Rotated(rotation.y);
        const Matrix aboutX{Vec3::RIGHT, {0, pitch.x, pitch.y}, {0, -pitch.y, pitch.x}};
        const Matrix aboutY{{yaw.x, 0, -yaw.y}, Vec3::UP, {yaw.y, 0, yaw.x}};
        result = aboutY * aboutX * result;
    }
    // Set after the products, which would otherwise turn the position as well.
    result.origin = position;
    return result;
}

Matrix Matrix::Inverse() const {
    // A flat object, with z scaled to nothing, is still invertible within its plane.
    const Vec3 depth = z == Vec3::ZERO ? Cross(x, y).Normalized() : z;
    const glm::mat3 linear(x.x, x.y, x.z, y.x, y.y, y.z, depth.x, depth.y, depth.z);
    // A determinant that is zero, subnormal, infinite or NaN gives a zero linear part instead of a
    // division that overflows.
    const glm::mat3 inverse = std::isnormal(glm::determinant(linear)) ? glm::inverse(linear) : glm::mat3(0);
    const auto column = [&](int index) { return Vec3(inverse[index].x, inverse[index].y, inverse[index].z); };
    Matrix result{column(0), column(1), column(2)};
    // Undoing p = L * v + origin gives v = L⁻¹ * p - L⁻¹ * origin, so the new origin needs the
    // inverted axes first.
    result.origin = -result.TransformVector(origin);
    return result;
}

Vec3 Matrix::Rotation() const {
    const float pitch = std::asin(Clamp(-z.y, -1, 1));
    // Looking straight up or down, yaw and roll turn about the same line and cannot be told apart.
    // Roll is then taken as 0 and yaw gets the whole turn, read from the x axis.
    const bool isLocked = std::abs(z.y) > 0.99999f;
    const float yaw = isLocked ? std::atan2(-x.z, x.x) : std::atan2(z.x, z.z);
    const float roll = isLocked ? 0 : std::atan2(x.y, y.y);
    return Vec3(pitch, yaw, roll) * RAD_TO_DEG;
}

Quaternion Quaternion::Euler(Vec3 degrees) {
    // Goes through Compose so that the order of the turns, z then x then y, is defined in one
    // place.
    return FromMatrix(Matrix::Compose({}, degrees, Vec3::ONE));
}

Quaternion Quaternion::AngleAxis(float degrees, Vec3 axis) {
    const Vec3 unit = axis.Normalized();
    if (unit == Vec3::ZERO) return IDENTITY;
    const float half = degrees * DEG_TO_RAD / 2;
    const Vec3 v = unit * std::sin(half);
    return {v.x, v.y, v.z, std::cos(half)};
}

Quaternion Quaternion::LookRotation(Vec3 forward, Vec3 up) {
    const Vec3 z = forward.Normalized();
    if (z == Vec3::ZERO) return IDENTITY;
    Vec3 x = Cross(up, z).Normalized();
    // An up that is zero or parallel to forward gives no side axis, so another reference is taken,
    // one that forward is not close to.
    if (x == Vec3::ZERO) x = Cross(std::abs(z.y) < 0.9f ? Vec3::UP : Vec3::RIGHT, z).Normalized();
    return FromMatrix({x, Cross(z, x), z});
}

// The classic conversion, taken from the largest diagonal term so that it stays exact near half turns.
Quaternion Quaternion::FromMatrix(const Matrix& m) {
    // Takes the scale out, since the formulas below hold for unit axes only.
    const Vec3 x = m.x.Normalized(), y = m.y.Normalized(), z = m.z.Normalized();
    const float trace = x.x + y.y + z.z;
    Quaternion q;
    // The trace is 4w² - 1, so s is 4w. A half turn about y has the trace -1 and w = 0, and goes
    // to the y branch, where s is 4 and y is 1.
    if (trace > 0) {
        const float s = std::sqrt(trace + 1) * 2;
        q = {(y.z - z.y) / s, (z.x - x.z) / s, (x.y - y.x) / s, s / 4};
    } else if (x.x > y.y && x.x > z.z) {
        const float s = std::sqrt(1 + x.x - y.y - z.z) * 2;
        q = {s / 4, (y.x + x.y) / s, (z.x + x.z) / s, (y.z - z.y) / s};
    } else if (y.y > z.z) {
        const float s = std::sqrt(1 + y.y - x.x - z.z) * 2;
        q = {(y.x + x.y) / s, s / 4, (z.y + y.z) / s, (z.x - x.z) / s};
    } else {
        const float s = std::sqrt(1 + z.z - x.x - y.y) * 2;
        q = {(z.x + x.z) / s, (z.y + y.z) / s, s / 4, (x.y - y.x) / s};
    }
    const float length = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    return {q.x / length, q.y / length, q.z / length, q.w / length};
}

Matrix Quaternion::ToMatrix() const {
    return {*this * Vec3::RIGHT, *this * Vec3::UP, *this * Vec3::FORWARD};
}

Vec3 Quaternion::EulerAngles() const {
    const Vec3 angles = ToMatrix().Rotation();
    // Rotation gives signed angles, these run from 0 to 360: a pitch of -30 reads as 330.
    return {Repeat(angles.x, 360), Repeat(angles.y, 360), Repeat(angles.z, 360)};
}

// The short form of q * v * conjugate(q), which holds for a unit quaternion only.
Vec3 operator*(Quaternion q, Vec3 v) {
    const Vec3 u{q.x, q.y, q.z};
    const Vec3 t = Cross(u, v) * 2;
    return v + t * q.w + Cross(u, t);
}

namespace {

float QuaternionDot(Quaternion a, Quaternion b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

}  // namespace

float Angle(Quaternion a, Quaternion b) {
    // A quaternion and its negative are the same turn, hence the absolute value.
    const float dot = std::min(std::abs(QuaternionDot(a, b)), 1.0f);
    // Near 1 the arccosine magnifies rounding errors, so turns less than about 0.16 degrees apart
    // count as equal.
    return dot > 1 - 1e-6f ? 0 : 2 * std::acos(dot) * RAD_TO_DEG;
}

float Angle(Vec3 a, Vec3 b) {
    const float lengths = std::sqrt(a.LengthSquared() * b.LengthSquared());
    if (lengths < 1e-15f) return 0;
    return std::acos(Clamp(Dot(a, b) / lengths, -1, 1)) * RAD_TO_DEG;
}

Quaternion Slerp(Quaternion from, Quaternion to, float t) {
    t = Clamp01(t);
    float dot = QuaternionDot(from, to);
    // Negating one end keeps its turn but takes the shorter arc.
    if (dot < 0) {
        to = {-to.x, -to.y, -to.z, -to.w};
        dot = -dot;
    }
    float a = 1 - t, b = t;
    // For nearly equal turns the sine approaches zero, so the plain linear weights stay; the
    // normalisation below corrects the length.
    if (dot < 0.9995f) {
        const float theta = std::acos(dot), sine = std::sin(theta);
        a = std::sin((1 - t) * theta) / sine;
        b = std::sin(t * theta) / sine;
    }
    const Quaternion q{a * from.x + b * to.x, a * from.y + b * to.y, a * from.z + b * to.z, a * from.w + b * to.w};
    const float length = std::sqrt(QuaternionDot(q, q));
    return {q.x / length, q.y / length, q.z / length, q.w / length};
}

Vec3 Slerp(Vec3 from, Vec3 to, float t) {
    t = Clamp01(t);
    const float fromLength = from.Length(), toLength = to.Length();
    // A zero vector has no direction to turn from, so the two are blended in a straight line.
    if (fromLength < 1e-6f || toLength < 1e-6f) return LerpUnclamped(from, to, t);
    const Vec3 a = from / fromLength, b = to / toLength;
    const float length = LerpUnclamped(fromLength, toLength, t);
    const float dot = Clamp(Dot(a, b), -1, 1);
    if (dot > 0.9995f) return LerpUnclamped(a, b, t).Normalized() * length;
    Vec3 axis = Cross(a, b).Normalized();
    // Only opposite directions get here without an axis, as nearly equal ones have returned above.
    if (axis == Vec3::ZERO) axis = Cross(std::abs(a.y) < 0.9f ? Vec3::UP : Vec3::RIGHT, a).Normalized();
    return Quaternion::AngleAxis(std::acos(dot) * RAD_TO_DEG * t, axis) * a * length;
}

std::string ToString(Vec2 value) {
    return fmt::format("({}, {})", value.x, value.y);
}

std::string ToString(Vec3 value) {
    return fmt::format("({}, {}, {})", value.x, value.y, value.z);
}

std::string ToString(Color value) {
    return value.ToHex();
}

namespace {

// The pointers lead into the argument, which must outlive them, and their order is the order of
// the numbers in the JSON list.
std::vector<float*> MembersOf(Vec2& v) {
    return {&v.x, &v.y};
}
std::vector<float*> MembersOf(Vec3& v) {
    return {&v.x, &v.y, &v.z};
}
std::vector<float*> MembersOf(Vec4& v) {
    return {&v.x, &v.y, &v.z, &v.w};
}
std::vector<float*> MembersOf(Rect& rect) {
    return {&rect.x, &rect.y, &rect.width, &rect.height};
}
std::vector<float*> MembersOf(Color& color) {
    return {&color.r, &color.g, &color.b, &color.a};
}

// The length is checked before anything is written. When the last number is left out, its member
// keeps the value it had: [1, 2] read into a Vec3 leaves z alone.
void ReadNumbers(std::span<float* const> members, const Json& json, bool isLastOptional) {
    const size_t count = json.IsArray() ? json.Items().size() : 0;
    const bool fits = json.IsNumber() || count == members.size() || (isLastOptional && count == members.size() - 1);
    if (!fits) throw JsonError(fmt::format("expected a list of {} numbers", members.size()));
    for (size_t i = 0; i < (json.IsNumber() ? members.size() : count); ++i) {
        *members[i] = static_cast<float>((json.IsNumber() ? json : json.Items()[i]).AsReal());
    }
}

}  // namespace

template <class T>
void MathCodec<T>::Read(T& value, const Json& json, const ReadOptions&) {
    // A colour that is not a list must be a string, so a single number is refused here, though it
    // fills a vector or a rectangle.
    if constexpr (std::is_same_v<T, Color>) {
        if (!json.IsArray()) {
            const std::optional<Color> color = json.IsString() ? Color::Parse(json.AsString()) : std::nullopt;
            if (!color) throw JsonError("expected a colour such as \"#e2b25c\", in quotes");
            value = *color;
            return;
        }
    }
    ReadNumbers(MembersOf(value), json, std::is_same_v<T, Vec3> || std::is_same_v<T, Color>);
}

template <class T>
Json MathCodec<T>::Write(const T& value, const WriteOptions&) {
    if constexpr (std::is_same_v<T, Color>) return value.ToHex();
    // MembersOf needs a mutable object, hence the copy.
    T copy = value;
    Json numbers;
    for (const float* member : MembersOf(copy)) numbers.Push(*member);
    return numbers;
}

// The template bodies are visible only here, so another type using MathCodec needs its own line,
// or it will not link.
template struct MathCodec<Vec2>;
template struct MathCodec<Vec3>;
template struct MathCodec<Vec4>;
template struct MathCodec<Rect>;
template struct MathCodec<Color>;

}  // namespace quillby::engine
