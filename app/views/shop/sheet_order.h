// SheetOrder: what the renewal and traffic sheets share: the payment method chosen before the
// order, placing the order, and the embedded checkout it turns into.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "gateway/shop_records.h"
#include "platform/async/future.h"
#include "views/shared/value_rows_model.h"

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
  views::ValueRowsModel* methods() const { return methods_; }
  bool busy() const { return busy_; }
  CheckoutModel* checkout() const { return checkout_; }
  // Not busy, no unfinished order, and a method chosen when any is offered.
  bool canPay(const gateway::ShopInfo& shop) const;
  void place(const gateway::ShopRequest& request);
  // The unfinished order's checkout, read afresh from the gateway.
  void resume(const std::string& tradeNo);

 signals:
  void changed();

 private:
  // Busy until the order arrives; then the checkout of it, or the failure's alert.
  void adopt(async::Future<gateway::ShopOrder> order);
  std::shared_ptr<const ShopServices> services_;
  std::vector<gateway::PaymentMethod> offered_;
  std::optional<std::string> method_;
  bool busy_ = false;
  views::ValueRowsModel* methods_;
  CheckoutModel* checkout_ = nullptr;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace tw::shop
