#include "views/shop/traffic_sheet_model.h"

#include <algorithm>

#include "l10n/app_localizations.h"
#include "providers/app/runtime_providers.h"
#include "views/shop/checkout_model.h"
#include "views/shop/shop_figures.h"
#include "views/shop/shop_labels.h"
#include "views/shop/shop_rows.h"
#include "views/shop/shop_services.h"
#include "views/shop/shop_snapshot.h"

namespace tw::shop {

std::optional<gateway::TrafficPack> firstPack(const std::vector<gateway::TrafficPack>& packs) {
  auto tb = std::find_if(packs.begin(), packs.end(), [](const auto& p) { return p.gb == 1024; });
  if (tb != packs.end()) return *tb;
  if (packs.empty()) return std::nullopt;
  return packs.front();
}

TrafficSheetModel::TrafficSheetModel(QObject* parent)
    : ui::ViewModel(nullptr, parent), order_(new SheetOrder(this)) {
  connect(order_, &SheetOrder::changed, this, &TrafficSheetModel::changed);
  connect(order_, &SheetOrder::resumeReady, this, &TrafficSheetModel::resumeReady);
  connect(order_, &SheetOrder::resumeReady, this,
          [this] { openCheckoutPage(container(), order_->resumed()); });
  // Every text follows a change of language at once.
  watch(loadedLocaleProvider, [this](const std::optional<std::string>&) {
    refreshPacks();
    order_->relabel();
    emit changed();
  });
  // A shop given while the sheet is built can be ordered once the sheet has its container, and
  // again on the container of a scope found later.
  whenBound([this](state::Container& c) {
    services_ = c.read(shopServicesProvider);
    if (!shop_) return;
    order_->start(services_, *shop_);
    emit changed();
  });
}

QObject* TrafficSheetModel::shop() const { return snapshot_; }

void TrafficSheetModel::setShop(QObject* snapshot) {
  auto* s = qobject_cast<ShopSnapshot*>(snapshot);
  if (!s || s == snapshot_) return;
  snapshot_ = s;
  start(s->shop());
}

void TrafficSheetModel::start(const gateway::ShopInfo& shop) {
  shop_ = shop;
  pack_ = firstPack(shop.packs);
  order_->start(services_, shop);
  refreshPacks();
  emit changed();
}

void TrafficSheetModel::refreshPacks() {
  if (shop_)
    packs_.set(
        ::tw::shop::packRows(*currentAppLocalizations(), shop_->packs, pack_ ? pack_->gb : -1));
}

void TrafficSheetModel::choosePack(qint64 gb) {
  if (!shop_) return;
  auto it = std::find_if(shop_->packs.begin(), shop_->packs.end(),
                         [gb](const auto& p) { return p.gb == gb; });
  if (it == shop_->packs.end()) return;
  pack_ = *it;
  refreshPacks();
  emit changed();
}

void TrafficSheetModel::chooseMethod(const QString& id) { order_->chooseMethod(id.toStdString()); }

void TrafficSheetModel::pay() {
  if (payEnabled()) order_->place(gateway::BuyTraffic{pack_->gb});
}

void TrafficSheetModel::resumePending() {
  if (shop_ && shop_->account.pendingOrder) order_->resume(*shop_->account.pendingOrder);
}

QString TrafficSheetModel::pendingOrder() const {
  return shop_ ? QString::fromStdString(shop_->account.pendingOrder.value_or("")) : QString();
}

QString TrafficSheetModel::payTitle() const {
  const auto l10n = currentAppLocalizations();
  return l10n->shopAddTraffic() + (pack_ ? QStringLiteral(" · ") + packSize(pack_->gb) : QString());
}

QString TrafficSheetModel::payAmount() const {
  return pack_ ? formatCents(pack_->amountCents) : QStringLiteral("—");
}

QString TrafficSheetModel::payLabel() const {
  const auto l10n = currentAppLocalizations();
  return shop_ && !shop_->paymentMethods.empty() ? l10n->shopBuyNow() : l10n->shopSubmitOrder();
}

bool TrafficSheetModel::payEnabled() const { return shop_ && pack_ && order_->canPay(*shop_); }

CheckoutModel* TrafficSheetModel::checkout() const { return order_->checkout(); }
CheckoutModel* TrafficSheetModel::resumed() const { return order_->resumed(); }

}  // namespace tw::shop

#include "moc_traffic_sheet_model.cpp"
