// The server's tables and their migrations: a schema version row, and each migration run once, in order, at
// start, inside one transaction with the version bump.
#pragma once
#include "server/database.h"

namespace arcade {

/// The players of one score are counted by blocks of this many ids (the leaderboard's own place).
inline constexpr int64_t kRankBlock = 1024;

/// The newest schema this build knows.
int SchemaVersion();
/// Brings the database up to `target` (tests stop short of the newest to try an upgrade); a database newer than
/// this build is refused (DatabaseError).
void Migrate(Database& db, int target = SchemaVersion());

} // namespace arcade
