// CheckoutModel: one order's checkout: the summary, the payment method, the payment (a link
// opened outside, a code to scan, or paid at once), and the poll of the order every 3 seconds
// until it is paid or cancelled. A poll is skipped while the last one is still out, the polls
// slow down after a few minutes, and they stop when the checkout goes.
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QAbstractItemModel>
#include <QObject>
#include <QString>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gateway/shop_records.h"
#include "platform/async/timer.h"
#include "platform/state/container.h"
#include "viewkit/operation.h"
#include "views/shop/shop_rows.h"

namespace tw::shop {

struct ShopServices;

inline constexpr async::Duration kPollInterval{3000};
// After this long the order is asked for less often: a payment left open is rarely finished.
inline constexpr async::Duration kPollBackoffAfter{300000};
inline constexpr async::Duration kPollSlowInterval{15000};

class CheckoutModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the shop and its sheets")

 public:
  enum Stage { Paid, Cancelled, InStore, Choose, Free, Waiting };
  Q_ENUM(Stage)

 private:
  Q_PROPERTY(Stage stage READ stage NOTIFY changed FINAL)
  Q_PROPERTY(bool embedded READ embedded CONSTANT FINAL)
  Q_PROPERTY(QString summaryTitle READ summaryTitle NOTIFY changed FINAL)
  Q_PROPERTY(QString summaryPrice READ summaryPrice NOTIFY changed FINAL)
  Q_PROPERTY(QString summaryDetail READ summaryDetail NOTIFY changed FINAL)
  // "-¥1.20", or empty when nothing came from the balance.
  Q_PROPERTY(QString balance READ balance NOTIFY changed FINAL)
  // The payment method's fee the gateway adds to the amount to pay, or empty without one.
  Q_PROPERTY(QString handling READ handling NOTIFY changed FINAL)
  Q_PROPERTY(QString amount READ amount NOTIFY changed FINAL)
  Q_PROPERTY(QString tradeNo READ tradeNo NOTIFY changed FINAL)
  Q_PROPERTY(QAbstractItemModel* methods READ methods CONSTANT FINAL)
  Q_PROPERTY(QString payLabel READ payLabel NOTIFY changed FINAL)
  Q_PROPERTY(bool payEnabled READ payEnabled NOTIFY changed FINAL)
  // The text to draw as a QR code while waiting, else empty.
  Q_PROPERTY(QString qrData READ qrData NOTIFY changed FINAL)
  Q_PROPERTY(bool cancellable READ cancellable NOTIFY changed FINAL)
  Q_PROPERTY(bool busy READ busy NOTIFY changed FINAL)
  Q_PROPERTY(tw::ui::Operation* payOperation READ payOperation CONSTANT FINAL)
  Q_PROPERTY(tw::ui::Operation* cancelOperation READ cancelOperation CONSTANT FINAL)

 public:
  CheckoutModel(std::shared_ptr<const ShopServices> services, gateway::ShopOrder order,
                std::vector<gateway::PaymentMethod> methods,
                std::optional<std::string> initialMethod, bool embedded, QObject* parent = nullptr);
  ~CheckoutModel() override;

  Stage stage() const;
  bool embedded() const { return embedded_; }
  QString summaryTitle() const;
  QString summaryPrice() const;
  QString summaryDetail() const;
  QString balance() const;
  QString handling() const;
  QString amount() const;
  QString tradeNo() const { return QString::fromStdString(order_.tradeNo); }
  QAbstractItemModel* methods() { return &methodRows_; }
  const MethodRowsModel& methodRows() const { return methodRows_; }
  QString payLabel() const;
  bool payEnabled() const;
  QString qrData() const;
  bool cancellable() const { return order_.status == gateway::OrderStatus::pending; }
  // A payment or a cancel is under way.
  bool busy() const { return pay_.running() || cancel_.running(); }
  ui::Operation* payOperation() { return &pay_; }
  ui::Operation* cancelOperation() { return &cancel_; }

  Q_INVOKABLE void chooseMethod(const QString& id);
  // What the account holds: a method the user has not chosen is one that can pay that much.
  void setBalance(std::int64_t cents);
  Q_INVOKABLE void pay();
  Q_INVOKABLE void cancelOrder();
  // The page or sheet showing the checkout is gone: polling stops, nothing more is shown.
  Q_INVOKABLE void leave();
  // Done, once paid in a sheet: the sheet closes.
  Q_INVOKABLE void close() { emit closeRequested(); }

  // For tests.
  const gateway::ShopOrder& order() const { return order_; }
  const std::optional<std::string>& method() const { return method_; }
  bool polling() const { return pollTimer_.isActive(); }
  // Paid for, or cancelled: no longer the account's unfinished order.
  bool ended() const { return done() || order_.status == gateway::OrderStatus::cancelled; }
  int pollsSent() const { return pollsSent_; }

 signals:
  void changed();
  // The checkout asks to be closed (a successful cancel, Done once paid).
  void closeRequested();
  void left();

 private:
  bool done() const;
  bool isFree() const { return order_.totalCents == 0; }
  void paid(const gateway::ShopPayment& payment);
  void startPolling();
  void pollTick();
  void finished();
  void refreshMethods();

  std::shared_ptr<const ShopServices> services_;
  gateway::ShopOrder order_;
  std::vector<gateway::PaymentMethod> methodList_;
  std::optional<std::string> method_;
  bool methodGiven_ = false;  // chosen by the user, or the one the order was paid with before
  std::optional<gateway::ShopPayment> payment_;
  bool embedded_;
  ui::Operation pay_;
  ui::Operation cancel_;
  bool gone_ = false;
  bool finishedOnce_ = false;
  bool pollInFlight_ = false;
  int pollsSent_ = 0;
  async::Timer pollTimer_;
  async::Duration pollInterval_{0};
  async::Duration polledFor_{0};
  MethodRowsModel methodRows_{&MethodRow::id};
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The checkout's page over `checkout` (owned by its opener), shown from the place of the opener's
// page; nothing opens without a checkout.
void openCheckoutPage(state::Container& container, CheckoutModel* checkout);

}  // namespace tw::shop
