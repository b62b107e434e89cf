/*
 * Checks the choice of the local address, the cleaning of font family names and the loading of
 * fonts, with a failing reader and with the system's own.
 */
#include <gtest/gtest.h>

#include "desktop/local_network.h"
#include "desktop/system_fonts.h"
#include "log_capture.h"
#include "platform/async/virtual_scheduler.h"

using namespace tw;
using namespace tw::desktop;

TEST(LocalAddress, WifiFirstThenIPv4) {
  // en0 counts as Wi-Fi and wins over utun3; within it IPv4 is preferred to IPv6.
  EXPECT_EQ(pickLocalAddress({{"utun3", {{"fe80::2", false}}},
                              {"en0", {{"fe80::1", false}, {"192.168.1.5", true}}}}),
            "192.168.1.5");
  EXPECT_EQ(pickLocalAddress({{"bridge0", {{"fe80::3", false}}}, {"en5", {{"10.0.0.7", true}}}}),
            "10.0.0.7");
  // Wi-Fi comes before IPv4: wlp2s0 has no address, so wlan0 wins with only an IPv6 one over the
  // wired 10.0.0.2.
  EXPECT_EQ(
      pickLocalAddress(
          {{"wlp2s0", {}}, {"wlan0", {{"fe80::9", false}}}, {"enp3s0", {{"10.0.0.2", true}}}}),
      "fe80::9");
  EXPECT_EQ(pickLocalAddress({{"en0", {}}}), "");
  EXPECT_FALSE((NetworkInterfaceInfo{"en01", {}}).isWifi());
  EXPECT_TRUE((NetworkInterfaceInfo{"Wi-Fi 2", {}}).isWifi());
  EXPECT_TRUE((NetworkInterfaceInfo{"wlp2s0", {}}).isWifi());
}

TEST(SystemFonts, Cleaning) {
  // Names are trimmed, duplicates differing only in case keep their first spelling, empty and dot
  // names go, and sorting ignores case.
  EXPECT_EQ(
      sortFontFamilies({"Noto Sans", "  noto sans ", "NOTO SANS", ".SF NS", "", "b", "A", "c"}),
      (std::vector<std::string>{"A", "b", "c", "Noto Sans"}));
}

TEST(SystemFonts, AThrowingReaderGivesAnEmptyListAndOneWarning) {
  async::VirtualScheduler s;
  LogCapture log;
  auto f = loadSystemFontFamilies(
      []() -> async::Future<std::vector<std::string>> { throw std::runtime_error("no fc"); });
  s.runUntilIdle();
  EXPECT_TRUE(f.value().empty());
  EXPECT_EQ(log.lines.size(), 1u);
  EXPECT_TRUE(log.has("loadSystemFontFamilies: no fc"));
}

TEST(SystemFonts, ReadsFontconfigOnAWorker) {
  async::VirtualScheduler s;
  auto f = loadSystemFontFamilies();
  s.runUntilIdle();
  ASSERT_TRUE(f.hasValue());
  // The fonts depend on the machine, so an empty list passes too.
  for (const auto& name : f.value()) EXPECT_FALSE(name.empty() || name[0] == '.');
}
