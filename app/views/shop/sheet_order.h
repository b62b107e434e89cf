// SheetOrder: what the renewal and traffic sheets share: the payment method chosen before the
// order, placing the order and the embedded checkout it turns into, and the unfinished order's
// checkout, opened as a page of its own.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "gateway/shop_records.h"
#include "platform/async/future.h"
#include "viewkit/operation.h"
#include "views/shop/shop_rows.h"

namespace tw::shop {

class CheckoutModel;
struct ShopServices;

class SheetOrder : public QObject {
  Q_OBJECT

 public:
  explicit SheetOrder(QObject* parent = nullptr);
  ~SheetOrder() override;

  void start(std::shared_ptr<const ShopServices> services, const gateway::ShopInfo& shop);
  const std::optional<std::string>& method() const { return method_; }
  void chooseMethod(const std::string& id);
  // The amount of the order the form would place (none while unknown): a method the user has not
  // chosen follows it, so the balance is not preselected when it cannot pay.
  void setAmount(std::optional<std::int64_t> cents);
  MethodRowsModel* methods() { return &methods_; }
  // Placing the order or reading the unfinished one.
  ui::Operation* operation() { return &operation_; }
  bool busy() const { return operation_.running(); }
  CheckoutModel* checkout() const { return checkout_; }
  // The unfinished order's checkout page while it is open, else null.
  CheckoutModel* resumed() const { return resumed_; }
  // Not busy, no unfinished order, and a method chosen when any is offered.
  bool canPay(const gateway::ShopInfo& shop) const;
  void place(const gateway::ShopRequest& request);
  // The unfinished order read afresh from the gateway, for a checkout page of its own with the
  // offered methods and none chosen: nothing is paid until the user asks.
  void resume(const std::string& tradeNo);
  // The texts of the methods again, after a change of language.
  void relabel();

 signals:
  void changed();
  // resumed() is ready to be pushed as a page.
  void resumeReady();
  // The unfinished order was paid or cancelled on its page: the account has none any more.
  void pendingEnded();

 private:
  void resumeClosed();

  std::shared_ptr<const ShopServices> services_;
  std::vector<gateway::PaymentMethod> offered_;
  std::optional<std::string> method_;
  bool methodChosen_ = false;
  std::int64_t balanceCents_ = 0;
  std::optional<std::int64_t> amountCents_;
  MethodRowsModel methods_{&MethodRow::id};
  ui::Operation operation_;
  CheckoutModel* checkout_ = nullptr;
  CheckoutModel* resumed_ = nullptr;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace tw::shop
