/*
 * Turns stored column values into numbers or text, reruns transactions that hit conflicts, and
 * picks the storage engine from the form of the address. An engine hands one whole transaction to
 * the rerun loop as a callable; a ConflictError leads to a pause and another run, while other
 * exceptions leave at once.
 */
#include "server/database.h"

#include "server/postgres_database.h"
#include "server/sqlite_database.h"

#include <random>
#include <thread>

namespace arcade {

int64_t Row::Int(size_t i) const {
    const Value& v = columns.at(i);
    if (const auto* n = std::get_if<int64_t>(&v))
        return *n;
    if (const auto* s = std::get_if<std::string>(&v)) {
        try {
            return std::stoll(*s);
        } catch (const std::exception&) {
            // Reached for text with no leading number and for one too large for 64 bits, so
            // callers see a storage failure instead of a parsing exception.
            throw DatabaseError("column " + std::to_string(i) + " is not a number: '" + *s + "'");
        }
    }
    return 0;
}

std::string Row::Text(size_t i) const {
    const Value& v = columns.at(i);
    if (const auto* s = std::get_if<std::string>(&v))
        return *s;
    if (const auto* n = std::get_if<int64_t>(&v))
        return std::to_string(*n);
    return {};
}

void Database::WithReruns(const DatabaseOptions& options, const std::function<void()>& attempt) {
    std::chrono::microseconds pause = options.backoff;
    for (int run = 1;; ++run) {
        try {
            attempt();
            return;
        } catch (const ConflictError& e) {
            if (run >= options.attempts)
                throw DatabaseError(std::string("gave up after ") + std::to_string(run) + " conflicts: " + e.what());
        }
        _reruns.fetch_add(1, std::memory_order_relaxed);
        // Jitter keeps the transactions that collided from meeting again at the same moment.
        thread_local std::minstd_rand jitter{std::random_device{}()};
        // The pause is drawn from half to one and a half times its nominal value: 5 ms gives 2500
        // to 7500 microseconds. With five attempts there are at most four pauses, nominally 5, 10,
        // 20 and 40 ms.
        const auto spread = std::uniform_int_distribution<int64_t>(pause.count() / 2, pause.count() * 3 / 2)(jitter);
        std::this_thread::sleep_for(std::chrono::microseconds(spread));
        pause *= 2;
    }
}

std::unique_ptr<Database> OpenDatabase(const std::string& address, const DatabaseOptions& options) {
    const bool postgres = address.rfind("postgresql://", 0) == 0 || address.rfind("postgres://", 0) == 0 ||
                          address.find('=') != std::string::npos;
    if (postgres)
        return std::make_unique<PostgresDatabase>(address, options);
    return std::make_unique<SqliteDatabase>(address, options);
}

std::unique_ptr<Database> OpenDatabase(const std::string& address, int connections) {
    DatabaseOptions options;
    options.connections = connections;
    return OpenDatabase(address, options);
}

} // namespace arcade
