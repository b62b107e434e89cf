// ProfileRewrite: what a rename in another table changes in one profile, applied to its row and to
// the list.
#pragma once

#include <cstdint>
#include <functional>
#include <map>

#include "models/app/profile.h"

namespace tw::sql {
class Connection;
}

namespace tw::db {

// Pure and copyable: it runs on the worker (on stored rows) and on the UI thread (on the list).
using ProfileRewrite = std::function<Profile(const Profile&)>;
using ProfileRewrites = std::map<std::int64_t, ProfileRewrite>;
// Runs on the worker inside the rewrite's transaction; may write other tables.
using ProfileRewriteProducer = std::function<ProfileRewrites(sql::Connection&)>;

}  // namespace tw::db
