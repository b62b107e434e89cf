// The shop page's choices: the plan, period and devices it starts with, how a change of plan or
// devices moves them, the discount hint and the request a quote or an order is made of.
#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "gateway/shop_records.h"
#include "views/shop/shop_labels.h"

namespace tw {
class AppLocalizations;
}

namespace tw::shop {

enum class ShopMode { buy, addSeats, upgrade };

inline constexpr std::int64_t kMaxSeatsPerKind = 50;

struct ShopChoices {
  gateway::ShopPlan plan = gateway::ShopPlan::premium;
  std::string period = "monthly";
  ShopSeats seats;
  bool operator==(const ShopChoices&) const = default;
};

// Standard sells any device; Premium phones, then computers and TVs.
std::vector<gateway::SeatKind> planKinds(gateway::ShopPlan plan);
ShopSeats oneSeat(gateway::ShopPlan plan);
// The rows of the device picker: the plan's kinds, in upgrade the phone and big rows.
std::vector<gateway::SeatKind> pickerKinds(ShopMode mode, gateway::ShopPlan plan);

ShopChoices initialChoices(const gateway::ShopInfo& shop, ShopMode mode);
// "yearly" when offered, else the first offered period; none when the plan sells nothing.
std::optional<std::string> fallbackPeriod(const std::vector<std::string>& offered);
// A new plan keeps the period only when it sells it, and starts over with one device.
ShopChoices withPlan(const ShopChoices& choices, const gateway::ShopInfo& shop,
                     gateway::ShopPlan plan);
// The kind's count clamped to 0..50; a kind set to 0 stays listed.
ShopChoices withSeats(const ShopChoices& choices, gateway::SeatKind kind, std::int64_t count);

// The hint under the device rows, empty when there is none.
QString discountHint(const AppLocalizations& l10n, const gateway::ShopInfo& shop, ShopMode mode,
                     const ShopChoices& choices);

gateway::ShopRequest shopRequest(ShopMode mode, const ShopChoices& choices);

}  // namespace tw::shop
