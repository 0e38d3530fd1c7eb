#include "standins/host/database.h"

#include <map>
#include <memory>
#include <optional>

#include <sqlite3.h>

#include "base/log.h"
#include "base/ordered_map.h"

namespace quillby::standins {
namespace {

constexpr int BUSY_TIMEOUT_MS = 5000;

int Bind(sqlite3_stmt* statement, int position, const Database::Value& value) {
    if (const auto* number = std::get_if<int64_t>(&value)) return sqlite3_bind_int64(statement, position, *number);
    if (const auto* text = std::get_if<std::string>(&value)) {
        return sqlite3_bind_text64(statement, position, text->data(), text->size(), SQLITE_STATIC, SQLITE_UTF8);
    }
    return sqlite3_bind_null(statement, position);
}

Database::Value ReadColumn(sqlite3_stmt* statement, int column) {
    const int type = sqlite3_column_type(statement, column);
    if (type == SQLITE_NULL) return nullptr;
    if (type == SQLITE_INTEGER) return int64_t{sqlite3_column_int64(statement, column)};
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, column));
    return std::string(bytes, bytes + sqlite3_column_bytes(statement, column));
}

// What SQLite says of a file that is not a whole database.
class DamagedDatabase : public DatabaseError {
public:
    using DatabaseError::DatabaseError;
};

// The columns of each table, as SQLite describes them: name, type, whether it may be null, and place in the key.
std::map<std::string, std::string> Layout(sqlite3* connection) {
    std::map<std::string, std::string> layout;
    sqlite3_stmt* statement = nullptr;
    const char* sql =
        "SELECT m.name, p.name, p.type, p.\"notnull\", p.pk FROM sqlite_master AS m, pragma_table_info(m.name) AS p "
        "WHERE m.type = 'table' ORDER BY m.name, p.cid";
    if (sqlite3_prepare_v2(connection, sql, -1, &statement, nullptr) != SQLITE_OK) return {};
    while (sqlite3_step(statement) == SQLITE_ROW) {
        std::string& columns = layout[reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))];
        for (int field = 1; field < sqlite3_column_count(statement); ++field) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, field));
            columns += fmt::format("{}{}", text ? text : "", field + 1 < sqlite3_column_count(statement) ? " " : "; ");
        }
    }
    sqlite3_finalize(statement);
    return layout;
}

// The first of the tables that `schema` makes which the file already holds in another layout, if any: every request
// that reaches it would fail, or be answered wrongly.
std::optional<std::string> TableOfAnotherLayout(sqlite3* connection, const char* schema) {
    sqlite3* expected = nullptr;
    sqlite3_open(":memory:", &expected);
    const std::unique_ptr<sqlite3, int (*)(sqlite3*)> owner(expected, sqlite3_close);
    if (sqlite3_exec(expected, schema, nullptr, nullptr, nullptr) != SQLITE_OK) return std::nullopt;
    const std::map<std::string, std::string> found = Layout(connection);
    for (const auto& [table, columns] : Layout(expected)) {
        if (const auto* existing = FindValue(found, table); existing && *existing != columns) return table;
    }
    return std::nullopt;
}

void SetAsideWithItsLog(const Path& file) {
    SetAside(file);
    // The log holds pages of the damaged file, which must not be played into the new one.
    for (const char* suffix : {"-wal", "-shm"}) {
        if (const Path part = file.string() + suffix; std::filesystem::exists(part)) SetAside(part);
    }
}

}  // namespace

Database::Database(const Path& file, Sql schema, const Inspection& inspect) {
    try {
        std::filesystem::create_directories(file.parent_path());
        try {
            Open(file, schema, inspect);
        } catch (const DamagedDatabase& error) {
            Log::Error("{} is damaged ({}): it is set aside and a new one begun", file.string(), error.what());
            SetAsideWithItsLog(file);
            Open(file, schema, inspect);
        }
    } catch (const DatabaseError& error) {
        throw DatabaseError(file.string() + ": " + error.what());
    } catch (const std::exception& error) {
        // A folder that cannot be made, or a file that cannot be moved aside, is a disk that keeps nothing.
        throw DatabaseError(error.what());
    }
}

