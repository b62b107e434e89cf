// The holders through which screens read gateway data: account card, lines, service checks,
// notices, shop, plans, orders, invitations, bootstrap-derived flags and the external launcher.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "gateway/gateway_account_records.h"
#include "gateway/gateway_content_records.h"
#include "gateway/shop_records.h"
#include "gateway/web_link_opener.h"
#include "platform/state/async_provider.h"
#include "platform/state/family.h"
#include "platform/state/notifier.h"
#include "platform/state/provider.h"

namespace tw {

inline constexpr std::chrono::seconds kAccountCardExpiry{600};
inline constexpr std::chrono::seconds kLinesExpiry{1800};
inline constexpr std::chrono::seconds kServiceChecksExpiry{21600};
inline constexpr std::chrono::seconds kServiceChecksFailureExpiry{300};
inline constexpr std::chrono::seconds kNoticesExpiry{900};
inline constexpr std::chrono::seconds kAccountCardStaleAfter{60};

// Signed in only (none otherwise, without a call); kept alive; each expires after its period.
extern const state::AsyncProvider<std::optional<gateway::AccountCard>> gatewayAccountCardProvider;
// Asked for once the gateway profile is in place; reloads when its last update time changes (to
// the minute); none without the profile.
extern const state::AsyncProvider<std::optional<gateway::LineList>> gatewayLinesProvider;
// Expected failures are logged and published as none, and tried again after 300 s.
extern const state::AsyncProvider<std::optional<gateway::ServiceCheckList>>
    gatewayServiceChecksProvider;
extern const state::AsyncProvider<std::optional<gateway::GatewayPage<gateway::GatewayNotice>>>
    gatewayNoticesProvider;

// One notice by id; auto-disposed.
extern const state::Family<std::string, state::AsyncProvider<gateway::GatewayNotice>>
    gatewayNoticeProvider;

// The dismissed notice ids, oldest first, in the preferences under "dismissed_notices".
class DismissedNotices : public state::AsyncNotifier<std::vector<std::string>> {
 public:
  static constexpr std::size_t kLimit = 200;
  async::Future<std::vector<std::string>> build(state::Ref& ref) override;
  // Adds the id (the newest 200 stay) and saves; nothing happens for a known id.
  async::Future<void> dismiss(std::string id);
};
extern const state::AsyncNotifierProvider<DismissedNotices> dismissedNoticesProvider;
// Where the dismissed set lives: load and save of the id list; the application binds its
// preferences (unbound both fail loudly).
struct DismissedNoticesStore {
  std::function<std::vector<std::string>()> load;
  std::function<bool(const std::vector<std::string>&)> save;
};
extern const state::Provider<std::shared_ptr<const DismissedNoticesStore>>
    dismissedNoticesStoreProvider;

// The first banner notice of the loaded page that is not dismissed.
extern const state::Provider<std::optional<gateway::GatewayNotice>> homeBannerNoticeProvider;

extern const state::AsyncProvider<gateway::ShopInfo> gatewayShopProvider;
extern const state::AsyncProvider<gateway::PlanList> gatewayPlansProvider;
extern const state::AsyncProvider<gateway::GatewayPage<gateway::GatewayOrder>>
    gatewayOrdersProvider;
extern const state::AsyncProvider<gateway::InviteSummary> gatewayInviteProvider;

// From the session's bootstrap: whether the exit-address check is offered, and the data
// attributions (empty without a bootstrap).
extern const state::Provider<bool> exitIpEnabledProvider;
extern const state::Provider<std::vector<gateway::DataAttribution>> dataAttributionsProvider;

// Opens a URI in an external application and answers whether one took it. Unbound it fails
// loudly; the application binds the desktop's URL opener.
using ExternalLauncher = std::function<async::Future<bool>(const std::string& uri)>;
extern const state::Provider<ExternalLauncher> externalLauncherProvider;
extern const state::Provider<std::shared_ptr<gateway::WebLinkOpener>> webLinkOpenerProvider;

// When the last account card arrived (scheduler time); none before the first.
class AccountCardFetchedAt
    : public state::Notifier<std::optional<std::chrono::steady_clock::time_point>> {
 public:
  std::optional<std::chrono::steady_clock::time_point> build(state::Ref&) override {
    return std::nullopt;
  }
};
extern const state::NotifierProvider<AccountCardFetchedAt> accountCardFetchedAtProvider;
// More than 60 s since the last account card (always before the first); the lifecycle manager
// reloads the card on return to the foreground when it is.
bool accountCardStale(state::Container& container);

}  // namespace tw
