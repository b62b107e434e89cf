// SetupStateSource: the one-time database reads a set-up state makes, as a seam tests replace.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "models/app/clash_provider.h"
#include "models/app/script.h"
#include "models/clash/custom_proxy.h"
#include "models/clash/proxy_group.h"
#include "models/clash/rule.h"
#include "platform/async/future.h"
#include "platform/state/provider.h"

namespace tw {

namespace db {
class Database;
}

// Each call is one read of the current rows; failures propagate.
class SetupStateSource {
 public:
  virtual ~SetupStateSource() = default;
  // The profile's own rules, then the global rules it has not switched off.
  virtual async::Future<std::vector<Rule>> addedRules(int64_t profileId) = 0;
  virtual async::Future<std::optional<Script>> script(int64_t scriptId) = 0;
  virtual async::Future<std::vector<Rule>> profileRules(int64_t profileId) = 0;
  virtual async::Future<std::vector<ProxyGroup>> proxyGroups(int64_t profileId) = 0;
  virtual async::Future<std::vector<ClashProvider>> clashProviders() = 0;
  // The whole pool, of every profile.
  virtual async::Future<std::vector<CustomProxy>> customProxies() = 0;
  // Custom proxy id to dialer target.
  virtual async::Future<std::map<int64_t, std::string>> proxyDialers(int64_t profileId) = 0;
};

// Reads through the database's DAOs (on its worker).
std::shared_ptr<SetupStateSource> databaseSetupStateSource(db::Database& database);

// Kept for the container's life; its default reads the database of databaseProvider.
extern const state::Provider<std::shared_ptr<SetupStateSource>> setupStateSourceProvider;

}  // namespace tw
