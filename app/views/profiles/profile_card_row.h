// ProfileCardRow: one card of the profiles grid as its delegate reads it, and how a profile
// becomes one.
#pragma once

#include <QDateTime>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "enum/enum.h"
#include "models/app/profile.h"
#include "record/record.h"

namespace tw {
class AppLocalizations;
}

namespace tw::views {

struct ProfileCardRow {
  int64_t id = 0;
  std::string label;
  std::string subtitle;
  ProfileType type = ProfileType::file;
  bool selected = false;
  bool updating = false;
  std::string expiry;  // the subscription's end as text; empty without one
  // The chip and the age text work from the times themselves.
  std::optional<QDateTime> expireTime;
  std::optional<QDateTime> updatedAt;
  std::string age;
  int64_t groupsCount = -1;  // -1 while unknown
  std::string groupsCompact;
  std::string groupsTip;
  std::string url;

  bool operator==(const ProfileCardRow&) const = default;
  static constexpr std::string_view recordName = "ProfileCardRow";
  template <class Self = ProfileCardRow>
  static const auto& fields() {
    static const auto table = std::make_tuple(
        field("id", &Self::id), field("label", &Self::label), field("subtitle", &Self::subtitle),
        field("type", &Self::type), field("selected", &Self::selected),
        field("updating", &Self::updating), field("expiry", &Self::expiry),
        field("expireTime", &Self::expireTime), field("updatedAt", &Self::updatedAt),
        field("age", &Self::age), field("groupsCount", &Self::groupsCount),
        field("groupsCompact", &Self::groupsCompact), field("groupsTip", &Self::groupsTip),
        field("url", &Self::url));
    return table;
  }
};

struct ProfileCardInputs {
  std::optional<int64_t> currentId;
  std::vector<std::string> busyKeys;
  const std::map<int64_t, int64_t>* groupCounts = nullptr;
};

ProfileCardRow profileCardOf(const Profile& p, const ProfileCardInputs& in,
                             const AppLocalizations& l10n);

}  // namespace tw::views
