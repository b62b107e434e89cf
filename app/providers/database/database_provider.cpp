/*
 * Publishes a plain pointer to the application-wide database, so holders borrow it and nothing
 * here ever deletes it.
 */
#include "providers/database/database_provider.h"

#include "database/app_database.h"

namespace tw {

const state::Provider<db::Database*> databaseProvider("databaseProvider",
                                                      state::Lifetime::keepAlive, [](state::Ref&) {
                                                        return &db::appDatabase();
                                                      });

}  // namespace tw
