/*
 * Builds the text that asks before proxies are deleted, by turning the ids into proxy names and
 * asking the profiles action which profiles use those names.
 */
#include "views/custom_profile/proxy_delete_text.h"

#include <QStringList>
#include <set>
#include <string>

#include "actions/profiles_action.h"
#include "models/app/profile.h"
#include "ui/form/form_messages.h"

namespace tw::views {

async::Future<QString> proxyDeleteText(state::Container& container,
                                       const std::vector<CustomProxy>& pool,
                                       const std::vector<int64_t>& ids, QString fallback) {
  std::set<std::string> names;
  const std::set<int64_t> wanted(ids.begin(), ids.end());
  for (const CustomProxy& p : pool)
    if (wanted.contains(p.id)) names.insert(p.name());
  if (names.empty()) co_return fallback;
  // Profiles are looked up by proxy name, not id. The parameters taken by reference are read
  // before the await below; keep it so, since a caller's temporaries may be gone on resumption,
  // while fallback is held by value.
  auto asking = container.notifier(profilesActionProvider).proxyUsers(names);
  const std::vector<Profile> users = co_await asking;
  if (users.empty()) co_return fallback;
  QStringList shownNames, labels;
  for (const std::string& n : names) shownNames << QString::fromStdString(n);
  for (const Profile& p : users) labels << QString::fromStdString(p.realLabel());
  const ui::TextArg args[] = {shownNames.join(QStringLiteral(", ")),
                              labels.join(QStringLiteral(", "))};
  co_return ui::form::text("providerInUse", args);
}

}  // namespace tw::views
