/*
 * Checks how traffic quotas are read from a subscription header and from two JSON forms, and how
 * usage and expiry are derived from them.
 */
#include <gtest/gtest.h>

#include "models/app/subscription_info.h"

namespace tw {
namespace {

TEST(SubscriptionInfo, HeaderParser) {
  struct Case {
    std::optional<std::string> header;
    SubscriptionInfo expected;
  };
  // Names are matched without regard to case or surrounding spaces, and the last duplicate wins.
  // Fractions are cut towards zero, so -3.7 gives -3, while 1e30 is held at the 64-bit maximum.
  // Text that is no finite number gives 0.
  const std::vector<Case> cases{
      {std::nullopt, {0, 0, 0, 0}},
      {"upload=1; download=2; total=3; expire=4", {1, 2, 3, 4}},
      {"total=1.9e3; expire=never", {0, 0, 1900, 0}},
      {" Upload = 5 ;DOWNLOAD=6", {5, 6, 0, 0}},
      {"upload=0x10; download=-7; total=+8", {16, 0 - 7, 8, 0}},
      {"upload=1; upload=9; junk; =3; other=4", {9, 0, 0, 0}},
      {"total=12.9; expire=-3.7", {0, 0, 12, -3}},
      {"total=inf; expire=nan; upload=0x", {0, 0, 0, 0}},
      {"total=1e30", {0, 0, INT64_MAX, 0}},
      {"", {0, 0, 0, 0}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(SubscriptionInfo::formHString(c.header), c.expected) << c.header.value_or("null");
}

TEST(SubscriptionInfo, UsageAndExpiry) {
  // No total means no ratio, which avoids a division by zero.
  EXPECT_FALSE((SubscriptionInfo{1, 1, 0, 0}.usage()));
  // Usage stops at 1.0: 12 used of 10 is not reported as 1.2.
  EXPECT_EQ((SubscriptionInfo{6, 6, 10, 0}.usage()), 1.0);
  EXPECT_EQ((SubscriptionInfo{1, 1, 8, 0}.usage()), 0.25);
  EXPECT_FALSE((SubscriptionInfo{0, 0, 0, 0}.expireDate()));
  EXPECT_FALSE((SubscriptionInfo{0, 0, 0, -5}.expireDate()));
  EXPECT_EQ(epochMicros(*SubscriptionInfo{0, 0, 0, 1700000000}.expireDate()),
            1700000000LL * 1000000);
  // Too large for a date, so the result is empty instead of an overflowed time.
  EXPECT_FALSE((SubscriptionInfo{0, 0, 0, INT64_MAX}.expireDate()));
}

TEST(SubscriptionInfo, JsonForms) {
  const SubscriptionInfo info{1, 2, 3, 4};
  EXPECT_EQ(toJson(info).dump(), R"({"upload":1,"download":2,"total":3,"expire":4})");
  EXPECT_EQ(fromJson<SubscriptionInfo>(Json::parse(R"({"upload": 1.9, "total": null})")),
            (SubscriptionInfo{1, 0, 0, 0}));
  // The core writes capitalised keys, which a separate reader handles; a missing one counts as 0.
  const Json core = Json::parse(R"({"Upload": 1, "Total": 10})");
  EXPECT_EQ(*subscriptionInfoFormCore(&core), (SubscriptionInfo{1, 0, 10, 0}));
  EXPECT_FALSE(subscriptionInfoFormCore(nullptr));
}

}  // namespace
}  // namespace tw
