// The application-wide database over the data directory's database.sqlite.
#pragma once

#include <memory>

#include "database/database.h"

namespace tw::db {

// The run's database, installed by the Application.
Database& appDatabase();

// The database over the data directory's file; the file opens at the first statement.
std::unique_ptr<Database> makeAppDatabase();

}  // namespace tw::db
