/*
 * Turns an age into the largest unit that fits, testing from years down to minutes and flooring at
 * each step.
 */
#include "common/last_update_desc.h"

#include <chrono>
#include <cmath>

#include "l10n/app_localizations.h"

namespace tw {

QString getLastUpdateTimeDesc(DateTime time, const AppLocalizations& l10n, bool shortForm,
                              DateTime now) {
  // The zero epoch falls in 1969 or 1970 local time, so it reads as unknown.
  if (toLocalFields(time).year <= 1970) return l10n.unknown();
  using std::chrono::floor;
  const auto age = now - time;
  const auto days = static_cast<double>(floor<std::chrono::days>(age).count());
  if (days > 364) {
    const double years = std::floor(days / 365);
    return shortForm ? l10n.yearsAgoShort(years) : l10n.yearsAgo(years);
  }
  if (days > 29) {
    // Days 360 to 364 give 12 months, since years begin at 365.
    const double months = std::floor(days / 30);
    return shortForm ? l10n.monthsAgoShort(months) : l10n.monthsAgo(months);
  }
  if (days >= 1) return shortForm ? l10n.daysAgoShort(days) : l10n.daysAgo(days);
  const auto hours = static_cast<double>(floor<std::chrono::hours>(age).count());
  if (hours >= 1) return shortForm ? l10n.hoursAgoShort(hours) : l10n.hoursAgo(hours);
  const auto minutes = static_cast<double>(floor<std::chrono::minutes>(age).count());
  if (minutes >= 1) return shortForm ? l10n.minutesAgoShort(minutes) : l10n.minutesAgo(minutes);
  // A time in the future has a negative age and also ends here.
  return l10n.justNow();
}

}  // namespace tw
