// CustomProxies: the custom proxy list every custom profile shares; a renamed proxy reaches them
// all.
#pragma once

#include <cstdint>
#include <set>
#include <vector>

#include "models/clash/custom_proxy.h"
#include "providers/database/optimistic_notifier.h"

namespace tw {

using CustomProxyList = std::vector<CustomProxy>;

class CustomProxies : public OptimisticNotifier<CustomProxyList> {
 public:
  async::Future<CustomProxyList> build(state::Ref& ref) override;

  // Inserts (keyed after the last) or replaces one proxy. A new name is carried, in one
  // transaction on the profiles' chain, into the groups, rules, dialers, DNS/NTP overrides
  // and selections of every custom profile that has no group of the old or the new name.
  void put(const CustomProxy& proxy);
  // Appends the proxies with fresh keys after the last; one batch.
  void putAll(const CustomProxyList& proxies);
  // The list becomes exactly these, keyed "a0", "a1", ...; the dropped ones are deleted in
  // the same transaction (their dialer entries go with them).
  void setAll(const CustomProxyList& proxies);
  // Groups, rules and dialer targets that name a deleted proxy keep the name.
  void delAll(const std::set<std::int64_t>& ids);
  // Moves one proxy; only it gets a new key. Throws std::out_of_range for a bad index.
  void order(std::size_t from, std::size_t to);
};

// Released when unwatched.
extern const state::AsyncNotifierProvider<CustomProxies> customProxiesProvider;

}  // namespace tw
