/*
 * Pure calculations over plain values: card spacing and column counts, the scroll range in which a
 * card is visible, the order written back after sorting, and a card's subtitle. None of them keeps
 * state, so results depend on the arguments alone. Spacing is an input to the column count and the
 * reveal offset, so one layout pass must use the same value throughout.
 */
#include "views/profiles/profiles_layout.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "base/display_format.h"
#include "l10n/app_localizations.h"

namespace tw::views {

double adaptiveScale(double textScale) { return (textScale - 1) * 0.5 + 1; }

double cardSpacing(ViewMode mode, double textScale) {
  const double base = mode == ViewMode::mobile ? 8 : mode == ViewMode::laptop ? 12 : 16;
  return base * std::min(adaptiveScale(textScale), 1.0);
}

int columnsFor(double width, double textScale, double spacing) {
  // Each column is charged one gap, and the numerator adds one gap back because the last column
  // has none. At width 650, scale 1 and spacing 16, (618 + 16) / 316 gives 2 columns.
  const double card = 300 * adaptiveScale(textScale) + spacing;
  if (card <= 0) return 1;
  const double columns = std::floor(((width - 32) + spacing) / card);
  return static_cast<int>(std::clamp(columns, 1.0, 3.0));
}

std::optional<double> revealOffset(const RevealInput& in) {
  const int columns = std::max(in.columns, 1);
  const int row = std::max(in.index, 0) / columns;
  const double top = row * (in.itemHeight + in.spacing);
  // The card is fully visible for offsets from bottom to top. Index 5 in 2 columns is row 2; with
  // height 100, spacing 10, viewport 300 and no padding, top is 220 and bottom is 20, so an offset
  // outside 20..220 moves to the midpoint 120.
  const double bottom = in.paddingTop + in.paddingBottom + top + in.itemHeight - in.viewport;
  if (bottom <= in.offset && in.offset <= top) return std::nullopt;
  // std::clamp needs ordered bounds, hence the inner max.
  return std::clamp((top + bottom) / 2, in.minExtent, std::max(in.minExtent, in.maxExtent));
}

std::vector<Profile> sortedForSave(const std::vector<int64_t>& working,
                                   const std::vector<Profile>& stored) {
  std::vector<Profile> next;
  std::set<int64_t> placed;
  for (const int64_t id : working) {
    const Profile* p = getProfile(stored, id);
    // The insert also drops repeated ids: working 3, 1, 3, 9 over stored 1, 2, 3 gives 3, 1, 2.
    if (p && placed.insert(id).second) next.push_back(*p);
  }
  for (const Profile& p : stored)
    if (!placed.count(p.id)) next.push_back(p);
  return next;
}

std::string profileSubtitle(const Profile& profile, const AppLocalizations& l10n) {
  if (profile.type == ProfileType::url && profile.subscriptionInfo &&
      profile.subscriptionInfo->total > 0) {
    const auto& info = *profile.subscriptionInfo;
    return traffic(static_cast<double>(info.upload + info.download)).show() + " / " +
           traffic(static_cast<double>(info.total)).show();
  }
  switch (profile.type) {
    case ProfileType::custom:
      return l10n.custom().toStdString();
    case ProfileType::url:
      return l10n.remote().toStdString();
    case ProfileType::file:
      break;
  }
  return l10n.local().toStdString();
}

}  // namespace tw::views
