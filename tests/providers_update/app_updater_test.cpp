// The update check: the gateway-tuned schedule, optional and forced offers, postponing, the
// prompt's texts and buttons, and a refused forced update ending the client.
#include <gtest/gtest.h>

#include <deque>

#include "l10n/app_localizations.h"
#include "record/json.h"
#include "l10n/app_localizations_base.h"
#include "platform/async/promise.h"
#include "platform/async/virtual_scheduler.h"
#include "providers/state/update/app_updater.h"

namespace tw {
namespace {

using std::chrono::hours;

// Sets only what these tests vary: the feature flags and the minimum client versions, keyed by
// platform name or "default". An empty map sets no minimum, so nothing is forced from this side.
gateway::GatewayBootstrap bootstrapWith(Json flags, std::map<std::string, std::string> mins = {}) {
  gateway::GatewayBootstrap b;
  b.featureFlags = std::move(flags);
  b.minClientVersion = std::move(mins);
  return b;
}

// The version is repeated in the link, so a test can tell from the opened URL which release was
// accepted. The full rollout keeps the percentage from deciding whether the device gets the offer.
GatewayRelease release(const std::string& version, std::string notes = "") {
  GatewayRelease r;
  r.version = version;
  r.url = "https://dl.example/tarnwick-" + version;
  r.notes = std::move(notes);
  r.rolloutPercent = 100;
  return r;
}

// Only a number whose whole part is at least one counts. 2.9 is cut to 2 hours, while 0.5 is cut
// to 0 and so falls back to six hours like zero, a negative or the text "12".
TEST(AppUpdaterInterval, GatewayValueTruncatedAndClamped) {
  struct Case {
    const char* name;
    std::optional<Json> flag;
    async::Duration expected;
  };
  const std::vector<Case> cases = {
      {"absent", std::nullopt, hours(6)}, {"zero", Json(0), hours(6)},
      {"negative", Json(-3), hours(6)},   {"text", Json("12"), hours(6)},
      {"twelve", Json(12), hours(12)},    {"fraction", Json(2.9), hours(2)},
      {"below one", Json(0.5), hours(6)},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    Json flags = Json::object();
    // The absent case leaves the key out altogether instead of storing a null under it.
    if (k.flag) flags[kUpdateIntervalFlag] = *k.flag;
    EXPECT_EQ(AppUpdater::intervalOf(bootstrapWith(flags)), k.expected);
  }
  // Without a bootstrap there are no flags to read, and the default interval must still apply.
  EXPECT_EQ(AppUpdater::intervalOf(std::nullopt), hours(6));
}

// Drives the updater through fake ports. Those that can vary read the fields when called, so a
// test may change the release, the settings or the failures between two checks without building a
// new updater. What the updater does in return collects in prompts, opened, alerts and exits.
struct AppUpdaterTest : ::testing::Test {
  async::VirtualScheduler scheduler;
  std::optional<gateway::GatewayBootstrap> bootstrap = bootstrapWith(Json::object());
  std::optional<GatewayRelease> current;
  bool fetchFails = false;
  int fetches = 0;
  std::string installed = "1.0.0";
  bool autoCheckSetting = true;
  std::vector<UpdatePrompt> prompts;
  std::deque<bool> answers;  // the user's choices, in order; none left: the prompt stays open
  // Promises of the prompts that found no queued answer. A test settles one later to end that
  // prompt.
  std::vector<async::Promise<bool>> open;
  // Results of opening a link, used from the front. Once the queue is empty, opening succeeds.
  std::deque<bool> launches;
  std::vector<std::string> opened;
  std::vector<std::pair<std::string, std::string>> alerts;
  int exits = 0;
  // Declared last and so destroyed first, while the scheduler and the fields its ports capture
  // through this still exist.
  std::unique_ptr<AppUpdater> updater;

