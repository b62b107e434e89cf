// Connectivity reports: the mapping of Qt's network information, and the source's first report.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "core_application.h"
#include "desktop/connectivity.h"
#include "platform/async/virtual_scheduler.h"

using namespace tw;
using namespace tw::desktop;

TEST(Connectivity, ReportOfQtNetworkInformation) {
  using K = ConnectionKind;
  struct Case {
    QtReachability reachability;
    QtTransport transport;
    ConnectivityReport report;
  };
  // The transport decides the kind unless the reachability is disconnected, which wins: wifi while
  // disconnected gives none. An unknown transport gives other.
  const Case cases[] = {
      {QtReachability::online, QtTransport::wifi, {K::wifi}},
      {QtReachability::site, QtTransport::ethernet, {K::ethernet}},
      {QtReachability::online, QtTransport::cellular, {K::mobile}},
      {QtReachability::local, QtTransport::bluetooth, {K::bluetooth}},
      {QtReachability::unknown, QtTransport::unknown, {K::other}},
      {QtReachability::disconnected, QtTransport::wifi, {K::none}},
  };
  for (const auto& c : cases) {
    const auto r = reportOf(c.reachability, c.transport);
    EXPECT_EQ(r, c.report) << connectivityText(r);
    // Also covers the disconnected row, where the transport is wifi but the report must not count
    // as Wi-Fi.
    EXPECT_EQ(containsWifi(r), c.report == ConnectivityReport{K::wifi});
  }
  EXPECT_EQ(connectivityText({K::wifi, K::vpn}), "[wifi, vpn]");
}

TEST(Connectivity, SourceReportsOnceOnTheNextTurnAndStopsWithItsSubscription) {
  ensureCoreApplication();
  async::VirtualScheduler scheduler;
  QtConnectivitySource source;
  std::vector<ConnectivityReport> kept, dropped;
  auto keep = source.subscribe([&](const ConnectivityReport& r) { kept.push_back(r); });
  auto drop = source.subscribe([&](const ConnectivityReport& r) { dropped.push_back(r); });
  // Subscribing must not call back at once; the first report waits for the scheduler's next turn.
  EXPECT_TRUE(kept.empty());
  // Cancelled while its first report is still pending, so that report must be dropped too.
  drop.cancel();
  scheduler.runUntilIdle();
  ASSERT_EQ(kept.size(), 1u);
  // The kind depends on the machine running the test, so only the presence of one is checked.
  EXPECT_FALSE(kept[0].empty());
  EXPECT_TRUE(dropped.empty());
}

// The start loads the backend after its first frame: a subscriber of before hears nothing until
// then, and once then, whichever way the wait ended.
TEST(Connectivity, SourceGivenAWaitReportsOnlyOnceItEnds) {
  ensureCoreApplication();
  // A failed wait must release the reports just as a successful one does; each pass gets its own
  // scheduler, promise and source.
  for (const bool failed : {false, true}) {
    async::VirtualScheduler scheduler;
    async::Promise<void> frame;
    QtConnectivitySource source(frame.future());
    std::vector<ConnectivityReport> kept;
    auto keep = source.subscribe([&](const ConnectivityReport& r) { kept.push_back(r); });
    // Even with the scheduler drained nothing may arrive, because the promise is still open.
    scheduler.runUntilIdle();
    EXPECT_TRUE(kept.empty());
    if (failed)
      frame.setException(std::runtime_error("no frame"));
    else
      frame.setValue();
    scheduler.runUntilIdle();
    ASSERT_EQ(kept.size(), 1u) << failed;
    EXPECT_FALSE(kept[0].empty());
    // A subscriber that comes after the wait gets its own first report, and the earlier one gets
    // no repeat: one plus one makes 2.
    auto late = source.subscribe([&](const ConnectivityReport& r) { kept.push_back(r); });
    scheduler.runUntilIdle();
    EXPECT_EQ(kept.size(), 2u);
  }
}
