// The age of a time as the views show it: "Just now", "5m ago", "3 days ago", "Unknown".
#pragma once

#include <QString>

#include "models/app/date_time.h"

namespace tw {

class AppLocalizations;

// "Unknown" for a local year of 1970 or earlier. Otherwise, with d the whole days since the
// time: years (d / 365) past 364 days, months (d / 30) past 29, else days, else whole hours,
// else whole minutes, else "Just now". `shortForm` takes the short messages ("3d ago").
QString getLastUpdateTimeDesc(DateTime time, const AppLocalizations& l10n, bool shortForm,
                              DateTime now = nowDateTime());

}  // namespace tw
