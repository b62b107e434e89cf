// Profile: one entry of the profile library (subscription, local file or built here), and its
// labels.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "enum/enum.h"
#include "models/app/date_time.h"
#include "models/app/subscription_info.h"
#include "models/app/text_set.h"
#include "models/clash/profile_overrides.h"
#include "record/record.h"

namespace tw {

// The URL of the gateway's own profile; its content comes from the gateway client.
inline constexpr std::string_view kGatewayProfileUrl = "tarnwick-gateway:profile";

struct Profile {
  int64_t id = 0;
  ProfileType type = ProfileType::file;
  std::string label;  // blank shows the default label
  std::optional<std::string> currentGroupName;
  std::string url;
  std::string ageSecretKey;  // a secret: never shown in a text form
  std::optional<Timestamp> lastUpdateDate;
  int64_t autoUpdateDuration = 0;  // microseconds
  std::optional<SubscriptionInfo> subscriptionInfo;
  bool autoUpdate = true;
  OrderedMap<std::string> selectedMap;  // group name to proxy name
  TextSet unfoldSet;
  ExtendType extendType = ExtendType::standard;
  std::optional<int64_t> scriptId;
  std::optional<std::string> matchTarget;
  std::optional<int64_t> order;
  ProfileOverrides overrides;

  TW_RECORD_SPECIAL_MEMBERS(Profile);
  static constexpr std::string_view recordName = "Profile";
  template <class Self = Profile>
  static const auto& fields() {
    using P = Self;
    static const auto table = std::make_tuple(
        field("id", &P::id).required(), field("type", &P::type), field("label", &P::label),
        field("currentGroupName", &P::currentGroupName), field("url", &P::url),
        field("ageSecretKey", &P::ageSecretKey).masked(),
        field("lastUpdateDate", &P::lastUpdateDate),
        field("autoUpdateDuration", &P::autoUpdateDuration).required(),
        field("subscriptionInfo", &P::subscriptionInfo), field("autoUpdate", &P::autoUpdate),
        field("selectedMap", &P::selectedMap), field("unfoldSet", &P::unfoldSet),
        field("extendType", &P::extendType), field("scriptId", &P::scriptId),
        field("matchTarget", &P::matchTarget), field("order", &P::order),
        field("overrides", &P::overrides).readWith(ProfileOverrides::safeFromJson));
    return table;
  }

  // A new profile: a fresh id, `url` type when the URL is given, daily auto-update.
  static Profile normal(std::string label = {}, std::string url = {},
                        std::string ageSecretKey = {});

  std::chrono::microseconds autoUpdateInterval() const {
    return std::chrono::microseconds(autoUpdateDuration);
  }
  // The URL's host when it is a web address, else the decimal id.
  std::string defaultLabel() const;
  // The trimmed label, else the trimmed default label.
  std::string realLabel() const;
  // The real label, with ".yaml" added unless it ends in ".yaml" or ".yml".
  std::string exportFileName() const;
  std::string updatingKey() const { return "profile_" + std::to_string(id); }
  bool isGateway() const { return url == kGatewayProfileUrl; }
};
TW_EXTERN_RECORD_CODEC(Profile);

// A rule one profile switches off; no JSON form.
struct DisabledRule {
  int64_t profileId = 0;
  int64_t ruleId = 0;
  bool operator==(const DisabledRule&) const = default;
};

// The first profile of that id; none for none.
const Profile* getProfile(const std::vector<Profile>& profiles, std::optional<int64_t> id);
// A copy whose label no other profile of the list carries.
Profile optimizeLabel(const std::vector<Profile>& profiles, const Profile& profile);

}  // namespace tw
