// ShopSnapshot: shop data loaded by an entry point, handed to the sheet it opens.
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>

#include "gateway/shop_records.h"

namespace tw::shop {

class ShopSnapshot : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the shop's entry points")

 public:
  explicit ShopSnapshot(gateway::ShopInfo shop, QObject* parent = nullptr)
      : QObject(parent), shop_(std::move(shop)) {}
  const gateway::ShopInfo& shop() const { return shop_; }

 private:
  gateway::ShopInfo shop_;
};

}  // namespace tw::shop
