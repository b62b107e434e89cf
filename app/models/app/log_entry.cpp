/*
 * Stamps log entries with local time: fromJson() overwrites whatever was read, while app() relies
 * on the field's default initializer.
 */
#include "models/app/log_entry.h"

#include <QDateTime>

#include "base/display_format.h"

namespace tw {

std::string logNowText() { return showFull(QDateTime::currentDateTime()); }

Log Log::fromJson(const Json& json) {
  Log out = readFields<Log>(json);
  out.dateTime = logNowText();
  return out;
}

Log Log::app(std::string text) {
  Log out;
  out.payload = std::move(text);
  return out;
}

}  // namespace tw
