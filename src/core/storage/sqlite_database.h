// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace dikto::storage {

// A database that cannot be opened, read or written; `what()` is the library's message.
class DatabaseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One prepared statement; parameters are bound by position (1-based), never spliced into SQL.
class Statement {
public:
    Statement(sqlite3 *db, const char *sql);
    ~Statement();
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    Statement &bind(int index, const QString &text);
    Statement &bind(int index, std::int64_t number);
    Statement &bind(int index, std::optional<std::int64_t> number);  // absent binds NULL

    // Runs to the next row; false once the statement is done.
    bool step();
    // Runs a statement that returns no rows.
    void run();

    QString text(int column) const;
    std::int64_t integer(int column) const;
    bool is_null(int column) const;

private:
    sqlite3 *db_;
    sqlite3_stmt *stmt_ = nullptr;
};

// One SQLite connection over a file that is created user-only (0600), with its directory, when
// missing; an existing file open to others is made user-only, and a symbolic link is refused.
// Not thread-safe: its owners guard it with their own lock.
class SqliteDatabase {
public:
    // Raises DatabaseError when the file cannot be opened or written, or is no database.
    explicit SqliteDatabase(const std::filesystem::path &path);
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase &) = delete;
    SqliteDatabase &operator=(const SqliteDatabase &) = delete;

    const std::filesystem::path &path() const { return path_; }
    bool is_open() const { return db_ != nullptr; }

    // Statements without parameters (schema, transactions, pragmas).
    void exec(const char *sql);
    Statement prepare(const char *sql);
    // The column names of `table` in order; empty when the table does not exist.
    std::vector<std::string> columns(const char *table);
    void close();

private:
    std::filesystem::path path_;
    sqlite3 *db_ = nullptr;
};

// BEGIN IMMEDIATE on construction, ROLLBACK unless commit() was called.
class Transaction {
public:
    explicit Transaction(SqliteDatabase &db);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;
    void commit();

private:
    SqliteDatabase &db_;
    bool done_ = false;
};

}  // namespace dikto::storage
