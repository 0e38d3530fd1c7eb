/*
 * Checks how records are read from JSON, cloned and written, and how strict the JSON parser
 * beneath them is. Small record types list their members in `Describe`, and between them cover
 * numbers, enumerations, times, nested and optional values, maps and a class chosen while reading.
 * `Rewritten` and `ErrorOf` turn a whole trip into one string, so that most cases are just a text
 * and what should come out.
 */
#include "base/record/record.h"

#include <map>

#include <gmock/gmock.h>

#include "base/ordered_map.h"
#include "base/time.h"

namespace quillby {
namespace {

// The gap between 0 and 7 leaves numbers without a name: 3 stays a number when written, while 7
// becomes "Dark".
ENUMERATION(Shade, Pale = -1, Plain, Dark = 7);

struct Clue {
    virtual ~Clue() = default;
    std::string type;

    static void Describe(Fields<Clue>& fields) { FIELD(type); }
    static const Type& ChooseClass(const Json& json);
};

struct Footprint : Clue {
    int size = 42;

    static void Describe(Fields<Footprint>& fields) {
        fields.Base<Clue>();
        // A required member is written even when it equals its default, as the size of 42 in the
        // round trip below shows; otherwise the text could not be read again.
        FIELD(size).Required();
    }
};

const Type& Clue::ChooseClass(const Json& json) {
    if (json.At("type") == "Footprint") return TypeOf<Footprint>();
    throw JsonError("unknown clue");
}

struct Folder {
    // The document's name for it is "pages", without the "m_".
    int m_pages = 1;
    int64_t serial = 0;
    float weight = 0;
    Shade shade = Shade::Plain;
    DateTime opened;
    TimeSpan worked;
    std::optional<std::vector<Folder>> inner;
    OrderedMap<std::string, int> notes;
    std::map<Shade, bool> seen;
    std::unique_ptr<Clue> clue;
    int cached = 0;

    static void Describe(Fields<Folder>& fields) {
        FIELD(m_pages);
        FIELD(serial);
        FIELD(weight);
        FIELD(shade);
        FIELD(opened);
        FIELD(worked).AsMilliseconds();
        FIELD(inner);
        FIELD(notes);
        FIELD(seen);
        FIELD(clue);
        FIELD(cached).NotStored();
    }
};

struct Stamp {
    int ink = 1;
    int uses = 0;

    static void Describe(Fields<Stamp>& fields) {
        FIELD(ink);
        FIELD(uses);
    }
};

struct Desk {
    std::optional<Stamp> stamp;
    std::unique_ptr<Stamp> spare;

    static void Describe(Fields<Desk>& fields) {
        FIELD(stamp);
        FIELD(spare);
    }
};

// Defaults are left out, so a text comes back unchanged only if it names nothing but members that
// differ from a new record, in the order of `Describe`.
std::string Rewritten(std::string_view text) {
    return ToJson(Clone(FromJson<Folder>(text)), {.omitDefaults = true});
}

std::string ErrorOf(std::string_view text, const ReadOptions& options = {}) {
    try {
        FromJson<Folder>(text, "case.json", options);
    } catch (const JsonError& error) {
        return error.what();
    }
    return "no error";
}

TEST(Record, SurvivesReadingCloningAndWriting) {
    // 9007199254740993 is 2^53 + 1, which a double cannot hold, so it shows that integers do not
    // pass through one. An empty "inner" must stay apart from a missing one.
    for (const char* text : {
             R"({})",
             R"({"pages":0,"serial":9007199254740993,"weight":0.1,"shade":"Dark"})",
             R"({"opened":"2026-02-28T23:59:01Z","worked":1500})",
             R"({"inner":[]})",
             R"({"inner":[{"inner":[{"shade":3}]}]})",
             R"({"notes":{"z\"\n":1,"é":2},"seen":{"Pale":true}})",
             R"({"clue":{"type":"Footprint","size":42}})",
         }) {
        EXPECT_EQ(Rewritten(text), text);
    }
}

TEST(Record, ReadsLeniently) {
    // A null leaves "pages" at its default of 1 and "inner" without a value, so neither is written
    // again.
    EXPECT_EQ(Rewritten(R"({"shade":7,"later":[1],"cached":3,"pages":null,"inner":null})"), R"({"shade":"Dark"})");
    EXPECT_EQ(ErrorOf(R"({"later":1})", {.strict = true}), "case.json: later: unknown field");
}

