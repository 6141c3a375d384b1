// PostgresDatabase: for operators who outgrow one machine. A small pool of libpq connections; several server
// processes may share one database, since the rules lock the rows they change (SELECT … FOR UPDATE).
#pragma once
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "server/database.h"

struct pg_conn;

namespace arcade {

class PostgresDatabase : public Database {
public:
    /// Opens `connections` connections; throws DatabaseError when the first cannot be made.
    PostgresDatabase(const std::string& conninfo, int connections);
    ~PostgresDatabase() override;
    PostgresDatabase(const PostgresDatabase&) = delete;
    PostgresDatabase& operator=(const PostgresDatabase&) = delete;

    Dialect GetDialect() const override { return Dialect::Postgres; }
    void Transaction(const std::function<void(Session&)>& work) override;

private:
    pg_conn* Acquire();
    void Release(pg_conn* conn);

    std::mutex _lock;
    std::condition_variable _freed;
    std::vector<pg_conn*> _all;
    std::vector<pg_conn*> _idle;
};

} // namespace arcade
