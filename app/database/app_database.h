// The application-wide database over the data directory's database.sqlite.
#pragma once

#include "database/database.h"

namespace tw::db {

// Made at first use and kept until the process ends; the file opens at the first statement.
Database& appDatabase();

}  // namespace tw::db
