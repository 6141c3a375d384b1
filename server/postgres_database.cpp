#include "server/postgres_database.h"

#include <libpq-fe.h>
#include <poll.h>

#include <cerrno>
#include <cstring>
#include <unordered_map>

namespace arcade {

using Clock = std::chrono::steady_clock;
using ResultPtr = std::unique_ptr<PGresult, decltype(&PQclear)>;

struct PostgresDatabase::Connection {
    PGconn* conn = nullptr;
    /// Statement text → the name it is prepared under on this connection; emptied when the connection is made
    /// again, since prepared statements live with the server session.
    std::unordered_map<std::string, std::string> prepared;
    /// Set when the connection may be in the middle of something we gave up on: it is made again before reuse.
    bool broken = false;
};

namespace {

// Deadlock, serialisation failure and lock not available: the database chose this transaction to give way.
bool IsConflict(const char* sqlstate) {
    return sqlstate && (std::strcmp(sqlstate, "40001") == 0 || std::strcmp(sqlstate, "40P01") == 0 ||
                        std::strcmp(sqlstate, "55P03") == 0);
}

class Link {
public:
    /// `timed`: false waits as long as the statement takes.
    Link(PostgresDatabase::Connection& c, const DatabaseOptions& options, bool timed = true)
        : _c(c), _patience(timed ? options.statementTimeout +
                                       std::max(options.statementTimeout / 2, std::chrono::milliseconds(1000))
                                 : std::chrono::hours(24 * 365)) {}

    /// Waits for the one result of what was sent (`sent` false: sending failed): past the statement time-out (which the
    /// server enforces itself) a grace period more, then the connection is given up.
    ResultPtr Wait(bool sent, const std::string& what) {
        if (!sent)
            Lost(what);
        const auto deadline = Clock::now() + _patience;
        PGconn* conn = _c.conn;
        while (PQisBusy(conn)) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            pollfd fd{PQsocket(conn), POLLIN, 0};
            // A minute at most at a time, so an untimed wait's far deadline fits poll's int.
            const int ready =
                left.count() > 0 ? ::poll(&fd, 1, static_cast<int>(std::min<int64_t>(left.count(), 60'000))) : 0;
            if (ready == 0 && Clock::now() < deadline)
                continue;
            if (ready == 0) {
                _c.broken = true;
                throw DatabaseError("postgresql: no answer within the time-out in: " + what);
            }
            if (ready < 0 && errno == EINTR)
                continue;
            if (ready < 0 || !PQconsumeInput(conn))
                Lost(what);
        }
        ResultPtr result(PQgetResult(conn), &PQclear);
        // One statement gives one result; the null that ends the list is read so the connection is ready again.
        while (PGresult* extra = PQgetResult(conn))
            PQclear(extra);
        const ExecStatusType status = result ? PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
        if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK)
            return result;
        if (PQstatus(conn) != CONNECTION_OK)
            Lost(what);
        const std::string message = std::string("postgresql: ") + PQerrorMessage(conn) + " in: " + what;
        if (IsConflict(result ? PQresultErrorField(result.get(), PG_DIAG_SQLSTATE) : nullptr))
            throw ConflictError(message);
        throw DatabaseError(message);
    }

    ResultPtr Simple(const std::string& sql) { return Wait(PQsendQuery(_c.conn, sql.c_str()) == 1, sql); }

    ResultPtr Prepared(const std::string& sql, const std::vector<Value>& params) {
        std::string& name = _c.prepared[sql];
        if (name.empty()) {
            // Appended rather than `"s" + to_string(…)`, which GCC 12's -Wrestrict misreads at -O3.
            std::string fresh = "s";
            fresh += std::to_string(_c.prepared.size());
            try {
                Wait(PQsendPrepare(_c.conn, fresh.c_str(), sql.c_str(), static_cast<int>(params.size()), nullptr) == 1,
                     sql);
            } catch (...) {
                _c.prepared.erase(sql);
                throw;
            }
            name = fresh;
        }
        std::vector<std::string> texts(params.size());
        std::vector<const char*> values(params.size(), nullptr);
        for (size_t i = 0; i < params.size(); ++i) {
            if (const auto* n = std::get_if<int64_t>(&params[i])) {
                texts[i] = std::to_string(*n);
                values[i] = texts[i].c_str();
            } else if (const auto* s = std::get_if<std::string>(&params[i])) {
                values[i] = s->c_str();
            }
        }
        return Wait(PQsendQueryPrepared(_c.conn, name.c_str(), static_cast<int>(params.size()), values.data(), nullptr,
                                        nullptr, 0) == 1,
                    sql);
    }

private:
    [[noreturn]] void Lost(const std::string& what) {
        _c.broken = true;
        throw DatabaseError(std::string("postgresql: the connection failed: ") + PQerrorMessage(_c.conn) +
                            " in: " + what);
    }

    PostgresDatabase::Connection& _c;
    std::chrono::milliseconds _patience;
};

class PostgresSession : public Session {
public:
    explicit PostgresSession(Link& link) : _link(link) {}

