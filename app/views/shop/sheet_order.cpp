#include "views/shop/sheet_order.h"

#include "l10n/app_localizations.h"
#include "views/shared/gateway_failure_alert.h"
#include "views/shop/checkout_model.h"
#include "views/shop/shop_rows.h"
#include "views/shop/shop_services.h"

namespace tw::shop {

SheetOrder::SheetOrder(QObject* parent)
    : QObject(parent), methods_(new views::ValueRowsModel(kMethodRoles, this)) {}

SheetOrder::~SheetOrder() { *alive_ = false; }

void SheetOrder::start(std::shared_ptr<const ShopServices> services,
                       const gateway::ShopInfo& shop) {
  services_ = std::move(services);
  offered_ = shop.paymentMethods;
  method_.reset();
  if (!offered_.empty()) method_ = offered_.front().id;
  methods_->setRows(methodRows(*currentAppLocalizations(), offered_, method_));
}

void SheetOrder::chooseMethod(const std::string& id) {
  method_ = id;
  methods_->setRows(methodRows(*currentAppLocalizations(), offered_, method_));
  emit changed();
}

bool SheetOrder::canPay(const gateway::ShopInfo& shop) const {
  return !busy_ && !shop.account.pendingOrder && (offered_.empty() || method_.has_value());
}

void SheetOrder::place(const gateway::ShopRequest& request) {
  if (busy_ || !services_ || checkout_) return;
  adopt(services_->createOrder(request));
}

void SheetOrder::resume(const std::string& tradeNo) {
  if (busy_ || !services_ || checkout_) return;
  adopt(services_->fetchOrder(tradeNo));
}

void SheetOrder::adopt(async::Future<gateway::ShopOrder> order) {
  busy_ = true;
  emit changed();
  std::weak_ptr<bool> alive = alive_;
  auto services = services_;
  order.onDone([this, alive, services](const async::Future<gateway::ShopOrder>& f) {
    if (f.hasError()) views::showGatewayError(f.error());
    services->invalidateShop();
    if (!alive.lock()) return;
    busy_ = false;
    if (!f.hasError())
      // The embedded checkout pays by itself with the chosen method ("" for none).
      checkout_ =
          new CheckoutModel(services, f.value(), offered_, method_.value_or(""), true, this);
    emit changed();
  });
}

}  // namespace tw::shop

#include "moc_sheet_order.cpp"
