// Database: the small storage interface the server's rules are written against, with an embedded SQLite and a
// PostgreSQL implementation. Statements use $1, $2 … placeholders and the SQL both engines share; values travel
// as parameters, never spliced into the text.
#pragma once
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

/// A storage failure (lost connection, constraint, SQL error). The request fails with "server.error".
class DatabaseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Database {
public:
    enum class Dialect { Sqlite, Postgres };
    virtual ~Database() = default;

    virtual Dialect GetDialect() const = 0;
    /// Runs `work` in one transaction on one connection: committed when it returns, rolled back when it throws
    /// (the exception goes on). `work` gets the session to run its statements on; nest no transactions.
    virtual void Transaction(const std::function<void(class Session&)>& work) = 0;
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

/// PostgreSQL connections for `threads` workers: work queues for them beyond what the database runs at once.
inline int DefaultConnections(int threads) {
    return threads < 32 ? threads : 32;
}

/// "postgresql://…" or a libpq "key=value" string opens PostgreSQL; anything else is a SQLite file path.
std::unique_ptr<Database> OpenDatabase(const std::string& spec, int connections);

} // namespace arcade
