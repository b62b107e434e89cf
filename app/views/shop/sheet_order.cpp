/*
 * Keeps the payment choice of a shop form and turns its order into a checkout. start() brings the
 * services and the offered methods; until then place() and resume() do nothing. setAmount() moves
 * the preselected method until chooseMethod() pins one. A placed order becomes checkout_, an
 * unfinished one read by resume() becomes resumed_, and both callbacks hold a weak alive_ so that
 * a late answer does not touch a destroyed object.
 */
#include "views/shop/sheet_order.h"

#include "l10n/app_localizations.h"
#include "views/shared/gateway_failure_alert.h"
#include "views/shop/checkout_model.h"
#include "views/shop/shop_labels.h"
#include "views/shop/shop_services.h"

namespace tw::shop {

SheetOrder::SheetOrder(QObject* parent) : QObject(parent) {
  connect(&operation_, &ui::Operation::runningChanged, this, &SheetOrder::changed);
}

SheetOrder::~SheetOrder() { *alive_ = false; }

// An amount set before the start still counts in the preselection, while an earlier choice of
// method is forgotten. changed() is not emitted here.
void SheetOrder::start(std::shared_ptr<const ShopServices> services,
                       const gateway::ShopInfo& shop) {
  services_ = std::move(services);
  offered_ = shop.paymentMethods;
  balanceCents_ = shop.account.balanceCents;
  methodChosen_ = false;
  method_ = preselectedMethod(offered_, balanceCents_, amountCents_);
  relabel();
}

void SheetOrder::setAmount(std::optional<std::int64_t> cents) {
  amountCents_ = cents;
  // From here on the amount is only stored. Before a choice, with the balance listed first and
  // holding 500, a rise from 400 to 800 moves the selection to the next method.
  if (methodChosen_) return;
  const auto next = preselectedMethod(offered_, balanceCents_, amountCents_);
  if (next == method_) return;
  method_ = next;
  relabel();
  emit changed();
}

void SheetOrder::relabel() {
  methods_.set(methodRows(*currentAppLocalizations(), offered_, method_));
}

void SheetOrder::chooseMethod(const std::string& id) {
  method_ = id;
  methodChosen_ = true;
  relabel();
  emit changed();
}

bool SheetOrder::canPay(const gateway::ShopInfo& shop) const {
  return !busy() && !shop.account.pendingOrder && (offered_.empty() || method_.has_value());
}

void SheetOrder::place(const gateway::ShopRequest& request) {
  if (busy() || !services_ || checkout_) return;
  std::weak_ptr<bool> alive = alive_;
  // The copy keeps the services alive until the order has ended, even when this object goes first.
  auto services = services_;
  // A refusal is told as the gateway's failure, so the task itself ends well.
  operation_
      .run([this, alive, services, request]() -> async::Future<void> {
        return services->createOrder(request)
            .then([this, alive](const gateway::ShopOrder& order) {
              if (!alive.lock()) return;
              // The embedded checkout pays by itself with the method chosen before the order
              // ("" for none): placing the order was the user's asking to pay.
              checkout_ =
                  new CheckoutModel(services_, order, offered_, method_.value_or(""), true, this);
              emit changed();
            })
            .catchError([](std::exception_ptr e) { views::showGatewayError(e); })
            .whenComplete([services] { services->invalidateShop(); });
      })
      .ignore();
}

void SheetOrder::resume(const std::string& tradeNo) {
  if (busy() || !services_ || resumed_) return;
  std::weak_ptr<bool> alive = alive_;
  auto services = services_;
  services->fetchOrder(tradeNo).onDone(
      [this, alive, services](const async::Future<gateway::ShopOrder>& f) {
        if (f.hasError()) {
          views::showGatewayError(f.error());
          services->invalidateShop();
          return;
        }
        // Without an owner no checkout is made, but the shop data is still dropped.
        if (!alive.lock()) {
          services->invalidateShop();
          return;
        }
        resumed_ = new CheckoutModel(services, f.value(), offered_, std::nullopt, false, this);
        resumed_->setBalance(balanceCents_);
        connect(resumed_, &CheckoutModel::left, this, &SheetOrder::resumeClosed);
        emit changed();
        emit resumeReady();
      });
}

void SheetOrder::resumeClosed() {
  bool ended = false;
  if (resumed_) {
    // Read before the checkout is let go. deleteLater() is needed because this slot runs inside
    // the checkout's own left() signal.
    ended = resumed_->ended();
    resumed_->deleteLater();
    resumed_ = nullptr;
  }
  if (services_) services_->invalidateShop();
  if (ended) emit pendingEnded();
  emit changed();
}

}  // namespace tw::shop

#include "moc_sheet_order.cpp"
