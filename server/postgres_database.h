// PostgresDatabase: for operators who outgrow one machine. A small pool of libpq connections; several server
// processes may share one database, since the rules lock the rows they change (SELECT … FOR UPDATE). Every
// connection keeps its statements prepared, has a connect time-out, TCP keep-alives and a statement time-out,
// and is dropped and made again when it stops answering.
#pragma once
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "server/database.h"

namespace arcade {

class PostgresDatabase : public Database {
public:
    /// Opens `options.connections` connections; throws DatabaseError when one cannot be made.
    PostgresDatabase(const std::string& conninfo, const DatabaseOptions& options);
    ~PostgresDatabase() override;
    PostgresDatabase(const PostgresDatabase&) = delete;
    PostgresDatabase& operator=(const PostgresDatabase&) = delete;

    Dialect GetDialect() const override { return Dialect::Postgres; }
    void Transaction(const std::function<void(Session&)>& work) override;
    void LongTransaction(const std::function<void(Session&)>& work) override;

    struct Connection;

private:
    void Attempt(const std::function<void(Session&)>& work, bool timed);
    Connection* Acquire();
    void Release(Connection* conn);

    DatabaseOptions _options;
    std::mutex _lock;
    std::condition_variable _freed;
    std::vector<std::unique_ptr<Connection>> _all;
    std::vector<Connection*> _idle;
};

} // namespace arcade