// The writer leaves out what equals a new record, so what an optional or a pointer held before the read must not
// show through where the document is silent.
TEST(Record, ReadsWhatAnOptionalOrAPointerHoldsAnew) {
    Desk written;
    written.stamp = Stamp{.ink = 1, .uses = 6};
    written.spare = std::make_unique<Stamp>(Stamp{.ink = 1, .uses = 7});
    const Json json = ToJsonValue(written, {.omitDefaults = true});
    ASSERT_EQ(json.Dump(), R"({"stamp":{"uses":6},"spare":{"uses":7}})");

    // The document gives only "uses". Read in place, the stamp would keep its ink of 5 instead of
    // the default 1.
    Desk desk;
    desk.stamp = Stamp{.ink = 5, .uses = 5};
    desk.spare = std::make_unique<Stamp>(Stamp{.ink = 5, .uses = 5});
    ReadInto(desk, json);
    EXPECT_EQ(ToJson(desk), R"({"stamp":{"ink":1,"uses":6},"spare":{"ink":1,"uses":7}})");
}

TEST(Record, ErrorsSayWhere) {
    // Each `error` is only a part of the message. Columns count from 1, and a text that ends too
    // early is reported just past its end: `"pages": 3,` has 11 characters, hence column 12.
    const struct {
        std::string text;
        const char* error;
    } cases[] = {
        {"", "case.json: parse error at line 1, column 1"},
        {"{\n\"pages\": 3,", "line 2, column 12"},
        {"null", "case.json: expected a value, found null"},
        {R"({"inner":[{},{"pages":"3"}]})", "case.json: inner[1].pages: expected an integer, found a text"},
        {R"({"pages":2147483648})", "pages: 2147483648 is out of range"},
        {R"({"weight":1e300})", "weight: 1e+300 is out of range"},
        {R"({"seen":{"Grey":true}})", R"(seen.Grey: "Grey" is not a Shade)"},
        {R"({"opened":"2026-02-30"})", "opened: \"2026-02-30\" is not a date"},
        {R"({"clue":{"type":"Hunch"}})", "clue: unknown clue"},
        {R"({"clue":{"type":"Footprint"}})", R"(clue: the member "size" is missing)"},
        {R"({"inner":)" + std::string(100'000, '['), "case.json: inner[0][0]"},
    };
    for (const auto& [text, error] : cases) EXPECT_THAT(ErrorOf(text), testing::HasSubstr(error));
}

TEST(Json, ReadsWhatTheStandardAllowsAndNothingElse) {
    using namespace std::string_literals;
    const std::string valid[] = {
        " \t\r\n7 \n",
        "-0",
        "1E+2",
        "-1.5e-3",
        "\"\"",
        "\"\\u0000\"",
        "\"\\ud83d\\ude00 \\/\"",
        "\"é\"",
        "null",
        "[]",
        "{}",
        R"({"a":[true,false,null],"":{}})",
        R"({"a":1,"a":2})",
    };
    for (const std::string& text : valid) EXPECT_NO_THROW(Json::Parse(text)) << text;

    // The `s` suffix keeps what follows a zero byte. Without it, "123\0" would shrink to the valid
    // "123".
    const std::string invalid[] = {
        "",
        " ",
        "123\0"s,
        "{\"a\":1}\0not json"s,
        "1 2",
        "[1]]",
        "{}x",
        "[1,]",
        R"({"a":1,})",
        "01",
        "1.",
        ".1",
        "+1",
        "1e",
        "0x10",
        "NaN",
        "Infinity",
        "tru",
        "'a'",
        "\"a",
        "\"\x01\"",
        "\"\\a\"",
        "\"\\u00\"",
        "\"\xff\"",
        R"({"a" 1})",
        R"({1:2})",
        "[1 2]",
        "// note\n1",
        "/**/1",
    };
    for (const std::string& text : invalid) EXPECT_THROW(Json::Parse(text), JsonError) << testing::PrintToString(text);
    EXPECT_THAT(ErrorOf("{}\n {\0{{{"s), testing::HasSubstr("case.json: parse error at line 2, column 3"));
}

TEST(Json, ErrorsDoNotQuoteTheDocument) {
    EXPECT_THAT(ErrorOf(R"({"token":"secret)"), testing::Not(testing::HasSubstr("secret")));
}

TEST(Json, WritesOnlyWhatItCanReadAgain) {
    // The text ends after two bytes of a three-byte UTF-8 character, which become one replacement
    // character. JSON has no NaN, so null stands in for it.
    const Json awkward = Json::MakeArray({"cut \xE2\x82", std::nan("")});
    EXPECT_EQ(Json::Parse(awkward.Dump(true)), Json::MakeArray({"cut \uFFFD", nullptr}));

    const Json negativeZero = Json::Parse(Json(-0.0).Dump());
    // -0.0 equals 0.0, so only the sign bit tells them apart, and an integer zero would have lost
    // it.
    EXPECT_TRUE(!negativeZero.IsInteger() && std::signbit(negativeZero.AsReal())) << Json(-0.0).Dump();
}

}  // namespace
}  // namespace quillby
