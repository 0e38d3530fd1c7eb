/*
 * Checks CSV and JSON reading and writing, folder copies, gzip compression and the version string.
 * The small types at the top list their members in Describe, and the CSV code walks that list to
 * fill or write a row. The plain tests call the library directly, while those on the Data fixture
 * have an application whose frames, run by Step, deliver the answers and whose logged errors are
 * collected with TakeErrors.
 */
#include <sstream>

#include "base/archive.h"
#include "framework/data/build_info.h"
#include "framework/data/csv.h"
#include "framework/data/file_system.h"
#include "framework/data/gzip_stream_util.h"
#include "framework/data/json_export.h"
#include "framework/data/json_processor.h"
#include "framework/runtime/korvel_config.h"
#include "tests/framework/framework_test.h"
#include "tests/support/folders.h"

namespace quillby::korvel {
namespace {

using Data = FrameworkTest;

ENUMERATION(Rank, Cadet, Inspector);

struct Desk {
    static void Describe(Fields<Desk>& fields) {
        FIELD(width);
        FIELD(tidy);
    }

    float width = 1;
    bool tidy = false;
};

struct Officer {
    // The order here is the order of the columns. A nested type takes the place of its field, so
    // desk becomes two columns: id, width, tidy, rank, name.
    static void Describe(Fields<Officer>& fields) {
        FIELD(id);
        FIELD(desk);
        FIELD(rank);
        FIELD(name);
    }

