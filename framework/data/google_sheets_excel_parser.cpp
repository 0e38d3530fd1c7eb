/*
 * Unpacks an .xlsx workbook, a zip archive of XML entries, into rows of text. The constructor
 * reads the shared strings and the list of sheets; a sheet's own cells are parsed when it is first
 * loaded, and then kept in the Sheet. Cells may hold an index into the shared strings instead of
 * text, so that table must be filled before any sheet is parsed. Each Sheet points back to its
 * parser, which therefore has to stay where it is. Further workbooks hang below as parsers of
 * their own and are searched after this one.
 */
#include "framework/data/google_sheets_excel_parser.h"

#include <fmt/format.h>

#include <algorithm>
#include <iterator>
#include <pugixml.hpp>

#include "base/text.h"

namespace quillby::korvel {
namespace {

using SheetData = GoogleSheetsExcelParser::SheetData;

constexpr std::size_t MAX_COLUMNS = 16'384;    // The format's own limit.
constexpr std::size_t MAX_CELLS = 10'000'000;  // Gaps cost memory here but none in the file.

pugi::xml_document ReadXml(const ZipReader& archive, const std::string& entry) {
    const std::optional<std::string> text = archive.Read(entry);
    if (!text) throw SpreadsheetError("The workbook has no " + entry);
    pugi::xml_document document;
    // load_buffer copies the text, so the document may outlive it. The whitespace flag keeps a
    // text made only of spaces when it is its element's sole content; it would otherwise come out
    // empty.
    const auto result =
        document.load_buffer(text->data(), text->size(), pugi::parse_default | pugi::parse_ws_pcdata_single);
    if (!result) throw SpreadsheetError(fmt::format("{}: {}", entry, result.description()));
    return document;
}

// The node returned is a handle into the document, which must outlive it.
pugi::xml_node FirstElement(const pugi::xml_document& document, std::string_view name) {
    const pugi::xml_node element = document.find_node([&](pugi::xml_node node) { return node.name() == name; });
    if (!element) throw SpreadsheetError(fmt::format("The workbook has no <{}>", name));
    return element;
}

// Leaves out comments and stray text between the elements, which would otherwise count as rows,
// cells or strings.
std::vector<pugi::xml_node> ChildElements(pugi::xml_node parent) {
    std::vector<pugi::xml_node> elements;
    std::ranges::copy_if(parent, std::back_inserter(elements),
                         [](pugi::xml_node node) { return node.type() == pugi::node_element; });
    return elements;
}

std::string InnerText(pugi::xml_node node) {
    struct Collector : pugi::xml_tree_walker {
        bool for_each(pugi::xml_node& part) override {
            // Joins the text of all nodes below, so a string split into formatted runs, "Big " and
            // "win", comes out as "Big win".
            text += part.value();
            return true;
        }
        std::string text;
    } collector;
    node.traverse(collector);
    return collector.text;
}

// "C4" gives 2, "AA1" 26.
std::size_t ColumnIndex(std::string_view reference) {
    std::size_t number = 0;
    for (const char letter : reference) {
        if (letter < 'A' || letter > 'Z') break;
        // The letters are digits from 1 to 26: "AA" is 1 * 26 + 1 = 27, less one for an index from
        // zero. Without letters the result is 0.
        number = number * 26 + static_cast<std::size_t>(letter - 'A' + 1);
        // Checked at each letter, so that a long reference is refused before the number can
        // overflow.
        if (number > MAX_COLUMNS) throw SpreadsheetError(fmt::format("Cell reference out of range: {}", reference));
    }
    return number == 0 ? 0 : number - 1;
}

// Exports write whole numbers as "5.0".
std::string WithoutZeroDecimal(const std::string& text) {
    const std::string_view trimmed = Trim(text);
    const auto whole = ParseNumber<std::int64_t>(trimmed.substr(0, trimmed.find('.')));
    // Writing the number anew and comparing admits only the exact form: "5.0" becomes "5", while
    // "5.25", "05.0" and "5" stay as they are.
    return whole && fmt::format("{}.0", *whole) == trimmed ? std::to_string(*whole) : text;
}

std::string CellText(pugi::xml_node cell, const std::vector<std::string>& sharedStrings) {
    const pugi::xml_node value = cell.child("v");
    // A cell without a <v> element, such as one with its text inline, gives all the text inside
    // it, or an empty string.
    const std::string text = InnerText(value ? value : cell);
    // Type "s" marks an index into the shared strings. Those are returned untouched, so a text
    // that reads "5.0" keeps its decimal.
    if (std::string_view(cell.attribute("t").value()) != "s") return WithoutZeroDecimal(text);
    const auto index = ParseNumber<std::size_t>(text);
    if (!index || *index >= sharedStrings.size()) throw SpreadsheetError("Invalid shared string index: " + text);
    return sharedStrings[*index];
}

std::string Listing(const SheetData& data) {
    std::string text;
    for (const SheetData::Row& row : data.rows) {
        for (const SheetData::Cell& cell : row.cells) text += cell.value + ',';
        text += '\n';
    }
    return text;
}

}  // namespace

const SheetData& GoogleSheetsExcelParser::Sheet::Load() {
    // If parsing throws, `data` stays empty and the next call tries again.
    if (!data) data = m_parser->ParseSheet(*this);
    return *data;
}

std::unique_ptr<GoogleSheetsExcelParser> GoogleSheetsExcelParser::Load(const Path& file, bool debug) {
    return std::make_unique<GoogleSheetsExcelParser>(ReadFile(file), debug);
}

std::unique_ptr<GoogleSheetsExcelParser> GoogleSheetsExcelParser::Load(std::istream& stream, bool debug) {
    return std::make_unique<GoogleSheetsExcelParser>(std::string(std::istreambuf_iterator(stream), {}), debug);
}

GoogleSheetsExcelParser::GoogleSheetsExcelParser(std::string workbook, bool debug)
    : m_zipFile(std::move(workbook)), m_debug(debug) {
    ReadSharedStrings();
    ReadSheetList();
}

void GoogleSheetsExcelParser::LoadSubSheet(const Path& file) {
    // Each parser has its own allocation, so growth of this list moves only the pointers, and
    // sheets already handed out stay valid.
    m_subParsers.push_back(Load(file, m_debug));
}

// On equal names this workbook's own sheet wins, then the workbooks in the order they were added,
// each with those below it. The pointer lasts as long as the parser, since m_sheets does not
// change after construction.
GoogleSheetsExcelParser::Sheet* GoogleSheetsExcelParser::FindSheet(std::string_view name) {
    if (const auto own = std::ranges::find(m_sheets, name, &Sheet::name); own != m_sheets.end()) return &*own;
    for (const auto& parser : m_subParsers) {
        if (Sheet* sheet = parser->FindSheet(name)) return sheet;
    }
    return nullptr;
}

const SheetData& GoogleSheetsExcelParser::LoadSheet(std::string_view name) {
    Sheet* sheet = FindSheet(name);
    if (!sheet) throw SpreadsheetError(fmt::format("Missing sheet: {}", name));
    return sheet->Load();
}

void GoogleSheetsExcelParser::ReadSharedStrings() {
    const pugi::xml_document document = ReadXml(m_zipFile, "xl/sharedStrings.xml");
    std::string listing;
    for (const pugi::xml_node item : ChildElements(document.document_element())) {
        // Cells refer to strings by position, so an empty item must take its place too.
        m_sharedStrings.push_back(InnerText(item));
        if (m_debug) listing += ReplaceAll(ReplaceAll(m_sharedStrings.back(), "\n", "\\n"), "\r", "") + '\n';
    }
    if (m_debug) WriteDebugFile("sharedStrings", listing);
}

void GoogleSheetsExcelParser::ReadSheetList() {
    const pugi::xml_document document = ReadXml(m_zipFile, "xl/workbook.xml");
    std::string listing;
    for (const pugi::xml_node item : ChildElements(FirstElement(document, "sheets"))) {
        const std::string name = item.attribute("name").value();
        const auto id = ParseNumber<int>(item.attribute("sheetId").value());
        if (!id) throw SpreadsheetError("Invalid id of sheet " + name);
        // The stored `this` is why the parser cannot be moved.
        m_sheets.push_back({.name = name, .id = *id, .m_parser = this});
        listing += fmt::format("{}\t{}\n", *id, name);
    }
    if (m_debug) WriteDebugFile("workbook", listing);
}

SheetData GoogleSheetsExcelParser::ParseSheet(const Sheet& sheet) const {
    const pugi::xml_document document = ReadXml(m_zipFile, fmt::format("xl/worksheets/sheet{}.xml", sheet.id));
    SheetData data;
    std::size_t cellCount = 0;
    for (const pugi::xml_node rowNode : ChildElements(FirstElement(document, "sheetData"))) {
        std::vector<SheetData::Cell>& cells = data.rows.emplace_back().cells;
        const std::vector<pugi::xml_node> cellNodes = ChildElements(rowNode);
        for (const pugi::xml_node cell : cellNodes) {
            // Fills the gap before a cell with empty ones, as the file leaves out blank cells.
            // With A and C stored, C has index 2, so B is added first. A cell without a reference
            // gives 0 and simply follows the last.
            cells.resize(std::max(cells.size(), ColumnIndex(cell.attribute("r").value())));
            cells.push_back({CellText(cell, m_sharedStrings)});
        }
        data.columnCount = std::max(data.columnCount, static_cast<int>(cellNodes.size()));
        // Counts the filled gaps too, since a far column in each of many rows takes memory out of
        // proportion to the file.
        cellCount += cells.size();
        if (cellCount > MAX_CELLS) throw SpreadsheetError("Too many cells in sheet " + sheet.name);
    }
    if (m_debug) WriteDebugFile(sheet.name, Listing(data));
    return data;
}

void GoogleSheetsExcelParser::WriteDebugFile(std::string name, std::string_view text) const {
    // A sheet's name comes from the workbook and must not choose the folder.
    std::ranges::replace_if(name, [](char letter) { return letter == '/' || letter == '\\'; }, '_');
    WriteFile("Economy/debug_" + name + ".txt", text);
}

}  // namespace quillby::korvel
