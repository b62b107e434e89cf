/*
 * Turns issues into display text by pairing the message key and arguments of each issue with a
 * localized lookup; the text of a list is assembled from the single ones.
 */
#include "providers/custom_profile/issue_text.h"

#include "l10n/app_localizations.h"

namespace tw {

QString customIssueMessage(const CustomIssue& issue, const AppLocalizations& l10n) {
  std::vector<std::string> args = customIssueMessageArgs(issue);
  // A filter issue names its field by the row's title, not by the field's key.
  if (const auto* f = std::get_if<InvalidFilterIssue>(&issue))
    args[0] = l10n.lookup(f->name).value_or(QString::fromStdString(f->name)).toStdString();
  std::vector<l10n::MessageArg> margs;
  // The message arguments are views into args, so args must be final before this loop and live
  // until the lookup.
  for (const auto& a : args) margs.emplace_back(std::string_view(a));
  // A key the lookup cannot resolve gives an empty text.
  return l10n.lookup(customIssueMessageKey(issue), margs).value_or(QString());
}

QString customIssuesMessage(const std::vector<CustomIssue>& issues, const AppLocalizations& l10n) {
  if (issues.size() == 1) return customIssueMessage(issues.front(), l10n);
  QStringList lines;
  for (const auto& issue : issues)
    lines << QStringLiteral("\u2022 ") + customIssueMessage(issue, l10n);
  return lines.join(QLatin1Char('\n'));
}

QString saveBlockedTitle(const AppLocalizations& l10n) { return l10n.cannotSave(); }

}  // namespace tw
