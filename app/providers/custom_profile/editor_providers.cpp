/*
 * Defines auto-disposed notifiers that have no default record: each build throws an error carrying
 * the provider's name, so a read succeeds only in a container where the provider is overridden.
 */
#include "providers/custom_profile/editor_providers.h"

#include "platform/state/errors.h"

namespace tw {

ProxyGroup ProxyGroupProvider::build(state::Ref& ref) {
  throw state::MissingOverrideError(ref.name());
}
CustomProxy CustomProxyProvider::build(state::Ref& ref) {
  throw state::MissingOverrideError(ref.name());
}
ProxyProviderOptions ProxyProviderOptionsProvider::build(state::Ref& ref) {
  throw state::MissingOverrideError(ref.name());
}
Rule RuleProvider::build(state::Ref& ref) { throw state::MissingOverrideError(ref.name()); }

// The string repeats the variable's name because it is what the error shows; a renamed variable
// needs its string renamed too.
const state::NotifierProvider<ProxyGroupProvider> proxyGroupProvider("proxyGroupProvider",
                                                                     state::Lifetime::autoDispose);
const state::NotifierProvider<CustomProxyProvider> customProxyProvider(
    "customProxyProvider", state::Lifetime::autoDispose);
const state::NotifierProvider<ProxyProviderOptionsProvider> proxyProviderOptionsProvider(
    "proxyProviderOptionsProvider", state::Lifetime::autoDispose);
const state::NotifierProvider<RuleProvider> ruleProvider("ruleProvider",
                                                         state::Lifetime::autoDispose);

}  // namespace tw
