// Fetching HTTP providers: one on request, and at load every one whose file is still missing.
#pragma once

#include <string>

#include "core_state.h"

namespace standin {

// Downloads the provider into its file (a proxy list that holds nothing never replaces a good
// file) and records its subscription usage. The error text, empty on success.
std::string refreshProvider(CoreState& state, const ProviderEntry& provider);

// In the background: every HTTP provider of the running configuration without a file is
// fetched, the configuration reloaded, and a "loaded" event pushed per provider that arrived.
void fetchMissingProviders(CoreState& state);

}  // namespace standin
