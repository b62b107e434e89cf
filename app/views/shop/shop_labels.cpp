/*
 * Turns the shop's records into texts and holds the small sums the other shop code shares. The
 * functions keep no state; those with words take the catalog from the caller, so calling them
 * again after a change of language gives the new texts. roundedDivision() and preselectedMethod()
 * carry rules that the figures and the order forms rely on.
 */
#include "views/shop/shop_labels.h"

#include <QLocale>
#include <QStringList>
#include <algorithm>

#include "l10n/app_localizations.h"

namespace tw::shop {

using gateway::SeatKind;
using gateway::ShopPlan;

ShopSeats toShopSeats(const gateway::SeatCounts& counts) {
  return ShopSeats(counts.begin(), counts.end());
}

gateway::SeatCounts toSeatCounts(const ShopSeats& seats) {
  gateway::SeatCounts out;
  // Kinds at 0 stay in the form's list but are left out here, so a request does not name them.
  for (const auto& [kind, n] : seats)
    if (n > 0) out[kind] = n;
  return out;
}

std::int64_t seatCount(const ShopSeats& seats, SeatKind kind) {
  auto it =
      std::find_if(seats.begin(), seats.end(), [&](const auto& s) { return s.first == kind; });
  // A kind that is not listed counts as 0, so a first change can start from it.
  return it == seats.end() ? 0 : it->second;
}

std::int64_t seatTotal(const ShopSeats& seats) {
  std::int64_t total = 0;
  for (const auto& s : seats) total += s.second;
  return total;
}

QString formatCents(std::int64_t cents) {
  const std::int64_t rest = cents % 100;
  QString text = QStringLiteral("¥") + QString::number(cents / 100);
  // The cents are padded to two digits: 1905 gives ¥19.05, while 2000 has no rest and gives ¥20.
  if (rest != 0) text += QStringLiteral(".%1").arg(rest, 2, 10, QLatin1Char('0'));
  return text;
}

QString shopPeriodName(const AppLocalizations& l10n, const std::string& period) {
  if (period == "monthly") return l10n.shopPeriodMonthly();
  if (period == "quarterly") return l10n.shopPeriodQuarterly();
  if (period == "half_yearly") return l10n.shopPeriodHalfYearly();
  if (period == "yearly") return l10n.shopPeriodYearly();
  if (period == "two_yearly") return l10n.shopPeriodTwoYearly();
  return QString::fromStdString(period);
}

QString shopPlanName(const AppLocalizations& l10n, ShopPlan plan) {
  return plan == ShopPlan::premium ? l10n.shopPlanPremium() : l10n.shopPlanNormal();
}

QString seatKindName(const AppLocalizations& l10n, SeatKind kind) {
  switch (kind) {
    case SeatKind::big:
      return l10n.shopSeatBig();
    case SeatKind::phone:
      return l10n.shopSeatPhone();
    case SeatKind::any:
      break;
  }
  return l10n.shopSeatAny();
}

QString seatKindHint(const AppLocalizations& l10n, SeatKind kind) {
  switch (kind) {
    case SeatKind::big:
      return l10n.shopSeatBigHint();
    case SeatKind::phone:
      return l10n.shopSeatPhoneHint();
    case SeatKind::any:
      break;
  }
  return l10n.shopSeatAnyHint();
}

QString seatsSummary(const AppLocalizations& l10n, const ShopSeats& seats) {
  QStringList parts;
  for (const auto& [kind, n] : seats)
    if (n > 0) parts << seatKindName(l10n, kind) + QStringLiteral(" × ") + QString::number(n);
  return parts.join(QStringLiteral(" · "));
}

QString discountLabel(const AppLocalizations& l10n, std::int64_t pct) {
  QString number;
  if (QString::fromStdString(AppLocalizations::localeName()).startsWith(QStringLiteral("zh"))) {
    // In Chinese the remaining share is told in tenths, so 80 becomes 8 and 95 becomes 9.5. The
    // other languages get the part taken off, 20 and 5.
    number = pct % 10 == 0 ? QString::number(pct / 10)
                           : QString::number(static_cast<double>(pct) / 10.0, 'g',
                                             QLocale::FloatingPointShortest);
  } else {
    number = QString::number(100 - pct);
  }
  return l10n.shopPercentOff(number);
}

QString packSize(std::int64_t gb) {
  // Sizes from 1024 on are told in TB: 1536 gives 1.5 TB.
  if (gb < 1024) return QString::number(gb) + QStringLiteral(" GB");
  const double tb = static_cast<double>(gb) / 1024.0;
  // Shortest text that reads back as the same double; whole numbers without a point.
  return QString::number(tb, 'g', QLocale::FloatingPointShortest) + QStringLiteral(" TB");
}

std::int64_t roundedDivision(std::int64_t a, std::int64_t b) {
  // The sign is moved to the dividend first, so the recursion below ends with both numbers
  // positive. 7 / -2 becomes -7 / 2, and then -(7 / 2).
  if (b < 0) {
    a = -a;
    b = -b;
  }
  if (a < 0) return -roundedDivision(-a, b);
  // The remainder is doubled and compared, which avoids fractions: 7 / 2 has remainder 1, 2 >= 2
  // rounds up to 4; 7 / 3 gives 2 >= 3, which is false, and stays 2.
  return a / b + (2 * (a % b) >= b ? 1 : 0);
}

bool isBalanceMethod(const gateway::PaymentMethod& method) { return method.id == "balance"; }

std::optional<std::string> preselectedMethod(const std::vector<gateway::PaymentMethod>& methods,
                                             std::int64_t balanceCents,
                                             std::optional<std::int64_t> amountCents) {
  if (methods.empty()) return std::nullopt;
  for (const gateway::PaymentMethod& m : methods)
    if (!isBalanceMethod(m) || (amountCents && balanceCents > 0 && balanceCents >= *amountCents))
      return m.id;
  // Reached when only balance methods are offered and none covers the amount: one is still
  // selected.
  return methods.front().id;
}

}  // namespace tw::shop
