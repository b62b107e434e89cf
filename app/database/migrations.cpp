#include "database/migrations.h"

#include <string>

#include "platform/sql/connection.h"
#include "platform/sql/sql_error.h"

namespace tw::db {

void migrate(sql::Connection&, int from) {
  // Older files are not migrated yet: refuse rather than open a schema we cannot read.
  throw sql::SqlError(1, 1, "cannot upgrade a database of schema version " + std::to_string(from));
}

}  // namespace tw::db
