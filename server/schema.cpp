/*
 * Creates and upgrades the tables by comparing the stored version number with the number of
 * migrations compiled in. A first transaction makes sure the version row exists; a second reads
 * it, runs the migrations beyond it and stores the new number. The statements are written once for
 * both databases, and just the declaration of the numbered key is filled in by dialect.
 */
#include "server/schema.h"

#include <string>
#include <vector>

namespace arcade {
namespace {

// A migration is a list of statements; "{ID}" is the dialect's auto-numbered key.
const std::vector<std::vector<std::string>>& Migrations() {
    // The position in this list is the version: a database at version 1 has run entry 0 and runs
    // entry 1 next. A schema change therefore goes in as a new entry at the end, because an edit
    // to an entry that has already run does not reach existing databases.
    static const std::vector<std::vector<std::string>> all{
        {
            "CREATE TABLE users (id {ID}, phone TEXT NOT NULL UNIQUE, name TEXT NOT NULL, password_hash TEXT NOT "
            "NULL, level INTEGER NOT NULL, experience INTEGER NOT NULL, bonus INTEGER NOT NULL, shards INTEGER NOT "
            "NULL, wins INTEGER NOT NULL, points INTEGER NOT NULL, created_at BIGINT NOT NULL)",
            "CREATE TABLE tokens (hash TEXT PRIMARY KEY, user_id BIGINT NOT NULL REFERENCES users(id), expires_at "
            "BIGINT NOT NULL)",
            "CREATE INDEX tokens_user ON tokens(user_id)",
            "CREATE TABLE login_failures (phone TEXT PRIMARY KEY, window_start BIGINT NOT NULL, failures INTEGER NOT "
            "NULL)",
            "CREATE TABLE user_games (user_id BIGINT NOT NULL REFERENCES users(id), game_id TEXT NOT NULL, level "
            "INTEGER NOT NULL, wins INTEGER NOT NULL, PRIMARY KEY (user_id, game_id))",
            "CREATE TABLE tickets (user_id BIGINT NOT NULL REFERENCES users(id), game_id TEXT NOT NULL, rate_id "
            "INTEGER NOT NULL, count INTEGER NOT NULL, is_new INTEGER NOT NULL, PRIMARY KEY (user_id, game_id, "
            "rate_id))",
            "CREATE TABLE games (id {ID}, user_id BIGINT NOT NULL REFERENCES users(id), game_id TEXT NOT NULL, "
            "rate_id INTEGER NOT NULL, state TEXT NOT NULL, turns INTEGER NOT NULL, last_position INTEGER NOT NULL, "
            "finished INTEGER NOT NULL, ended INTEGER NOT NULL)",
            "CREATE INDEX games_open ON games(user_id, game_id, rate_id, ended)",
            "CREATE TABLE collections (user_id BIGINT NOT NULL REFERENCES users(id), collection_id INTEGER NOT NULL, "
            "name TEXT NOT NULL, level INTEGER NOT NULL, PRIMARY KEY (user_id, collection_id))",
            "CREATE TABLE collection_items (user_id BIGINT NOT NULL REFERENCES users(id), collection_id INTEGER NOT "
            "NULL, item_id INTEGER NOT NULL, shards INTEGER NOT NULL, shards_required INTEGER NOT NULL, PRIMARY KEY "
            "(user_id, collection_id, item_id))",
            "CREATE INDEX users_rank ON users(points DESC, wins DESC, id)",
        },
        {
            // The answers to state-changing requests by the client's key, so a retried request is not acted on
            // twice; kept for a day.
            "CREATE TABLE repeat_answers (user_id BIGINT NOT NULL REFERENCES users(id), request_key TEXT NOT NULL, "
            "request TEXT NOT NULL, status INTEGER NOT NULL, answer TEXT NOT NULL, created_at BIGINT NOT NULL, "
            "PRIMARY KEY (user_id, request_key))",
        },
    };
    return all;
}

std::string Dialected(std::string sql, Database::Dialect dialect) {
    const std::string id =
        dialect == Database::Dialect::Postgres ? "BIGSERIAL PRIMARY KEY" : "INTEGER PRIMARY KEY AUTOINCREMENT";
    // Each round searches from the start again; this ends because neither replacement contains
    // "{ID}".
    for (size_t at = sql.find("{ID}"); at != std::string::npos; at = sql.find("{ID}"))
        sql.replace(at, 4, id);
    return sql;
}

} // namespace

int SchemaVersion() {
    return static_cast<int>(Migrations().size());
}

void Migrate(Database& db) {
    db.Transaction([&](Session& s) {
        // This and the insert below can be repeated at every start. Version 0 stands for a
        // database on which no migration has run.
        s.Exec("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)");
        if (!s.QueryOne("SELECT version FROM schema_version"))
            s.Exec("INSERT INTO schema_version (version) VALUES (0)");
    });
    // A transaction of its own, after the version row is committed, because FOR UPDATE can lock
    // just a row that is there.
    db.Transaction([&](Session& s) {
        // Locked for the rest of the transaction, so two servers starting together migrate once.
        const int current =
            static_cast<int>(s.QueryOne(std::string("SELECT version FROM schema_version") + s.ForUpdate())->Int(0));
        if (current > SchemaVersion())
            throw DatabaseError("the database has schema " + std::to_string(current) + ", newer than this server (" +
                                std::to_string(SchemaVersion()) + ")");
        // With two migrations, a fresh database goes through v = 0 and 1, one at version 1 runs v
        // = 1 alone, and one at version 2 skips the loop.
        for (int v = current; v < SchemaVersion(); ++v) {
            for (const auto& statement : Migrations()[static_cast<size_t>(v)])
                s.Exec(Dialected(statement, db.GetDialect()));
        }
        // Both databases can roll back CREATE TABLE, so a failing statement above undoes the new
        // tables together with this number.
        s.Exec("UPDATE schema_version SET version = $1", {int64_t{SchemaVersion()}});
    });
}

} // namespace arcade
