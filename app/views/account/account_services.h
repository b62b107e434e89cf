// AccountServices: the gateway session's calls the account page makes, and the page's cache of
// its last load, kept for the whole run so the page opens on the last data at once.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "gateway/gateway_account_records.h"
#include "platform/async/future.h"
#include "platform/state/notifier.h"
#include "platform/state/provider.h"

namespace tw::account {

struct AccountServices {
  std::function<async::Future<gateway::AccountOverview>()> fetchAccount;
  std::function<async::Future<gateway::DeviceList>()> fetchDevices;
  std::function<async::Future<gateway::UnbindResult>(std::string deviceId)> unbind;
  std::function<async::Future<void>()> signOut;
  // Account overview, then the gateway profile again.
  std::function<async::Future<void>()> refresh;
};

// Over the container's gateway session.
extern const state::Provider<std::shared_ptr<const AccountServices>> accountServicesProvider;

struct AccountCache {
  std::string accountId;
  gateway::AccountOverview overview;
  gateway::DeviceList devices;
  bool operator==(const AccountCache&) const = default;
};

class AccountCacheHolder : public state::Notifier<std::optional<AccountCache>> {
 public:
  std::optional<AccountCache> build(state::Ref&) override { return std::nullopt; }
};
// Replaced by every successful load; a page of another account ignores it.
extern const state::NotifierProvider<AccountCacheHolder> accountCacheProvider;

}  // namespace tw::account
