// bindStoredIdPorts: the clean-up's view of what the database still refers to.
#pragma once

namespace tw {

struct ActionPorts;
namespace db {
class Database;
}

// Profile ids, script ids and rule-provider cache names come from their tables, so a clean-up
// of the data folder keeps every file a row still names.
void bindStoredIdPorts(ActionPorts& ports, db::Database& database);

}  // namespace tw
