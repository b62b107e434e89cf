/*
 * Holds the traffic pack chosen from a shop and passes its price to a SheetOrder, which places the
 * order and reports back through signals. The shop and the container's services may arrive in
 * either order, so both arrivals start the order with what is known by then. The slot, the pack
 * copied from it and the order's amount describe one selection and have to change together. The
 * pay bar's texts are computed on demand from that state, so a change ends in changed() for the
 * bindings to follow.
 */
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

// Sizes 100, 1024, 1024 give slot 1, as the first match wins; 100, 500 give slot 0.
int firstPackSlot(const std::vector<gateway::TrafficPack>& packs) {
  auto tb = std::find_if(packs.begin(), packs.end(), [](const auto& p) { return p.gb == 1024; });
  if (tb != packs.end()) return static_cast<int>(tb - packs.begin());
  return packs.empty() ? -1 : 0;
}

std::optional<gateway::TrafficPack> firstPack(const std::vector<gateway::TrafficPack>& packs) {
  const int slot = firstPackSlot(packs);
  // The -1 of an empty list has to stop here: cast to size_t it would index far past the end.
  if (slot < 0) return std::nullopt;
  return packs[static_cast<size_t>(slot)];
}

TrafficSheetModel::TrafficSheetModel(QObject* parent)
    : ui::ViewModel(nullptr, parent), order_(new SheetOrder(this)) {
  connect(order_, &SheetOrder::changed, this, &TrafficSheetModel::changed);
  connect(order_, &SheetOrder::resumeReady, this, &TrafficSheetModel::resumeReady);
  // Connected after the forwarding above, so listeners of this model's resumeReady hear it before
  // the page opens.
  connect(order_, &SheetOrder::resumeReady, this,
          [this] { openCheckoutPage(container(), order_->resumed()); });
  connect(order_, &SheetOrder::pendingEnded, this, [this] {
    // shop_ is this model's own copy: once reset here, pendingOrder() turns empty and
    // resumePending() does nothing.
    if (shop_) shop_->account.pendingOrder.reset();
    emit changed();
  });
  // Every text follows a change of language at once.
  watch(loadedLocaleProvider, [this](const std::optional<std::string>&) {
    refreshPacks();
    order_->relabel();
    emit changed();
  });
  // A shop given while the sheet is built can be ordered once the sheet has its container, and
  // again on the container of a scope found later.
  whenBound([this](state::Container& c) {
    // Kept even without a shop, so that a later start() can pass them on.
    services_ = c.read(shopServicesProvider);
    if (!shop_) return;
    order_->start(services_, *shop_);
    emit changed();
  });
}

QObject* TrafficSheetModel::shop() const { return snapshot_; }

void TrafficSheetModel::setShop(QObject* snapshot) {
  auto* s = qobject_cast<ShopSnapshot*>(snapshot);
  // Null or an object of another type leaves the current shop in place, and the same snapshot
  // again does not reset the chosen pack.
  if (!s || s == snapshot_) return;
  snapshot_ = s;
  start(s->shop());
}

void TrafficSheetModel::start(const gateway::ShopInfo& shop) {
  shop_ = shop;
  slot_ = firstPackSlot(shop.packs);
  pack_ = firstPack(shop.packs);
  // Without packs the amount is cleared, so the price of an earlier shop cannot stay behind.
  order_->setAmount(pack_ ? std::optional<std::int64_t>(pack_->amountCents) : std::nullopt);
  order_->start(services_, shop);
  refreshPacks();
  emit changed();
}

void TrafficSheetModel::refreshPacks() {
  // The rows are built from slot_, so callers update it first.
  if (shop_) packs_.set(::tw::shop::packRows(*currentAppLocalizations(), shop_->packs, slot_));
}

void TrafficSheetModel::choosePack(int slot) {
  // With three packs only slots 0 to 2 pass; any other keeps the selection.
  if (!shop_ || slot < 0 || slot >= static_cast<int>(shop_->packs.size())) return;
  slot_ = slot;
  pack_ = shop_->packs[static_cast<size_t>(slot)];
  order_->setAmount(pack_->amountCents);
  refreshPacks();
  emit changed();
}

void TrafficSheetModel::chooseMethod(const QString& id) { order_->chooseMethod(id.toStdString()); }

void TrafficSheetModel::pay() {
  // payEnabled() is true only with a pack, which makes the dereference valid. Only the size goes
  // along here; the price was given with setAmount().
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
  // Without payment methods there is nothing to pay with yet, so the button speaks of submitting
  // the order.
  return shop_ && !shop_->paymentMethods.empty() ? l10n->shopBuyNow() : l10n->shopSubmitOrder();
}

// The order of the tests matters: shop_ is dereferenced only once it is known to be set.
bool TrafficSheetModel::payEnabled() const { return shop_ && pack_ && order_->canPay(*shop_); }

CheckoutModel* TrafficSheetModel::checkout() const { return order_->checkout(); }
CheckoutModel* TrafficSheetModel::resumed() const { return order_->resumed(); }

}  // namespace tw::shop

#include "moc_traffic_sheet_model.cpp"
