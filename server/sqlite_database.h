// SqliteDatabase: the embedded default. One file, WAL mode, one connection; transactions are serialised by a
// mutex (and BEGIN IMMEDIATE against other processes), so no two requests interleave their reads and writes.
#pragma once
#include <mutex>
#include <string>

#include "server/database.h"

struct sqlite3;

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
};

} // namespace arcade
