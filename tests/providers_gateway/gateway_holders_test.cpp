// The gateway data holders on virtual time: signed-out none, the retry rule, expiries, the lines'
// reload on a profile update, service-check failures, dismissed notices and the banner.
#include <gtest/gtest.h>

#include "gateway/gateway_exceptions.h"
#include "gateway_fixture.h"
#include "providers/gateway/gateway_holder_rules.h"

namespace tw::testing {
namespace {

using namespace std::chrono_literals;

// Builds a complete first page: total is the number of items passed in, so with up to 20 of them
// there is no second page to ask for.
Json noticesPage(std::vector<Json> items) {
  return Json{{"items", items}, {"page", 1}, {"page_size", 20}, {"total", items.size()}};
}

// Base for the holder tests: a container on virtual time, with stock answers for the profile and
// the lines. A test puts its own handler into answers before the request it wants to shape.
class HoldersTest : public ::testing::Test, public GatewayFixture {
 protected:
  std::vector<std::string> savedDismissed;
  // Counts calls of the dismissed-notices store's save. Nothing in this class raises it;
  // NoticesTest installs the store that does.
  int saves = 0;
  // Keeps the subscriptions made by watch alive for the whole test. As a member of the derived
  // class it is destroyed before the container in the fixture base, so no subscription outlives
  // its container.
  std::vector<state::Subscription> watching;

  void SetUp() override {
    answers["/v1/profile"] = [](const SeenRequest&) {
      FakeAnswer a;
      a.rawBody = "proxies: []\n";
      return a;
    };
    // An empty list is still an answer: the holder then publishes a value holding zero lines,
    // which the tests tell apart from none.
    answers["/v1/lines"] = [](const SeenRequest&) { return ok(Json{{"lines", Json::array()}}); };
  }

  template <class P>
  void watch(const P& p) {
    // The callback does nothing because the tests read the provider directly. What counts is the
    // subscription, which keeps the holder listened to while time passes.
    watching.push_back(container->listen(p, [](const auto*, const auto&) {}));
  }

