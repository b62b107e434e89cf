/*
 * Drives the shop page: it watches the shop data, keeps the user's choices, has them quoted and
 * runs the order up to its checkout page. A change of choice goes through requote() and then
 * refresh(), which rebuilds the whole view from the current state. The quote arrives later in
 * applyQuote() and refreshes again. order() and resumePending() both end in openCheckout(), and
 * checkoutClosed() clears up after the page. choices_ is set whenever shop_ is, and refresh()
 * depends on that.
 */
#include "views/shop/shop_page_model.h"

#include <algorithm>

#include "l10n/app_localizations.h"
#include "providers/app/runtime_providers.h"
#include "providers/gateway/gateway_data_holders.h"
#include "views/shared/gateway_failure_alert.h"
#include "views/shared/view_requests.h"
#include "views/shop/checkout_model.h"
#include "views/shop/shop_labels.h"
#include "views/shop/shop_rows.h"
#include "views/shop/shop_services.h"

namespace tw::shop {

using gateway::ShopPlan;

namespace {

std::optional<ShopPlan> shopPlanNamed(const QString& name) {
  if (name == QStringLiteral("normal")) return ShopPlan::normal;
  if (name == QStringLiteral("premium")) return ShopPlan::premium;
  return std::nullopt;
}

std::optional<gateway::SeatKind> seatKindNamed(const QString& name) {
  return gateway::parseSeatKind(gateway::Json(name.toStdString()));
}

}  // namespace

ShopPageModel::ShopPageModel(QObject* parent)
    : ui::ViewModel(nullptr, parent),
      requoter_(kRequoteDelay, [this](const gateway::ShopQuote* quote, std::exception_ptr error) {
        applyQuote(quote, error);
      }) {
  watch(gatewayShopProvider, [this](const auto& value) {
    // A value can come along with an error, as when a reload fails. It is then not taken, and a
    // shop already held stays on the page, because the failure state is shown only without one.
    if (const auto* shop = value.valueOrNull(); shop && !value.hasError()) {
      loadError_ = nullptr;
      takeShop(*shop);
    } else if (value.hasError()) {
      // Also while a retry waits: the last failure is what there is to show.
      loadError_ = value.error();
    }
    refresh();
  });
  connect(&ordering_, &ui::Operation::runningChanged, this, [this] { refresh(); });
  // Every text follows a change of language at once.
  watch(loadedLocaleProvider, [this](const std::optional<std::string>&) { refresh(); });
}

// Answers that come later find *alive_ false. Setting the promise releases an order that still
// waits for its checkout page, and stopping the requoter matters because its callbacks use this
// object.
ShopPageModel::~ShopPageModel() {
  *alive_ = false;
  checkoutClosed_.setValue();
  requoter_.stop();
}

void ShopPageModel::setMode(int mode) {
  // The numbers follow the order of ShopMode, 0 buy, 1 addSeats, 2 upgrade, so the enum must keep
  // it. A number outside is clamped: 7 becomes upgrade.
  const auto next = static_cast<ShopMode>(std::clamp(mode, 0, 2));
  if (next == mode_) return;
  mode_ = next;
  // The mode is given once, before any choice: start over in it.
  if (shop_) {
    choices_ = initialChoices(*shop_, mode_);
    requote();
  }
  refresh();
}

void ShopPageModel::takeShop(const gateway::ShopInfo& shop) {
  const bool first = !shop_;
  shop_ = shop;
  // Only the first data fills the choices. Later reloads replace the shop but leave what the user
  // has picked.
  if (first) {
    choices_ = initialChoices(shop, mode_);
    requote();
  }
}

void ShopPageModel::retry() { container().invalidate(gatewayShopProvider); }

void ShopPageModel::setPlan(const QString& name) {
  const auto plan = shopPlanNamed(name);
  // The lock is read from the view of the last refresh(). Picking the current plan again does
  // nothing, so it does not reset the devices to one.
  if (!plan || !choices_ || !shop_ || view_.planLocked || *plan == choices_->plan) return;
  choices_ = withPlan(*choices_, *shop_, *plan);
  requote();
  refresh();
}

void ShopPageModel::setPeriod(const QString& period) {
  if (!choices_) return;
  choices_->period = period.toStdString();
  requote();
  refresh();
}

void ShopPageModel::changeSeats(const QString& kind, int delta) {
  const auto k = seatKindNamed(kind);
  if (!k || !choices_) return;
  // withSeats() clamps the sum. One phone and a delta of -1 leave the kind listed with 0, and
  // requote() then finds a total of 0.
  choices_ = withSeats(*choices_, *k, seatCount(choices_->seats, *k) + delta);
  requote();
  refresh();
}

void ShopPageModel::requote() {
  if (!choices_) return;
  // With no devices there is nothing to price: the waiting request is cancelled and the quote
  // dropped, which also disables paying.
  if (seatTotal(choices_->seats) <= 0) {
    requoter_.cancelPending();
    quote_.reset();
    return;
  }
  const auto services = container().read(shopServicesProvider);
  // The request is made of the choices as they stand when the timer fires.
  requoter_.request([this, services] { return services->quote(shopRequest(mode_, *choices_)); });
}

void ShopPageModel::applyQuote(const gateway::ShopQuote* quote, std::exception_ptr error) {
  if (quote) {
    quote_ = *quote;
    quoteError_ = nullptr;
  } else {
    quote_.reset();
    // The failed quote is dropped with its amount, so refresh() shows the dash and the error and
    // keeps the pay button off.
    quoteError_ = error;
  }
  refresh();
}

void ShopPageModel::order() {
  // payEnabled stands for several conditions at once: a quote, no order running and no unfinished
  // order on the account.
  if (!view_.payEnabled || !choices_ || !shop_) return;
  const auto services = container().read(shopServicesProvider);
  // Made before the operation starts, so later changes of the choices do not alter the order being
  // placed.
  const gateway::ShopRequest request = shopRequest(mode_, *choices_);
  std::weak_ptr<bool> alive = alive_;
  // Busy until the checkout page of the order closes; a refusal is told as the gateway's.
  ordering_
      .run([this, alive, services, request]() -> async::Future<void> {
        return services->createOrder(request)
            .then([this, alive, services](const gateway::ShopOrder& order) -> async::Future<void> {
              const auto life = alive.lock();
              // Both tests are needed: the flag turns false when the destructor begins, while the
              // pointer expires only when the members are destroyed.
              if (!life || !*life) {
                services->invalidateShop();
                return async::makeReadyFuture();
              }
              openCheckout(order);
              // openCheckout() has just put a new promise in place, so the future must be taken
              // after it. It keeps ordering_ running until checkoutClosed().
              return checkoutClosed_.future();
            })
            .catchError([services](std::exception_ptr e) {
              views::showGatewayError(e);
              services->invalidateShop();
            });
      })
      .ignore();
}

void ShopPageModel::openCheckout(const gateway::ShopOrder& order) {
  delete checkout_;
  // Releases whoever still waits for the previous checkout before the promise is replaced;
  // otherwise that operation would wait on a promise nobody sets.
  checkoutClosed_.setValue();
  checkoutClosed_ = async::Promise<void>();
  checkout_ =
      new CheckoutModel(container().read(shopServicesProvider), order,
                        shop_ ? shop_->paymentMethods : std::vector<gateway::PaymentMethod>{},
                        std::nullopt, false, this);
  if (shop_) checkout_->setBalance(shop_->account.balanceCents);
  connect(checkout_, &CheckoutModel::left, this, &ShopPageModel::checkoutClosed);
  emit checkoutChanged();
  emit checkoutReady();
  openCheckoutPage(container(), checkout_);
}

void ShopPageModel::openMode(int mode) {
  views::ViewArgs args;
  args.mode = mode;
  container().read(views::viewRequestsProvider)->open(views::PageId::ShopPage, args).ignore();
}

void ShopPageModel::resumePending() {
  // One checkout at a time: while one is open, the unfinished order is not fetched.
  if (!shop_ || !shop_->account.pendingOrder || checkout_) return;
  const auto services = container().read(shopServicesProvider);
  std::weak_ptr<bool> alive = alive_;
  services->fetchOrder(*shop_->account.pendingOrder)
      .onDone([this, alive, services](const async::Future<gateway::ShopOrder>& f) {
        if (f.hasError()) {
          views::showGatewayError(f.error());
          services->invalidateShop();
          return;
        }
        if (alive.lock() && *alive.lock()) openCheckout(f.value());
      });
}

void ShopPageModel::checkoutClosed() {
  if (checkout_) {
    // The slot runs inside the checkout's left() signal, so the object may only be deleted later.
    checkout_->deleteLater();
    checkout_ = nullptr;
    emit checkoutChanged();
  }
  container().read(shopServicesProvider)->invalidateShop();
  // The order's operation ends with its checkout page.
  checkoutClosed_.setValue();
  refresh();
}

QStringList ShopPageModel::taglineOf(const QString& plan) const {
  const auto l10n = currentAppLocalizations();
  // A name that is not known gets the premium tagline. The catalog text must keep " · " between
  // its parts, as the page shows them separately.
  const QString text = shopPlanNamed(plan) == ShopPlan::normal ? l10n->shopPlanNormalTagline()
                                                               : l10n->shopPlanPremiumTagline();
  return text.split(QStringLiteral(" · "));
}

void ShopPageModel::refresh() {
  const auto l10n = currentAppLocalizations();
  const AppLocalizations& t = *l10n;
  // Built from empty each time, so a field not set below returns to its default instead of keeping
  // an old text.
  View v;
  switch (mode_) {
    case ShopMode::buy:
      v.title = t.shopTitle();
      break;
    case ShopMode::addSeats:
      v.title = t.shopAddSeats();
      v.modeNote = t.shopAddSeatsDesc();
      break;
    case ShopMode::upgrade:
      v.title = t.shopUpgrade();
      v.modeNote = t.shopUpgradeDesc();
      break;
  }
  if (!shop_) {
    v.state = loadError_ ? State::Failed : State::Loading;
    if (loadError_) v.failureText = views::gatewayErrorText(loadError_, t);
  } else {
    const gateway::ShopInfo& shop = *shop_;
    const gateway::ShopAccount& account = shop.account;
    const ShopChoices& c = *choices_;
    v.state = State::Loaded;
    v.plan = QString::fromStdString(gateway::shopPlanName(c.plan));
    // A running plan can't be changed while buying; setPlan() reads this flag, and an upgrade is a
    // mode of its own.
    v.planLocked = mode_ == ShopMode::buy && account.running && account.plan;
    v.taglineParts = taglineOf(v.plan);
    v.discountHint = shop::discountHint(t, shop, mode_, c);
    if (mode_ == ShopMode::buy && account.invitedFirst)
      v.inviteeLine = c.plan == ShopPlan::normal
                          ? t.shopInviteeNormal(discountLabel(t, shop.inviteeNormalPct))
                          : t.shopInviteePremium(shop.inviteePremiumBonusDays);
    if (quoteError_) v.quoteError = views::gatewayErrorText(quoteError_, t);
    v.pendingOrder = QString::fromStdString(account.pendingOrder.value_or(""));
    v.showMyPlan = mode_ == ShopMode::buy && account.running && account.plan;
    if (account.plan) {
      v.myPlanTitle = shopPlanName(t, *account.plan);
      if (account.period)
        v.myPlanTitle += QStringLiteral(" · ") + shopPeriodName(t, *account.period);
      v.myCanUpgrade = *account.plan == ShopPlan::normal;
    }
    v.mySeats = seatsSummary(t, toShopSeats(account.seats));
    if (account.expiresAt) v.myExpires = t.shopExpires(expiryDate(account));
    v.myCanAddTraffic = !shop.packs.empty() && account.running;
    if (mode_ == ShopMode::buy)
      v.payTitle = shopPlanName(t, c.plan) + QStringLiteral(" · ") + shopPeriodName(t, c.period);
    else
      v.payTitle = v.title;
    v.payAmount = quote_ ? formatCents(quote_->totalCents) : QStringLiteral("—");
    v.payLabel = shop.paymentMethods.empty() ? t.shopSubmitOrder() : t.shopBuyNow();
    // order() checks this value again, so a condition added here guards the order as well as the
    // button.
    v.payEnabled = quote_ && !ordering_.running() && !account.pendingOrder;
    periods_.set(::tw::shop::periodRows(t, shop, c.plan, c.period));
    seats_.set(::tw::shop::seatRows(t, c.plan, c.seats));
    summary_.set(quote_ ? quoteSummaryRows(t, *quote_, account) : std::vector<SummaryRow>{});
  }
  v.ordering = ordering_.running();
  v.quoteShown = quote_.has_value();
  // The row models above have been set by now, even when the view is equal. Only changed() is held
  // back, which spares the page an update without a difference.
  if (v == view_) return;
  view_ = std::move(v);
  emit changed();
}

}  // namespace tw::shop

#include "moc_shop_page_model.cpp"
