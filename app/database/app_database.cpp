#include "database/app_database.h"

#include "common/base/app_path.h"

namespace tw::db {

Database& appDatabase() {
  static Database database([] { return AppPath::instance().databasePath().string(); });
  return database;
}

}  // namespace tw::db
