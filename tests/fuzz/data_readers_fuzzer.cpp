#include <cstdint>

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

// The same bytes as a CSV text, as a workbook, and as a sheet within a sound workbook.
void Read(const std::string& bytes) {
    CSV::Deserialize<Row>(bytes, false);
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
