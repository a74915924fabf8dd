// SPDX-License-Identifier: MIT
#include "core/storage/sqlite_database.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dikto::storage {
namespace {

// How long a statement waits for another connection's lock before it fails.
constexpr int BUSY_TIMEOUT_MS = 2000;

[[noreturn]] void fail(sqlite3 *db, const std::string &context) {
    throw DatabaseError(context + ": " + (db != nullptr ? sqlite3_errmsg(db) : "out of memory"));
}

// SQLite creates a missing file with the process umask; a transcript store must not be readable
// by other users, so the empty file (a valid empty database) is made first.
void create_user_only(const std::filesystem::path &path) {
    std::error_code ignored;
    std::filesystem::create_directories(path.parent_path(), ignored);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
        ::close(fd);
    }
}

// A file that others could read is made user-only before it is opened: it holds what the user
// said. A symbolic link is refused, since writing through it would change whatever file it names,
// another application's database among them.
void refuse_link_and_tighten(const std::filesystem::path &path) {
    std::error_code error;
    if (std::filesystem::is_symlink(path, error)) {
        throw DatabaseError("open: " + path.string() +
                            " is a symbolic link; move it away and restart Dikto");
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        return;
    }
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && (info.st_mode & 077) != 0) {
        ::fchmod(fd, 0600);
    }
    ::close(fd);
}

}  // namespace

Statement::Statement(sqlite3 *db, const char *sql) : db_(db) {
    if (sqlite3_prepare_v2(db_, sql, -1, &stmt_, nullptr) != SQLITE_OK) {
        fail(db_, "prepare");
    }
}

Statement::~Statement() {
    sqlite3_finalize(stmt_);
}

Statement &Statement::bind(int index, const QString &text) {
    const QByteArray utf8 = text.toUtf8();
    if (sqlite3_bind_text(stmt_, index, utf8.constData(), static_cast<int>(utf8.size()),
                          SQLITE_TRANSIENT) != SQLITE_OK) {
        fail(db_, "bind");
    }
    return *this;
}

Statement &Statement::bind(int index, std::int64_t number) {
    if (sqlite3_bind_int64(stmt_, index, number) != SQLITE_OK) {
        fail(db_, "bind");
    }
    return *this;
}

Statement &Statement::bind(int index, std::optional<std::int64_t> number) {
    if (!number) {
        if (sqlite3_bind_null(stmt_, index) != SQLITE_OK) {
            fail(db_, "bind");
        }
        return *this;
    }
    return bind(index, *number);
}

bool Statement::step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) {
        return true;
    }
    if (rc == SQLITE_DONE) {
        return false;
    }
    fail(db_, "step");
}

void Statement::run() {
    while (step()) {
    }
}

QString Statement::text(int column) const {
    const auto *data = reinterpret_cast<const char *>(sqlite3_column_text(stmt_, column));
    return QString::fromUtf8(data, sqlite3_column_bytes(stmt_, column));
}

std::int64_t Statement::integer(int column) const {
    return sqlite3_column_int64(stmt_, column);
}

bool Statement::is_null(int column) const {
    return sqlite3_column_type(stmt_, column) == SQLITE_NULL;
}

SqliteDatabase::SqliteDatabase(const std::filesystem::path &path) : path_(path) {
    create_user_only(path_);
    refuse_link_and_tighten(path_);
    const int rc = sqlite3_open_v2(
        path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX | SQLITE_OPEN_NOFOLLOW,
        nullptr);
    if (rc != SQLITE_OK) {
        const std::string message = db_ != nullptr ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        db_ = nullptr;
        throw DatabaseError("open: " + message);
    }
    try {
        // A write-protected file opens read-only; every later write would fail.
        if (sqlite3_db_readonly(db_, "main") == 1) {
            throw DatabaseError("open: the file is read-only");
        }
        // Reads the header: a file that is no database fails here rather than on first use.
        exec("PRAGMA schema_version");
        // Another connection's lock is waited out for a while instead of failing at once.
        sqlite3_busy_timeout(db_, BUSY_TIMEOUT_MS);
        // Deleted transcripts are overwritten, not left in free pages.
        exec("PRAGMA secure_delete = ON");
    } catch (...) {
        close();
        throw;
    }
}

SqliteDatabase::~SqliteDatabase() {
    close();
}

void SqliteDatabase::exec(const char *sql) {
    if (db_ == nullptr) {
        throw DatabaseError("the database is closed");
    }
    if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
        fail(db_, "exec");
    }
}

Statement SqliteDatabase::prepare(const char *sql) {
    if (db_ == nullptr) {
        throw DatabaseError("the database is closed");
    }
    return Statement(db_, sql);
}

std::vector<std::string> SqliteDatabase::columns(const char *table) {
    Statement info = prepare("SELECT name FROM pragma_table_info(?1)");
    info.bind(1, QString::fromUtf8(table));
    std::vector<std::string> names;
    while (info.step()) {
        names.push_back(info.text(0).toStdString());
    }
    return names;
}

void SqliteDatabase::close() {
    if (db_ != nullptr) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
}

Transaction::Transaction(SqliteDatabase &db) : db_(db) {
    db_.exec("BEGIN IMMEDIATE");
}

Transaction::~Transaction() {
    if (!done_ && db_.is_open()) {
        try {
            db_.exec("ROLLBACK");
        } catch (const DatabaseError &) {
            // Nothing to undo once the connection has failed.
        }
    }
}

void Transaction::commit() {
    db_.exec("COMMIT");
    done_ = true;
}

}  // namespace dikto::storage
