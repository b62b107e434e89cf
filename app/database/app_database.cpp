/*
 * Fetches the installed database, and builds one that gets its path from a callback.
 */
#include "database/app_database.h"

#include "base/app_path.h"
#include "base/installed.h"

namespace tw::db {

Database& appDatabase() { return Installed<Database>::require("the database"); }

std::unique_ptr<Database> makeAppDatabase() {
  return std::make_unique<Database>([] { return AppPath::instance().databasePath().string(); });
}

}  // namespace tw::db