    std::vector<Row> Query(const std::string& sql, const std::vector<Value>& params) override {
        ResultPtr result = _link.Prepared(sql, params);
        std::vector<Row> rows;
        const int n = PQntuples(result.get());
        const int columns = PQnfields(result.get());
        rows.reserve(static_cast<size_t>(n));
        for (int r = 0; r < n; ++r) {
            Row row;
            for (int c = 0; c < columns; ++c) {
                if (PQgetisnull(result.get(), r, c)) {
                    row.columns.emplace_back(std::monostate{});
                } else {
                    row.columns.emplace_back(std::string(PQgetvalue(result.get(), r, c),
                                                         static_cast<size_t>(PQgetlength(result.get(), r, c))));
                }
            }
            rows.push_back(std::move(row));
        }
        return rows;
    }

    int64_t Exec(const std::string& sql, const std::vector<Value>& params) override {
        ResultPtr result = _link.Prepared(sql, params);
        const char* changed = PQcmdTuples(result.get());
        return changed && *changed ? std::stoll(changed) : 0;
    }

    const char* ForUpdate() const override { return " FOR UPDATE"; }

private:
    Link& _link;
};

// Our defaults come before the operator's string, so a value the operator gives wins.
PGconn* Connect(const std::string& conninfo, const DatabaseOptions& options) {
    const std::string connectTimeout = std::to_string(std::max(1, options.connectTimeoutSeconds));
    // Unacknowledged data gives up on a dead peer as soon as a statement would have.
    const std::string userTimeout = std::to_string((options.statementTimeout * 2).count());
    const char* keys[] = {"connect_timeout",  "keepalives",       "keepalives_idle", "keepalives_interval",
                          "keepalives_count", "tcp_user_timeout", "dbname",          nullptr};
    const char* values[] = {connectTimeout.c_str(), "1",    "30", "10", "3", userTimeout.c_str(),
                            conninfo.c_str(),       nullptr};
    return PQconnectdbParams(keys, values, 1);
}

void Setup(PostgresDatabase::Connection& c, const DatabaseOptions& options) {
    c.prepared.clear();
    c.broken = true; // until every setting is in place
    Link link(c, options);
    link.Simple("SET client_min_messages = warning");
    link.Simple("SET statement_timeout = " + std::to_string(options.statementTimeout.count()));
    // A server that stops in the middle of a transaction (killed, frozen) must not hold its row locks for long.
    link.Simple("SET idle_in_transaction_session_timeout = " + std::to_string((options.statementTimeout * 2).count()));
    c.broken = false;
}

} // namespace

PostgresDatabase::PostgresDatabase(const std::string& conninfo, const DatabaseOptions& options) : _options(options) {
    for (int i = 0; i < std::max(1, options.connections); ++i) {
        auto c = std::make_unique<Connection>();
        c->conn = Connect(conninfo, options);
        _idle.push_back(c.get());
        _all.push_back(std::move(c));
        try {
            if (PQstatus(_all.back()->conn) != CONNECTION_OK)
                throw DatabaseError(std::string("cannot connect to PostgreSQL: ") + PQerrorMessage(_all.back()->conn));
            Setup(*_all.back(), options);
        } catch (...) {
            for (auto& open : _all)
                PQfinish(open->conn);
            throw;
        }
    }
}

PostgresDatabase::~PostgresDatabase() {
    for (auto& c : _all)
        PQfinish(c->conn);
}

PostgresDatabase::Connection* PostgresDatabase::Acquire() {
    std::unique_lock guard(_lock);
    _freed.wait(guard, [this] { return !_idle.empty(); });
    Connection* c = _idle.back();
    _idle.pop_back();
    return c;
}

void PostgresDatabase::Release(Connection* c) {
    {
        std::lock_guard guard(_lock);
        _idle.push_back(c);
    }
    _freed.notify_one();
}

void PostgresDatabase::Transaction(const std::function<void(Session&)>& work) {
    WithReruns(_options, [&] { Attempt(work, true); });
}

void PostgresDatabase::LongTransaction(const std::function<void(Session&)>& work) {
    WithReruns(_options, [&] { Attempt(work, false); });
}

void PostgresDatabase::Attempt(const std::function<void(Session&)>& work, bool timed) {
    Connection* c = Acquire();
    struct Give {
        PostgresDatabase* db;
        Connection* c;
        ~Give() { db->Release(c); }
    } give{this, c};
    if (c->broken || PQstatus(c->conn) != CONNECTION_OK) {
        // Made again once, for this request; when that fails too the request fails and the next one tries again.
        PQreset(c->conn);
        if (PQstatus(c->conn) != CONNECTION_OK) {
            c->broken = true;
            throw DatabaseError(std::string("cannot reconnect to PostgreSQL: ") + PQerrorMessage(c->conn));
        }
        Setup(*c, _options);
    }
    Link link(*c, _options, timed);
    link.Simple("BEGIN");
    try {
        if (!timed)
            link.Simple("SET LOCAL statement_timeout = 0");
        PostgresSession session(link);
        work(session);
        link.Simple("COMMIT");
    } catch (...) {
        if (!c->broken) {
            try {
                link.Simple("ROLLBACK");
            } catch (const DatabaseError&) {
                c->broken = true;
            }
        }
        throw;
    }
}

} // namespace arcade
