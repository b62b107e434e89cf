// The diagnostic bundle holder: the facts in their order, the log lines, and the redaction of the
// client's secrets and every profile URL, packed on a worker.
#include <gtest/gtest.h>
#include <zlib.h>

#include "gateway_fixture.h"
#include "providers/app/list_holders.h"
#include "providers/app/runtime_providers.h"
#include "providers/gateway/gateway_support_holders.h"

namespace tw::testing {
namespace {

std::string gunzip(const std::string& data) {
  z_stream zs{};
  inflateInit2(&zs, 15 + 16);
  std::string out(8 << 20, '\0');
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  zs.avail_in = static_cast<uInt>(data.size());
  zs.next_out = reinterpret_cast<Bytef*>(out.data());
  zs.avail_out = static_cast<uInt>(out.size());
  EXPECT_EQ(inflate(&zs, Z_FINISH), Z_STREAM_END);
  out.resize(zs.total_out);
  inflateEnd(&zs);
  return out;
}

TEST(DiagnosticFacts, NineFactsInTheirOrder) {
  DiagnosticFactsInput in;
  in.appVersion = "1.2.3";
  in.osVersion = "Debian 12";
  in.coreStatus = "connected";
  in.mode = "rule";
  in.profile = "none";
  in.line = "none";
  const auto facts = diagnosticFacts(in);
  std::vector<std::string> keys;
  for (const auto& [k, v] : facts) keys.push_back(k);
  EXPECT_EQ(keys, (std::vector<std::string>{"app", "core", "platform", "running", "core status",
                                            "mode", "tun", "profile", "line"}));
  EXPECT_EQ(facts[1].second, "1.19.33");
  EXPECT_EQ(facts[2].second, "linux Debian 12");
  EXPECT_EQ(facts[3].second, "false");
}

class BundleTest : public ::testing::Test, public GatewayFixture {};

TEST_F(BundleTest, RedactsTokensAndProfileUrlsAndSaysNoneWithoutProfileOrManualGroup) {
  signIn();
  const std::string secretUrl =
      "https://sub.example.com/api/v1/client/subscribe?token=abcdef123456";
  Profile other = Profile::normal("mine", secretUrl);
  Profile local = Profile::normal("local");
  container->notifier(profilesProvider).setValue(ProfileList{other, local});
  container->notifier(currentProfileIdProvider).setValue(std::nullopt);
  const std::string access = client->tokens()->accessToken;
  Log entry;
  entry.payload = "fetched " + secretUrl + " with " + access;
  container->notifier(logsProvider).add(entry);

  auto keep = container->listen(diagnosticBundleProvider, [](const auto*, const auto&) {});
  scheduler.runUntilIdle();
  const auto& value = container->read(diagnosticBundleProvider);
  ASSERT_TRUE(value.valueOrNull()) << (value.hasError() ? "failed" : "loading");
  const std::string text = gunzip((*value.valueOrNull())->data);
  EXPECT_EQ(text.find(secretUrl), std::string::npos);
  EXPECT_EQ(text.find(access), std::string::npos);
  EXPECT_NE(text.find("fetched"), std::string::npos);
  EXPECT_NE(text.find("profile"), std::string::npos);
  EXPECT_NE(text.find("none"), std::string::npos);
}

}  // namespace
}  // namespace tw::testing
