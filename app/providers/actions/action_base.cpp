/*
 * Provides one kept-alive debouncer per container, driven by that container's scheduler, for the
 * actions to share.
 */
#include "providers/actions/action_base.h"

namespace tw {

const state::Provider<std::shared_ptr<AppDebouncer>> appDebouncerProvider(
    "appDebouncerProvider", state::Lifetime::keepAlive,
    [](state::Ref& ref) { return std::make_shared<AppDebouncer>(ref.container().scheduler()); });

}  // namespace tw
