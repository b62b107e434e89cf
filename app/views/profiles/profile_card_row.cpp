/*
 * Flattens a stored profile and the state the grid's cards share into the value one card shows. A
 * source that is missing leaves its fields at their defaults, which the card reads as nothing to
 * show.
 */
#include "views/profiles/profile_card_row.h"

#include <algorithm>

#include "base/display_format.h"
#include "common/last_update_desc.h"
#include "l10n/app_localizations.h"
#include "views/profiles/profiles_layout.h"

namespace tw::views {

ProfileCardRow profileCardOf(const Profile& p, const ProfileCardInputs& in,
                             const AppLocalizations& l10n) {
  ProfileCardRow card;
  card.id = p.id;
  card.label = p.realLabel();
  card.subtitle = profileSubtitle(p, l10n);
  card.type = p.type;
  card.selected = in.currentId && *in.currentId == p.id;
  card.updating =
      std::find(in.busyKeys.begin(), in.busyKeys.end(), p.updatingKey()) != in.busyKeys.end();
  // An expire of 0 or less counts as no end date, so both expiry fields stay empty.
  if (p.type == ProfileType::url && p.subscriptionInfo && p.subscriptionInfo->expire > 0) {
    const QDateTime end = QDateTime::fromSecsSinceEpoch(p.subscriptionInfo->expire);
    card.expiry = show(end);
    card.expireTime = end;
  }
  if (p.lastUpdateDate) {
    // The stored time counts microseconds and Qt takes milliseconds: 1500000 becomes 1500.
    card.updatedAt = QDateTime::fromMSecsSinceEpoch(p.lastUpdateDate->micros / 1000);
    card.age = getLastUpdateTimeDesc(p.lastUpdateDate->value(), l10n, true).toStdString();
  }
  if (in.groupCounts) {
    // A profile missing from the map keeps -1, which stays distinct from a known count of 0.
    if (auto count = in.groupCounts->find(p.id); count != in.groupCounts->end()) {
      card.groupsCount = count->second;
      card.groupsCompact = compact(static_cast<double>(count->second));
      card.groupsTip =
          l10n.proxyGroupsCount(count->second, QString::fromStdString(compact(count->second)))
              .toStdString();
    }
  }
  card.url = p.url;
  return card;
}

}  // namespace tw::views
