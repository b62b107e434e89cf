// The shop screens' test bench: shop data in a holder the test sets, a scripted gateway whose
// answers the test releases one by one, the alerts and notices shown, all on virtual time.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "gateway/gateway_exceptions.h"
#include "l10n/app_localizations.h"
#include "platform/async/promise.h"
#include "platform/async/virtual_scheduler.h"
#include "platform/state/container.h"
#include "providers/app/value_holder.h"
#include "providers/gateway/gateway_data_holders.h"
#include "providers/global_state.h"
#include "providers/user_messenger.h"
#include "views/shop/shop_services.h"

namespace tw::shop::test {

// Errors and plain notices land in one list, so a test can check their text and order but not
// which kind they were. Alert titles and failure lists are dropped.
struct Shown : UserMessenger {
  std::vector<std::string> notices;
  std::vector<std::string> alerts;
  void showErrorNotifier(const std::string& text) override { notices.push_back(text); }
  void showNotifier(const std::string& text) override { notices.push_back(text); }
  void showAlert(const std::string&, const std::string& text) override { alerts.push_back(text); }
  void showFailures(const std::vector<UpdatingMessage>&) override {}
};

// Builds the gateway's 409 refusal as an exception_ptr, ready to fail a held answer with; nothing
// is thrown here. The reason travels in the error's details.
inline std::exception_ptr refused(const std::string& reason) {
  return std::make_exception_ptr(
      gateway::GatewayApiException(409, gateway::GatewayErrorCode::orderRefused, "ORDER_REFUSED",
                                   "", {{"reason", reason}}, std::nullopt));
}

// A call of the scripted gateway: what was asked, and the answer the test gives it.
template <class T>
struct Held {
  std::string call;
  // Unresolved until the test sets it, so the model under test stays in its waiting state for as
  // long as the test wants.
  async::Promise<T> answer;
};

// Each held service call does two things: it appends its text to calls and parks a promise in the
// queue of its result type. Tests usually answer back(), which needs a call to have been made
// first, as back() on an empty deque is undefined.
class ScriptedShop {
 public:
  // Keeps the order across all held calls, which the separate queues cannot show.
  std::vector<std::string> calls;
  std::deque<Held<gateway::ShopQuote>> quotes;
  // Three services share this queue because all of them answer with an order; the text in call
  // tells them apart.
  std::deque<Held<gateway::ShopOrder>> orders;      // createOrder, fetchOrder, cancel
  std::deque<Held<gateway::ShopPayment>> payments;  // checkout
  std::vector<std::string> opened;
  int shopInvalidations = 0;
  int paymentInvalidations = 0;

  // The lambdas capture this, so the ScriptedShop must outlive every user of the services and must
  // not move. Assigning a new value to it in place is fine.
  std::shared_ptr<const ShopServices> services() {
    auto s = std::make_shared<ShopServices>();
    // Fails on purpose: the screens get their shop data from testShopProvider through the override
    // in start(), not from this service.
    s->fetchShop = [] {
      return async::makeFailedFuture<gateway::ShopInfo>(std::runtime_error("unused"));
    };
    s->quote = [this](gateway::ShopRequest r) {
      return hold(quotes, "quote " + gateway::shopRequestJson(r).dump());
    };
    s->createOrder = [this](gateway::ShopRequest r) {
      return hold(orders, "order " + gateway::shopRequestJson(r).dump());
    };
    s->fetchOrder = [this](std::string no) { return hold(orders, "fetch " + no); };
    s->checkout = [this](std::string no, std::string method) {
      return hold(payments, "checkout " + no + " " + method);
    };
    s->cancel = [this](std::string no) { return hold(orders, "cancel " + no); };
    // Links are answered true at once and recorded in opened; they appear neither in calls nor in
    // a queue.
    s->openLink = [this](std::string url) {
      opened.push_back(url);
      return async::makeReadyFuture(true);
    };
    s->invalidateShop = [this] { ++shopInvalidations; };
    s->invalidateAfterPayment = [this] { ++paymentInvalidations; };
    return s;
  }

  // Counts of each kind of call, by the call's first word.
  int count(const std::string& word) const {
    int n = 0;
    // Matches at position 0 and includes the space, so count("order") counts "order {...}" but no
    // longer word that merely begins with order.
    for (const auto& c : calls)
      if (c.rfind(word + " ", 0) == 0) ++n;
    return n;
  }

 private:
  template <class T>
  async::Future<T> hold(std::deque<Held<T>>& queue, std::string call) {
    calls.push_back(call);
    queue.push_back({std::move(call), {}});
    // The future is taken from the promise inside the queue, the same one the test later answers
    // through back().answer.
    return queue.back().answer.future();
  }
};

// Starts as nullopt, which the override in start() turns into an unreachable gateway until a test
// sets data.
TW_VALUE_HOLDER(TestShop, std::optional<gateway::ShopInfo>, std::nullopt);
inline const state::NotifierProvider<TestShop> testShopProvider("testShop",
                                                                state::Lifetime::keepAlive);

class ShopBench : public ::testing::Test {
 protected:
  // English is loaded because the tests compare literal texts. The global messenger and container
  // are remembered first, so the destructor can put them back.
  ShopBench() {
    AppLocalizations::load(l10n::Locale{"en", "", ""});
    previousMessenger_ = globalState().messenger;
    previousContainer_ = globalState().container;
    globalState().messenger = &shown;
  }
  ~ShopBench() override {
    // The container goes first, while the global messenger still points at shown, so anything its
    // teardown reports reaches the bench.
    container.reset();
    globalState().messenger = previousMessenger_;
    globalState().container = previousContainer_;
  }

