/*
 * Runs as a coroutine that first waits to learn which of the chosen groups are in use, then words
 * the question and waits for the answer.
 */
#include "views/custom_profile/group_delete.h"

#include <QStringList>
#include <string>
#include <vector>

#include "actions/profiles_action.h"
#include "l10n/app_localizations.h"
#include "providers/database/proxy_groups_provider.h"

namespace tw::views {

async::Future<bool> askDeleteGroups(state::Container& container,
                                    std::shared_ptr<ui::DialogPort> dialogs, int64_t profileId,
                                    std::set<int64_t> ids, QString plain) {
  // With nothing chosen no question is shown, and the result equals a refusal.
  if (ids.empty()) co_return false;
  // The names in the profile's order, as the list shows them.
  std::vector<std::string> order;
  const auto stored = container.read(proxyGroupsProvider(profileId));
  if (const ProxyGroupList* groups = stored.valueOrNull())
    for (const ProxyGroup& g : *groups) order.push_back(g.name);
  auto asking = container.notifier(profilesActionProvider).groupsInUse(profileId, ids);
  std::set<std::string> left = co_await asking;
  const auto l10n = currentAppLocalizations();
  if (!l10n) co_return false;
  QStringList names;
  // Erasing on the way leaves in the set only names the stored list did not have, and those follow
  // in sorted order. With the profile order A, B, C and the names C, A, D in use, the text lists
  // A, C, D.
  for (const std::string& n : order)
    if (left.erase(n)) names << QString::fromStdString(n);
  for (const std::string& n : left) names << QString::fromStdString(n);
  const QString text = names.isEmpty() ? plain : l10n->proxyGroupInUse(names.join(", "));
  auto answer = dialogs->ask({l10n->tip(), text, l10n->delete_(), true});
  co_return co_await answer;
}

}  // namespace tw::views
