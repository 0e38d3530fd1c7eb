#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quillby {

// Text that is not JSON, or JSON that is not the record it should be.
// The message names the document and the position or the member's path.
class JsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A JSON value. Objects keep document order and integers keep all 64 bits. Use it where the shape of a document is
// open; a fixed shape is a record (record.h).
//
//     Json body = Json::MakeObject({{"id", 7}, {"name", "Ada"}});
//     if (const Json* name = Json::Parse(text).Find("name")) ...
class Json {
public:
    enum class Kind : uint8_t { Null, Bool, Integer, Real, String, Array, Object };
    struct Member;

    static constexpr int MAX_DEPTH = 128;
    static constexpr size_t MAX_BYTES = 64 << 20;

    Json();
    Json(std::nullptr_t);
    Json(bool value);
    Json(int64_t value);
    template <std::integral T>
    Json(T value) : Json(static_cast<int64_t>(value)) {}
    Json(float value);
    Json(double value);
    Json(std::string value);
    Json(std::string_view value);
    Json(const char* value);
    Json(const Json&);
    Json(Json&&) noexcept;
    Json& operator=(const Json&);
    Json& operator=(Json&&) noexcept;
    ~Json();

    static Json MakeArray(std::vector<Json> items = {});
    static Json MakeObject();
    static Json MakeObject(std::initializer_list<Member> members);

    // `source` names the document in errors.
    static Json Parse(std::string_view text, std::string_view source = {});
    std::string Dump(bool indented = false) const;

    Kind GetKind() const { return m_kind; }
    std::string_view KindName() const;
    bool IsNull() const { return m_kind == Kind::Null; }
    bool IsBool() const { return m_kind == Kind::Bool; }
    bool IsInteger() const { return m_kind == Kind::Integer; }
    bool IsNumber() const { return m_kind == Kind::Integer || m_kind == Kind::Real; }
    bool IsString() const { return m_kind == Kind::String; }
    bool IsArray() const { return m_kind == Kind::Array; }
    bool IsObject() const { return m_kind == Kind::Object; }

    // Each throws a JsonError for a value of another kind.
    bool AsBool() const;
    int64_t AsInteger() const;
    double AsReal() const;
    const std::string& AsString() const;
    const std::vector<Json>& Items() const;
    std::vector<Json>& Items();
    const std::vector<Member>& Members() const;
    std::vector<Member>& Members();

    // Null when this is no object or has no such member.
    const Json* Find(std::string_view name) const;
    Json* Find(std::string_view name);
    // Throws a JsonError when the member is missing.
    const Json& At(std::string_view name) const;
    // Adds the member when it is missing; a null value becomes an object first.
    Json& operator[](std::string_view name);
    bool Erase(std::string_view name);
    // A null value becomes an array first.
    void Push(Json item);

    // A number that a reader of another format may attach, such as a file and line, to find in its errors later.
    // It is neither written nor compared.
    uint32_t Origin() const { return m_origin; }
    void SetOrigin(uint32_t origin) { m_origin = origin; }

    bool operator==(const Json& other) const;

private:
    void Expect(Kind kind) const;

    Kind m_kind = Kind::Null;
    uint32_t m_origin = 0;
    int64_t m_integer = 0;
    double m_real = 0;
    std::string m_string;
    std::vector<Json> m_items;
    std::vector<Member> m_members;
};

struct Json::Member {
    std::string name;
    Json value;

    bool operator==(const Member&) const = default;
};

}  // namespace quillby
