#include <gtest/gtest.h>

#include "database/db_log.h"
#include "database/profile_convert.h"
#include "database/rule_convert.h"

namespace tw::db {
namespace {

TEST(ProfileConvert, StoresTimesInWholeUnitsAndDefaultsAsNull) {
  Profile p;
  p.id = 3;
  p.label = "A";
  p.autoUpdateDuration = 1500999;  // microseconds
  p.lastUpdateDate = Timestamp::ofMicros(1700000000750000);
  RawProfile row = toRow(p, 4);
  EXPECT_EQ(row.autoUpdateDurationMillis, 1500);
  EXPECT_EQ(row.lastUpdateDate, 1700000000);
  EXPECT_EQ(row.order, 4);
  EXPECT_FALSE(row.overrides.has_value());
  EXPECT_FALSE(row.ageSecretKey.has_value());
  Profile back = toProfile(row);
  EXPECT_EQ(back.autoUpdateDuration, 1500000);
  EXPECT_EQ(back.lastUpdateDate->micros, 1700000000000000);
  EXPECT_EQ(back.overrides, ProfileOverrides{});
  EXPECT_EQ(back.ageSecretKey, "");
}

TEST(ProfileConvert, DamagedJsonReadsAsDefaultsWithAWarning) {
  std::vector<std::string> warnings;
  setWarningHandler([&](const std::string& l) { warnings.push_back(l); });
  RawProfile row;
  row.id = 1;
  row.type = "file";
  row.extendType = "standard";
  row.overrides = "{";
  row.subscriptionInfo = "{\"upload\":\"x\"}";
  Profile p = toProfile(row);
  setWarningHandler({});
  EXPECT_EQ(p.overrides, ProfileOverrides{});
  EXPECT_FALSE(p.subscriptionInfo.has_value());
  ASSERT_EQ(warnings.size(), 2u);
  EXPECT_EQ(warnings[1].rfind("Discarded damaged profile overrides and restored defaults: ", 0),
            0u);
  EXPECT_EQ(warnings[0].rfind("Discarded damaged subscription info and restored defaults: ", 0),
            0u);
  row.type = "gateway";
  EXPECT_THROW(toProfile(row), std::invalid_argument);
}

TEST(RuleConvert, RoundTripsAndStoresTheKindName) {
  Rule r;
  r.id = 9;
  r.ruleAction = RuleAction::DOMAIN_SUFFIX;
  r.content = "example.com";
  r.order = "a0";
  RawRule row = toRow(r, 5);
  EXPECT_EQ(row.ruleAction, "DOMAIN_SUFFIX");
  EXPECT_EQ(row.profileId, 5);
  Rule back = toRule(row);
  r.profileId = 5;
  EXPECT_EQ(back, r);
}

}  // namespace
}  // namespace tw::db
