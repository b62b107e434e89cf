/*
 * Defines one selection holder per page text, released when unwatched.
 */
#include "providers/app/items.h"

namespace tw {

const state::Family<std::string, state::NotifierProvider<Items>> itemsProvider =
    state::notifierFamily<Items, std::string>("itemsProvider", state::Lifetime::autoDispose);

}  // namespace tw