    // In the tests these defaults mark a value that was missing or could not be read.
    int id = -1;
    Desk desk;
    Rank rank = Rank::Cadet;
    std::string name;
};

std::string LineOf(const Officer& officer) {
    std::ostringstream text;
    CSV::WriteObject(text, officer);
    return text.str();
}

TEST(Csv, SplitsLinesInItsDialect) {
    // A doubled quote stands for one, and a comma at the end opens one more empty field. A line
    // without a separating comma yields no fields at all, rather than one: 5 gives an empty list,
    // as does the empty line.
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {R"(a,"b,c",d)", {"a", "b,c", "d"}},
        {R"("x""y",)", {"x\"y", ""}},
        {R"(1,"","")", {"1", "", ""}},
        {R"("""",a)", {"\"", "a"}},
        {"a,\a", {"a", "\a"}},
        {R"("one, quoted")", {}},
        {"5", {}},
        {"", {}},
    };
    for (const auto& [line, fields] : cases) EXPECT_EQ(CSV::SplitLine(line), fields) << line;
}

struct Witness {
    static void Describe(Fields<Witness>& fields) {
        FIELD(witness);
        FIELD(visits);
        FIELD(note);
        FIELD(score);
    }

    // Strings throughout, so a cell arrives as it was written: 5.0 and 007 are not turned into
    // numbers.
    std::string witness, visits, note, score;
};

// Ends each cell with a bar and each row with a semicolon, so that empty cells and line breaks
// inside a cell show in the comparison.
std::string TextOf(const std::vector<Witness>& witnesses) {
    std::string text;
    for (const Witness& row : witnesses)
        text += fmt::format("{}|{}|{}|{}|;", row.witness, row.visits, row.note, row.score);
    return text;
}

// The fixture is the one a spreadsheet program read into the workbook beside it, so these are its cells.
TEST(Csv, ReadsQuotesAsASpreadsheetDoes) {
    const std::string file = ReadFile(test::SourceFolder() / "tests/framework/data/fixtures/witnesses.csv");
    EXPECT_EQ(TextOf(CSV::Deserialize<Witness>(file, true)),
              "Ada Finch|3|seen at\nthe docks|12.25|;"
              "Bo Kranich – groß|5.0|||;"
              "||alone||;"
              "Quote \"this\"|=2+3|  |007|;");
    // A byte-order mark is not part of the first name.
    EXPECT_EQ(CSV::Deserialize<Witness>("\xEF\xBB\xBF" + file, false).front().witness, "witness");

    // One long line, read in one pass.
    std::string line;
    for (int field = 0; field < 200'000; ++field) line += "\"a\",";
    // The loop leaves a comma at the end, so the value appended here is one more field, at index
    // 200,000.
    const std::vector<std::string> fields = CSV::SplitLine(line + "\"x\"\"y\"");
    // Stops the test on a wrong count, since the next lines index into the list.
    ASSERT_EQ(fields.size(), 200'001);
    EXPECT_EQ(fields[199'999], "a");
    EXPECT_EQ(fields.back(), "x\"y");
}

// Where the quoting is broken nobody can tell which value was meant, so nothing is read on past it.
TEST(Csv, BrokenQuotingIsAnErrorNamingTheFileAndLine) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"name,visits\n\"Ada\nFinch\",1\n2,\"I forgot,3\n4,5\n", "line 4: a quoted value is never closed"},
        {"name,note\nAda,\"Hey, I missed \" it\"\n", "line 2: a quote inside a quoted value is not doubled"},
        {"name,note\n\"Ada\nFinch\"x,1\n", "line 3: a quote inside a quoted value is not doubled"},
        {"name,note\nAda,5\" tall\n", "line 2: a value with a quote in it is not quoted"},
    };
    for (const auto& [text, error] : cases) {
        try {
            CSV::Deserialize<Witness>(text, true, "witnesses.csv");
            ADD_FAILURE() << "no error: " << text;
        } catch (const CSV::CsvError& thrown) {
            EXPECT_EQ(thrown.what(), fmt::format("witnesses.csv, {}", error));
        }
    }
    for (const char* line : {R"(a,"open)", R"(a,"x"y,z)", R"(kept,st"ray,kept)"}) {
        EXPECT_THROW(CSV::SplitLine(line), CSV::CsvError) << line;
    }
}

TEST(Csv, FillsFieldsInOrderAndPassesOverBadValues) {
    std::vector<std::string> warnings;
    // Declared after the list it writes to, so it is destroyed first.
    const LogListener listener([&](LogLevel, std::string_view message) { warnings.emplace_back(message); });
    std::string lines;
    // All three kinds of line ending end a row, and the blank line is a row of its own that keeps
    // the defaults. Surplus fields are ignored and missing ones keep their defaults.
    const char* text = "header\r\n1,2.5,TRUE,Inspector,Ada,extra\r\n\n99999999999,wide,yes,inspector,Bo\r3,4";
    for (const Officer& officer : CSV::Deserialize<Officer>(text, true)) lines += LineOf(officer);
    EXPECT_EQ(lines, "1,2.5,True,Inspector,Ada\n-1,1,False,Cadet,\n-1,1,False,Cadet,Bo\n3,4,False,Cadet,\n");
    // The four come from the third data row: 99999999999 does not fit an int, wide is no float,
    // yes is no bool, and inspector differs from Inspector in case. The name Bo is still read.
    ASSERT_EQ(warnings.size(), 4);
    EXPECT_EQ(warnings.back(), "CSV format error (Rank): inspector");

    // Both rows have id 1 and the later one wins, hence the width 3.
    const auto byId = CSV::Deserialize<int, Officer>("header\n1,2\n1,3\n", "id");
    EXPECT_EQ(byId.at(1).desk.width, 3);
    // The key has to be a described field. The extra parentheses keep the comma between the
    // template arguments from splitting the macro's argument.
    EXPECT_THROW((CSV::Deserialize<int, Officer>("header\n1,2", "badge")), std::invalid_argument);
}

TEST(Csv, WritesTitlesPairsAndQuotedLines) {
    std::ostringstream text;
    CSV::WriteTitles<Officer>(text);
    CSV::WriteKeyValuePairs(text, Desk{.width = 0.1f});
    // Quotes are added where a value needs them: the first is quoted and its inner quote doubled,
    // while c stays bare.
    CSV::WriteLine(text, {"a\"b", "c"});
    EXPECT_EQ(text.str(), "id,width,tidy,rank,name\nwidth,0.1\ntidy,False\n\"a\"\"b\",c\n");
}

struct Unwritable {};
// Not derived from std::exception, so a handler for that type alone would let it through.
struct NotAnException {};

}  // namespace
}  // namespace quillby::korvel

// The specialisation has to stand in a namespace that encloses Codec's, and ahead of the Serialize
// call that needs it, so the unnamed namespace is closed around it.
template <>
struct quillby::Codec<quillby::korvel::Unwritable> {
    static void Read(korvel::Unwritable&, const Json&, const ReadOptions&) {}
    static Json Write(const korvel::Unwritable&, const WriteOptions&) { throw korvel::NotAnException(); }
};

namespace quillby::korvel {
namespace {

TEST_F(Data, TheJsonWorkerAnswersLaterInOrderAndSurvivesFailures) {
    const auto noteText = [this](std::optional<std::string> text) { Note(text.value_or("none")); };
    const auto noteOfficer = [this](std::shared_ptr<Officer> officer) { Note(officer ? officer->name : "none"); };
    WriteFile(DataFolder() / "officer.json", R"({"name": "Bo"})");
    // The job that throws comes first, so the five answers after it show that the worker carries
    // on.
    JsonProcessor::Serialize(Unwritable(), noteText);
    JsonProcessor::Serialize(std::vector{1, 2}, noteText);
    JsonProcessor::Deserialize<Officer>(R"({"name": "Ada"})", noteOfficer);
    JsonProcessor::Deserialize<Officer>(R"({"name": )", noteOfficer);
    JsonProcessor::DeserializeFromFile<Officer>(DataFolder() / "missing.json", noteOfficer);
    JsonProcessor::DeserializeFromFile<Officer>(DataFolder() / "officer.json", noteOfficer);
    // No callback runs inside the call that asked for it; the answers wait for the frame that Step
    // runs.
    EXPECT_THAT(TakeNotes(), IsEmpty());
    Step();
    EXPECT_THAT(TakeNotes(), ElementsAre("none", "[1,2]", "Ada", "none", "none", "Bo"));
}

TEST_F(Data, ExportsSortedAndEscapedAndCopiesFolders) {
    const Json record = Json::MakeObject({{"b", "é😀"}, {"a", 1}});
    // get waits until the file is written, which the copy below depends on.
    JsonExport::ExportAsync(record, DataFolder() / "from/deep/sorted.json", {.sortKeys = true}).get();
    JsonExport::Export(record, DataFolder() / "from/raw.json", {.useExtendedNonEscapedRanges = true});
    WriteFile(DataFolder() / "to/raw.json", "old");
    EXPECT_TRUE(FileSystem::CopyDirectory(DataFolder() / "from", DataFolder() / "to"));
    // By default é is written as an escape, and the emoji, which does not fit 16 bits, as a
    // surrogate pair. The other export keeps both characters, and b before a.
    EXPECT_EQ(ReadFile(DataFolder() / "to/deep/sorted.json"), R"({"a":1,"b":"\u00e9\ud83d\ude00"})");
    EXPECT_EQ(ReadFile(DataFolder() / "to/raw.json"), R"({"b":"é😀","a":1})");

    EXPECT_FALSE(FileSystem::CopyDirectory(DataFolder() / "missing", DataFolder() / "to"));
    EXPECT_THAT(TakeErrors(), ElementsAre(StartsWith("Error saving:")));
}

TEST(GZipStream, ReportsProgressByChunk) {
    const std::string bytes(1024, 'q');
    std::vector<float> progress;
    // The callback fills progress, which is read only after get has waited for the work. For 1024
    // bytes it is called at 0.5 and 1.0, so a chunk is 512 bytes.
    auto packed = GZipStreamUtil::CompressAsync(std::make_unique<std::istringstream>(bytes),
                                                [&](float share) { progress.push_back(share); });
    EXPECT_EQ(Gunzip(packed.get()), bytes);
    EXPECT_THAT(progress, ElementsAre(0.5f, 1.0f));

    // A stream already partly read is done when its rest is.
    std::istringstream rest(std::string(512, 'h') + bytes);
    // Skips the h bytes and leaves 1024 of the 1536. Shares are counted over that rest, so the
    // first chunk is again 0.5.
    rest.seekg(512);
    progress.clear();
    EXPECT_EQ(Gunzip(GZipStreamUtil::Compress(rest, [&](float share) { progress.push_back(share); })), bytes);
    EXPECT_THAT(progress, ElementsAre(0.5f, 1.0f));
}

TEST_F(Data, TheVersionIsMarkedWithEnvironmentAndCheats) {
    EXPECT_EQ(BuildInfo::Get(), nullptr);
    EXPECT_THAT(TakeErrors(), ElementsAre("Cannot find gameConfig.json resource"));

    // Without an environment the suffix is d. With cheats it is the environment's first letter in
    // lower case and a c, and a named environment without cheats adds nothing.
    const std::pair<std::string, const char*> cases[] = {
        {"", "3.1.7d"},
        {R"(, "serverEnvironment": "Local")", "3.1.7"},
        {R"(, "serverEnvironment": "Production")", "3.1.7"},
        {R"(, "serverEnvironment": "Production", "cheats": true)", "3.1.7pc"},
        {R"(, "serverEnvironment": "Staging", "cheats": true)", "3.1.7sc"},
    };
    for (const auto& [members, version] : cases) {
        // The members are spliced in before the closing brace, which is why each non-empty case
        // starts with a comma.
        BuildInfo::Set(FromJson<BuildInfo>(R"({"buildVersion": "3.1", "buildRevision": "7")" + members + "}"));
        EXPECT_EQ(BuildInfo::Get()->Version(), version);
    }
    // The last case switched cheats on for the whole program, and the flag holds until the
    // restart.
    EXPECT_TRUE(KorvelConfig::cheats);
    Restart();
    EXPECT_FALSE(KorvelConfig::cheats);
}

}  // namespace
}  // namespace quillby::korvel
