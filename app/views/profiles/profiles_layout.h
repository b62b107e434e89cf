// ProfilesLayout: the measures of the profiles grid, where to scroll to reveal a card, and the
// order the sort sheet stores.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "enum/view_enums.h"
#include "models/app/profile.h"

namespace tw {
class AppLocalizations;
}

namespace tw::views {

// Half-strength text scale: (scale - 1) * 0.5 + 1.
double adaptiveScale(double textScale);
// 8, 12 or 16 by view mode, shrunk with text scales below 1 (never grown).
double cardSpacing(ViewMode mode, double textScale);
// floor(((width - 32) + s) / (300 k + s)), clamped to 1..3.
int columnsFor(double width, double textScale, double spacing);

struct RevealInput {
  int index = 0;
  int columns = 1;
  double itemHeight = 0;
  double spacing = 0;
  double paddingTop = 0;
  double paddingBottom = 0;
  double viewport = 0;
  double offset = 0;
  double minExtent = 0;
  double maxExtent = 0;
};
// The offset that brings the card into view; none when it is fully visible already.
std::optional<double> revealOffset(const RevealInput& in);

// The sheet's order over the profiles as stored now: the working copy's ids that still exist,
// then the stored profiles the sheet never saw, in stored order.
std::vector<Profile> sortedForSave(const std::vector<int64_t>& working,
                                   const std::vector<Profile>& stored);

// Used and total traffic ("1.5GB / 10GB") when the subscription reports a total, else the kind.
std::string profileSubtitle(const Profile& profile, const AppLocalizations& l10n);

}  // namespace tw::views
