#include "server/schema.h"

#include <string>
#include <string_view>
#include <vector>

namespace arcade {
namespace {

// A migration is a list of statements; "{ID}" is the dialect's auto-numbered key, "{BLOCK}" the rank block's
// size, "{LEAVE}" and "{JOIN}" a score trigger's steps, and a statement that starts with "{SQLITE}" or "{POSTGRES}"
// runs on that engine only. A released migration never changes: a new one is added.
const std::vector<std::vector<std::string>>& Migrations() {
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
        {
            // Sign-in failures by what they are counted against: "pair <login> <address>", "login <login>",
            // "address <address>"; rows past their minute are swept.
            "DROP TABLE login_failures",
            "CREATE TABLE login_failures (counter TEXT PRIMARY KEY, window_start BIGINT NOT NULL, failures INTEGER "
            "NOT NULL)",
            "CREATE INDEX login_failures_age ON login_failures(window_start)",
            // Addresses a login has signed in from: their owner is not held back by failures from elsewhere.
            "CREATE TABLE login_addresses (phone TEXT NOT NULL, address TEXT NOT NULL, seen_at BIGINT NOT NULL, "
            "PRIMARY KEY (phone, address))",
            "CREATE INDEX login_addresses_age ON login_addresses(seen_at)",
            // The leaderboard's own place without counting the players ahead: how many players hold each score,
            // and each score's players by blocks of ids, kept by triggers on every change of a score.
            "CREATE TABLE score_counts (points INTEGER NOT NULL, wins INTEGER NOT NULL, users BIGINT NOT NULL, "
            "PRIMARY KEY (points, wins))",
            "CREATE TABLE score_blocks (points INTEGER NOT NULL, wins INTEGER NOT NULL, block BIGINT NOT NULL, users "
            "BIGINT NOT NULL, PRIMARY KEY (points, wins, block))",
            "INSERT INTO score_counts (points, wins, users) SELECT points, wins, COUNT(*) FROM users GROUP BY "
            "points, wins",
            "INSERT INTO score_blocks (points, wins, block, users) SELECT points, wins, id / {BLOCK}, COUNT(*) FROM "
            "users GROUP BY points, wins, id / {BLOCK}",
            "{SQLITE}CREATE TRIGGER users_score_insert AFTER INSERT ON users BEGIN {JOIN} END",
            "{SQLITE}CREATE TRIGGER users_score_delete AFTER DELETE ON users BEGIN {LEAVE} END",
            "{SQLITE}CREATE TRIGGER users_score_update AFTER UPDATE OF points, wins ON users "
            "WHEN OLD.points <> NEW.points OR OLD.wins <> NEW.wins BEGIN {LEAVE} {JOIN} END",
            "{POSTGRES}CREATE FUNCTION users_score_change() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
            "IF TG_OP <> 'INSERT' THEN {LEAVE} END IF; IF TG_OP <> 'DELETE' THEN {JOIN} END IF; RETURN NULL; END $$",
            "{POSTGRES}CREATE TRIGGER users_score_insert_delete AFTER INSERT OR DELETE ON users FOR EACH ROW "
            "EXECUTE FUNCTION users_score_change()",
            "{POSTGRES}CREATE TRIGGER users_score_update AFTER UPDATE OF points, wins ON users FOR EACH ROW "
            "WHEN (OLD.points <> NEW.points OR OLD.wins <> NEW.wins) EXECUTE FUNCTION users_score_change()",
        },
        {
            // A player's expired answers are swept on every keyed request: by age, not by walking the whole day's.
            "CREATE INDEX repeat_answers_age ON repeat_answers(user_id, created_at)",
        },
    };
    return all;
}

// A player's old score (OLD) loses them, and its rows go once nobody holds it, so the counts stay as many as the
// scores held; the new score (NEW) gains them.
constexpr const char* kLeave =
    "UPDATE score_counts SET users = users - 1 WHERE points = OLD.points AND wins = OLD.wins; "
    "UPDATE score_blocks SET users = users - 1 WHERE points = OLD.points AND wins = OLD.wins "
    "AND block = OLD.id / {BLOCK}; "
    "DELETE FROM score_counts WHERE points = OLD.points AND wins = OLD.wins AND users = 0; "
    "DELETE FROM score_blocks WHERE points = OLD.points AND wins = OLD.wins AND block = OLD.id / {BLOCK} "
    "AND users = 0;";
constexpr const char* kJoin =
    "INSERT INTO score_counts (points, wins, users) VALUES (NEW.points, NEW.wins, 1) "
    "ON CONFLICT (points, wins) DO UPDATE SET users = score_counts.users + 1; "
    "INSERT INTO score_blocks (points, wins, block, users) VALUES (NEW.points, NEW.wins, NEW.id / {BLOCK}, 1) "
    "ON CONFLICT (points, wins, block) DO UPDATE SET users = score_blocks.users + 1;";

void ReplaceAll(std::string& sql, const std::string& from, const std::string& to) {
    for (size_t at = sql.find(from); at != std::string::npos; at = sql.find(from, at + to.size()))
        sql.replace(at, from.size(), to);
}

// The statement for this engine, or empty when it is the other engine's.
std::string Dialected(std::string sql, Database::Dialect dialect) {
    const bool postgres = dialect == Database::Dialect::Postgres;
    const std::pair<std::string_view, bool> tags[] = {{"{SQLITE}", !postgres}, {"{POSTGRES}", postgres}};
    for (const auto& [tag, mine] : tags) {
        if (sql.starts_with(tag)) {
            if (!mine)
                return {};
            sql.erase(0, tag.size());
        }
    }
    ReplaceAll(sql, "{LEAVE}", kLeave);
    ReplaceAll(sql, "{JOIN}", kJoin);
    ReplaceAll(sql, "{ID}", postgres ? "BIGSERIAL PRIMARY KEY" : "INTEGER PRIMARY KEY AUTOINCREMENT");
    ReplaceAll(sql, "{BLOCK}", std::to_string(kRankBlock));
    return sql;
}

} // namespace

int SchemaVersion() {
    return static_cast<int>(Migrations().size());
}

void Migrate(Database& db, int target) {
    db.Transaction([&](Session& s) {
        s.Exec("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)");
        if (!s.QueryOne("SELECT version FROM schema_version"))
            s.Exec("INSERT INTO schema_version (version) VALUES (0)");
    });
    // A migration's work grows with the data (filling a new table from an old one): no statement time-out.
    db.LongTransaction([&](Session& s) {
        // Locked for the rest of the transaction, so two servers starting together migrate once.
        const int current =
            static_cast<int>(s.QueryOne(std::string("SELECT version FROM schema_version") + s.ForUpdate())->Int(0));
        if (current > SchemaVersion())
            throw DatabaseError("the database has schema " + std::to_string(current) + ", newer than this server (" +
                                std::to_string(SchemaVersion()) + ")");
        for (int v = current; v < target; ++v) {
            for (const auto& statement : Migrations()[static_cast<size_t>(v)]) {
                if (const std::string sql = Dialected(statement, db.GetDialect()); !sql.empty())
                    s.Exec(sql);
            }
        }
        if (current < target)
            s.Exec("UPDATE schema_version SET version = $1", {int64_t{target}});
    });
}

} // namespace arcade
