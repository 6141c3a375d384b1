/*
 * Runs units of work as SQLite transactions over one connection. Transaction hands Attempt to
 * WithReruns; an attempt takes the mutex, begins, lends the work a SqliteSession, then commits, or
 * rolls back and rethrows. The session borrows the connection and the map of prepared statements,
 * so both are used under that mutex. Failed SQLite calls surface as ConflictError or
 * DatabaseError, which tells a conflict from a plain failure.
 */
#include "server/sqlite_database.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>

#include "engine/core/guard.h"

namespace arcade {
namespace {

// Busy (another process holds the lock past the busy time-out) and locked are conflicts worth a rerun.
[[noreturn]] void Throw(int rc, const std::string& what) {
    const std::string message = "sqlite: " + what;
    // The low byte is the primary code, and higher bits may add detail: SQLITE_BUSY_SNAPSHOT is
    // 517, and 517 & 0xff = 5, which is SQLITE_BUSY, so it counts as a conflict too.
    const int primary = rc & 0xff;
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED)
        throw ConflictError(message);
    throw DatabaseError(message);
}

// "$3" → "?3": SQLite numbers "?N" parameters by N, whatever order they appear in.
std::string Placeholders(const std::string& sql) {
    std::string out;
    out.reserve(sql.size());
    for (size_t i = 0; i < sql.size(); ++i) {
        // Only the sign is swapped; the digits are copied by the next rounds, so "$12" becomes
        // "?12". A "$" with no digit after it stays.
        if (sql[i] == '$' && i + 1 < sql.size() && std::isdigit(static_cast<unsigned char>(sql[i + 1]))) {
            out += '?';
            continue;
        }
        out += sql[i];
    }
    return out;
}

class SqliteSession : public Session {
public:
    SqliteSession(sqlite3* db, std::unordered_map<std::string, sqlite3_stmt*>& statements)
        : _db(db), _statements(statements) {}

    std::vector<Row> Query(const std::string& sql, const std::vector<Value>& params) override {
        sqlite3_stmt* stmt = Prepare(sql, params);
        std::vector<Row> rows;
        for (;;) {
            const int rc = sqlite3_step(stmt);
            if (rc == SQLITE_DONE)
                break;
            if (rc != SQLITE_ROW)
                Fail(stmt, rc, sql);
            Row row;
            const int n = sqlite3_column_count(stmt);
            for (int c = 0; c < n; ++c) {
                switch (sqlite3_column_type(stmt, c)) {
                case SQLITE_NULL:
                    row.columns.emplace_back(std::monostate{});
                    break;
                case SQLITE_INTEGER:
                    row.columns.emplace_back(static_cast<int64_t>(sqlite3_column_int64(stmt, c)));
                    break;
                // Text, floats and blobs all come back as strings, copied because SQLite's pointer
                // does not outlive the next step.
                default:
                    row.columns.emplace_back(std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, c)),
                                                         static_cast<size_t>(sqlite3_column_bytes(stmt, c))));
                }
            }
            rows.push_back(std::move(row));
        }
        // A stepped statement refuses new bindings until it is reset, and Prepare will hand this
        // same one out again.
        sqlite3_reset(stmt);
        return rows;
    }

    int64_t Exec(const std::string& sql, const std::vector<Value>& params) override {
        // The rows are dropped. sqlite3_changes counts those the last INSERT, UPDATE or DELETE
        // touched, so the result has a meaning only after one of these.
        Query(sql, params);
        return sqlite3_changes(_db);
    }

    // SQLite has no row locks to ask for; BEGIN IMMEDIATE in Attempt already holds the write lock
    // of the whole database.
    const char* ForUpdate() const override { return ""; }

