/*
 * Keeps a renewal's choices (plan, seats, period) beside the quote that prices them. The shop and
 * the container may arrive in either order: start() and the whenBound() callback both start the
 * order and call requote(), which sends nothing until shop, period and services are all there.
 * Each change runs requote(), then refreshRows(), then changed(), and the answer comes back
 * through the requoter's callback. Placing, paying and resuming are left to SheetOrder.
 */
#include "views/shop/renew_sheet_model.h"

#include <algorithm>

#include "l10n/app_localizations.h"
#include "providers/app/runtime_providers.h"
#include "views/shared/gateway_failure_alert.h"
#include "views/shop/checkout_model.h"
#include "views/shop/shop_choices.h"
#include "views/shop/shop_rows.h"
#include "views/shop/shop_services.h"
#include "views/shop/shop_snapshot.h"

namespace tw::shop {

RenewSheetModel::RenewSheetModel(QObject* parent)
    : ui::ViewModel(nullptr, parent),
      order_(new SheetOrder(this)),
      requoter_(async::Duration{0}, [this](const gateway::ShopQuote* quote, std::exception_ptr e) {
        // requote() has already emptied quote_, so a failure leaves the sheet without a price and
        // with payment disabled. An error stays until a later quote succeeds.
        if (quote)
          quote_ = *quote;
        else
          quoteError_ = e;
        if (quote) quoteError_ = nullptr;
        order_->setAmount(quote ? std::optional<std::int64_t>(quote->totalCents) : std::nullopt);
        refreshRows();
        emit changed();
      }) {
  connect(order_, &SheetOrder::changed, this, &RenewSheetModel::changed);
  connect(order_, &SheetOrder::resumeReady, this, &RenewSheetModel::resumeReady);
  // The sheet opens the page itself; the relayed resumeReady only informs its listeners.
  connect(order_, &SheetOrder::resumeReady, this,
          [this] { openCheckoutPage(container(), order_->resumed()); });
  connect(order_, &SheetOrder::pendingEnded, this, [this] {
    // Only the sheet's own copy of the shop is changed; the snapshot it came from keeps its value.
    if (shop_) shop_->account.pendingOrder.reset();
    emit changed();
  });
  // Every text follows a change of language at once.
  watch(loadedLocaleProvider, [this](const std::optional<std::string>&) {
    // The rows hold finished texts and must be rebuilt, while the string properties are computed
    // anew when changed() makes QML read them.
    refreshRows();
    order_->relabel();
    emit changed();
  });
  // A shop given while the sheet is built, and the period picked meanwhile, are quoted once the
  // sheet has its container, and again on the container of a scope found later.
  whenBound([this](state::Container& c) {
    // Must come first: the order and requote() below both use services_, and a shop given earlier
    // could not be quoted without it.
    services_ = c.read(shopServicesProvider);
    if (!shop_) return;
    order_->start(services_, *shop_);
    requote();
    refreshRows();
    emit changed();
  });
}

QObject* RenewSheetModel::shop() const { return snapshot_; }

void RenewSheetModel::setShop(QObject* snapshot) {
  auto* s = qobject_cast<ShopSnapshot*>(snapshot);
  // Setting the same snapshot again is ignored, which keeps the period the user has picked since.
  if (!s || s == snapshot_) return;
  snapshot_ = s;
  start(s->shop());
}

void RenewSheetModel::start(const gateway::ShopInfo& shop) {
  shop_ = shop;
  const gateway::ShopAccount& account = shop.account;
  plan_ = account.plan.value_or(gateway::ShopPlan::normal);
  // An account without seats is quoted for a single default seat of its plan.
  seats_ = account.seats.empty() ? oneSeat(plan_) : toShopSeats(account.seats);
  const auto offered = shop.periods(plan_);
  // The account's period is preselected only if its plan still offers it, otherwise a fallback is
  // taken. With nothing offered period_ is empty, and requote() then asks for nothing.
  if (account.period && std::find(offered.begin(), offered.end(), *account.period) != offered.end())
    period_ = *account.period;
  else
    period_ = fallbackPeriod(offered).value_or("");
  order_->start(services_, shop);
  requote();
  refreshRows();
  emit changed();
}

void RenewSheetModel::refreshRows() {
  if (!shop_) return;
  const auto l10n = currentAppLocalizations();
  periods_.set(renewalPeriodRows(*l10n, *shop_, plan_, seats_, period_, quote_));
  // Without a quote the summary is emptied, so no lines of an earlier price remain.
  summary_.set(quote_ ? quoteSummaryRows(*l10n, *quote_, shop_->account)
                      : std::vector<SummaryRow>{});
}

gateway::BuySeats RenewSheetModel::request() const {
  return gateway::BuySeats{plan_, period_, toSeatCounts(seats_)};
}

void RenewSheetModel::requote() {
  // The amount goes at once: the pay bar never shows the price of another period.
  quote_.reset();
  order_->setAmount(std::nullopt);
  if (!shop_ || period_.empty() || !services_) return;
  const gateway::BuySeats r = request();
  // The choices and the services are captured by value, so the request does not depend on later
  // changes to the sheet. If the user picks one period and then another before the first answer,
  // only the second answer is applied.
  requoter_.request([services = services_, r] { return services->quote(r); });
}

void RenewSheetModel::setPeriod(const QString& period) {
  if (!shop_) return;
  period_ = period.toStdString();
  // Before refreshRows(), so that the rows are not built with the quote of the previous period.
  requote();
  refreshRows();
  emit changed();
}

void RenewSheetModel::chooseMethod(const QString& id) { order_->chooseMethod(id.toStdString()); }

void RenewSheetModel::pay() {
  // A quote is required, and each change of period drops it, so what is ordered here is what the
  // shown amount was quoted for.
  if (payEnabled()) order_->place(request());
}

QString RenewSheetModel::planLine() const {
  if (!shop_) return {};
  const auto l10n = currentAppLocalizations();
  // A device and its count stay on one line when the title wraps in a narrow sheet.
  const QString seats =
      seatsSummary(*l10n, seats_).replace(QStringLiteral(" × "), QStringLiteral("\u00A0×\u00A0"));
  return shopPlanName(*l10n, plan_) + (seats.isEmpty() ? QString() : QStringLiteral(" · ") + seats);
}

QString RenewSheetModel::expiryLine() const {
  if (!shop_ || !shop_->account.expiresAt) return {};
  const auto l10n = currentAppLocalizations();
  return l10n->shopExpires(expiryDate(shop_->account)) + QStringLiteral(" · ") +
         l10n->shopRenewDesc();
}

void RenewSheetModel::resumePending() {
  if (shop_ && shop_->account.pendingOrder) order_->resume(*shop_->account.pendingOrder);
}

QString RenewSheetModel::pendingOrder() const {
  return shop_ ? QString::fromStdString(shop_->account.pendingOrder.value_or("")) : QString();
}

QString RenewSheetModel::quoteError() const {
  return quoteError_ ? views::gatewayErrorText(quoteError_, *currentAppLocalizations()) : QString();
}

QString RenewSheetModel::payTitle() const {
  if (!shop_) return {};
  const auto l10n = currentAppLocalizations();
  return shopPlanName(*l10n, plan_) + QStringLiteral(" · ") + shopPeriodName(*l10n, period_);
}

QString RenewSheetModel::payAmount() const {
  // A dash stands in while a quote is awaited or has failed.
  return quote_ ? formatCents(quote_->totalCents) : QStringLiteral("—");
}

QString RenewSheetModel::payLabel() const {
  const auto l10n = currentAppLocalizations();
  // Without payment methods there is nothing to pay with here, so the button offers to submit the
  // order.
  return shop_ && !shop_->paymentMethods.empty() ? l10n->homeRenew() : l10n->shopSubmitOrder();
}

bool RenewSheetModel::payEnabled() const { return shop_ && quote_ && order_->canPay(*shop_); }

CheckoutModel* RenewSheetModel::checkout() const { return order_->checkout(); }
CheckoutModel* RenewSheetModel::resumed() const { return order_->resumed(); }

}  // namespace tw::shop

#include "moc_renew_sheet_model.cpp"
