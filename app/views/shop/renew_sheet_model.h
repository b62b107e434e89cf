// RenewSheetModel: the renewal sheet: the running plan with its devices for a period the user
// picks, quoted at once on every change (only the newest answer applied) with what the quote is
// made of, then the embedded checkout of the order.
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QAbstractItemModel>
#include <QString>
#include <exception>
#include <memory>
#include <optional>

#include "gateway/shop_records.h"
#include "viewkit/view_model.h"
#include "views/shop/requoter.h"
#include "views/shop/sheet_order.h"
#include "views/shop/shop_labels.h"

namespace tw::shop {

class ShopSnapshot;
struct ShopServices;

class RenewSheetModel : public ui::ViewModel {
  Q_OBJECT
  QML_ELEMENT
  Q_MOC_INCLUDE("views/shop/checkout_model.h")
  Q_PROPERTY(QObject* shop READ shop WRITE setShop NOTIFY changed FINAL)
  Q_PROPERTY(QString planLine READ planLine NOTIFY changed FINAL)
  Q_PROPERTY(QString expiryLine READ expiryLine NOTIFY changed FINAL)
  Q_PROPERTY(QString pendingOrder READ pendingOrder NOTIFY changed FINAL)
  Q_PROPERTY(QAbstractItemModel* periods READ periods CONSTANT FINAL)
  Q_PROPERTY(QAbstractItemModel* methods READ methods CONSTANT FINAL)
  // The quote's price, what came off it and the amount to pay; empty without a quote.
  Q_PROPERTY(QAbstractItemModel* summary READ summary CONSTANT FINAL)
  Q_PROPERTY(QString quoteError READ quoteError NOTIFY changed FINAL)
  Q_PROPERTY(bool offersTraffic READ offersTraffic NOTIFY changed FINAL)
  Q_PROPERTY(bool offersMethods READ offersMethods NOTIFY changed FINAL)
  Q_PROPERTY(bool hasQuote READ hasQuote NOTIFY changed FINAL)
  Q_PROPERTY(QString payTitle READ payTitle NOTIFY changed FINAL)
  Q_PROPERTY(QString payAmount READ payAmount NOTIFY changed FINAL)
  Q_PROPERTY(QString payLabel READ payLabel NOTIFY changed FINAL)
  Q_PROPERTY(bool payEnabled READ payEnabled NOTIFY changed FINAL)
  Q_PROPERTY(bool busy READ busy NOTIFY changed FINAL)
  Q_PROPERTY(tw::ui::Operation* orderOperation READ orderOperation CONSTANT FINAL)
  Q_PROPERTY(tw::shop::CheckoutModel* checkout READ checkout NOTIFY changed FINAL)
  // The unfinished order's checkout page while it is open.
  Q_PROPERTY(tw::shop::CheckoutModel* resumed READ resumed NOTIFY changed FINAL)

 public:
  explicit RenewSheetModel(QObject* parent = nullptr);

  QObject* shop() const;
  void setShop(QObject* snapshot);
  // As setShop, from C++; quoted once the sheet has its container.
  void start(const gateway::ShopInfo& shop);

  QString planLine() const;
  QString expiryLine() const;
  QString pendingOrder() const;
  QAbstractItemModel* periods() { return &periods_; }
  QAbstractItemModel* methods() { return order_->methods(); }
  QAbstractItemModel* summary() { return &summary_; }
  const PeriodRowsModel& periodRows() const { return periods_; }
  const SummaryRowsModel& summaryRows() const { return summary_; }
  QString quoteError() const;
  bool offersTraffic() const { return shop_ && !shop_->packs.empty(); }
  bool offersMethods() const { return shop_ && !shop_->paymentMethods.empty(); }
  bool hasQuote() const { return quote_.has_value(); }
  QString payTitle() const;
  QString payAmount() const;
  QString payLabel() const;
  bool payEnabled() const;
  bool busy() const { return order_->busy(); }
  ui::Operation* orderOperation() { return order_->operation(); }
  CheckoutModel* checkout() const;
  CheckoutModel* resumed() const;

  Q_INVOKABLE void setPeriod(const QString& period);
  Q_INVOKABLE void chooseMethod(const QString& id);
  Q_INVOKABLE void pay();
  // The unfinished order's "Continue": its checkout as a page of its own (resumeReady).
  Q_INVOKABLE void resumePending();

  const std::string& period() const { return period_; }
  const std::optional<gateway::ShopQuote>& quote() const { return quote_; }

 signals:
  void changed();
  void resumeReady();

 private:
  void requote();
  void refreshRows();
  gateway::BuySeats request() const;

  ShopSnapshot* snapshot_ = nullptr;
  // The container's, once the sheet has one: quotes and orders wait for it.
  std::shared_ptr<const ShopServices> services_;
  std::optional<gateway::ShopInfo> shop_;
  gateway::ShopPlan plan_ = gateway::ShopPlan::normal;
  ShopSeats seats_;
  std::string period_;
  std::optional<gateway::ShopQuote> quote_;
  std::exception_ptr quoteError_;
  PeriodRowsModel periods_{&PeriodRow::period};
  SummaryRowsModel summary_{&SummaryRow::id};
  SheetOrder* order_;
  Requoter requoter_;
};

}  // namespace tw::shop
