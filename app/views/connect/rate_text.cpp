/*
 * Scales a byte rate with traffic() and adds "/s" to the unit it picks.
 */
#include "views/connect/rate_text.h"

#include "base/display_format.h"

namespace tw::connect {

QString rateText(double bytesPerSecond) {
  const TrafficText amount = traffic(bytesPerSecond);
  return QString::fromStdString(amount.value + " " + amount.unit + "/s");
}

}  // namespace tw::connect
