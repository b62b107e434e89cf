// databaseProvider: the database the holders read and write; tests override it with their own.
#pragma once

#include "database/database.h"
#include "platform/state/provider.h"

namespace tw {

// Kept for the container's life; its default is the application-wide database (opened at the
// first statement, on its worker thread).
extern const state::Provider<db::Database*> databaseProvider;

}  // namespace tw
