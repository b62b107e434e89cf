/*
 * Checks that AutoLaunch brings the launch-at-login registration in line with a setting, and how
 * the XDG facility keeps that registration as a file. The first tests use an in-memory facility
 * that logs its calls, so they can check which calls were made and in what order. The last one
 * runs the real XDG facility on a temporary directory and reads the entry file back. Each
 * operation returns a future, so the scheduler has to run until idle before a result, the log or
 * the file is looked at.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "../common/common_test_dir.h"
#include "base/file_ext.h"
#include "desktop/launch/auto_launch.h"
#include "platform/async/async.h"
#include "platform/async/virtual_scheduler.h"

namespace tw {
namespace {

class FakeFacility final : public LaunchAtLoginFacility {
 public:
  bool registered = false;
  bool failQuery = false;
  std::vector<std::string> calls;

  async::Future<bool> isEnabled() override {
    // Logged before the failure check, so a query that fails still appears in calls.
    calls.push_back("isEnabled");
    if (failQuery) return async::makeFailedFuture<bool>(std::runtime_error("no answer"));
    return async::makeReadyFuture(registered);
  }
  async::Future<void> setEnabled(bool enabled) override {
    calls.push_back(enabled ? "set true" : "set false");
    // Takes effect at once, so a later isEnabled reports the new state.
    registered = enabled;
    return async::makeReadyFuture();
  }
};

TEST(AutoLaunch, ChangesTheRegistrationOnlyWhenItDiffersFromTheSetting) {
  struct Case {
    bool registered;
    bool wanted;
    // The rows that change something expect two queries: updateStatus compares first, and the
    // state is asked for once more before it is set. Rows that already match stop after the first.
    std::vector<std::string> calls;
  } cases[] = {
      {true, true, {"isEnabled"}},
      {false, false, {"isEnabled"}},
      {false, true, {"isEnabled", "isEnabled", "set true"}},
      {true, false, {"isEnabled", "isEnabled", "set false"}},
  };
  for (const auto& c : cases) {
    // A fresh scheduler and facility for each row, so no pending work or logged call carries over.
    async::VirtualScheduler scheduler;
    auto facility = std::make_shared<FakeFacility>();
    facility->registered = c.registered;
    AutoLaunch launch(facility);
    auto done = launch.updateStatus(c.wanted);
    scheduler.runUntilIdle();
    EXPECT_TRUE(done.hasValue());
    EXPECT_EQ(facility->calls, c.calls);
    EXPECT_EQ(facility->registered, c.wanted);
  }
}

TEST(AutoLaunch, AFailingQueryFailsTheUpdateAndChangesNothing) {
  async::VirtualScheduler scheduler;
  auto facility = std::make_shared<FakeFacility>();
  facility->failQuery = true;
  AutoLaunch launch(facility);
  auto done = launch.updateStatus(true);
  scheduler.runUntilIdle();
  EXPECT_TRUE(done.hasError());
  // A single query and no set call: an unknown state is not taken for "off".
  EXPECT_EQ(facility->calls, std::vector<std::string>{"isEnabled"});
}

TEST(XdgAutostart, WritesOurEntryAndCountsOnlyOurOwnAsRegistered) {
  async::VirtualScheduler scheduler;
  test::TempDir dir;
  // The directory is not created here, so enabling has to create it.
  const auto autostart = dir.path / "autostart";
  // The space and the $ are there to exercise the quoting of the Exec line.
  XdgAutostartFacility facility(autostart, "/opt/Tar nwick/$bin/Tarnwick");
  // AutoLaunch gets a copy, while the local object serves only to name the entry path. Both see
  // the same registration because it lives in the file.
  AutoLaunch launch(std::make_shared<XdgAutostartFacility>(facility));

  auto off = launch.isEnable();
  scheduler.runUntilIdle();
  EXPECT_FALSE(off.value());

  launch.enable();
  scheduler.runUntilIdle();
  const auto text = readTextFile(facility.entryPath());
  ASSERT_TRUE(text);
  // In the file the $ has two backslashes before it: quoting the argument needs one, and the
  // string escaping of desktop entries doubles it.
  EXPECT_NE(text->find("Exec=\"/opt/Tar nwick/\\\\$bin/Tarnwick\"\n"), std::string::npos) << *text;
  auto on = launch.isEnable();
  scheduler.runUntilIdle();
  EXPECT_TRUE(on.value());

  // An entry of another install is not ours: it reads as unregistered.
  { std::ofstream(facility.entryPath()) << "[Desktop Entry]\nExec=/usr/bin/other\n"; }
  // The block above has closed its stream, so the foreign entry is on disk before this query reads
  // it.
  auto foreign = launch.isEnable();
  scheduler.runUntilIdle();
  EXPECT_FALSE(foreign.value());

  launch.enable();
  scheduler.runUntilIdle();
  launch.disable();
  scheduler.runUntilIdle();
  EXPECT_FALSE(std::filesystem::exists(facility.entryPath()));
}

}  // namespace
}  // namespace tw
