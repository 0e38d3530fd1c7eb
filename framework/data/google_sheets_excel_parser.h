#pragma once

#include <istream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "base/archive.h"
#include "base/files.h"

namespace quillby::korvel {

// A workbook that lacks an entry or a sheet, or whose XML is not what it should be.
class SpreadsheetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads an exported .xlsx workbook into rows of text, for tools that turn spreadsheets into configuration.
// With `debug` it writes what it reads to text files in "Economy/". Throws SpreadsheetError, ArchiveError or FileError.
class GoogleSheetsExcelParser {
public:
    struct SheetData {
        struct Cell {
            std::string value;
        };
        struct Row {
            std::vector<Cell> cells;
        };

        std::vector<Row> rows;
        int columnCount = 0;  // The most cells stored in one row; gaps do not count.
    };

    struct Sheet {
        // Parses the sheet unless that has been done.
        const SheetData& Load();

        std::string name;
        int id = 0;
        std::optional<SheetData> data;
        const GoogleSheetsExcelParser* m_parser = nullptr;
    };

    static std::unique_ptr<GoogleSheetsExcelParser> Load(const Path& file, bool debug = false);
    static std::unique_ptr<GoogleSheetsExcelParser> Load(std::istream& stream, bool debug = false);

    GoogleSheetsExcelParser(std::string workbook, bool debug);
    GoogleSheetsExcelParser(GoogleSheetsExcelParser&&) = delete;

    const std::vector<Sheet>& Sheets() const { return m_sheets; }

    // Adds a workbook whose sheets are searched after this one's.
    void LoadSubSheet(const Path& file);
    Sheet* FindSheet(std::string_view name);
    const SheetData& LoadSheet(std::string_view name);

private:
    void ReadSharedStrings();
    void ReadSheetList();
    SheetData ParseSheet(const Sheet& sheet) const;
    void WriteDebugFile(std::string name, std::string_view text) const;

    ZipReader m_zipFile;
    bool m_debug;
    std::vector<std::string> m_sharedStrings;
    std::vector<Sheet> m_sheets;
    std::vector<std::unique_ptr<GoogleSheetsExcelParser>> m_subParsers;
};

}  // namespace quillby::korvel
