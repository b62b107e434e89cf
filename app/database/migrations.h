// Schema migrations: brings a file of an older user version to the current schema.
#pragma once

namespace tw::sql {
class Connection;
}

namespace tw::db {

// Runs every step above `from`, inside the caller's transaction, foreign keys off.
void migrate(sql::Connection& connection, int from);

}  // namespace tw::db
