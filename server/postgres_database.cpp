/*
 * Runs the server's SQL on PostgreSQL through libpq, over a fixed pool of connections opened at
 * start. A transaction borrows an idle connection, wraps the caller's work in BEGIN and COMMIT,
 * and gives the connection back however the work ends. Inside it, a session sends each statement
 * with its parameters apart from the SQL text and copies the result into rows. A failed statement
 * becomes a DatabaseError, and that exception is what leads to the rollback.
 */
#include "server/postgres_database.h"

#include <libpq-fe.h>

#include <memory>

namespace arcade {
namespace {

using ResultPtr = std::unique_ptr<PGresult, decltype(&PQclear)>;

class PostgresSession : public Session {
public:
    explicit PostgresSession(PGconn* conn) : _conn(conn) {}

    std::vector<Row> Query(const std::string& sql, const std::vector<Value>& params) override {
        ResultPtr result = Run(sql, params);
        std::vector<Row> rows;
        const int n = PQntuples(result.get());
        const int columns = PQnfields(result.get());
        rows.reserve(static_cast<size_t>(n));
        for (int r = 0; r < n; ++r) {
            Row row;
            for (int c = 0; c < columns; ++c) {
                // NULL has to be asked for first: PQgetvalue returns an empty string for it, just
                // as for a real empty text.
                if (PQgetisnull(result.get(), r, c)) {
                    row.columns.emplace_back(std::monostate{});
                } else {
                    // Results are requested as text, so an INTEGER 42 arrives here as the string
                    // "42", while the SQLite session yields an int64_t.
                    row.columns.emplace_back(std::string(PQgetvalue(result.get(), r, c),
                                                         static_cast<size_t>(PQgetlength(result.get(), r, c))));
                }
            }
            rows.push_back(std::move(row));
        }
        return rows;
    }

    int64_t Exec(const std::string& sql, const std::vector<Value>& params) override {
        ResultPtr result = Run(sql, params);
        const char* changed = PQcmdTuples(result.get());
        // The count is an empty string for statements such as CREATE TABLE, and std::stoll would
        // throw on it.
        return changed && *changed ? std::stoll(changed) : 0;
    }

    const char* ForUpdate() const override { return " FOR UPDATE"; }

private:
    ResultPtr Run(const std::string& sql, const std::vector<Value>& params) {
        // Owns the digits that `values` points into. It gets its full size up front, since growing
        // it would move the strings and leave those pointers dangling.
        std::vector<std::string> texts(params.size());
        // A slot left at nullptr is sent as SQL NULL.
        std::vector<const char*> values(params.size(), nullptr);
        for (size_t i = 0; i < params.size(); ++i) {
            if (const auto* n = std::get_if<int64_t>(&params[i])) {
                texts[i] = std::to_string(*n);
                values[i] = texts[i].c_str();
            } else if (const auto* s = std::get_if<std::string>(&params[i])) {
                values[i] = s->c_str();
            }
        }
        ResultPtr result(PQexecParams(_conn, sql.c_str(), static_cast<int>(params.size()), nullptr, values.data(),
                                      nullptr, nullptr, 0),
                         &PQclear);
        const ExecStatusType status = result ? PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
        if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
            throw DatabaseError(std::string("postgresql: ") + PQerrorMessage(_conn) + " in: " + sql);
        return result;
    }

    PGconn* _conn;
};

void Simple(PGconn* conn, const char* sql) {
    ResultPtr result(PQexec(conn, sql), &PQclear);
    if (!result || PQresultStatus(result.get()) != PGRES_COMMAND_OK)
        throw DatabaseError(std::string("postgresql: ") + PQerrorMessage(conn) + " in: " + sql);
}

} // namespace

PostgresDatabase::PostgresDatabase(const std::string& conninfo, int connections) {
    // At least one connection is opened, or Acquire would wait forever.
    for (int i = 0; i < std::max(1, connections); ++i) {
        PGconn* conn = PQconnectdb(conninfo.c_str());
        if (PQstatus(conn) != CONNECTION_OK) {
            // Copied before PQfinish frees the connection and its message.
            const std::string message = PQerrorMessage(conn);
            PQfinish(conn);
            for (PGconn* open : _all)
                PQfinish(open);
            throw DatabaseError("cannot connect to PostgreSQL: " + message);
        }
        Simple(conn, "SET client_min_messages = warning");
        _all.push_back(conn);
        _idle.push_back(conn);
    }
}

PostgresDatabase::~PostgresDatabase() {
    for (PGconn* conn : _all)
        PQfinish(conn);
}

PGconn* PostgresDatabase::Acquire() {
    std::unique_lock guard(_lock);
    _freed.wait(guard, [this] { return !_idle.empty(); });
    PGconn* conn = _idle.back();
    _idle.pop_back();
    return conn;
}

void PostgresDatabase::Release(PGconn* conn) {
    {
        std::lock_guard guard(_lock);
        _idle.push_back(conn);
    }
    _freed.notify_one();
}

void PostgresDatabase::Transaction(const std::function<void(Session&)>& work) {
    PGconn* conn = Acquire();
    // Declared before BEGIN, so the connection returns to the pool even when BEGIN throws.
    struct Give {
        PostgresDatabase* db;
        PGconn* conn;
        ~Give() { db->Release(conn); }
    } give{this, conn};
    if (PQstatus(conn) != CONNECTION_OK)
        PQreset(conn); // a dropped connection is made again once, for this request
    Simple(conn, "BEGIN");
    try {
        PostgresSession session(conn);
        work(session);
        Simple(conn, "COMMIT");
    } catch (...) {
        // The result is ignored, so that the caller gets the original exception.
        PQclear(PQexec(conn, "ROLLBACK"));
        throw;
    }
}

} // namespace arcade
