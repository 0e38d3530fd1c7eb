/*
 * Checks the workbook parser against two fixture files and against small workbooks that Workbook
 * builds in memory. TextOf flattens a loaded sheet into one string for comparison. The tests cover
 * cell values and gaps, lookup in further workbooks, broken input and the debug file.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>

#include "framework/data/google_sheets_excel_parser.h"
#include "tests/support/folders.h"

namespace quillby::korvel {
namespace {

// Written by XlsxWriter.
Path Economy() {
    return test::SourceFolder() / "tests/framework/data/fixtures/economy.xlsx";
}

// Written by a spreadsheet program; see the fixtures' README.
Path Witnesses() {
    return test::SourceFolder() / "tests/framework/data/fixtures/witnesses.xlsx";
}

// Zips one shared string made of two runs, a sheet list and a sheet with the given cells in a
// single row. The id 4 in the list matches the name sheet4.xml. Both arguments go into the XML
// unescaped.
std::string Workbook(std::string_view cells, std::string_view sheetName = "Own") {
    const ZipEntry entries[] = {
        {"xl/sharedStrings.xml", "<sst><si><r><t>two </t></r><r><t>runs</t></r></si></sst>"},
        {"xl/workbook.xml",
         fmt::format(R"(<workbook><sheets><sheet name="{}" sheetId="4"/></sheets></workbook>)", sheetName)},
        {"xl/worksheets/sheet4.xml", fmt::format("<worksheet><sheetData><row>{}</row></sheetData></worksheet>", cells)},
    };
    return WriteZip(entries);
}

std::string TextOf(const GoogleSheetsExcelParser::SheetData& sheet) {
    std::string text;
    for (const auto& row : sheet.rows) {
        for (const auto& cell : row.cells) text += cell.value + '|';
        text += ';';
    }
    return text;
}

TEST(Spreadsheet, ReadsAWorkbookFromARealLibrary) {
    const auto parser = GoogleSheetsExcelParser::Load(Economy());
    ASSERT_EQ(parser->Sheets().size(), 2);
    // The last row has its value in column AB, so 27 empty cells come before it. The column count
    // is still 3, the width of the title row.
    EXPECT_EQ(TextOf(parser->LoadSheet("Prices")),
              "item|price|note|;Hammer|12|two\nlines|;Lupe – groß|12.25| |;||lonely|;" + std::string(27, '|') + "1|;");
    EXPECT_EQ(parser->LoadSheet("Prices").columnCount, 3);
}

TEST(Spreadsheet, ReadsAWorkbookFromASpreadsheetProgram) {
    const auto parser = GoogleSheetsExcelParser::Load(Witnesses());
    ASSERT_EQ(parser->Sheets().size(), 1);
    EXPECT_EQ(parser->Sheets().front().id, 1);
    const auto& sheet = parser->LoadSheet("witnesses");
    // Cells here are typed, unlike in the CSV fixture: the formula gives its result 5, and 007
    // arrives as 7. Nothing is added after a row's last filled cell.
    EXPECT_EQ(TextOf(sheet),
              "witness|visits|note|score|;"
              "Ada Finch|3|seen at\nthe docks|12.25|;"
              "Bo Kranich – groß|5|;"
              "||alone|;"
              "Quote \"this\"|5|  |7|;");
    EXPECT_EQ(sheet.columnCount, 4);
}

TEST(Spreadsheet, TidiesWholeNumbersAndSearchesFurtherWorkbooks) {
    // The first cell is an index into the shared strings. A stored 5.0 is shortened to 5, but 05.0
    // is left as it is.
    GoogleSheetsExcelParser parser(
        Workbook(R"(<c r="A1" t="s"><v>0</v></c><c r="B1"><f>2+3</f><v>5.0</v></c><c r="C1"><v>05.0</v></c>)"), false);
    EXPECT_EQ(TextOf(parser.LoadSheet("Own")), "two runs|5|05.0|;");
    EXPECT_THROW(parser.LoadSheet("Rewards"), SpreadsheetError);
    parser.LoadSubSheet(Economy());
    EXPECT_EQ(TextOf(parser.LoadSheet("Rewards")), "Hammer|3|;");
}

TEST(Spreadsheet, BrokenFilesAreErrors) {
    // Workbook has one shared string, so the indexes 1 and -1 are both out of range. In the last
    // case the column's number would not fit 64 bits; fourteen Zs are already too many.
    const std::string broken[] = {
        "not a zip",
        Workbook("").substr(0, 200),
        WriteZip(std::vector<ZipEntry>{{"other.txt", "text"}}),
        Workbook("<c><v>unclosed"),
        Workbook(R"(<c t="s"><v>1</v></c>)"),
        Workbook(R"(<c t="s"><v>-1</v></c>)"),
        Workbook(R"(<c r="ZZZZZZZZZZZZZZZZ1"/>)"),
    };
    for (const std::string& bytes : broken) {
        EXPECT_THROW(GoogleSheetsExcelParser(bytes, false).LoadSheet("Own"), std::runtime_error);
    }
}

TEST(Spreadsheet, ASheetsNameCannotChooseWhereItsDebugFileGoes) {
    const test::TemporaryFolder folder;
    const Path before = std::filesystem::current_path();
    // The debug file's path is relative to the working directory, so the test moves into a
    // temporary folder and back. Slashes in the sheet's name become underscores.
    std::filesystem::current_path(folder.Path());
    EXPECT_NO_THROW(GoogleSheetsExcelParser(Workbook("<c>7</c>", "/../../out"), true).LoadSheet("/../../out"));
    std::filesystem::current_path(before);
    EXPECT_EQ(ReadFile(folder / "Economy/debug__.._.._out.txt"), "7,\n");
}

}  // namespace
}  // namespace quillby::korvel
