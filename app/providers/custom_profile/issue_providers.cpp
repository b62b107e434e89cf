/*
 * Joins loaded profile data, the proxy pool and the core's answers into issue values. Core
 * rejections flow from the pool through the verdict cache: uncached definitions go to the
 * validator, its answers are stored in the shared cache object, and the error map is then read
 * back from that cache. The pool's issue list watches that map, while the builder for one profile
 * does not read it. Where a source has no value yet, an empty fallback takes its place.
 */
#include "providers/custom_profile/issue_providers.h"

#include <stdexcept>
#include <unordered_set>

#include "providers/custom_profile/custom_profile_providers.h"
#include "providers/database/custom_proxies_provider.h"
#include "providers/database/proxy_groups_provider.h"
#include "providers/database/rules_providers.h"
#include "providers/setup/profile_lookups.h"

namespace tw {

namespace {

// The result may refer to the fallback itself, so a caller that keeps the reference must pass one
// that outlives it; hence the static empties below.
template <class T>
const T& dataOr(const state::AsyncValue<T>& v, const T& fallback) {
  const T* d = v.valueOrNull();
  return d ? *d : fallback;
}

// A missing verdict and an empty one both leave the proxy out, so an id in the map has a non-empty
// text.
CoreErrorMap errorsOf(const CustomProxyList& pool, const CustomProxyVerdicts& verdicts) {
  CoreErrorMap out;
  for (const auto& p : pool)
    if (const auto* v = verdicts.find(p.definition); v && !v->empty()) out[p.id] = *v;
  return out;
}

async::Future<CoreErrorMap> buildCoreErrors(state::Ref& ref) {
  auto pool = ref.watch(customProxiesProvider, [](const state::AsyncValue<CustomProxyList>& v) {
    return dataOr(v, CustomProxyList{});
  });
  auto verdicts = ref.watch(customProxyVerdictsProvider);
  if (pool.empty()) return async::makeReadyFuture(CoreErrorMap{});
  std::vector<Json> pending;
  for (const auto& p : pool)
    if (!verdicts->find(p.definition)) pending.push_back(p.definition);
  if (pending.empty()) return async::makeReadyFuture(errorsOf(pool, *verdicts));
  // Reached only with something to ask, so an unset validator does not matter while the pool is
  // empty or fully cached.
  const auto& validate = ref.read(proxyValidatorProvider);
  // Answers of an outdated computation still fill the cache: they are keyed by definition.
  return validate(pending).then([pool, verdicts, pending](const std::vector<std::string>& answers) {
    // Answers match definitions by position; with 3 pending and 2 answers the third stays
    // uncached, and the next computation asks again if it is still in the pool.
    for (size_t i = 0; i < pending.size() && i < answers.size(); ++i)
      verdicts->store(pending[i], answers[i]);
    return errorsOf(pool, *verdicts);
  });
}

CustomProfileIssues buildProfileIssues(state::Ref& ref, int64_t id) {
  static const CustomProxyList noProxies;
  static const RuleRecords noRules;
  // All four sources are watched before the data test, so the dependencies are the same whether or
  // not the data is loaded.
  const auto data = ref.watch(customProfileDataProvider(id));
  const auto& pool = ref.watch(customProxiesProvider);
  const auto& rules = ref.watch(profileRulesProvider(id));
  const auto overrides = ref.watch(profileProvider(id), [](const std::optional<Profile>& p) {
    return p ? p->overrides : ProfileOverrides{};
  });
  if (!data) return {};
  return customProfileIssues(*data, dataOr(pool, noProxies), dataOr(rules, noRules), overrides);
}

}  // namespace

const state::Provider<ProxyValidator> proxyValidatorProvider(
    "proxyValidatorProvider", state::Lifetime::keepAlive, [](state::Ref&) -> ProxyValidator {
      throw std::logic_error("proxyValidatorProvider must be overridden before it is read");
    });

const state::Family<int64_t, state::Provider<CustomProfileIssues>> customProfileIssuesProvider =
    state::providerFamily<CustomProfileIssues, int64_t>(
        "customProfileIssuesProvider", state::Lifetime::autoDispose, buildProfileIssues);

const state::Provider<ProxyIssueList> customProxyListIssuesProvider(
    "customProxyListIssuesProvider", state::Lifetime::autoDispose, [](state::Ref& ref) {
      static const CustomProxyList noProxies;
      static const CoreErrorMap noErrors;
      static const std::set<std::string> noNames;
      const auto& pool = ref.watch(customProxiesProvider);
      const auto& errors = ref.watch(customProxyCoreErrorsProvider);
      const auto& names = ref.watch(customGroupNamesProvider);
      const auto& groupNames = dataOr(names, noNames);
      const std::unordered_set<std::string> taken(groupNames.begin(), groupNames.end());
      return customProxyListIssues(dataOr(pool, noProxies), dataOr(errors, noErrors), taken);
    });

const state::AsyncProvider<CoreErrorMap> customProxyCoreErrorsProvider(
    "customProxyCoreErrorsProvider", state::Lifetime::autoDispose, buildCoreErrors, state::noRetry);

// A pending validation holds its own shared pointer, so it can still store answers after this
// provider has been released.
const state::Provider<std::shared_ptr<CustomProxyVerdicts>> customProxyVerdictsProvider(
    "customProxyVerdictsProvider", state::Lifetime::autoDispose,
    [](state::Ref&) { return std::make_shared<CustomProxyVerdicts>(); });

}  // namespace tw