  // May be called again within a test. The old container is destroyed by the assignment, so models
  // running on it should be gone by then. Passing nullopt gives screens whose shop fails to load.
  void start(std::optional<gateway::ShopInfo> shop) {
    container = std::make_unique<state::Container>(
        std::vector<state::Override>{
            gatewayShopProvider.overrideWith([](state::Ref& r) {
              // Watching the holder ties the shop to it: a later setValue() on testShopProvider
              // reaches the screens without another start().
              const auto& shop = r.watch(testShopProvider);
              if (!shop)
                return async::makeFailedFuture<gateway::ShopInfo>(
                    std::make_exception_ptr(gateway::GatewayUnreachableException({})));
              return async::makeReadyFuture(*shop);
            }),
            shopServicesProvider.overrideWithValue(gateway.services())},
        scheduler);
    // Set before any screen reads the provider, so a model's first read finds the test's data and
    // not the initial nullopt.
    container->notifier(testShopProvider).setValue(std::move(shop));
    globalState().container = container.get();
  }
  // Runs everything queued on the virtual clock, including work that earlier steps add. Call it
  // after each answer and before checking its effect.
  void settle() { scheduler.runUntilIdle(); }

  async::VirtualScheduler scheduler;
  ScriptedShop gateway;
  Shown shown;
  // Declared after the scheduler, gateway and messenger it uses; members are destroyed in reverse
  // order, so it would go before them even without the explicit reset.
  std::unique_ptr<state::Container> container;

 private:
  UserMessenger* previousMessenger_ = nullptr;
  state::Container* previousContainer_ = nullptr;
};

// Shop data as the gateway sends it: Standard any-device and Premium phone and big prices for the
// given periods, 3000 cents a month for the Premium phone.
inline gateway::ShopInfo shopOf(gateway::Json account = gateway::Json::object(),
                                gateway::Json extra = gateway::Json::object()) {
  gateway::Json prices = gateway::Json::array();
  // Longer periods cost less than their months added up: a quarter is 8200 cents against 3 × 3000
  // = 9000, so a test can tell a period price from a multiplied one.
  const std::vector<std::tuple<std::string, int, int>> periods = {
      {"monthly", 30, 3000}, {"quarterly", 90, 8200}, {"yearly", 365, 28800}};
  for (const auto& [period, days, amount] : periods) {
    prices.push_back({{"plan", "premium"},
                      {"seat", "phone"},
                      {"period", period},
                      {"amount_cents", amount},
                      {"days", days},
                      {"traffic_gb", 500}});
    // A big seat is exactly twice a phone in every period, for example 57600 against 28800 cents
    // for the year, which keeps expected sums easy to work out.
    prices.push_back({{"plan", "premium"},
                      {"seat", "big"},
                      {"period", period},
                      {"amount_cents", amount * 2},
                      {"days", days},
                      {"traffic_gb", 500}});
  }
  prices.push_back({{"plan", "normal"},
                    {"seat", "any"},
                    {"period", "monthly"},
                    {"amount_cents", 1990},
                    {"days", 30},
                    {"traffic_gb", 200}});
  prices.push_back({{"plan", "normal"},
                    {"seat", "any"},
                    {"period", "half_yearly"},
                    {"amount_cents", 9900},
                    {"days", 180},
                    {"traffic_gb", 200}});
  gateway::Json shop = {
      {"prices", prices},
      {"discounts",
       {{"normal",
         {{{"min_seats", 2}, {"pct", 95}},
          {{"min_seats", 3}, {"pct", 90}},
          {{"min_seats", 5}, {"pct", 80}}}},
        {"premium", {{{"min_seats", 3}, {"pct", 92}}}}}},
      {"invitee", {{"normal_pct", 80}, {"premium_bonus_days", 7}}},
      {"account", account},
      {"payment_methods", {{{"id", "card"}, {"name", "Card"}, {"icon", "card"}}}},
      {"packs", {{{"gb", 100}, {"amount_cents", 900}}, {{"gb", 1024}, {"amount_cents", 6000}}}}};
  // Replaces whole top-level keys without merging: packs in extra displace both default packs, and
  // an account key there would displace the account argument.
  for (const auto& [k, v] : extra.items()) shop[k] = v;
  return gateway::ShopInfo::fromJson({{"shop", shop}});
}

// Subtotal and total are the same figure, so a quote built here shows no discount in its detail.
inline gateway::ShopQuote quoteOf(std::int64_t total, const std::string& kind = "buy") {
  return gateway::ShopQuote::fromJson({{"kind", kind},
                                       {"plan", "premium"},
                                       {"period", "yearly"},
                                       {"total_cents", total},
                                       {"days", 365},
                                       {"traffic_gb", 500},
                                       {"detail", {{"subtotal", total}}}});
}

// Plan, period and the single phone seat are fixed whatever the test's account holds. The default
// total of 2000 matches no price in shopOf(), so tests that compare amounts pass their own.
inline gateway::ShopOrder orderOf(const std::string& tradeNo, const std::string& status,
                                  std::int64_t total = 2000) {
  return gateway::ShopOrder::fromJson({{"order",
                                        {{"trade_no", tradeNo},
                                         {"status", status},
                                         {"total_cents", total},
                                         {"kind", "buy"},
                                         {"plan", "premium"},
                                         {"period", "yearly"},
                                         {"seats", {{"phone", 1}}},
                                         {"days", 365},
                                         {"traffic_gb", 500}}}});
}

}  // namespace tw::shop::test
