#include <cstdint>
#include <cstdlib>

#include "framework/data/csv.h"
#include "framework/data/google_sheets_excel_parser.h"

namespace quillby::korvel {
namespace {

struct Row {
    static void Describe(Fields<Row>& fields) {
        FIELD(count);
        FIELD(share);
        FIELD(flag);
        FIELD(name);
    }

    int count = 0;
    float share = 0;
    bool flag = false;
    std::string name;
};

void ReadWorkbook(std::string bytes) {
    try {
        GoogleSheetsExcelParser(std::move(bytes), false).LoadSheet("A");
    } catch (const SpreadsheetError&) {
    } catch (const ArchiveError&) {
    }
}

// What is read as JSON is written as text that reads back as the same. (Numbers too large for a double were read as
// infinities, and are written as null, so this compares the text.)
void ReadJson(const std::string& bytes) {
    std::string text;
    try {
        text = Json::Parse(bytes).Dump();
    } catch (const JsonError&) {
        return;
    }
    if (Json::Parse(text).Dump() != text) std::abort();
}

// The same bytes as a JSON document, a CSV text, a workbook, and a sheet within a sound workbook.
void Read(const std::string& bytes) {
    ReadJson(bytes);
    try {
        CSV::Deserialize<Row>(bytes, false);
    } catch (const CSV::CsvError&) {
    }
    ReadWorkbook(bytes);
    const ZipEntry entries[] = {
        {"xl/sharedStrings.xml", "<sst><si>a</si></sst>", false},
        {"xl/workbook.xml", R"(<sheets><sheet name="A" sheetId="1"/></sheets>)", false},
        {"xl/worksheets/sheet1.xml", "<sheetData><row><c " + bytes + "</c></row></sheetData>", false},
    };
    ReadWorkbook(WriteZip(entries));
}

}  // namespace
}  // namespace quillby::korvel

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    quillby::korvel::Read(std::string(data, data + size));
    return 0;
}
