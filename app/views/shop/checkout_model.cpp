/*
 * Takes one order from the choice of a method to its end. stage() is derived from order_ and
 * payment_, so whatever changes either must emit changed(). pay() leads to paid(), which either
 * ends in finished() or starts the poll, and each applied poll answer replaces order_ whole.
 * Asynchronous callbacks first test that the model still exists, then gone_, because the model can
 * outlive the page that showed it.
 */
#include "views/shop/checkout_model.h"

#include <QUrl>
#include <algorithm>
#include <map>

#include "l10n/app_localizations.h"
#include "platform/async/scheduler.h"
#include "views/shared/gateway_failure_alert.h"
#include "views/shared/screen_notice.h"
#include "views/shared/view_requests.h"
#include "views/shop/shop_labels.h"
#include "views/shop/shop_rows.h"
#include "views/shop/shop_services.h"

namespace tw::shop {

using gateway::OrderStatus;

namespace {

// The method each order was last asked to be paid with in this run: an unfinished order resumed
// later shows it again. The gateway does not say.
std::map<std::string, std::string>& methodsAsked() {
  // Shared by all checkouts and kept in memory only, so a second model for the same order finds
  // the method under its trade number.
  static std::map<std::string, std::string> asked;
  return asked;
}

}  // namespace

CheckoutModel::CheckoutModel(std::shared_ptr<const ShopServices> services, gateway::ShopOrder order,
                             std::vector<gateway::PaymentMethod> methods,
                             std::optional<std::string> initialMethod, bool embedded,
                             QObject* parent)
    : QObject(parent),
      services_(std::move(services)),
      order_(std::move(order)),
      methodList_(std::move(methods)),
      embedded_(embedded) {
  connect(&pay_, &ui::Operation::runningChanged, this, &CheckoutModel::changed);
  connect(&cancel_, &ui::Operation::runningChanged, this, &CheckoutModel::changed);
  // Three sources in rising priority: a preselection made with a balance of 0 until setBalance()
  // brings the real one, the method this order was last asked to be paid with if it is still
  // offered, and initialMethod. The last two set methodGiven_, which keeps setBalance() from
  // replacing them.
  method_ = preselectedMethod(methodList_, 0, order_.totalCents);
  const auto asked = methodsAsked().find(order_.tradeNo);
  if (asked != methodsAsked().end() &&
      std::any_of(methodList_.begin(), methodList_.end(),
                  [&](const gateway::PaymentMethod& m) { return m.id == asked->second; })) {
    method_ = asked->second;
    methodGiven_ = true;
  }
  const bool inStore =
      methodList_.empty() && order_.totalCents > 0 && order_.status == OrderStatus::pending;
  if (inStore) {
    // The store confirms on its side; the checkout only watches.
    startPolling();
  } else if (initialMethod) {
    method_ = *initialMethod;
    methodGiven_ = true;
    std::weak_ptr<bool> alive = alive_;
    // Posted, so that the payment does not start inside the constructor. The model may be
    // destroyed or left before the task runs, hence both tests.
    async::Scheduler::require().post([this, alive] {
      if (alive.lock() && !gone_) pay();
    });
  }
  refreshMethods();
}

CheckoutModel::~CheckoutModel() {
  *alive_ = false;
  pollTimer_.cancel();
}

bool CheckoutModel::done() const {
  return order_.status == OrderStatus::completed || order_.status == OrderStatus::processing;
}

CheckoutModel::Stage CheckoutModel::stage() const {
  if (done()) return Paid;
  if (order_.status == OrderStatus::cancelled) return Cancelled;
  // The order's status has been tested first, so a paid order is Paid even while payment_ still
  // holds a code to scan. Free comes before the empty method list: an order of 0 cents without
  // methods is Free, not InStore.
  if (!payment_ || payment_->type == "paid") {
    if (isFree()) return Free;
    return methodList_.empty() ? InStore : Choose;
  }
  return Waiting;
}

QString CheckoutModel::summaryTitle() const {
  if (!order_.quote) return {};
  const auto l10n = currentAppLocalizations();
  const gateway::ShopQuote& q = *order_.quote;
  // A traffic pack is titled by its size; other kinds by plan and period.
  if (q.kind == "traffic")
    return l10n->shopAddTraffic() + QStringLiteral(" · ") + packSize(q.addTrafficGb);
  return shopPlanName(*l10n, q.plan) + QStringLiteral(" · ") + shopPeriodName(*l10n, q.period);
}

QString CheckoutModel::summaryPrice() const {
  return order_.quote ? formatCents(order_.quote->priceCents) : QString();
}

QString CheckoutModel::summaryDetail() const {
  if (!order_.quote) return {};
  const auto l10n = currentAppLocalizations();
  const gateway::ShopQuote& q = *order_.quote;
  QString text = seatsSummary(*l10n, toShopSeats(q.seats));
  if (q.kind == "buy") {
    if (!text.isEmpty()) text += QStringLiteral(" · ");
    text += l10n->shopDaysTraffic(q.days, q.trafficGb);
  }
  return text;
}

QString CheckoutModel::balance() const {
  return order_.balanceCents > 0 ? QStringLiteral("-") + formatCents(order_.balanceCents)
                                 : QString();
}

QString CheckoutModel::handling() const {
  return order_.handlingCents > 0 ? formatCents(order_.handlingCents) : QString();
}

QString CheckoutModel::amount() const {
  // A total of 1200 and a fee of 30 give 1230 cents. The balance part is only displayed by
  // balance() and is not subtracted here.
  return formatCents(order_.totalCents + order_.handlingCents);
}

QString CheckoutModel::payLabel() const {
  const auto l10n = currentAppLocalizations();
  return isFree() ? l10n->shopConfirmFree() : l10n->shopPayNow(amount());
}

bool CheckoutModel::payEnabled() const { return !busy() && (isFree() || method_.has_value()); }

QString CheckoutModel::qrData() const {
  // The stage is tested first because Waiting implies that payment_ is set; the dereference after
  // it relies on that.
  if (stage() != Waiting || payment_->type != "qrcode" || !payment_->data) return {};
  return QString::fromStdString(*payment_->data);
}

void CheckoutModel::chooseMethod(const QString& id) {
  method_ = id.toStdString();
  methodGiven_ = true;
  refreshMethods();
  emit changed();
}

void CheckoutModel::setBalance(std::int64_t cents) {
  // A late balance must not undo a choice already made by the user, an earlier payment attempt or
  // initialMethod.
  if (methodGiven_) return;
  method_ = preselectedMethod(methodList_, cents, order_.totalCents);
  refreshMethods();
  emit changed();
}

void CheckoutModel::refreshMethods() {
  methodRows_.set(::tw::shop::methodRows(*currentAppLocalizations(), methodList_, method_));
}

void CheckoutModel::pay() {
  if (busy() || gone_) return;
  if (!isFree() && !method_) return;
  // Noted before the request goes out, so the method is remembered even when the payment fails or
  // the page is left meanwhile.
  if (method_) methodsAsked()[order_.tradeNo] = *method_;
  std::weak_ptr<bool> alive = alive_;
  // A failure is told as the gateway's, also when the checkout has gone; nothing else is.
  pay_.run([this, alive]() -> async::Future<void> {
        // A free order may have no method; it is then sent with an empty one.
        return services_->checkout(order_.tradeNo, method_.value_or(""))
            .then([this, alive](const gateway::ShopPayment& payment) {
              if (!alive.lock() || gone_) return;
              paid(payment);
            })
            .catchError([](std::exception_ptr e) { views::showGatewayError(e); });
      })
      .ignore();
}

void CheckoutModel::paid(const gateway::ShopPayment& payment) {
  payment_ = payment;
  // Only the status is taken over from the payment; the other fields of order_ stay as they were
  // until a poll answers.
  order_.status = payment_->status;
  emit changed();
  if (payment_->type == "paid" || done()) {
    finished();
    return;
  }
  std::weak_ptr<bool> alive = alive_;
  const QUrl link(QString::fromStdString(payment_->data.value_or("")), QUrl::StrictMode);
  // A link must parse strictly and have a scheme to be opened. Anything else, a code to scan
  // included, goes straight to polling.
  if (payment_->type == "url" && link.isValid() && !link.scheme().isEmpty()) {
    // Polling starts whether or not something took the link.
    services_->openLink(*payment_->data).onDone([this, alive](const async::Future<bool>&) {
      if (alive.lock() && !gone_) startPolling();
    });
    return;
  }
  startPolling();
}

void CheckoutModel::startPolling() {
  // Starting again returns to the fast interval and forgets the time already polled.
  pollTimer_.cancel();
  pollInterval_ = kPollInterval;
  polledFor_ = async::Duration{0};
  pollTimer_ = async::Scheduler::require().periodic(pollInterval_, [this] { pollTick(); });
}

void CheckoutModel::pollTick() {
  // Time is counted in ticks, including those skipped below because an answer is still out. At
  // 3000 ms a tick, the 100th reaches 300000 and swaps the timer for the 15000 ms one, then still
  // polls. The interval test makes the swap happen once per start.
  polledFor_ += pollInterval_;
  if (pollInterval_ < kPollSlowInterval && polledFor_ >= kPollBackoffAfter) {
    pollTimer_.cancel();
    pollInterval_ = kPollSlowInterval;
    pollTimer_ = async::Scheduler::require().periodic(pollInterval_, [this] { pollTick(); });
  }
  // A slow answer is not asked for again on top of itself.
  if (pollInFlight_) return;
  pollInFlight_ = true;
  ++pollsSent_;
  std::weak_ptr<bool> alive = alive_;
  services_->fetchOrder(order_.tradeNo)
      .onDone([this, alive](const async::Future<gateway::ShopOrder>& f) {
        if (!alive.lock()) return;
        // Cleared before the next test can return, otherwise one failed poll would block all later
        // ones.
        pollInFlight_ = false;
        // A failed poll is quiet: the next tick asks again.
        if (gone_ || f.hasError() || !pollTimer_.isActive()) return;
        order_ = f.value();
        emit changed();
        if (done() || order_.status == OrderStatus::cancelled) {
          pollTimer_.cancel();
          finished();
        }
      });
}

void CheckoutModel::finished() {
  // Runs for a cancelled order too, since the shop's data changed either way; the paid notice is
  // limited to a done order and shown once per model.
  services_->invalidateAfterPayment();
  if (done() && !finishedOnce_) {
    finishedOnce_ = true;
    views::showScreenNotice(currentAppLocalizations()->shopPaid());
  }
}

void CheckoutModel::cancelOrder() {
  if (busy() || gone_) return;
  std::weak_ptr<bool> alive = alive_;
  cancel_
      .run([this, alive]() -> async::Future<void> {
        return services_->cancel(order_.tradeNo)
            .then([this, alive](const gateway::ShopOrder& order) {
              if (!alive.lock() || gone_) return;
              // Stopped before order_ is replaced, so that a poll still out finds the timer
              // inactive and cannot put the pending order back.
              pollTimer_.cancel();
              order_ = order;
              services_->invalidateShop();
              views::showScreenNotice(currentAppLocalizations()->shopCancelled());
              emit changed();
              // Sent after changed(), so the views already see the new order when they are asked
              // to close.
              emit closeRequested();
            })
            .catchError([](std::exception_ptr e) { views::showGatewayError(e); });
      })
      .ignore();
}

void CheckoutModel::leave() {
  if (gone_) return;
  // Set before left() is emitted, so a second call, even from a handler of that signal, returns at
  // once. Requests still out may finish, but their results are no longer applied.
  gone_ = true;
  pollTimer_.cancel();
  emit left();
}

void openCheckoutPage(state::Container& container, CheckoutModel* checkout) {
  if (!checkout) return;
  views::ViewArgs args;
  args.model = checkout;
  container.read(views::viewRequestsProvider)->open(views::PageId::ShopCheckout, args).ignore();
}

}  // namespace tw::shop

#include "moc_checkout_model.cpp"
