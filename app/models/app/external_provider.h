// ExternalProvider: a proxy or rule provider as the core runs it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "models/app/json_readers.h"
#include "models/app/subscription_info.h"

namespace tw {

struct ExternalProvider {
  std::string name;
  std::string type;
  std::optional<std::string> path;
  int64_t count = 0;
  std::optional<SubscriptionInfo> subscriptionInfo;
  std::string vehicleType;
  Timestamp updateAt;

  bool operator==(const ExternalProvider&) const = default;
  static constexpr std::string_view recordName = "ExternalProvider";
  template <class Self = ExternalProvider>
  static const auto& fields() {
    using E = Self;
    static const auto table = std::make_tuple(
        field("name", &E::name).required(), field("type", &E::type).required(),
        field("path", &E::path), field("count", &E::count).required(),
        // The core sends its capitalised form; we write our own.
        field("subscription-info", &E::subscriptionInfo).readWith([](const Json& j) {
          return subscriptionInfoFormCore(&j);
        }),
        field("vehicle-type", &E::vehicleType).required(),
        field("update-at", &E::updateAt).required().writeWith(writeUtc));
    return table;
  }
};

}  // namespace tw
