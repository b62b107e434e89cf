/*
 * Keeps the figures last announced and turns them into display text when asked. The base calls
 * recompute when an input changes, and the single changed signal makes QML read the texts again.
 */
#include "views/home/home_account_model.h"

#include "base/display_format.h"
#include "base/text_ext.h"
#include "views/shared/home_actions.h"

namespace tw::home {

namespace {
QString amount(std::int64_t bytes) {
  return QString::fromStdString(traffic(static_cast<double>(bytes)).show());
}
}  // namespace

HomeAccountModel::HomeAccountModel(QObject* parent) : HomeAccountModel(nullptr, parent) {}

HomeAccountModel::HomeAccountModel(state::Container* c, QObject* parent)
    : HomeAccountWatch(c, parent) {
  // Started here and not in the base's constructor, where a virtual call could not yet reach this
  // class's recompute.
  watchAccount();
}

QString HomeAccountModel::orDash(const std::string& text) {
  return text.empty() ? QStringLiteral("—") : QString::fromStdString(text);
}

void HomeAccountModel::recompute() {
  AccountFigures figures = accountFiguresOf(card(), session().account, usage(), isTv());
  // The card is compared too, because the used and total amounts, the share and the exhausted flag
  // read it directly and are not among the figures. The first pass is announced even when
  // everything is still empty.
  if (announced_ && figures == figures_ && card() == shownCard_) return;
  announced_ = true;
  figures_ = std::move(figures);
  shownCard_ = card();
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
  return card() ? amount(card()->traffic.usedBytes) : QString();
}

QString HomeAccountModel::totalAmount() const {
  return card() ? amount(card()->traffic.totalBytes) : QString();
}

QString HomeAccountModel::resetDate() const {
  return figures_.resetAt ? QString::fromStdString(ltr(localDateOf(*figures_.resetAt))) : QString();
}

void HomeAccountModel::renew() {
  if (renewBusy() || !card()) return;
  // Copied, since a reload can replace the card while the shop opens.
  auto shown = *card();
  auto& c = container();
  auto open = c.read(homeActionsProvider).openShop;
  renewing_.run([open, shown, &c] { return open(c, shown, true); }).ignore();
}

}  // namespace tw::home

#include "moc_home_account_model.cpp"
