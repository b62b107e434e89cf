// ProxyDialers: the holder of one custom profile's dialers (custom proxy id -> target name).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "database/dialers_dao.h"
#include "platform/state/family.h"
#include "providers/database/optimistic_notifier.h"

namespace tw {

using DialerTargets = db::DialerMap;

// No write chain: each edit starts its write at once; a failed query before the first map is
// not announced (the holder stays loading).
class ProxyDialers : public OptimisticNotifier<DialerTargets> {
 public:
  explicit ProxyDialers(std::int64_t profileId) : profileId_(profileId) {}
  async::Future<DialerTargets> build(state::Ref& ref) override;
  std::int64_t profileId() const { return profileId_; }

  // Sets (or, with none, removes) one proxy's dialer.
  void set(std::int64_t proxyId, std::optional<std::string> target);
  // Replaces all of the profile's dialers in one batch.
  void setAll(DialerTargets dialers);

 private:
  std::int64_t profileId_;
};

// "proxyDialersProvider(<id>)"; released when unwatched.
extern const state::Family<std::int64_t, state::AsyncNotifierProvider<ProxyDialers>>
    proxyDialersProvider;

}  // namespace tw
