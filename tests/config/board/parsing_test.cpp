/*
 * Checks what the small parsers accept and what they do with text that they cannot read: fall back
 * to a value, or throw.
 */
#include <gmock/gmock.h>

#include "shared/config/board/debug_util.h"
#include "shared/config/board/game_version.h"
#include "shared/config/board/parse_int.h"
#include "shared/config/board/primitive_hashtable.h"

namespace quillby {
namespace {

TEST(PrimitiveHashtable, GivesFallbacksForMalformedValues) {
    // Malformed text gives -1, 0 or false. A float needs a fraction after a point or comma, which
    // is added to the whole part: "-1.5" is -1 + 0.5, and "12" falls back to 0.
    const struct {
        const char* text;
        int asInt;
        float asFloat;
        bool asBool;
    } cases[] = {
        {" 12 ", 12, 0, false},     {"12a", -1, 0, false},    {"3000000000", -1, 0, false},
        {"1.05", -1, 1.05f, false}, {"1,5", -1, 1.5f, false}, {"-1.5", -1, -0.5f, false},
        {"2.", -1, 0, false},       {" tRUE", -1, 0, true},   {"1", 1, 0, false},
    };
    for (const auto& [text, asInt, asFloat, asBool] : cases) {
        PrimitiveHashtable settings;
        settings.SetString("key", text);
        EXPECT_EQ(settings.GetInt("key"), asInt) << text;
        EXPECT_FLOAT_EQ(settings.GetFloat("key"), asFloat) << text;
        EXPECT_EQ(settings.GetBool("key"), asBool) << text;
    }
    // A missing key throws; only a value that cannot be read falls back.
    EXPECT_THAT([] { PrimitiveHashtable().GetInt("hp"); }, testing::ThrowsMessage<RulesError>("Key not found:hp"));
}

TEST(ParseInts, RefusesAnEmptyPiece) {
    EXPECT_THAT(ParseInts("1, -2,+3"), testing::ElementsAre(1, -2, 3));
    EXPECT_THROW(ParseInts("1,,3"), RulesError);
}

TEST(GameVersion, ParsesThreeNumbersOrNone) {
    for (const char* text : {"2.10.3", "2.10.3b", "2.10.3.7"})
        EXPECT_EQ(GameVersion(text).ToString(), "2.10.3") << text;
    for (const char* text : {"", "2.10", "2.10.x", "2.x.3", "2.10.3 (45)"})
        EXPECT_EQ(GameVersion(text), GameVersion()) << text;
    // Compared as numbers, 10 is above 9; as text it would be below.
    EXPECT_GT(GameVersion("2.10.0"), GameVersion("2.9.9"));
}

}  // namespace
}  // namespace quillby