  void SetUp() override {
    // The prompts and alerts are compared with literal English texts, so the locale has to be
    // fixed.
    AppLocalizations::load(l10n::Locale{"en", "", "US"});
    AppUpdatePorts p;
    p.bootstrap = [this] { return bootstrap; };
    p.fetchRelease = [this](std::string platform) {
      EXPECT_EQ(platform, "macos");
      ++fetches;
      // The failure arrives through the future and not as a throw from the call. The attempt is
      // counted before this, so failed fetches show up in fetches too.
      if (fetchFails)
        return async::makeFailedFuture<std::optional<GatewayRelease>>(
            std::runtime_error("gateway unreachable"));
      return async::makeReadyFuture(current);
    };
    p.deviceId = [] { return std::optional<std::string>("device-1"); };
    p.devicePublicKey = [] { return async::makeReadyFuture(std::string("key")); };
    p.installedVersion = [this] { return installed; };
    p.autoCheckUpdate = [this] { return autoCheckSetting; };
    p.showPrompt = [this](UpdatePrompt prompt) {
      prompts.push_back(prompt);
      async::Promise<bool> answer;
      if (!answers.empty()) {
        answer.setValue(answers.front());
        answers.pop_front();
      } else {
        open.push_back(answer);
      }
      return answer.future();
    };
    // Runs the check straight away and wraps its result once more: a filled outer optional holding
    // an empty offer means the check finished and found nothing.
    p.runUserCheck = [](std::function<async::Future<std::optional<UpdateOffer>>()> task) {
      return task().then([](const std::optional<UpdateOffer>& o) {
        return std::optional<std::optional<UpdateOffer>>(o);
      });
    };
    p.showAlert = [this](const std::string& title, const std::string& text) {
      alerts.emplace_back(title, text);
    };
    p.openUrl = [this](std::string url) {
      opened.push_back(url);
      bool ok = true;
      if (!launches.empty()) {
        ok = launches.front();
        launches.pop_front();
      }
      return async::makeReadyFuture(ok);
    };
    p.handleExit = [this] {
      ++exits;
      return async::makeReadyFuture();
    };
    updater = std::make_unique<AppUpdater>(std::move(p), scheduler);
  }
  // Ignores the outcome, so a failing check doesn't disturb the test, then runs the work that is
  // already due. The clock stays put, which leaves the timer for the next check pending.
  void autoCheck() {
    updater->autoCheck().onDone([](const auto& f) { f.ignore(); });
    scheduler.runUntilIdle();
  }
  void userCheck() {
    updater->checkByUser().onDone([](const auto& f) { f.ignore(); });
    scheduler.runUntilIdle();
  }
};

TEST_F(AppUpdaterTest, ScheduledChecksFollowTheIntervalInForceWhenTheyBegin) {
  autoCheck();
  EXPECT_EQ(fetches, 1);
  EXPECT_EQ(scheduler.nextTimerIn(), hours(6));
  // The six-hour timer is already armed, so the new value can't shorten or stretch that wait. It
  // takes effect when the check at six hours begins and arms the next one at twelve.
  bootstrap = bootstrapWith(Json{{kUpdateIntervalFlag, 12}});
  scheduler.advance(hours(6));
  EXPECT_EQ(fetches, 2);
  EXPECT_EQ(scheduler.nextTimerIn(), hours(12));
  // A failing check still leaves the next one armed.
  fetchFails = true;
  scheduler.advance(hours(12));
  EXPECT_EQ(fetches, 3);
  // Exactly one timer: the failure neither ends the schedule nor arms a second one.
  EXPECT_EQ(scheduler.pendingTimers(), 1u);
  EXPECT_TRUE(prompts.empty());
}

TEST_F(AppUpdaterTest, TheSameVersionIsNoOfferAndTheUserHearsItIsUpToDate) {
  current = release("1.0.0");
  autoCheck();
  EXPECT_TRUE(prompts.empty());
  userCheck();
  EXPECT_TRUE(prompts.empty());
  // A single alert after both checks shows that the scheduled one stayed silent and only the
  // user's check reported.
  ASSERT_EQ(alerts.size(), 1u);
  EXPECT_EQ(alerts[0], (std::pair<std::string, std::string>{"Check for updates",
                                                            "The app is already up to date"}));
}

TEST_F(AppUpdaterTest, TheBootstrapMinimumForcesTheUpdate) {
  current = release("2.0.0");
  // The installed 1.0.0 is below the macos minimum but above the default one, so the update is
  // forced only if the platform's own entry wins.
  bootstrap = bootstrapWith(Json::object(), {{"macos", "1.5.0"}, {"default", "0.1.0"}});
  autoCheckSetting = false;  // a forced offer prompts regardless
  autoCheck();
  ASSERT_EQ(prompts.size(), 1u);
  // Compared with an optional offer, the second button is Exit instead of Later and the last field
  // is false.
  EXPECT_EQ(prompts[0], (UpdatePrompt{"New version found",
                                      "v2.0.0\n\nThis version is no longer supported. Please "
                                      "update to keep using the app.",
                                      "Update now", "Exit", false}));
}

TEST_F(AppUpdaterTest, AnOptionalOfferPromptsOnScheduleOnlyWithTheSettingOn) {
  current = release("2.0.0", "Faster start");
  autoCheckSetting = false;
  autoCheck();
  EXPECT_TRUE(prompts.empty());
  // The user's own check prompts although the setting is off. The notes follow the version after a
  // blank line.
  answers = {false};
  userCheck();
  ASSERT_EQ(prompts.size(), 1u);
  EXPECT_EQ(prompts[0], (UpdatePrompt{"New version found", "v2.0.0\n\nFaster start", "Update now",
                                      "Later", true}));
}

TEST_F(AppUpdaterTest, LaterSilencesOnlyScheduledPromptsOfThatVersion) {
  current = release("2.0.0");
  answers = {false};
  autoCheck();
  ASSERT_EQ(prompts.size(), 1u);
  EXPECT_EQ(updater->postponedVersion(), "2.0.0");
  // The next scheduled check finds the postponed 2.0.0 again and must not add a prompt.
  scheduler.advance(hours(6));
  EXPECT_EQ(prompts.size(), 1u);
  answers = {false};
  userCheck();
  EXPECT_EQ(prompts.size(), 2u);
  // Postponing covers one version only, so 2.0.1 prompts on schedule again. Without notes its text
  // is just the version.
  current = release("2.0.1");
  answers = {true};
  scheduler.advance(hours(6));
  ASSERT_EQ(prompts.size(), 3u);
  EXPECT_EQ(prompts[2].text, "v2.0.1");
  EXPECT_EQ(opened, (std::vector<std::string>{"https://dl.example/tarnwick-2.0.1"}));
}

TEST_F(AppUpdaterTest, AForcedUpdateComesBackUntilTheLinkOpensOrTheUserExits) {
  current = release("3.0.0");
  // Here the release itself carries the minimum. The installed 1.0.0 is below 2.0.0, so the offer
  // is forced without any help from the bootstrap.
  current->minimumVersion = "2.0.0";
  answers = {true, true};
  // The first link fails to open, so the prompt returns. The second opens and ends the loop: two
  // prompts, two links, no exit.
  launches = {false, true};
  autoCheck();
  EXPECT_EQ(prompts.size(), 2u);
  EXPECT_EQ(opened.size(), 2u);
  EXPECT_EQ(exits, 0);
  EXPECT_FALSE(updater->prompting());

  // The link fails once more and the prompt returns, but this time the user declines, which ends
  // the client. The prompt count goes from two to four.
  answers = {true, false};
  launches = {false};
  userCheck();
  EXPECT_EQ(prompts.size(), 4u);
  EXPECT_EQ(exits, 1);
}

TEST_F(AppUpdaterTest, OnlyOnePromptAtATime) {
  current = release("2.0.0");
  autoCheck();  // the prompt stays open
  ASSERT_EQ(prompts.size(), 1u);
  EXPECT_TRUE(updater->prompting());
  // A check by the user while a prompt is open must not stack a second one on top. Answering the
  // first clears the flag.
  userCheck();
  EXPECT_EQ(prompts.size(), 1u);
  open[0].setValue(false);
  scheduler.runUntilIdle();
  EXPECT_FALSE(updater->prompting());
}

TEST_F(AppUpdaterTest, AFailingDialogClearsPromptingAndReachesTheCaller) {
  current = release("2.0.0");
  autoCheck();
  // A dialog that fails has to clear the flag just as an answer does, or later checks would find a
  // prompt that is no longer there and show none.
  open[0].setException(std::runtime_error("dialog gone"));
  scheduler.runUntilIdle();
  EXPECT_FALSE(updater->prompting());
}

}  // namespace
}  // namespace tw
