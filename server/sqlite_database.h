// SqliteDatabase: the embedded default. One file, WAL mode, one connection; transactions are serialised by a
// mutex (and BEGIN IMMEDIATE against other processes), so no two requests interleave their reads and writes.
// Statements are prepared once and kept. The file and its -wal/-shm companions are private to the server's user
// (0600): they hold phone numbers and password hashes.
#pragma once
#include <mutex>
#include <string>
#include <unordered_map>

#include "server/database.h"

struct sqlite3;
struct sqlite3_stmt;

namespace arcade {

class SqliteDatabase : public Database {
public:
    /// Opens or creates the file; throws DatabaseError when it cannot.
    SqliteDatabase(const std::string& path, const DatabaseOptions& options);
    ~SqliteDatabase() override;
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    Dialect GetDialect() const override { return Dialect::Sqlite; }
    void Transaction(const std::function<void(Session&)>& work) override;

private:
    void Attempt(const std::function<void(Session&)>& work);

    DatabaseOptions _options;
    sqlite3* _db = nullptr;
    std::mutex _lock;
    /// Prepared statements by their text, kept for the connection's life (used under `_lock` only): the rules
    /// run the same few statements over and over.
    std::unordered_map<std::string, sqlite3_stmt*> _statements;
};

/// Creates `dir` (and its parents) and makes `dir` itself 0700, also when it was there already; false when it
/// cannot.
bool CreatePrivateFolder(const std::string& dir);

} // namespace arcade