  // Lets virtual time pass in one-second steps, so timers fire at their moment.
  void pass(std::chrono::seconds d) {
    for (auto s = 0s; s < d; ++s) scheduler.advance(1s);
  }
};

// Calls the rule directly, without a container. The first argument is the number of retries
// already made, and the wait doubles with it: 0 gives 2s, 1 gives 4s, 2 gives 8s, 3 gives up.
TEST(GatewayRetry, RetriesOnlyAnUnreachableGatewayThreeTimes) {
  const auto unreachable = std::make_exception_ptr(gateway::GatewayUnreachableException({}));
  // A refusal is an answer from a gateway that was reached, so it gets no retry even at count 0.
  const auto refused = std::make_exception_ptr(
      gateway::GatewayApiException(401, gateway::GatewayErrorCode::tokenExpired, "TOKEN_EXPIRED",
                                   "", gateway::Json::object(), std::nullopt));
  EXPECT_EQ(gatewayRetry(0, unreachable), std::optional<state::Duration>(2s));
  EXPECT_EQ(gatewayRetry(1, unreachable), std::optional<state::Duration>(4s));
  EXPECT_EQ(gatewayRetry(2, unreachable), std::optional<state::Duration>(8s));
  EXPECT_EQ(gatewayRetry(3, unreachable), std::nullopt);
  EXPECT_EQ(gatewayRetry(0, refused), std::nullopt);
  // An exception of an unrelated type is not retried either; the rule looks for the unreachable
  // type and not for failure in general.
  EXPECT_EQ(gatewayRetry(0, std::make_exception_ptr(std::runtime_error("x"))), std::nullopt);
}

TEST_F(HoldersTest, SignedOutHoldersPublishNoneWithoutCallingAndSignInLoadsThem) {
  // The session must have finished starting, so that none below means signed out and not merely
  // still undecided.
  await(session().start());
  watch(gatewayLinesProvider);
  watch(gatewayNoticesProvider);
  watch(gatewayAccountCardProvider);
  watch(gatewayServiceChecksProvider);
  scheduler.runUntilIdle();
  // hasValue is true while the optional inside is empty. That pair is how a holder says none, as
  // opposed to loading or failed.
  EXPECT_TRUE(container->read(gatewayLinesProvider).hasValue());
  EXPECT_FALSE(*container->read(gatewayLinesProvider).valueOrNull());
  EXPECT_FALSE(*container->read(gatewayAccountCardProvider).valueOrNull());
  for (const char* path : {"/v1/lines", "/v1/notices", "/v1/account", "/v1/service-checks"})
    EXPECT_EQ(count(path), 0u) << path;

  answers["/v1/notices"] = [](const SeenRequest&) { return ok(noticesPage({})); };
  // The holders are already being watched here, so the sign-in itself has to make them load; no
  // new listen follows.
  signIn();
  scheduler.runUntilIdle();
  EXPECT_TRUE(*container->read(gatewayLinesProvider).valueOrNull());
  EXPECT_TRUE(*container->read(gatewayNoticesProvider).valueOrNull());
}

TEST_F(HoldersTest, AnUnreachableGatewayIsRetriedAfterTwoFourAndEightSeconds) {
  signIn();
  // Set after the sign-in and before the first watch, so the sign-in succeeds and the first
  // request for the lines already fails.
  answers["/v1/lines"] = [](const SeenRequest&) { return unreachable(); };
  watch(gatewayLinesProvider);
  scheduler.runUntilIdle();
  // Each attempt tries every host once.
  const std::size_t perAttempt = count("/v1/lines");
  // With a count of zero the comparisons in the loop would be 0 against 0 and would pass without
  // any request.
  ASSERT_GT(perAttempt, 0u);
  // Each pair is a further wait and the attempts expected by then. The waits add up to 1, 2, 5, 6,
  // 13, 14 and 74 seconds, so the attempts fall at 0, 2, 6 and 14 seconds, and the last minute
  // brings no fifth.
  const std::vector<std::pair<std::chrono::seconds, std::size_t>> schedule = {
      {1s, 1}, {1s, 2}, {3s, 2}, {1s, 3}, {7s, 3}, {1s, 4}, {60s, 4}};
  for (const auto& [wait, attempts] : schedule) {
    pass(wait);
    EXPECT_EQ(count("/v1/lines"), attempts * perAttempt)
        << "after " << scheduler.now().time_since_epoch().count();
  }
  const auto& value = container->read(gatewayLinesProvider);
  // Once the retries are used up the holder settles on the error and stops reporting that it is
  // loading.
  EXPECT_FALSE(value.isLoading());
  EXPECT_TRUE(value.hasError());
}

TEST_F(HoldersTest, ARefusalOfTheNoticesIsPublishedAtOnce) {
  signIn();
  answers["/v1/notices"] = [](const SeenRequest&) { return refusal(403, "PLAN_EXPIRED"); };
  watch(gatewayNoticesProvider);
  // Runs what is due without moving the clock on by a retry wait, so the error has to be there
  // after the first answer.
  scheduler.runUntilIdle();
  EXPECT_TRUE(container->read(gatewayNoticesProvider).hasError());
  EXPECT_FALSE(container->read(gatewayNoticesProvider).isLoading());
  // The three retry waits add up to 14 seconds, so 30 would show any retry as a second request.
  pass(30s);
  EXPECT_EQ(count("/v1/notices"), 1u);
}

TEST_F(HoldersTest, LinesReloadOnAProfileUpdateAndAfterTheirExpiry) {
  signIn();
  watch(gatewayLinesProvider);
  scheduler.runUntilIdle();
  EXPECT_EQ(count("/v1/lines"), 1u);
  // The outcome of the refresh is swallowed, since the test judges it by the reload that the
  // updated profile sets off.
  await(session().refresh().catchError([](std::exception_ptr) {}));
  scheduler.runUntilIdle();
  EXPECT_EQ(count("/v1/lines"), 2u) << "the gateway profile was updated";
  // The expiry is counted from the second load: after 1799 seconds nothing is asked, and two more
  // seconds cross the 1800-second mark.
  pass(1799s);
  EXPECT_EQ(count("/v1/lines"), 2u);
  pass(2s);
  EXPECT_EQ(count("/v1/lines"), 3u);
}

TEST_F(HoldersTest, ASignInAsksForTheLinesOnceTheProfileIsInPlace) {
  await(session().start());
  // Watching starts before the login, so the holder sees both the sign-in and the profile's
  // arrival, and still has to settle for one request.
  watch(gatewayLinesProvider);
  scheduler.runUntilIdle();
  await(session().login("mia", "pw"));  // installs the gateway profile
  scheduler.runUntilIdle();
  EXPECT_EQ(count("/v1/lines"), 1u);
  ASSERT_TRUE(*container->read(gatewayLinesProvider).valueOrNull());

  // The set-up the install sets off stores the profile again a moment later: nothing more.
  ProfileList list = container->read(profilesProvider);
  for (Profile& p : list)
    if (p.isGateway()) p.lastUpdateDate = Timestamp::ofMicros(p.lastUpdateDate->micros + 2'000'000);
  container->notifier(profilesProvider).setValue(list);
  scheduler.runUntilIdle();
  EXPECT_EQ(count("/v1/lines"), 1u);

  // Without the gateway profile there are no lines to describe.
  container->notifier(profilesProvider).setValue({});
  scheduler.runUntilIdle();
  // Removing the profile turns the value into none without asking the gateway, so the count below
  // stays at one.
  EXPECT_FALSE(*container->read(gatewayLinesProvider).valueOrNull());
  EXPECT_EQ(count("/v1/lines"), 1u);
}

TEST_F(HoldersTest, ServiceCheckFailuresPublishNoneAndLoadAgainAfterFiveMinutes) {
  signIn();
  bool reachable = false;
  // The flag is captured by reference, so the same handler changes from unreachable to a broken
  // answer when the test sets it later.
  answers["/v1/service-checks"] = [&reachable](const SeenRequest&) {
    if (!reachable) return unreachable();
    FakeAnswer a;
    a.rawBody = "{\"checks\": 12";  // cut short
    return a;
  };
  watch(gatewayServiceChecksProvider);
  scheduler.runUntilIdle();
  const auto& first = container->read(gatewayServiceChecksProvider);
  // Unlike the lines and the notices, a failure here becomes a value holding none and not an
  // error.
  EXPECT_TRUE(first.hasValue());
  EXPECT_FALSE(first.hasError());
  EXPECT_FALSE(*first.valueOrNull());
  // Kept as a baseline and not compared with 1, because one attempt can ask more than one host.
  const std::size_t firstCalls = count("/v1/service-checks");
  reachable = true;
  // 299 seconds without a new call also rules out the 2, 4 and 8 second retries; the two seconds
  // after that cross the five-minute mark.
  pass(299s);
  EXPECT_EQ(count("/v1/service-checks"), firstCalls) << "no retry of its own";
  pass(2s);
  EXPECT_GT(count("/v1/service-checks"), firstCalls);
  const auto& second = container->read(gatewayServiceChecksProvider);
  // The second load reached the gateway but got JSON that cannot be parsed, and that ends in none
  // as well.
  EXPECT_FALSE(second.hasError());
  EXPECT_FALSE(*second.valueOrNull());
}

TEST_F(HoldersTest, TheAccountCardIsStaleSixtySecondsAfterItsFetch) {
  answers["/v1/account"] = [](const SeenRequest&) {
    return ok(Json{{"account", {{"id", "acc-1"}}}, {"card", {{"plan_name", "Pro"}}}});
  };
  // A card that has not been fetched yet counts as stale.
  EXPECT_TRUE(accountCardStale(*container));
  signIn();
  watch(gatewayAccountCardProvider);
  scheduler.runUntilIdle();
  ASSERT_TRUE(container->read(gatewayAccountCardProvider).hasValue());
  EXPECT_FALSE(accountCardStale(*container));
  // The limit is exclusive: at exactly 60 seconds the card is still fresh, and one millisecond
  // later it is stale.
  scheduler.advance(60s);
  EXPECT_FALSE(accountCardStale(*container));
  scheduler.advance(1ms);
  EXPECT_TRUE(accountCardStale(*container));
}

// Adds an in-memory store for dismissed notices. An override is given when a container is built,
// so SetUp builds a new one in place of the fixture's.
class NoticesTest : public HoldersTest {
 protected:
  // What the store loads and saves, oldest id first. Tests fill it before the first dismissal and
  // read the saved order back from it.
  std::vector<std::string> stored;
  void SetUp() override {
    HoldersTest::SetUp();
    auto store = std::make_shared<DismissedNoticesStore>();
    store->load = [this] { return stored; };
    store->save = [this](const std::vector<std::string>& ids) {
      stored = ids;
      ++saves;
      return true;
    };
    // The client stays owned by the fixture, hence the deleter that does nothing; a normal one
    // would free it a second time. This has to run before a test signs in or watches, as
    // subscriptions belong to one container.
    container = std::make_unique<state::Container>(
        std::vector<state::Override>{
            gatewayClientProvider.overrideWithValue(
                std::shared_ptr<gateway::GatewayClient>(client.get(), [](auto*) {})),
            gatewayDeviceRegistrationProvider.overrideWithValue(
                async::makeReadyFuture(gateway::DeviceRegistration{})),
            profilesProvider.overrideWithValue(ProfileList{}),
            dismissedNoticesStoreProvider.overrideWithValue(store),
        },
        scheduler);
    // The keep-alive has to be taken again, because one taken on the replaced container does
    // nothing for this one.
    keepCurrent = container->keepAlive(currentProfileIdProvider);
  }
  DismissedNotices& dismissed() { return container->notifier(dismissedNoticesProvider); }
};

TEST_F(NoticesTest, DismissingKeepsTheNewestTwoHundredInOrderAndSkipsKnownIds) {
  // Fills the list exactly to its limit with n0 to n199, so the next new id has to push one out.
  for (int i = 0; i < 200; ++i) stored.push_back("n" + std::to_string(i));
  // n5 is already in the list, so nothing is saved and it does not move to the newest end.
  await(dismissed().dismiss("n5"));
  EXPECT_EQ(saves, 0);
  await(dismissed().dismiss("new"));
  EXPECT_EQ(saves, 1);
  ASSERT_EQ(stored.size(), 200u);
  // Adding new made 201 ids, so the oldest, n0, fell out and n1 leads.
  EXPECT_EQ(stored.front(), "n1");
  EXPECT_EQ(stored.back(), "new");
}

TEST_F(NoticesTest, TheBannerIsTheFirstUndismissedBannerNotice) {
  answers["/v1/notices"] = [](const SeenRequest&) {
    // Notice a comes first but is no banner, so the choice has to go by the flag and then by
    // order: b, then c.
    return ok(
        noticesPage({Json{{"id", "a"}, {"banner", false}}, Json{{"id", "b"}, {"banner", true}},
                     Json{{"id", "c"}, {"banner", true}}}));
  };
  signIn();
  watch(homeBannerNoticeProvider);
  scheduler.runUntilIdle();
  ASSERT_TRUE(container->read(homeBannerNoticeProvider));
  EXPECT_EQ(container->read(homeBannerNoticeProvider)->id, "b");
  await(dismissed().dismiss("b"));
  scheduler.runUntilIdle();
  EXPECT_EQ(container->read(homeBannerNoticeProvider)->id, "c");
  await(dismissed().dismiss("c"));
  scheduler.runUntilIdle();
  EXPECT_FALSE(container->read(homeBannerNoticeProvider));
}

TEST_F(HoldersTest, WithoutABootstrapThereIsNoExitCheckAndNoAttribution) {
  await(session().start());
  // Both providers give plain values here, false and an empty list, with no loading state to
  // unwrap.
  EXPECT_FALSE(container->read(exitIpEnabledProvider));
  EXPECT_TRUE(container->read(dataAttributionsProvider).empty());
}

}  // namespace
}  // namespace tw::testing
