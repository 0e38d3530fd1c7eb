// JSON as text. The only file that sees the JSON library, which is slow to compile.

#include <algorithm>
#include <cmath>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "base/record/json.h"

namespace quillby {
namespace {

// Builds a Json from the parser's events. The parser does not recurse, and this stops it at the depth limit.
class TreeBuilder final : public nlohmann::json_sax<nlohmann::json> {
public:
    Json TakeRoot() { return std::move(m_root); }
    const std::string& Error() const { return m_error; }

    bool null() override { return Add(Json()); }
    bool boolean(bool value) override { return Add(value); }
    bool number_integer(int64_t value) override { return Add(value); }
    bool number_unsigned(uint64_t value) override {
        return value > INT64_MAX ? Add(static_cast<double>(value)) : Add(value);
    }
    bool number_float(double value, const std::string&) override { return Add(value); }
    bool string(std::string& value) override { return Add(std::move(value)); }
    bool binary(binary_t&) override { return false; }
    bool start_object(size_t) override { return Open(Json::MakeObject()); }
    bool start_array(size_t) override { return Open(Json::MakeArray()); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }

    bool key(std::string& name) override {
        m_open.back()->Members().emplace_back(std::move(name), Json());
        return true;
    }

    // The library's text ends with what it last read, which may be a secret, so that is cut off.
    bool parse_error(size_t, const std::string&, const nlohmann::json::exception& error) override {
        const std::string_view text = error.what();
        const size_t start = text.find("] ") + 2;
        m_error = text.substr(start, text.find("; last read") - start);
        return false;
    }

private:
    Json& Place(Json value) {
        if (m_open.empty()) return m_root = std::move(value);
        Json& parent = *m_open.back();
        if (parent.IsArray()) return parent.Items().emplace_back(std::move(value));
        return parent.Members().back().value = std::move(value);
    }

    bool Add(Json value) {
        Place(std::move(value));
        return true;
    }

    bool Open(Json container) {
        if (m_open.size() == Json::MAX_DEPTH) {
            m_error = fmt::format("{}...: nested deeper than {} levels", StartOfPath(), Json::MAX_DEPTH);
            return false;
        }
        m_open.push_back(&Place(std::move(container)));
        return true;
    }

    bool Close() {
        m_open.pop_back();
        return true;
    }

    std::string StartOfPath() const {
        std::string path;
        for (const Json* container : std::span(m_open).first(8)) {
            path += container->IsArray() ? fmt::format("[{}]", container->Items().size() - 1)
                                         : (path.empty() ? "" : ".") + container->Members().back().name;
        }
        return path;
    }

    Json m_root;
    std::vector<Json*> m_open;
    std::string m_error;
};

class TextWriter {
public:
    explicit TextWriter(bool indented) : m_indented(indented) {}

    std::string Take() { return std::move(m_text); }

    void Write(const Json& value) {
        switch (value.GetKind()) {
            case Json::Kind::Null: m_text += "null"; break;
            case Json::Kind::Bool: m_text += value.AsBool() ? "true" : "false"; break;
            case Json::Kind::Integer: m_text += std::to_string(value.AsInteger()); break;
            case Json::Kind::Real: WriteReal(value.AsReal()); break;
            case Json::Kind::String: WriteString(value.AsString()); break;
            case Json::Kind::Array: WriteAll('[', value.Items(), ']'); break;
            case Json::Kind::Object: WriteAll('{', value.Members(), '}'); break;
        }
    }

private:
    void Write(const Json::Member& member) {
        WriteString(member.name);
        m_text += m_indented ? ": " : ":";
        Write(member.value);
    }

    template <class Entry>
    void WriteAll(char open, const std::vector<Entry>& entries, char close) {
        m_text += open;
        ++m_depth;
        for (const Entry& entry : entries) {
            if (&entry != &entries.front()) m_text += ',';
            BreakLine();
            Write(entry);
        }
        --m_depth;
        if (!entries.empty()) BreakLine();
        m_text += close;
    }

    void BreakLine() {
        if (m_indented) m_text.append("\n").append(2 * m_depth, ' ');
    }

    // JSON has no form for infinities and NaN. A negative zero keeps its point, or it would read back as the integer 0.
    void WriteReal(double value) {
        if (!std::isfinite(value))
            m_text += "null";
        else if (value == 0 && std::signbit(value))
            m_text += "-0.0";
        else
            m_text += fmt::to_string(value);
    }

    // Bytes that are not UTF-8 become U+FFFD, so that whatever is written can be read again.
    void WriteString(const std::string& text) {
        const auto isPlain = [](char c) { return c >= ' ' && c <= '~' && c != '"' && c != '\\'; };
        if (std::ranges::all_of(text, isPlain)) {
            m_text.append("\"").append(text).append("\"");
        } else {
            m_text += nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        }
    }

    const bool m_indented;
    size_t m_depth = 0;
    std::string m_text;
};

[[noreturn]] void Fail(std::string_view source, std::string_view reason) {
    throw JsonError(fmt::format("{}{}{}", source, source.empty() ? "" : ": ", reason));
}

// Where a byte stands, as the parser counts in its errors.
std::string PlaceOf(std::string_view text, size_t offset) {
    const std::string_view before = text.substr(0, offset);
    const size_t lineStart = before.rfind('\n') + 1;
    return fmt::format("line {}, column {}", std::ranges::count(before, '\n') + 1, offset - lineStart + 1);
}

}  // namespace

Json Json::Parse(std::string_view text, std::string_view source) {
    if (text.size() > MAX_BYTES) Fail(source, fmt::format("larger than {} bytes", MAX_BYTES));
    // The parser takes a NUL byte for the end of the text and would pass over whatever follows it. JSON has no place
    // for one outside an escape, so a document holding one is refused whole.
    if (const size_t nul = text.find('\0'); nul != std::string_view::npos) {
        Fail(source, fmt::format("parse error at {}: a NUL byte", PlaceOf(text, nul)));
    }
    TreeBuilder builder;
    if (!nlohmann::json::sax_parse(text, &builder)) Fail(source, builder.Error());
    return builder.TakeRoot();
}

std::string Json::Dump(bool indented) const {
    TextWriter writer(indented);
    writer.Write(*this);
    return writer.Take();
}

}  // namespace quillby
