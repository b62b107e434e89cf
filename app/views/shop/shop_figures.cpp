/*
 * Works out the numbers and looks behind the shop's choice controls, without keeping any state.
 * periodChoices() prices each period by one device of the plan's reference kind and adds the
 * saving that savePct() finds against the monthly price. Amounts are whole cents, rounded by
 * roundedDivision().
 */
#include "views/shop/shop_figures.h"

#include <QTextBoundaryFinder>

#include "l10n/app_localizations.h"
#include "views/shop/shop_labels.h"

namespace tw::shop {

using gateway::SeatKind;
using gateway::ShopPlan;

// The same kind that oneSeat() starts a plan with, so the compared prices are those of a first
// device.
SeatKind referenceKind(ShopPlan plan) {
  return plan == ShopPlan::premium ? SeatKind::phone : SeatKind::any;
}

std::optional<std::int64_t> savePct(const gateway::SeatPrice& price,
                                    const std::optional<gateway::SeatPrice>& monthly) {
  if (!monthly || price.days <= 31 || monthly->amountCents == 0) return std::nullopt;
  const std::int64_t months = roundedDivision(price.days, 30);
  if (months == 0) return std::nullopt;
  // 100 − a·100/(m·n) = (100·m·n − 100·a) / (m·n), rounded once.
  const std::int64_t base = monthly->amountCents * months;
  // A monthly price of 1000 and 9600 for 365 days: 365 / 30 rounds to 12 months, the base is 12000
  // and the saving 20. A period dearer than its months gives a negative number.
  return roundedDivision(100 * base - 100 * price.amountCents, base);
}

std::vector<PeriodChoice> periodChoices(const gateway::ShopInfo& shop, ShopPlan plan) {
  const SeatKind kind = referenceKind(plan);
  const auto monthly = shop.price(plan, kind, "monthly");
  std::vector<PeriodChoice> out;
  for (const std::string& period : shop.periods(plan)) {
    const auto price = shop.price(plan, kind, period);
    if (!price) continue;
    PeriodChoice c;
    c.period = period;
    c.amountCents = price->amountCents;
    c.days = price->days;
    c.trafficGb = price->trafficGb;
    // Multiplied before dividing so that the cents are rounded once: 9600 for 365 days is 288000 /
    // 365, or 789.
    if (price->days > 31) c.perMonthCents = roundedDivision(price->amountCents * 30, price->days);
    c.savePct = savePct(*price, monthly);
    out.push_back(std::move(c));
  }
  return out;
}

MethodLook methodLook(const AppLocalizations& l10n, const gateway::PaymentMethod& method) {
  // Id, name and icon are searched together in lower case, so a mark in one of them is enough.
  const QString text =
      QString::fromStdString(method.id + " " + method.name + " " + method.icon).toLower();
  const bool alipay =
      text.contains(QStringLiteral("alipay")) || text.contains(QStringLiteral("支付宝"));
  const bool usdt = text.contains(QStringLiteral("usdt"));
  MethodLook look;
  look.tone = alipay ? MethodTone::alipay : usdt ? MethodTone::usdt : MethodTone::primary;
  if (alipay)
    look.hint = l10n.shopPayHintAlipay();
  else if (usdt)
    look.hint = l10n.shopPayHintUsdt();
  if (usdt) {
    look.letter = QStringLiteral("U");
  } else {
    const QString name = QString::fromStdString(method.name);
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, name);
    // A whole grapheme is taken, so an emoji or a letter with combining marks is not cut. An empty
    // name has no next boundary and leaves the letter empty.
    const qsizetype end = graphemes.toNextBoundary();
    if (end > 0) look.letter = name.left(end);
  }
  return look;
}

QString methodToneColor(MethodTone tone) {
  switch (tone) {
    case MethodTone::alipay:
      return QStringLiteral("#1677FF");
    case MethodTone::usdt:
      return QStringLiteral("#26A17B");
    case MethodTone::primary:
      break;
  }
  return {};
}

std::int64_t perGbCents(const gateway::TrafficPack& pack) {
  // A pack of 0 GB gives 0 instead of dividing by zero.
  return pack.gb > 0 ? roundedDivision(pack.amountCents, pack.gb) : 0;
}

}  // namespace tw::shop
