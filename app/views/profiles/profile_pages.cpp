/*
 * Provides the default page list, which depends on no other provider.
 */
#include "views/profiles/profile_pages.h"

namespace tw::views {

const state::Provider<ProfilePages> profilePagesProvider(
    "profilePagesProvider", state::Lifetime::keepAlive, [](state::Ref&) { return ProfilePages{}; });

}  // namespace tw::views
