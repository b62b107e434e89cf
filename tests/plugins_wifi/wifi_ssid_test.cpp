/*
 * Tests both ends of the Wi-Fi name lookup: decoding the permission code, parsing nmcli output,
 * and a round trip where client and host share one messenger and a fake process runner plays
 * nmcli.
 */
#include <gtest/gtest.h>

#include "platform/async/virtual_scheduler.h"
#include "platform/process/fake_process_runner.h"
#include "plugins/wifi_ssid/wifi_ssid_manager.h"
#include "plugins/wifi_ssid/wifi_ssid_plugin.h"

using namespace tw;
using namespace tw::wifi;
using channels::Value;

TEST(WifiSsidClient, DecodesPermissionCodes) {
  EXPECT_EQ(decodePermission(Value(0)), WifiSsidPermission::granted);
  EXPECT_EQ(decodePermission(Value(1)), WifiSsidPermission::denied);
  EXPECT_EQ(decodePermission(Value(2)), WifiSsidPermission::permanentlyDenied);
  EXPECT_EQ(decodePermission(Value()), WifiSsidPermission::denied);
  try {
    decodePermission(Value(3));
    // FAIL() is needed because a call that throws nothing would otherwise pass.
    FAIL();
  } catch (const channels::MethodError& e) {
    EXPECT_EQ(e.code(), "INVALID_PERMISSION_STATE");
    EXPECT_EQ(e.message(), "Native wifi_ssid returned an invalid permission state.");
    EXPECT_EQ(e.details(), Value(3));
  }
}

TEST(WifiSsidHost, ParsesNmcliTerseOutput) {
  // The terse format escapes a colon inside a name, so the backslash must be gone from the result.
  // The row marked no is skipped.
  EXPECT_EQ(WifiSsidPlugin::parseActiveSsid("no:Other\nyes:Home\\:5G\n"), "Home:5G");
  EXPECT_EQ(WifiSsidPlugin::parseActiveSsid("no:Other\n"), std::nullopt);
  EXPECT_EQ(WifiSsidPlugin::parseActiveSsid(""), std::nullopt);
}

TEST(WifiSsidRoundTrip, ClientAndHostOverTheChannel) {
  async::VirtualScheduler s;
  channels::Messenger messenger(s);
  auto runner = std::make_shared<process::FakeProcessRunner>();
  // Results for the same command are used up in order: the first call gets a name, the second
  // finds no active row, and the third, whose process never starts, gives an empty result instead
  // of an error.
  runner->answer(WifiSsidPlugin::ssidCommand(), "yes:Cafe\n");
  runner->answer(WifiSsidPlugin::ssidCommand(), "no:Cafe\n");
  runner->failToStart(WifiSsidPlugin::ssidCommand());
  WifiSsidPlugin host(messenger, runner);
  WifiSsidManager client(messenger);
  auto a = client.getSsid();
  auto b = client.getSsid();
  auto c = client.getSsid();
  auto p = client.requestPermission();
  s.runUntilIdle();
  EXPECT_EQ(a.value(), "Cafe");
  EXPECT_EQ(b.value(), std::nullopt);
  EXPECT_EQ(c.value(), std::nullopt);
  EXPECT_EQ(p.value(), WifiSsidPermission::granted);
}
