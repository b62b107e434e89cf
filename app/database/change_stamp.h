// ChangeStamp: tells whether anything has written the database since a moment, so a copy read
// at that moment can be trusted without reading the tables again.
#pragma once

#include <cstdint>

namespace tw::sql {
class Connection;
}

namespace tw::db {

struct ChangeStamp {
  // Rows this connection has changed since it opened (rolled-back changes count too) and the
  // file's version as other connections change it.
  std::int64_t changes = -1;
  std::int64_t fileVersion = -1;
  bool operator==(const ChangeStamp&) const = default;
};

// Worker only: the connection's stamp now.
ChangeStamp changeStamp(sql::Connection& c);

}  // namespace tw::db
