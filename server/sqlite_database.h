// SqliteDatabase: the embedded default. One file, WAL mode, one connection; transactions are serialised by a
// mutex (and BEGIN IMMEDIATE against other processes), so no two requests interleave their reads and writes.
// Statements are prepared once and kept.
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
    explicit SqliteDatabase(const std::string& path);
    ~SqliteDatabase() override;
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    Dialect GetDialect() const override { return Dialect::Sqlite; }
    void Transaction(const std::function<void(Session&)>& work) override;

private:
    sqlite3* _db = nullptr;
    std::mutex _lock;
    /// Prepared statements by their text, kept for the connection's life (used under `_lock` only): the rules
    /// run the same few statements over and over.
    std::unordered_map<std::string, sqlite3_stmt*> _statements;
};

} // namespace arcade