void Database::Open(const Path& file, Sql schema, const Inspection& inspect) {
    // SQLite cannot open a folder, nor anything else that is no plain file, and would fail the same way on every
    // launch.
    if (std::error_code error; std::filesystem::exists(file, error) && !std::filesystem::is_regular_file(file, error)) {
        throw DamagedDatabase("it is not a file");
    }
    try {
        Check(sqlite3_open(file.c_str(), &m_connection));
        sqlite3_busy_timeout(m_connection, BUSY_TIMEOUT_MS);
        // The end of the program loses nothing this way, and a commit does not wait for the disk.
        Execute("PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL");
        // A file cut short opens, and fails only at the pages it lacks.
        if (const auto check = Find("PRAGMA quick_check(1)"); !check || check->Text(0) != "ok") {
            throw DamagedDatabase(check ? check->Text(0) : "it cannot be checked");
        }
        if (const auto table = TableOfAnotherLayout(m_connection, schema.text)) {
            throw DamagedDatabase(fmt::format("its table {} has another layout", *table));
        }
        // SQLite opens a file that it may not write for reading only, and every change would then fail.
        if (sqlite3_db_readonly(m_connection, "main") != 0 || FileFaults::Refuses(file)) {
            throw DatabaseError("the file cannot be written");
        }
        Transaction([&] { Execute(schema.text); });
        if (const std::optional<std::string> fault = inspect ? inspect(*this) : std::nullopt)
            throw DamagedDatabase(*fault);
    } catch (const DatabaseError& error) {
        const int code = sqlite3_errcode(m_connection) & 0xff;
        sqlite3_close(m_connection);
        m_connection = nullptr;
        if (code == SQLITE_CORRUPT || code == SQLITE_NOTADB) throw DamagedDatabase(error.what());
        throw;
    }
}

Database::~Database() {
    sqlite3_close(m_connection);
}

int Database::Run(Sql sql, Values parameters) {
    const std::lock_guard lock(m_mutex);
    Query(sql, parameters);
    return sqlite3_changes(m_connection);
}

std::vector<Database::Row> Database::Query(Sql sql, Values parameters) {
    const std::lock_guard lock(m_mutex);
    sqlite3_stmt* statement = nullptr;
    Check(sqlite3_prepare_v2(m_connection, sql.text, -1, &statement, nullptr));
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> owner(statement, sqlite3_finalize);

    int position = 0;
    for (const Value& value : parameters) Check(Bind(statement, ++position, value));

    std::vector<Row> rows;
    int result = SQLITE_OK;
    while ((result = sqlite3_step(statement)) == SQLITE_ROW) {
        Row& row = rows.emplace_back();
        for (int column = 0; column < sqlite3_column_count(statement); ++column) {
            row.columns.push_back(ReadColumn(statement, column));
        }
    }
    Check(result);
    return rows;
}

std::optional<Database::Row> Database::Find(Sql sql, Values parameters) {
    std::vector<Row> rows = Query(sql, parameters);
    return rows.empty() ? std::nullopt : std::optional(std::move(rows.front()));
}

void Database::Transaction(const std::function<void()>& work) {
    const std::lock_guard lock(m_mutex);
    Execute("SAVEPOINT work");
    try {
        work();
        Execute("RELEASE work");
    } catch (...) {
        // After some failures SQLite has rolled back by itself, so this one may fail too.
        sqlite3_exec(m_connection, "ROLLBACK TO work; RELEASE work", nullptr, nullptr, nullptr);
        throw;
    }
}

void Database::Execute(const char* statements) {
    Check(sqlite3_exec(m_connection, statements, nullptr, nullptr, nullptr));
}

void Database::Check(int result) const {
    if (result != SQLITE_OK && result != SQLITE_DONE) throw DatabaseError(sqlite3_errmsg(m_connection));
}

}  // namespace quillby::standins