private:
    sqlite3_stmt* Prepare(const std::string& sql, const std::vector<Value>& params) {
        // A reference into the map, so sqlite3_prepare_v3 writes a new statement straight into its
        // slot. The key is the caller's text, before Placeholders.
        sqlite3_stmt*& stmt = _statements[sql];
        if (stmt) {
            // A reset keeps the old bindings, so a parameter missing from this call would
            // otherwise have the last call's value.
            sqlite3_clear_bindings(stmt);
        } else {
            const std::string text = Placeholders(sql);
            const int rc = sqlite3_prepare_v3(_db, text.c_str(), static_cast<int>(text.size()),
                                              SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
            if (rc != SQLITE_OK) {
                _statements.erase(sql);
                Throw(rc, std::string(sqlite3_errmsg(_db)) + " in: " + sql);
            }
        }
        for (size_t i = 0; i < params.size(); ++i) {
            const int at = static_cast<int>(i + 1);
            const Value& v = params[i];
            if (const auto* n = std::get_if<int64_t>(&v)) {
                sqlite3_bind_int64(stmt, at, *n);
            } else if (const auto* s = std::get_if<std::string>(&v)) {
                // SQLITE_TRANSIENT makes SQLite copy the bytes: the binding stays on the kept
                // statement after params is gone.
                sqlite3_bind_text(stmt, at, s->data(), static_cast<int>(s->size()), SQLITE_TRANSIENT);
            } else {
                sqlite3_bind_null(stmt, at);
            }
        }
        return stmt;
    }
    [[noreturn]] void Fail(sqlite3_stmt* stmt, int rc, const std::string& sql) {
        const std::string message = sqlite3_errmsg(_db);
        sqlite3_reset(stmt);
        Throw(rc, message + " in: " + sql);
    }

    sqlite3* _db;
    std::unordered_map<std::string, sqlite3_stmt*>& _statements;
};

void Run(sqlite3* db, const char* sql) {
    char* error = nullptr;
    if (const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error); rc != SQLITE_OK) {
        std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        Throw(rc, message + " in: " + sql);
    }
}

// The file is made 0600 before SQLite opens it, since SQLite gives its -wal and -shm files the mode of the
// database; files left more open by an older server are closed down too.
void MakePrivate(const std::string& path) {
    if (engine::Expected(path.empty() || path[0] == ':' || path.rfind("file:", 0) == 0))
        return;
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        throw DatabaseError("cannot create " + path);
    ::fchmod(fd, 0600);
    ::close(fd);
    for (const char* companion : {"-wal", "-shm", "-journal"})
        ::chmod((path + companion).c_str(), 0600);
}

} // namespace

bool CreatePrivateFolder(const std::string& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    return !ec && ::chmod(dir.c_str(), 0700) == 0;
}

SqliteDatabase::SqliteDatabase(const std::string& path, const DatabaseOptions& options) : _options(options) {
    MakePrivate(path);
    if (sqlite3_open_v2(path.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        // A failed open may still hand back a connection, which holds the message and has to be
        // closed; it is null only when there was no memory for it.
        std::string message = _db ? sqlite3_errmsg(_db) : "out of memory";
        sqlite3_close(_db);
        _db = nullptr;
        throw DatabaseError("cannot open " + path + ": " + message);
    }
    sqlite3_busy_timeout(_db, static_cast<int>(_options.busyTimeout.count()));
    Run(_db, "PRAGMA journal_mode=WAL");
    Run(_db, "PRAGMA foreign_keys=ON");
    Run(_db, "PRAGMA synchronous=NORMAL");
    // The default 2 MB page cache is smaller than a day's players: every read would go to the kernel. 64 MiB of
    // cache, and the file mapped so that reads beyond it cost no copy.
    Run(_db, "PRAGMA cache_size=-65536");
    Run(_db, "PRAGMA mmap_size=268435456");
}

SqliteDatabase::~SqliteDatabase() {
    // Statements go first: sqlite3_close refuses with SQLITE_BUSY while one is left, and the
    // connection would stay open.
    for (auto& [sql, stmt] : _statements)
        sqlite3_finalize(stmt);
    sqlite3_close(_db);
}

void SqliteDatabase::Transaction(const std::function<void(Session&)>& work) {
    WithReruns(_options, [&] { Attempt(work); });
}

void SqliteDatabase::Attempt(const std::function<void(Session&)>& work) {
    // Held for one attempt, not across reruns. The mutex is not recursive, so the work must not
    // call Transaction on the same database.
    std::lock_guard guard(_lock);
    // Takes the write lock before the work reads anything, so a wait for another process happens
    // here, where nothing has to be undone.
    Run(_db, "BEGIN IMMEDIATE");
    try {
        SqliteSession session(_db, _statements);
        work(session);
        Run(_db, "COMMIT");
    } catch (...) {
        // Not through Run, which could throw and hide the first error: SQLite may have rolled back
        // by itself already, and then this one fails.
        sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

} // namespace arcade
