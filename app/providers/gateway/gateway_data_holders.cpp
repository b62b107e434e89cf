/*
 * Turns gateway calls into cached state that screens can watch. The account card, lines, service
 * checks and notice page hold an empty optional while signed out; a successful answer arms a timer
 * that later invalidates them, so they are fetched anew. Shop, plans, orders, invitations and
 * single notices ignore the signed-in flag and are disposed when unused. The banner is derived
 * from the notice page and the dismissed ids, which pass through a replaceable store. That store
 * and the external launcher only report themselves unavailable until the application binds real
 * ones.
 */
#include "providers/gateway/gateway_data_holders.h"

#include <algorithm>

#include "base/common_print.h"
#include "base/compact_error.h"
#include "base/not_available.h"
#include "gateway/gateway_exceptions.h"
#include "gateway/gateway_format_exception.h"
#include "providers/database/profiles_provider.h"
#include "providers/gateway/gateway_holder_rules.h"
#include "providers/gateway/gateway_providers.h"
#include "providers/gateway/gateway_session.h"

namespace tw {

namespace {

using state::Lifetime;
using Ms = std::chrono::milliseconds;

// Microseconds in a minute.
constexpr int64_t kLinesProfileGrain = 60'000'000;

// Gives a holder its empty answer as an already completed future, so both paths of a build share
// one return type and no request goes out.
template <class T>
async::Future<std::optional<T>> none() {
  return async::makeReadyFuture(std::optional<T>());
}

// Publishes the call's answer and arms the expiry once it arrived.
template <class T>
async::Future<std::optional<T>> expiring(async::Future<T> call, std::function<void(Ms)> expire,
                                         Ms period) {
  // Runs for a successful answer only: a failed call passes through and arms no timer, which
  // leaves the failure to the retry rule or to a handler the caller adds.
  return call.then([expire, period](const T& value) {
    expire(period);
    return std::optional<T>(value);
  });
}

// The failures the service-check list expects from a gateway that cannot help right now.
bool isExpectedServiceCheckFailure(const std::exception_ptr& error) {
  // The type behind an exception_ptr can only be told by throwing it again. The json type_error
  // stands for an answer whose values have another type than the reading code asked for.
  try {
    std::rethrow_exception(error);
  } catch (const gateway::GatewayException&) {
    return true;
  } catch (const gateway::FormatException&) {
    return true;
  } catch (const nlohmann::json::type_error&) {
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace

const state::NotifierProvider<AccountCardFetchedAt> accountCardFetchedAtProvider(
    "accountCardFetchedAtProvider", Lifetime::keepAlive);

bool accountCardStale(state::Container& container) {
  const auto& at = container.read(accountCardFetchedAtProvider);
  if (!at) return true;
  // The comparison is strict: a card that arrived exactly 60 s ago is still fresh, one from 61 s
  // ago is stale.
  return container.scheduler().now() - *at > kAccountCardStaleAfter;
}

const state::AsyncProvider<std::optional<gateway::AccountCard>> gatewayAccountCardProvider(
    "gatewayAccountCardProvider", Lifetime::keepAlive,
    [](state::Ref& ref) -> async::Future<std::optional<gateway::AccountCard>> {
      // Watching the flag rebuilds this holder at sign-in and sign-out, so a card does not outlast
      // the session it was fetched in.
      if (!watchSignedIn(ref)) return none<gateway::AccountCard>();
      auto expire = expireAfter(ref);
      // The answer can arrive after this build has returned, so the continuation keeps the
      // container's address and does not touch ref.
      state::Container* c = &ref.container();
      return ref.notifier(gatewaySessionProvider)
          .fetchAccount()
          .then([expire, c](const gateway::AccountOverview& overview) {
            // The time comes from the scheduler, the same clock accountCardStale subtracts from,
            // and is stored before the card itself is published.
            c->notifier(accountCardFetchedAtProvider).setValue(c->scheduler().now());
            expire(kAccountCardExpiry);
            return overview.card;
          });
    },
    gatewayRetry);

const state::AsyncProvider<std::optional<gateway::LineList>> gatewayLinesProvider(
    "gatewayLinesProvider", Lifetime::keepAlive,
    [](state::Ref& ref) -> async::Future<std::optional<gateway::LineList>> {
      if (!watchSignedIn(ref)) return none<gateway::LineList>();
      // The lines describe the gateway profile's proxies: they are asked for once the profile is
      // in place and again when it is updated. Its update time counts to the minute, since one
      // sign-in stores the profile more than once within moments (its install and the set-up
      // that install sets off), and a real update comes hours later.
      const std::optional<int64_t> updated =
          ref.watch(profilesProvider, [](const ProfileList& profiles) -> std::optional<int64_t> {
            const std::optional<Profile> p = findGatewayProfile(profiles);
            if (!p || !p->lastUpdateDate) return std::nullopt;
            // Integer division gives whole minutes: updates at 61 s and 119 s both yield 1 and
            // cause no reload, while one at 120 s yields 2 and does.
            return p->lastUpdateDate->micros / kLinesProfileGrain;
          });
      // Empty both without a gateway profile and with one that was never updated; the watch above
      // rebuilds this holder once a time appears.
      if (!updated) return none<gateway::LineList>();
      return expiring(gatewayClientOf(ref).fetchLines(), expireAfter(ref), kLinesExpiry);
    },
    gatewayRetry);

const state::AsyncProvider<std::optional<gateway::ServiceCheckList>> gatewayServiceChecksProvider(
    "gatewayServiceChecksProvider", Lifetime::keepAlive,
    [](state::Ref& ref) -> async::Future<std::optional<gateway::ServiceCheckList>> {
      if (!watchSignedIn(ref)) return none<gateway::ServiceCheckList>();
      auto expire = expireAfter(ref);
      return expiring(gatewayClientOf(ref).fetchServiceChecks(), expire, kServiceChecksExpiry)
          .catchError([expire](std::exception_ptr error) {
            // Throwing again inside the handler keeps the future failed, so an unexpected error is
            // published as an error and not as an empty result.
            if (!isExpectedServiceCheckFailure(error)) std::rethrow_exception(error);
            commonPrint().log("service checks: " + compactError(error), LogLevel::warning);
            // The failed call skipped the timer in expiring(), so it is armed here with the
            // shorter period. Without it the empty result would stay in place long after the
            // gateway has recovered.
            expire(kServiceChecksFailureExpiry);
            return std::optional<gateway::ServiceCheckList>();
          });
    });

const state::AsyncProvider<std::optional<gateway::GatewayPage<gateway::GatewayNotice>>>
    gatewayNoticesProvider(
        "gatewayNoticesProvider", Lifetime::keepAlive,
        [](state::Ref& ref)
            -> async::Future<std::optional<gateway::GatewayPage<gateway::GatewayNotice>>> {
          using Page = gateway::GatewayPage<gateway::GatewayNotice>;
          if (!watchSignedIn(ref)) return none<Page>();
          return expiring(gatewayClientOf(ref).fetchNotices(), expireAfter(ref), kNoticesExpiry);
        },
        gatewayRetry);

// Keeps a separate holder for each id. Unlike the notice page it has no empty state: a notice that
// cannot be fetched shows up as an error.
const state::Family<std::string, state::AsyncProvider<gateway::GatewayNotice>>
    gatewayNoticeProvider = state::asyncProviderFamily<gateway::GatewayNotice, std::string>(
        "gatewayNoticeProvider", Lifetime::autoDispose,
        [](state::Ref& ref, const std::string& id) { return gatewayClientOf(ref).fetchNotice(id); },
        gatewayRetry);

const state::Provider<std::shared_ptr<const DismissedNoticesStore>> dismissedNoticesStoreProvider(
    "dismissedNoticesStoreProvider", Lifetime::keepAlive, [](state::Ref&) {
      auto store = std::make_shared<DismissedNoticesStore>();
      // Throws rather than returning an empty list, so that a forgotten binding cannot pass for a
      // user who has dismissed nothing.
      store->load = []() -> std::vector<std::string> {
        throw NotAvailableError("The dismissed notices");
      };
      store->save = [](const std::vector<std::string>&) -> bool {
        throw NotAvailableError("Saving the dismissed notices");
      };
      return std::shared_ptr<const DismissedNoticesStore>(std::move(store));
    });

async::Future<std::vector<std::string>> DismissedNotices::build(state::Ref& ref) {
  // An unavailable preferences store reads as empty (the store itself answers so).
  return async::makeReadyFuture(ref.read(dismissedNoticesStoreProvider)->load());
}

async::Future<void> DismissedNotices::dismiss(std::string id) {
  // Holds this notifier alive while the coroutine is suspended; its members are used again after
  // the wait.
  auto keep = shared();
  auto loaded = future();
  std::vector<std::string> ids = co_await loaded;
  // Checked after the wait, since the holder may have been disposed in the meantime and must then
  // not be written to.
  if (!mounted() || std::find(ids.begin(), ids.end(), id) != ids.end()) co_return;
  ids.push_back(std::move(id));
  // New ids go to the back, so the oldest are at the front: with 201 ids one is erased, and a
  // longer stored list is cut to 200 in one step.
  if (ids.size() > kLimit) ids.erase(ids.begin(), ids.end() - kLimit);
  // Publishing comes before saving, so watchers such as the home banner learn of the dismissal
  // without depending on the store.
  setData(ids);
  read(dismissedNoticesStoreProvider)->save(ids);
}

const state::AsyncNotifierProvider<DismissedNotices> dismissedNoticesProvider(
    "dismissedNoticesProvider", Lifetime::keepAlive,
    [] { return std::make_shared<DismissedNotices>(); }, state::defaultRetry);

const state::Provider<std::optional<gateway::GatewayNotice>> homeBannerNoticeProvider(
    "homeBannerNoticeProvider", Lifetime::autoDispose,
    [](state::Ref& ref) -> std::optional<gateway::GatewayNotice> {
      const auto& notices = ref.watch(gatewayNoticesProvider);
      const auto& dismissed = ref.watch(dismissedNoticesProvider);
      const auto* page = notices.valueOrNull();
      const auto* ids = dismissed.valueOrNull();
      // No banner while the page is not loaded, while it is empty because nobody is signed in, or
      // while the dismissed ids are still loading. Waiting for the ids keeps an already dismissed
      // notice from appearing briefly at start.
      if (!page || !*page || !ids) return std::nullopt;
      for (const gateway::GatewayNotice& notice : (*page)->items)
        if (notice.banner && std::find(ids->begin(), ids->end(), notice.id) == ids->end())
          return notice;
      return std::nullopt;
    });

const state::AsyncProvider<gateway::ShopInfo> gatewayShopProvider(
    "", Lifetime::autoDispose, [](state::Ref& ref) { return gatewayClientOf(ref).fetchShop(); });

const state::AsyncProvider<gateway::PlanList> gatewayPlansProvider(
    "gatewayPlansProvider", Lifetime::autoDispose,
    [](state::Ref& ref) { return gatewayClientOf(ref).fetchPlans(); }, gatewayRetry);

const state::AsyncProvider<gateway::GatewayPage<gateway::GatewayOrder>> gatewayOrdersProvider(
    "gatewayOrdersProvider", Lifetime::autoDispose,
    [](state::Ref& ref) { return gatewayClientOf(ref).fetchOrders(); }, gatewayRetry);

const state::AsyncProvider<gateway::InviteSummary> gatewayInviteProvider(
    "gatewayInviteProvider", Lifetime::autoDispose,
    [](state::Ref& ref) { return gatewayClientOf(ref).fetchInvite(); }, gatewayRetry);

const state::Provider<bool> exitIpEnabledProvider("exitIpEnabledProvider", Lifetime::autoDispose,
                                                  [](state::Ref& ref) {
                                                    const GatewaySessionState& s =
                                                        ref.watch(gatewaySessionProvider);
                                                    // Each test guards the next one: there may be no
                                                    // bootstrap, the bootstrap may carry no URL, and an
                                                    // empty URL counts as none.
                                                    return s.bootstrap && s.bootstrap->exitIpUrl &&
                                                           !s.bootstrap->exitIpUrl->empty();
                                                  });

const state::Provider<std::vector<gateway::DataAttribution>> dataAttributionsProvider(
    "dataAttributionsProvider", Lifetime::autoDispose, [](state::Ref& ref) {
      const GatewaySessionState& s = ref.watch(gatewaySessionProvider);
      return s.bootstrap ? s.bootstrap->dataAttributions : std::vector<gateway::DataAttribution>();
    });

const state::Provider<ExternalLauncher> externalLauncherProvider(
    "externalLauncherProvider", Lifetime::keepAlive, [](state::Ref&) -> ExternalLauncher {
      // The error travels in the returned future instead of being thrown by the call, so callers
      // meet it where they await the launch result.
      return [](const std::string&) {
        return async::makeFailedFuture<bool>(NotAvailableError("Opening links"));
      };
    });

const state::Provider<std::shared_ptr<gateway::WebLinkOpener>> webLinkOpenerProvider(
    "webLinkOpenerProvider", Lifetime::autoDispose, [](state::Ref& ref) {
      // Client and launcher are both watched, so replacing either builds a new opener. One that
      // was handed out earlier keeps its old client through the deleter.
      std::shared_ptr<gateway::GatewayClient> client = ref.watch(gatewayClientProvider);
      ExternalLauncher launch = ref.watch(externalLauncherProvider);
      // The opener keeps the client it calls alive.
      return std::shared_ptr<gateway::WebLinkOpener>(
          new gateway::WebLinkOpener(*client, launch),
          [client](gateway::WebLinkOpener* opener) { delete opener; });
    });

}  // namespace tw
