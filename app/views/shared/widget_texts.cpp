/*
 * Turns times and widths into what list widgets show; an invalid time gives an empty string or
 * false. No state is kept, and lastUpdateDesc() only supplies the current time to
 * lastUpdateDescAt().
 */
#include "views/shared/widget_texts.h"

#include <algorithm>

#include "common/last_update_desc.h"
#include "l10n/app_localizations.h"

namespace tw::widgets {

namespace {

DateTime toDateTime(const QDateTime& t) { return fromEpochMicros(t.toMSecsSinceEpoch() * 1000); }

}  // namespace

QString WidgetTexts::lastUpdateDescAt(const QDateTime& time, bool shortForm, const QDateTime& now) {
  if (!time.isValid()) return {};
  try {
    const auto catalog = currentAppLocalizations();
    return getLastUpdateTimeDesc(toDateTime(time), *catalog, shortForm, toDateTime(now));
  } catch (const l10n::LocalizationsNotLoadedError&) {
    qWarning("The age of an update was read before the catalogs were loaded");
    return {};
  }
}

QString WidgetTexts::lastUpdateDesc(const QDateTime& time, bool shortForm) {
  return lastUpdateDescAt(time, shortForm, QDateTime::currentDateTime());
}

QString WidgetTexts::expireDate(const QDateTime& time) {
  if (!time.isValid()) return {};
  // Local time decides the day: 23:30 UTC on 31 January reads as 1 February at UTC+8.
  return time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd"));
}

bool WidgetTexts::isPast(const QDateTime& time) {
  return time.isValid() && time < QDateTime::currentDateTime();
}

bool WidgetTexts::fitsExpire(double titleWidth, double availableWidth, double labelWidth,
                             double expireWidth) {
  // With W = 200, L = 40 and E = 60, 92 is left: a title of 300 needs min(300, 100) = 100, so
  // false; a title of 80 gives true.
  return availableWidth - (labelWidth + expireWidth + 8) >=
         std::min(titleWidth, availableWidth / 2);
}

}  // namespace tw::widgets

#include "moc_widget_texts.cpp"
