#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "base/files.h"

struct sqlite3;

namespace quillby::standins {

class DatabaseError : public std::runtime_error {
public:
    using runtime_error::runtime_error;
};

// A SQLite file, usable from any thread. A statement is a literal, and values reach it only as parameters.
//
//     database.Run("INSERT INTO players (id, name) VALUES (?, ?)", {id, name});
//     if (const auto row = database.Find("SELECT name FROM players WHERE id = ?", {id})) Greet(row->Text(0));
class Database {
public:
    using Value = std::variant<std::nullptr_t, int64_t, std::string>;
    using Values = std::initializer_list<Value>;

    // Text that is known when the program is compiled.
    struct Sql {
        consteval Sql(const char* literal) : text(literal) {}
        const char* text;
    };

    struct Row {
        bool IsNull(size_t column) const { return std::holds_alternative<std::nullptr_t>(columns.at(column)); }
        int64_t Integer(size_t column) const { return std::get<int64_t>(columns.at(column)); }
        const std::string& Text(size_t column) const { return std::get<std::string>(columns.at(column)); }

        std::vector<Value> columns;
    };

    // What is wrong with the contents of a file that SQLite reads well, if anything.
    using Inspection = std::function<std::optional<std::string>(Database&)>;

    // Creates the file and its folder if need be, and runs `schema`, which may be several statements. A file that is
    // not a whole database, whose tables have another layout, or in which `inspect` finds a fault, is set aside as
    // "NAME.damaged", and a new one begun. A file that cannot be written is an error.
    Database(const Path& file, Sql schema, const Inspection& inspect = {});
    Database(const Database&) = delete;
    ~Database();

    // Answers how many rows it changed.
    int Run(Sql sql, Values parameters = {});
    std::vector<Row> Query(Sql sql, Values parameters = {});
    // The first row.
    std::optional<Row> Find(Sql sql, Values parameters = {});
    // All of `work` is stored, or, if it throws or the program dies, none.
    void Transaction(const std::function<void()>& work);

private:
    void Open(const Path& file, Sql schema, const Inspection& inspect);
    void Execute(const char* statements);
    void Check(int result) const;

    std::recursive_mutex m_mutex;
    sqlite3* m_connection = nullptr;
};

}  // namespace quillby::standins
