#include "views/home/home_account_model.h"

#include "common/base/display_format.h"
#include "common/base/text_ext.h"
#include "providers/gateway/gateway_data_holders.h"
#include "providers/gateway/gateway_session.h"
#include "providers/global_state.h"
#include "providers/setup/profile_lookups.h"
#include "views/home/home_actions.h"
#include "views/home/home_block.h"

namespace tw::home {

namespace {
QString amount(std::int64_t bytes) {
  return QString::fromStdString(traffic(static_cast<double>(bytes)).show());
}
}  // namespace

HomeAccountModel::HomeAccountModel(QObject* parent) : HomeAccountModel(nullptr, parent) {}

HomeAccountModel::HomeAccountModel(state::Container* c, QObject* parent) : ViewModel(c, parent) {
  isTv_ = container().read(homeActionsProvider).isTv;
  select(
      gatewaySessionProvider, [](const GatewaySessionState& s) { return s.account; },
      [this](const std::optional<gateway::GatewayAccount>& a) {
        account_ = a;
        recompute();
      });
  select(
      currentProfileProvider, [](const std::optional<Profile>& p) { return gatewayInfoOf(p); },
      [this](const std::optional<SubscriptionInfo>& usage) {
        usage_ = usage;
        recompute();
      });
  watch(gatewayAccountCardProvider,
        [this](const state::AsyncValue<std::optional<gateway::AccountCard>>& v) {
          const auto* value = v.valueOrNull();
          card_ = value ? *value : std::nullopt;
          recompute();
        });
}

QString HomeAccountModel::orDash(const std::string& text) {
  return text.empty() ? QStringLiteral("—") : QString::fromStdString(text);
}

void HomeAccountModel::recompute() {
  figures_ = accountFiguresOf(card_, account_, usage_, isTv_);
  emit changed();
}

QString HomeAccountModel::dataLeft() const {
  return figures_.dataLeft ? amount(*figures_.dataLeft) : QStringLiteral("—");
}

QString HomeAccountModel::expires() const {
  return figures_.expires ? QString::fromStdString(localDateOf(*figures_.expires))
                          : QStringLiteral("—");
}

QString HomeAccountModel::usedAmount() const {
  return card_ ? amount(card_->traffic.usedBytes) : QString();
}

QString HomeAccountModel::totalAmount() const {
  return card_ ? amount(card_->traffic.totalBytes) : QString();
}

QString HomeAccountModel::resetDate() const {
  return figures_.resetAt ? QString::fromStdString(ltr(localDateOf(*figures_.resetAt))) : QString();
}

void HomeAccountModel::renew() {
  if (renewBusy_ || !card_) return;
  renewBusy_ = true;
  emit changed();
  auto card = *card_;
  auto& c = container();
  auto open = c.read(homeActionsProvider).openShop;
  std::weak_ptr<char> alive = alive_;
  run([open, card, &c] {
    return open(c, card, true);
  }).onDone([this, alive](const async::Future<bool>& done) {
    done.ignore();
    if (!alive.lock()) return;
    renewBusy_ = false;
    emit changed();
  });
}

}  // namespace tw::home
