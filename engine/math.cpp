#include "engine/math.h"

#include <charconv>
#include <span>

#include <fmt/format.h>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

namespace quillby::engine {

float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    return LerpUnclamped(from, to, t * t * (3 - 2 * t));
}

float MoveTowards(float current, float target, float maxStep) {
    return std::abs(target - current) <= maxStep ? target : current + Sign(target - current) * maxStep;
}

Vec3 MoveTowards(Vec3 current, Vec3 target, float maxStep) {
    return Distance(current, target) <= maxStep ? target : current + (target - current).Normalized() * maxStep;
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    const float stiffness = 2 / std::max(smoothTime, 0.0001f);
    const float decay = std::exp(-stiffness * dt);
    const float offset = current - target;
    const float drift = (velocity + stiffness * offset) * dt;
    velocity = (velocity - stiffness * drift) * decay;
    const float newOffset = (offset + drift) * decay;
    if (offset * newOffset < 0) {
        velocity = 0;
        return target;
    }
    return target + newOffset;
}

float Repeat(float value, float length) {
    return length > 0 ? Clamp(value - std::floor(value / length) * length, 0, length) : 0;
}

float PingPong(float value, float length) {
    return length - std::abs(Repeat(value, 2 * length) - length);
}

float DeltaAngle(float from, float to) {
    const float turn = Repeat(to - from, 360);
    return turn > 180 ? turn - 360 : turn;
}

float LerpAngle(float from, float to, float t) {
    return from + DeltaAngle(from, to) * Clamp01(t);
}

bool Approximately(float a, float b) {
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
    return length > 1e-5f ? *this / length : ZERO;
}

std::optional<Color> Color::Parse(std::string_view text) {
    if (!text.starts_with('#')) return std::nullopt;
    text.remove_prefix(1);
    if (text.size() != 3 && text.size() != 4 && text.size() != 6 && text.size() != 8) return std::nullopt;

    const size_t digits = text.size() <= 4 ? 1 : 2;
    float channels[4] = {1, 1, 1, 1};
    for (size_t i = 0; i * digits < text.size(); ++i) {
        const char* first = text.data() + i * digits;
        unsigned value = 0;
        if (std::from_chars(first, first + digits, value, 16).ptr != first + digits) return std::nullopt;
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
    Matrix result{Vec3(roll) * scale.x, Vec3(-roll.y, roll.x) * scale.y, {0, 0, scale.z}};
    if (rotation.x != 0 || rotation.y != 0) {
        const Vec2 pitch = Vec2::RIGHT.Rotated(rotation.x), yaw = Vec2::RIGHT.Rotated(rotation.y);
        const Matrix aboutX{Vec3::RIGHT, {0, pitch.x, pitch.y}, {0, -pitch.y, pitch.x}};
        const Matrix aboutY{{yaw.x, 0, -yaw.y}, Vec3::UP, {yaw.y, 0, yaw.x}};
        result = aboutY * aboutX * result;
    }
    result.origin = position;
    return result;
}

Matrix Matrix::Inverse() const {
    // A flat object, with z scaled to nothing, is still invertible within its plane.
    const Vec3 depth = z == Vec3::ZERO ? Cross(x, y).Normalized() : z;
    const glm::mat3 linear(x.x, x.y, x.z, y.x, y.y, y.z, depth.x, depth.y, depth.z);
    const glm::mat3 inverse = std::isnormal(glm::determinant(linear)) ? glm::inverse(linear) : glm::mat3(0);
    const auto column = [&](int index) { return Vec3(inverse[index].x, inverse[index].y, inverse[index].z); };
    Matrix result{column(0), column(1), column(2)};
    result.origin = -result.TransformVector(origin);
    return result;
}

Vec3 Matrix::Rotation() const {
    const float pitch = std::asin(Clamp(-z.y, -1, 1));
    const bool isLocked = std::abs(z.y) > 0.99999f;
    const float yaw = isLocked ? std::atan2(-x.z, x.x) : std::atan2(z.x, z.z);
    const float roll = isLocked ? 0 : std::atan2(x.y, y.y);
    return Vec3(pitch, yaw, roll) * RAD_TO_DEG;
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
    T copy = value;
    Json numbers;
    for (const float* member : MembersOf(copy)) numbers.Push(*member);
    return numbers;
}

template struct MathCodec<Vec2>;
template struct MathCodec<Vec3>;
template struct MathCodec<Vec4>;
template struct MathCodec<Rect>;
template struct MathCodec<Color>;

}  // namespace quillby::engine
