/*
 * Drives ApplicationRoot on virtual time, with each outside action replaced by one that writes its
 * name into a shared list. A test feeds in an event, such as the first frame, a link or a
 * connectivity report, moves the scheduler on, and compares the list with the expected order or
 * counts. Timed work runs only when a test advances the scheduler, so the 1200 s and 200 ms limits
 * can be checked exactly on both sides.
 */
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <vector>

#include "desktop/link/app_links.h"
#include "shell/application_root.h"
#include "platform/async/async.h"
#include "platform/async/virtual_scheduler.h"

namespace tw {
namespace {

using desktop::ConnectionKind;
using namespace std::chrono_literals;

// Members are destroyed in reverse order, so root goes first, while the link manager, the call
// list and the scheduler it works with still exist.
struct Root {
  async::VirtualScheduler scheduler;
  AppLinks links;
  LinkManager manager{[this](LinkManager::Listener l) { return links.listen(std::move(l)); }};
  std::vector<std::string> calls;
  std::optional<int> exitCode;
  // Read when a pass runs, not when the actions are built, so a test can make a later pass fail.
  bool failProfiles = false;
  std::unique_ptr<ApplicationRoot> root;

  Root() {
    ApplicationRootActions a;
    auto record = [this](const char* name) {
      // Keeps only the pointer to the name, which is enough because the callers pass string
      // literals.
      return [this, name] {
        calls.push_back(name);
        return async::makeReadyFuture();
      };
    };
    a.attach = record("attach");
    a.autoUpdateProfiles = [this] {
      calls.push_back("profiles");
      return failProfiles ? async::makeFailedFuture<void>(std::runtime_error("offline"))
                          : async::makeReadyFuture();
    };
    a.autoUpdateResources = record("resources");
    a.showWindow = [this] { calls.push_back("show"); };
    a.showImportLinkUnsupported = [this] { calls.push_back("import unsupported"); };
    a.handleGatewayLink = [this](const gateway::GatewayLink&) { calls.push_back("gateway"); };
    a.resyncSystemDns = [this] { calls.push_back("dns resync"); };
    a.updateLocalIp = [this] { calls.push_back("local ip"); };
    a.bumpHostEpoch = [this] { calls.push_back("epoch"); };
    a.clearDnsCacheOnNetworkChange = [this] { calls.push_back("clear dns cache"); };
    // Unlike a real exit this returns to its caller, so a test can also see what would have run
    // afterwards.
    a.exitProcess = [this](int code) { exitCode = code; };
    root = std::make_unique<ApplicationRoot>(std::move(a), manager);
  }
  int count(const std::string& name) const {
    return static_cast<int>(std::count(calls.begin(), calls.end(), name));
  }
};

TEST(ApplicationRoot, FirstFrameAttachesThenUpdatesEvery1200SecondsAfterEachPass) {
  Root r;
  r.root->onFirstFrame(true);
  r.scheduler.runUntilIdle();
  EXPECT_EQ(r.calls, std::vector<std::string>{"attach"});
  r.scheduler.advance(1199s);
  EXPECT_EQ(r.count("profiles"), 0);
  // 1199 s + 1 s reaches the 1200 s wait exactly; one second earlier no pass had run.
  r.scheduler.advance(1s);
  r.scheduler.runUntilIdle();
  EXPECT_EQ(r.calls, (std::vector<std::string>{"attach", "profiles", "resources"}));
  r.scheduler.advance(1200s);
  r.scheduler.runUntilIdle();
  EXPECT_EQ(r.count("profiles"), 2);

  // A failed pass schedules no other.
  r.failProfiles = true;
  r.scheduler.advance(1200s);
  r.scheduler.runUntilIdle();
  EXPECT_EQ(r.count("profiles"), 3);
  // Resources are updated only after the profiles succeeded, so the third pass stops at two
  // resource updates.
  EXPECT_EQ(r.count("resources"), 2);
  EXPECT_FALSE(r.root->updatePending());
}

TEST(ApplicationRoot, NoNavigatorEndsTheProcess) {
  Root r;
  r.root->onFirstFrame(false);
  r.scheduler.runUntilIdle();
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_TRUE(r.calls.empty());
}

TEST(ApplicationRoot, LinksBringTheWindowForwardAndImportNothing) {
  Root r;
  // Added before the first frame, this link is held back until attach has run, as the order of the
  // calls below shows.
  r.links.add(
      "clash://install-config?url=https://sub.example/s");  // the link the client was opened with
  r.root->onFirstFrame(true);
  r.scheduler.runUntilIdle();
  r.links.add("tarnwick://activate?code=ABCDEFGH");
  // No scheduler run lies between the second link and this check, so a link that arrives after
  // start-up is handled within add().
  EXPECT_EQ(r.calls,
            (std::vector<std::string>{"attach", "show", "import unsupported", "show", "gateway"}));
  r.root->dispose();
  r.links.add("tarnwick://activate?code=ABCDEFGH");
  EXPECT_EQ(r.count("gateway"), 1);
  // dispose() also drops the update that the first frame had scheduled.
  EXPECT_FALSE(r.root->updatePending());
}

TEST(ApplicationRoot, OnlyANetworkChangeClearsTheDnsCacheOnceAfterQuiet) {
  struct Step {
    std::vector<ConnectionKind> report;
    bool networkChanged;
  };
  // Only the kinds other than vpn are compared with the previous report: wifi to wifi with vpn is
  // no change, while wifi to ethernet is one although the vpn stays.
  const std::vector<Step> steps = {
      {{ConnectionKind::wifi}, true},                        // first report, no VPN: as before
      {{ConnectionKind::wifi, ConnectionKind::vpn}, false},  // our tunnel came up
      {{ConnectionKind::ethernet, ConnectionKind::vpn}, true},
      {{ConnectionKind::ethernet}, false},  // the tunnel went
  };
  Root r;
  for (const auto& step : steps) {
    const int epochs = r.count("epoch");
    r.root->handleConnectivityChanged(step.report);
    EXPECT_EQ(r.count("epoch"), epochs + (step.networkChanged ? 1 : 0));
  }
  // The DNS resync and the local address follow each of the four reports, whether or not the
  // network changed.
  EXPECT_EQ(r.count("dns resync"), 4);
  EXPECT_EQ(r.count("local ip"), 4);
  r.scheduler.advance(199ms);
  EXPECT_EQ(r.count("clear dns cache"), 0);
  r.scheduler.advance(1ms);
  // Steps one and three both ask for a clear, but it waits for 200 ms of quiet and so runs once.
  EXPECT_EQ(r.count("clear dns cache"), 1) << "a burst collapses into one clear";
}

}  // namespace
}  // namespace tw
