/*
 * Lets callers read a result column as a number or as text whichever of the two it holds, and
 * chooses the database backend from the form of the connection spec.
 */
#include "server/database.h"

#include "server/postgres_database.h"
#include "server/sqlite_database.h"

namespace arcade {

int64_t Row::Int(size_t i) const {
    const Value& v = columns.at(i);
    if (const auto* n = std::get_if<int64_t>(&v))
        return *n;
    if (const auto* s = std::get_if<std::string>(&v)) {
        try {
            return std::stoll(*s);
        } catch (const std::exception&) {
            throw DatabaseError("column " + std::to_string(i) + " is not a number: '" + *s + "'");
        }
    }
    // A value that is neither number nor text reads as 0 here and as an empty string in Text.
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

std::unique_ptr<Database> OpenDatabase(const std::string& spec, int connections) {
    // An "=" marks the key=value form, as in "host=db dbname=game". Any other spec goes to SQLite,
    // where connections is not used.
    const bool postgres =
        spec.rfind("postgresql://", 0) == 0 || spec.rfind("postgres://", 0) == 0 || spec.find('=') != std::string::npos;
    if (postgres)
        return std::make_unique<PostgresDatabase>(spec, connections);
    return std::make_unique<SqliteDatabase>(spec);
}

} // namespace arcade
