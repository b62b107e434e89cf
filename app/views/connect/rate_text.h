// rateText: a byte rate as the connect panel shows it.
#pragma once

#include <QString>

namespace tw::connect {

// "<value> <unit>/s", the amount in B, KB, MB, GB or TB.
QString rateText(double bytesPerSecond);

}  // namespace tw::connect
