// Database: the small storage interface the server's rules are written against, with an embedded SQLite and a
// PostgreSQL implementation. Statements use $1, $2 … placeholders and the SQL both engines share; values travel
// as parameters, never spliced into the text.
#pragma once
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace arcade {

/// A statement parameter or a column value: SQL NULL, a whole number or text.
using Value = std::variant<std::monostate, int64_t, std::string>;

struct Row {
    std::vector<Value> columns;
    /// The column as a number (text columns are parsed; NULL is 0).
    int64_t Int(size_t i) const;
    /// The column as text (numbers are printed; NULL is empty).
    std::string Text(size_t i) const;
};

/// A storage failure (lost connection, constraint, SQL error, time-out). The request fails with "server.error".
class DatabaseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A failure that says nothing about the work itself: the database was busy, or chose this transaction as the
/// victim of a deadlock or a serialisation conflict. The whole transaction is run again.
class ConflictError : public DatabaseError {
public:
    using DatabaseError::DatabaseError;
};

struct DatabaseOptions {
    /// PostgreSQL connections (SQLite has one).
    int connections = 8;
    /// Runs of one transaction that meets conflicts, the first included; then the conflict is a failure.
    int attempts = 5;
    /// The first pause before a rerun; each later one doubles, and every pause is jittered.
    std::chrono::milliseconds backoff{5};
    /// SQLite: how long a statement waits for another process's lock before it counts as a conflict.
    std::chrono::milliseconds busyTimeout{1000};
    /// PostgreSQL: how long one statement may run; the server cancels it, and a connection that stays silent
    /// a while longer is dropped and made again.
    std::chrono::milliseconds statementTimeout{5000};
    /// PostgreSQL: seconds to wait for a connection.
    int connectTimeoutSeconds = 5;
};

class Database {
public:
    enum class Dialect { Sqlite, Postgres };
    virtual ~Database() = default;

    virtual Dialect GetDialect() const = 0;
    /// Runs `work` in one transaction on one connection: committed when it returns, rolled back when it throws
    /// (the exception goes on). `work` gets the session to run its statements on; nest no transactions.
    /// A conflict reruns the whole of `work` (see DatabaseOptions), so `work` must leave nothing behind outside
    /// the database that a rerun would double.
    virtual void Transaction(const std::function<void(class Session&)>& work) = 0;
    /// A transaction with no statement time-out, for work that grows with the data (a migration at start).
    virtual void LongTransaction(const std::function<void(class Session&)>& work) { Transaction(work); }

    /// Transactions run again after a conflict, since the start.
    int64_t Reruns() const { return _reruns.load(std::memory_order_relaxed); }

protected:
    /// Calls `attempt` until it ends without a ConflictError, at most `options.attempts` times, with a jittered,
    /// growing pause between; the last conflict goes on as a plain DatabaseError.
    void WithReruns(const DatabaseOptions& options, const std::function<void()>& attempt);

private:
    std::atomic<int64_t> _reruns{0};
};

/// One connection inside a transaction.
class Session {
public:
    virtual ~Session() = default;
    virtual std::vector<Row> Query(const std::string& sql, const std::vector<Value>& params = {}) = 0;
    /// The number of rows the statement changed.
    virtual int64_t Exec(const std::string& sql, const std::vector<Value>& params = {}) = 0;
    /// " FOR UPDATE" where the engine locks rows it reads for the rest of the transaction, else empty (SQLite
    /// serialises whole transactions instead).
    virtual const char* ForUpdate() const = 0;

    std::optional<Row> QueryOne(const std::string& sql, const std::vector<Value>& params = {}) {
        auto rows = Query(sql, params);
        if (rows.empty())
            return std::nullopt;
        return std::move(rows.front());
    }
};

/// Database workers when none are asked for. SQLite runs one transaction at a time on its one connection: workers
/// beyond a few only contend for its lock, and the waiters are woken in no order, which stretches the slowest
/// answers; PostgreSQL runs its connections side by side.
inline int DefaultWorkers(Database::Dialect dialect) {
    return dialect == Database::Dialect::Sqlite ? 4 : 32;
}

/// PostgreSQL connections for `threads` workers: work queues for them beyond what the database runs at once.
inline int DefaultConnections(int threads) {
    return threads < 32 ? threads : 32;
}

/// The database at `address`: "postgresql://…" or a libpq "key=value" string opens PostgreSQL; anything else is a
/// SQLite file path.
std::unique_ptr<Database> OpenDatabase(const std::string& address, const DatabaseOptions& options);
std::unique_ptr<Database> OpenDatabase(const std::string& address, int connections);

} // namespace arcade
