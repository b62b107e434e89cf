// SubscriptionInfo: a subscription's traffic usage and expiry, from its header or the core.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "models/app/date_time.h"
#include "record/record.h"

namespace tw {

struct SubscriptionInfo {
  int64_t upload = 0;
  int64_t download = 0;
  int64_t total = 0;   // 0 or less: no allowance reported
  int64_t expire = 0;  // seconds since the epoch; 0 or less: none reported

  bool operator==(const SubscriptionInfo&) const = default;

  static constexpr std::string_view recordName = "SubscriptionInfo";
  template <class Self = SubscriptionInfo>
  static const auto& fields() {
    static const auto table =
        std::make_tuple(field("upload", &Self::upload), field("download", &Self::download),
                        field("total", &Self::total), field("expire", &Self::expire));
    return table;
  }

  // Parses a "subscription-userinfo" header ("upload=1; download=2; total=3; expire=4").
  // Malformed pieces are skipped; a missing header gives the all-zero record.
  static SubscriptionInfo formHString(const std::optional<std::string>& header);

  // The local date-time of `expire`; none when 0 or less or beyond what a date can hold.
  std::optional<DateTime> expireDate() const;
  // (upload + download) / total clamped to 0..1; none when no allowance is reported.
  std::optional<double> usage() const;
};

// The core's form of provider usage: "Upload", "Download", "Total", "Expire".
std::optional<SubscriptionInfo> subscriptionInfoFormCore(const Json* map);

}  // namespace tw
