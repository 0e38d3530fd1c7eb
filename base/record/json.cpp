#include "base/record/json.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "base/text.h"

namespace quillby {
namespace {

std::string_view NameOfKind(Json::Kind kind) {
    constexpr std::string_view NAMES[] = {"null",   "true or false", "an integer", "a number",
                                          "a text", "an array",      "an object"};
    return NAMES[static_cast<size_t>(kind)];
}

}  // namespace

Json::Json() = default;
Json::Json(std::nullptr_t) {}
Json::Json(bool value) : m_kind(Kind::Bool), m_integer(value) {}
Json::Json(int64_t value) : m_kind(Kind::Integer), m_integer(value) {}
Json::Json(double value) : m_kind(Kind::Real), m_real(value) {}
Json::Json(std::string value) : m_kind(Kind::String), m_string(std::move(value)) {}
Json::Json(std::string_view value) : Json(std::string(value)) {}
Json::Json(const char* value) : Json(std::string(value)) {}
Json::Json(const Json&) = default;
Json::Json(Json&&) noexcept = default;
Json::~Json() = default;

// Goes through the float's shortest text, so that 0.1f is written as 0.1.
Json::Json(float value) : Json(std::isfinite(value) ? *ParseNumber<double>(fmt::to_string(value)) : double{value}) {}

Json& Json::operator=(const Json& other) {
    return *this = Json(other);
}

// `other` may be a part of this value, so it is taken out before anything is replaced.
Json& Json::operator=(Json&& other) noexcept {
    Json taken(std::move(other));
    m_kind = taken.m_kind;
    m_origin = taken.m_origin;
    m_integer = taken.m_integer;
    m_real = taken.m_real;
    m_string.swap(taken.m_string);
    m_items.swap(taken.m_items);
    m_members.swap(taken.m_members);
    return *this;
}

Json Json::MakeArray(std::vector<Json> items) {
    Json array;
    array.m_kind = Kind::Array;
    array.m_items = std::move(items);
    return array;
}

Json Json::MakeObject() {
    Json object;
    object.m_kind = Kind::Object;
    return object;
}

Json Json::MakeObject(std::initializer_list<Member> members) {
    Json object = MakeObject();
    object.m_members = members;
    return object;
}

std::string_view Json::KindName() const {
    return NameOfKind(m_kind);
}

void Json::Expect(Kind kind) const {
    if (m_kind != kind) throw JsonError(fmt::format("expected {}, found {}", NameOfKind(kind), KindName()));
}

bool Json::AsBool() const {
    Expect(Kind::Bool);
    return m_integer != 0;
}

int64_t Json::AsInteger() const {
    const bool isWhole = m_kind == Kind::Real && m_real == std::trunc(m_real) && std::abs(m_real) < 0x1p53;
    if (isWhole) return static_cast<int64_t>(m_real);
    Expect(Kind::Integer);
    return m_integer;
}

double Json::AsReal() const {
    if (IsInteger()) return static_cast<double>(m_integer);
    Expect(Kind::Real);
    return m_real;
}

const std::string& Json::AsString() const {
    Expect(Kind::String);
    return m_string;
}

const std::vector<Json>& Json::Items() const {
    Expect(Kind::Array);
    return m_items;
}

std::vector<Json>& Json::Items() {
    Expect(Kind::Array);
    return m_items;
}

const std::vector<Json::Member>& Json::Members() const {
    Expect(Kind::Object);
    return m_members;
}

std::vector<Json::Member>& Json::Members() {
    Expect(Kind::Object);
    return m_members;
}

// Searches from the back: of two members with one name, the later holds.
const Json* Json::Find(std::string_view name) const {
    const auto found =
        std::find_if(m_members.rbegin(), m_members.rend(), [&](const Member& member) { return member.name == name; });
    return found == m_members.rend() ? nullptr : &found->value;
}

Json* Json::Find(std::string_view name) {
    return const_cast<Json*>(std::as_const(*this).Find(name));
}

const Json& Json::At(std::string_view name) const {
    Expect(Kind::Object);
    if (const Json* member = Find(name)) return *member;
    throw JsonError(fmt::format("the member \"{}\" is missing", name));
}

Json& Json::operator[](std::string_view name) {
    if (IsNull()) m_kind = Kind::Object;
    if (Json* member = Find(name)) return *member;
    return Members().emplace_back(std::string(name), Json()).value;
}

bool Json::Erase(std::string_view name) {
    return std::erase_if(m_members, [&](const Member& member) { return member.name == name; }) > 0;
}

void Json::Push(Json item) {
    if (IsNull()) m_kind = Kind::Array;
    Items().push_back(std::move(item));
}

bool Json::operator==(const Json& other) const {
    if (m_kind != other.m_kind) return IsNumber() && other.IsNumber() && AsReal() == other.AsReal();
    return m_integer == other.m_integer && m_real == other.m_real && m_string == other.m_string &&
           m_items == other.m_items && m_members == other.m_members;
}

}  // namespace quillby
