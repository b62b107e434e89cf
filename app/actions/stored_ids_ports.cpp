/*
 * Points three data ports at database queries, made anew on each call, that list the ids and file
 * names still in use.
 */
#include "actions/stored_ids_ports.h"

#include "database/clash_providers_dao.h"
#include "database/database.h"
#include "database/profiles_dao.h"
#include "database/scripts_dao.h"
#include "actions/action_ports.h"

namespace tw {

void bindStoredIdPorts(ActionPorts& ports, db::Database& database) {
  // The lambdas keep this bare pointer, so the database must outlive them.
  db::Database* d = &database;
  ports.data.storedProfileIds = [d] { return d->profilesDao().ids().get(); };
  ports.data.scriptIds = [d] { return d->scriptsDao().ids().get(); };
  ports.data.ruleProviderFileNames = [d] { return d->clashProvidersDao().fileNames().get(); };
}

}  // namespace tw
