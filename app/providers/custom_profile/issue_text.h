// The texts of custom-profile issues: one message per issue, one text for a list, and the title
// of the alert that refuses a save.
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

#include "models/clash/custom_issue.h"

namespace tw {

class AppLocalizations;

QString customIssueMessage(const CustomIssue& issue, const AppLocalizations& l10n);
// One issue: its message alone; several: each behind "• ", one a line; none: empty.
QString customIssuesMessage(const std::vector<CustomIssue>& issues, const AppLocalizations& l10n);
// "Can't save", shown over the issue text when an editor refuses a save.
QString saveBlockedTitle(const AppLocalizations& l10n);

}  // namespace tw
