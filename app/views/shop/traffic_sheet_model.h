// TrafficSheetModel: the traffic sheet: the packs (1 TB chosen first when listed), the payment
// method and the pay bar, ordered at the listed price without a quote, then the checkout.
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QAbstractItemModel>
#include <QString>
#include <memory>
#include <optional>

#include "gateway/shop_records.h"
#include "viewkit/view_model.h"
#include "views/shop/sheet_order.h"

namespace tw::shop {

class ShopSnapshot;
struct ShopServices;

class TrafficSheetModel : public ui::ViewModel {
  Q_OBJECT
  QML_ELEMENT
  Q_MOC_INCLUDE("views/shop/checkout_model.h")
  Q_PROPERTY(QObject* shop READ shop WRITE setShop NOTIFY changed FINAL)
  Q_PROPERTY(QString pendingOrder READ pendingOrder NOTIFY changed FINAL)
  Q_PROPERTY(QAbstractItemModel* packs READ packs CONSTANT FINAL)
  Q_PROPERTY(QAbstractItemModel* methods READ methods CONSTANT FINAL)
  Q_PROPERTY(bool offersMethods READ offersMethods NOTIFY changed FINAL)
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
  explicit TrafficSheetModel(QObject* parent = nullptr);

  QObject* shop() const;
  void setShop(QObject* snapshot);
  void start(const gateway::ShopInfo& shop);

  QString pendingOrder() const;
  QAbstractItemModel* packs() { return &packs_; }
  QAbstractItemModel* methods() { return order_->methods(); }
  const PackRowsModel& packRows() const { return packs_; }
  bool offersMethods() const { return shop_ && !shop_->paymentMethods.empty(); }
  QString payTitle() const;
  QString payAmount() const;
  QString payLabel() const;
  bool payEnabled() const;
  bool busy() const { return order_->busy(); }
  ui::Operation* orderOperation() { return order_->operation(); }
  CheckoutModel* checkout() const;
  CheckoutModel* resumed() const;

  // By the pack's place in the shop's list (its card's slot).
  Q_INVOKABLE void choosePack(int slot);
  Q_INVOKABLE void chooseMethod(const QString& id);
  Q_INVOKABLE void pay();
  // The unfinished order's "Continue": its checkout as a page of its own (resumeReady).
  Q_INVOKABLE void resumePending();

  const std::optional<gateway::TrafficPack>& pack() const { return pack_; }

 signals:
  void changed();
  void resumeReady();

 private:
  void refreshPacks();

  ShopSnapshot* snapshot_ = nullptr;
  // The container's, once the sheet has one: orders wait for it.
  std::shared_ptr<const ShopServices> services_;
  std::optional<gateway::ShopInfo> shop_;
  std::optional<gateway::TrafficPack> pack_;
  int slot_ = -1;  // pack_'s place in the shop's list
  // Keyed by place: two packs of one size are two rows.
  PackRowsModel packs_{&PackRow::slot};
  SheetOrder* order_;
};

// The 1024 GB pack when listed, else the first; none without packs.
std::optional<gateway::TrafficPack> firstPack(const std::vector<gateway::TrafficPack>& packs);
// Its place in the list; -1 without packs.
int firstPackSlot(const std::vector<gateway::TrafficPack>& packs);

}  // namespace tw::shop
