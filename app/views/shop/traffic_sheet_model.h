// TrafficSheetModel: the traffic sheet: the packs (1 TB chosen first when listed), the payment
// method and the pay bar, ordered at the listed price without a quote, then the checkout.
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QString>
#include <memory>
#include <optional>

#include "gateway/shop_records.h"
#include "viewkit/view_model.h"
#include "views/shop/sheet_order.h"
#include "views/shared/value_rows_model.h"

namespace tw::shop {

class ShopSnapshot;
struct ShopServices;

class TrafficSheetModel : public ui::ViewModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QObject* shop READ shop WRITE setShop NOTIFY changed FINAL)
  Q_PROPERTY(QString pendingOrder READ pendingOrder NOTIFY changed FINAL)
  Q_PROPERTY(QObject* packs READ packs CONSTANT FINAL)
  Q_PROPERTY(QObject* methods READ methods CONSTANT FINAL)
  Q_PROPERTY(QString payTitle READ payTitle NOTIFY changed FINAL)
  Q_PROPERTY(QString payAmount READ payAmount NOTIFY changed FINAL)
  Q_PROPERTY(QString payLabel READ payLabel NOTIFY changed FINAL)
  Q_PROPERTY(bool payEnabled READ payEnabled NOTIFY changed FINAL)
  Q_PROPERTY(bool busy READ busy NOTIFY changed FINAL)
  Q_PROPERTY(QObject* checkout READ checkout NOTIFY changed FINAL)

 public:
  explicit TrafficSheetModel(QObject* parent = nullptr);

  QObject* shop() const;
  void setShop(QObject* snapshot);
  void start(const gateway::ShopInfo& shop);

  QString pendingOrder() const;
  QObject* packs() const { return packs_; }
  QObject* methods() const { return order_->methods(); }
  QString payTitle() const;
  QString payAmount() const;
  QString payLabel() const;
  bool payEnabled() const;
  bool busy() const { return order_->busy(); }
  QObject* checkout() const;

  Q_INVOKABLE void choosePack(qint64 gb);
  Q_INVOKABLE void chooseMethod(const QString& id);
  Q_INVOKABLE void pay();
  // The unfinished order's "Continue": its checkout in the sheet.
  Q_INVOKABLE void resumePending();

  const std::optional<gateway::TrafficPack>& pack() const { return pack_; }

 signals:
  void changed();

 private:
  void refreshPacks();

  ShopSnapshot* snapshot_ = nullptr;
  // The container's, once the sheet has one: orders wait for it.
  std::shared_ptr<const ShopServices> services_;
  std::optional<gateway::ShopInfo> shop_;
  std::optional<gateway::TrafficPack> pack_;
  views::ValueRowsModel* packs_;
  SheetOrder* order_;
};

// The 1024 GB pack when listed, else the first; none without packs.
std::optional<gateway::TrafficPack> firstPack(const std::vector<gateway::TrafficPack>& packs);

}  // namespace tw::shop
