/*
 * Pairs SQLite's own-connection change count with its data version, so writes from either side
 * show.
 */
#include "database/change_stamp.h"

#include <sqlite3.h>

#include "platform/sql/connection.h"

namespace tw::db {

ChangeStamp changeStamp(sql::Connection& c) {
  ChangeStamp s;
  s.changes = static_cast<std::int64_t>(sqlite3_total_changes64(c.handle()));
  s.fileVersion = c.scalarInt("PRAGMA data_version").value_or(-1);
  return s;
}

}  // namespace tw::db
