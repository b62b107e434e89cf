// The gateway session on virtual time: start, the gateway profile's install, refusal and removal,
// the pending activation code, and the links that reach the session.
#include <gtest/gtest.h>

#include <fstream>

#include "gateway_fixture.h"
#include "base/message_exception.h"
#include "providers/gateway/gateway_link_handler.h"

namespace tw::testing {
namespace {

using gateway::SignOutReason;

// A full profile download. The quotes are part of the tag's value, and the interval is header text
// in hours: "24" is read as 24 hours.
FakeAnswer profileAnswer(const std::string& body = "proxies: []\n", const char* interval = "24") {
  FakeAnswer a;
  a.rawBody = body;
  a.headers = {{"etag", "\"v1\""}, {"profile-update-interval", interval}};
  return a;
}

// The answer to a conditional request whose tag still matches: status 304, no body set, and
// signing switched off.
FakeAnswer notModified() {
  FakeAnswer a;
  a.status = 304;
  a.sign = false;
  return a;
}

// Fixture for the session tests, with a profile that downloads and a logout that succeeds by
// default. Tests replace single answers by path.
class SessionTest : public ::testing::Test, public GatewayFixture {
 protected:
  void SetUp() override {
    answers["/v1/profile"] = [](const SeenRequest&) { return profileAnswer(); };
    answers["/v1/auth/logout"] = [](const SeenRequest&) { return ok(Json::object()); };
  }
  // Searches from the newest request back. Nothing is returned both when the last profile request
  // had no tag and when there was no such request, so a test expecting no tag must know that a
  // request was made.
  std::optional<std::string> etagOfLastProfileRequest() const {
    for (auto it = gateway->seen.rbegin(); it != gateway->seen.rend(); ++it)
      if (it->path == "/v1/profile") return it->request.header("If-None-Match");
    return std::nullopt;
  }
};

TEST_F(SessionTest, AFreshInstallationBecomesReadySignedOutWithoutTouchingProfiles) {
  // The session is not ready until start has run, even when there is nothing to restore.
  EXPECT_FALSE(state().ready);
  await(session().start());
  EXPECT_TRUE(state().ready);
  EXPECT_FALSE(state().signedIn);
  EXPECT_FALSE(gatewayProfile());
  EXPECT_EQ(count("/v1/profile"), 0u);
}

TEST_F(SessionTest, AnUnreachableGatewayStillMakesTheSessionReady) {
  // Replaces the handler for every path, so nothing the start asks for gets through; it still has
  // to complete.
  gateway->handler = [](const SeenRequest&) { return unreachable(); };
  auto starting = session().start();
  await(starting);
  EXPECT_TRUE(state().ready);
  EXPECT_FALSE(state().signedIn);
}

TEST_F(SessionTest, SignInInstallsTheGatewayProfileAndMakesItCurrent) {
  signIn();
  const auto profile = gatewayProfile();
  ASSERT_TRUE(profile);
  EXPECT_EQ(profile->label, "Tarnwick");
  // The stored url has a scheme of its own, while the content comes from the session's request to
  // /v1/profile.
  EXPECT_EQ(profile->url, "tarnwick-gateway:profile");
  EXPECT_EQ(container->read(currentProfileIdProvider), profile->id);
  EXPECT_TRUE(state().signedIn);
  EXPECT_EQ(state().reason, SignOutReason::none);
  // fetched records the download results; one entry means the sign-in delivered the profile once.
  ASSERT_EQ(fetched.size(), 1u);
  EXPECT_EQ(fetched[0].updateInterval, std::chrono::hours(24));
  EXPECT_TRUE(std::filesystem::exists(fileOf(*profile)));
}

TEST_F(SessionTest, TheNewProfileStartsWithTheTwelveHourInterval) {
  // An interval of "0" is not taken over: the fetch result carries no interval and the new profile
  // keeps its default.
  answers["/v1/profile"] = [](const SeenRequest&) { return profileAnswer("proxies: []\n", "0"); };
  signIn();
  // The duration is in microseconds: 12 hours are 43200 seconds, times 1000000. The product does
  // not fit in 32 bits, hence the int64_t.
  EXPECT_EQ(gatewayProfile()->autoUpdateDuration, int64_t{43200} * 1000000);
  EXPECT_FALSE(fetched.at(0).updateInterval);
}

// A signed-in start asks for the profile again, conditionally: an unchanged one costs an empty
// answer and stays, a changed one (the lines moved since the last run) replaces it; connects wait
// for that ask through profileSettled.
TEST_F(SessionTest, ASignedInStartAsksAgainAndTakesOnlyAChangedProfile) {
  struct Case {
    const char* name;
    bool changed;
    std::string file;
  };
  // file is the content expected on disk after the start: the old text for the unchanged case, the
  // new text for the changed one.
  for (const Case& c : {Case{"unchanged", false, "proxies: []\n"},
                        Case{"the lines moved", true, "proxies: [moved]\n"}}) {
    SCOPED_TRACE(c.name);
    signIn();
    // changed is copied into the handler, so the handler does not depend on the loop's Case
    // staying alive.
    answers["/v1/profile"] = [changed = c.changed](const SeenRequest&) {
      return changed ? profileAnswer("proxies: [moved]\n") : notModified();
    };
    auto starting = session().start();
    await(starting);
    // The refresh is awaited apart from the start, so the file and the stale flag are read after
    // it has ended.
    auto settled = session().profileSettled();
    await(settled);
    scheduler.runUntilIdle();
    // The one request is the start's own; the download made by signIn is not in this count.
    EXPECT_EQ(count("/v1/profile"), 1u);
    // The tag is the one the sign-in's download delivered, sent back to make the request
    // conditional.
    EXPECT_EQ(etagOfLastProfileRequest(), std::optional<std::string>("\"v1\""));
    std::ifstream in(fileOf(*gatewayProfile()));
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.file);
    EXPECT_EQ(container->read(currentProfileIdProvider), gatewayProfile()->id);
    EXPECT_FALSE(session().profileStale());
    // Puts the full answer back, because the next round signs in again and has to begin from the
    // original content.
    answers["/v1/profile"] = [](const SeenRequest&) { return profileAnswer(); };
  }
}

// A start whose refresh cannot reach the gateway leaves the stored profile stale until an update
// of it gets through, an unchanged answer included.
TEST_F(SessionTest, AFailedStartRefreshLeavesTheProfileStaleUntilAnUpdateGetsThrough) {
  signIn();
  // A copy taken before the start, so the date can be compared after the failed refresh.
  const Profile stored = *gatewayProfile();
  answers["/v1/profile"] = [](const SeenRequest&) { return unreachable(); };
  auto starting = session().start();
  await(starting);
  auto settled = session().profileSettled();
  await(settled);
  scheduler.runUntilIdle();
  EXPECT_TRUE(session().profileStale());
  // A failed refresh must not move the update date, or the old profile would look freshly updated.
  EXPECT_EQ(gatewayProfile()->lastUpdateDate, stored.lastUpdateDate);
  // A 304 brings no new content, yet it proves the stored profile is current, and that is enough
  // to clear the stale flag.
  answers["/v1/profile"] = [](const SeenRequest&) { return notModified(); };
  await(session().refresh().then([] {}).catchError([](std::exception_ptr) {}));
  scheduler.runUntilIdle();
  EXPECT_FALSE(session().profileStale()) << "after an update that got through";
}

TEST_F(SessionTest, ASignedInStartWithoutTheFileDownloadsAndSelectsTheProfile) {
  signIn();
  const Profile p = *gatewayProfile();
  std::filesystem::remove(fileOf(p));
  // The selection is cleared along with the file, so the check at the end proves that the start
  // selects the profile again.
  container->notifier(currentProfileIdProvider).setValue(std::nullopt);
  await(session().start());
  scheduler.runUntilIdle();
  EXPECT_EQ(count("/v1/profile"), 1u);
  // The same id shows that the existing entry was filled again and no second gateway profile was
  // created.
  EXPECT_EQ(container->read(currentProfileIdProvider), p.id);
}

TEST_F(SessionTest, NotModifiedKeepsTheFileAndTheBlock) {
  signIn();
  answers["/v1/profile"] = [](const SeenRequest&) { return notModified(); };
  await(session().refresh().then([] {}).catchError([](std::exception_ptr) {}));
  EXPECT_EQ(etagOfLastProfileRequest(), std::optional<std::string>("\"v1\""));
  // An unchanged answer gives a fetch result without bytes, which leaves the file on disk as it
  // was.
  EXPECT_FALSE(fetched.back().bytes);
  EXPECT_TRUE(std::filesystem::exists(fileOf(*gatewayProfile())));
}

TEST_F(SessionTest, DownloadsAskedForWhileOneRunsShareItsAnswer) {
  signIn();
  // The sign-in's install and the set-up it sets off both ask for the profile at once.
  ProfileFetch fetch = session().profileFetch(*gatewayProfile());
  auto first = fetch();
  // Called before the scheduler runs, so the first download is still under way and the second
  // joins it.
  auto second = session().profileFetch(*gatewayProfile())();
  scheduler.runUntilIdle();
  ASSERT_TRUE(first.hasValue());
  ASSERT_TRUE(second.hasValue());
  EXPECT_EQ(count("/v1/profile"), 1u);
  EXPECT_EQ(first.value().bytes, second.value().bytes);
  // A later download asks again.
  await(fetch());
  // Sharing ends with the download: calling the same fetch object again sends a second request.
  EXPECT_EQ(count("/v1/profile"), 2u);
}

TEST_F(SessionTest, ARefusedProfileBlocksUntilContentArrivesAndSkipsTheTagMeanwhile) {
  signIn();
  answers["/v1/profile"] = [](const SeenRequest&) { return refusal(403, "PLAN_EXPIRED"); };
  ProfileFetch fetch = session().profileFetch(*gatewayProfile());
  auto refused = fetch();
  scheduler.runUntilIdle();
  ASSERT_TRUE(refused.hasError());
  try {
    // The failure has to be a MessageException with text to show. Another type would escape the
    // catch and fail the test.
    std::rethrow_exception(refused.error());
  } catch (const MessageException& e) {
    EXPECT_FALSE(e.message().empty());
  }
  // The refusal's code is kept in the state as the reason for the block.
  EXPECT_EQ(state().blockedBy, gateway::GatewayErrorCode::planExpired);

  answers["/v1/profile"] = [](const SeenRequest&) { return profileAnswer(); };
  const ProfileFetchResult delivered = await(fetch());
  EXPECT_TRUE(delivered.bytes);
  // With the tag, an unchanged profile would come back as a 304 without bytes, and the block lasts
  // until content arrives.
  EXPECT_FALSE(etagOfLastProfileRequest()) << "a blocked session asks for the whole profile";
  EXPECT_FALSE(state().blockedBy);
}

TEST_F(SessionTest, ExpiryKeepsTheProfileWhileSignOutAndRevocationRemoveIt) {
  struct Case {
    const char* name;
    std::function<void(SessionTest&)> end;
    SignOutReason reason;
    bool kept;
  };
  // Of the three endings only expiry keeps the profile. Two come from the client, while the user's
  // sign-out goes through the session.
  const std::vector<Case> cases = {
      {"expired", [](SessionTest& t) { t.client->endSession(SignOutReason::expired).ignore(); },
       SignOutReason::expired, true},
      {"user", [](SessionTest& t) { t.await(t.session().signOut()); }, SignOutReason::user, false},
      {"revoked", [](SessionTest& t) { t.client->endSession(SignOutReason::revoked).ignore(); },
       SignOutReason::revoked, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    removed.clear();
    signIn();
    // Blocks the session first, so that the later check can show the ending lifting the block.
    answers["/v1/profile"] = [](const SeenRequest&) { return refusal(403, "QUOTA_EXHAUSTED"); };
    session().profileFetch (*gatewayProfile())().ignore();
    scheduler.runUntilIdle();
    // Without a block at this point, the check that none is left after the ending would prove
    // nothing.
    ASSERT_TRUE(state().blockedBy);
    // The next round's signIn has to download the profile again, so the refusal must not stay in
    // place.
    answers["/v1/profile"] = [](const SeenRequest&) { return profileAnswer(); };
    c.end(*this);
    scheduler.runUntilIdle();
    EXPECT_FALSE(state().signedIn);
    EXPECT_EQ(state().reason, c.reason);
    EXPECT_FALSE(state().blockedBy) << "never blocked while signed out";
    EXPECT_EQ(gatewayProfile().has_value(), c.kept);
  }
}

TEST_F(SessionTest, TheKeptProfileCannotBeDownloadedWhileSignedOut) {
  signIn();
  // Expiry is the ending that leaves the profile stored; after another one gatewayProfile() would
  // be empty and could not be dereferenced.
  client->endSession(SignOutReason::expired).ignore();
  scheduler.runUntilIdle();
  auto fetching = session().profileFetch(*gatewayProfile())();
  scheduler.runUntilIdle();
  ASSERT_TRUE(fetching.hasError());
  try {
    std::rethrow_exception(fetching.error());
  } catch (const MessageException& e) {
    EXPECT_EQ(e.message(), "You are not logged in.");
  }
}

TEST_F(SessionTest, AnOfferedCodeStaysPendingAcrossSignOutUntilTheNextSignIn) {
  await(session().start());
  session().offerActivationCode("ABCD2345");
  EXPECT_EQ(state().pendingActivationCode, std::optional<std::string>("ABCD2345"));
  // Ending the session resets other state, but the pending code has to survive it.
  client->endSession(SignOutReason::user).ignore();
  scheduler.runUntilIdle();
  EXPECT_EQ(state().pendingActivationCode, std::optional<std::string>("ABCD2345"));
  signIn();
  // The sign-in clears the code, so it is not offered a second time.
  EXPECT_FALSE(state().pendingActivationCode);
}

TEST_F(SessionTest, AFailedSignInChangesNothing) {
  answers["/v1/auth/login"] = [](const SeenRequest&) { return refusal(401, "AUTH_FAILED"); };
  await(session().start());
  // The future is kept and not awaited, so that its error can be checked.
  auto login = session().login("mia", "wrong");
  scheduler.runUntilIdle();
  EXPECT_TRUE(login.hasError());
  EXPECT_FALSE(state().signedIn);
  EXPECT_FALSE(gatewayProfile());
}

// --- links --------------------------------------------------------------------------------

class LinkTest : public SessionTest {
 protected:
  // Record the texts shown, in order. The titles passed to showAlert and confirm are dropped.
  std::vector<std::string> infos, alerts, questions;
  // The user's reply to confirm, read when the question is asked, so a test sets it before run.
  bool answer = true;
  GatewayLinkUi ui() {
    GatewayLinkUi u;
    u.showInfo = [this](const std::string& t) { infos.push_back(t); };
    u.showAlert = [this](const std::string&, const std::string& t) { alerts.push_back(t); };
    u.confirm = [this](const std::string&, const std::string& t) {
      questions.push_back(t);
      return async::makeReadyFuture(answer);
    };
    return u;
  }
  // Waits until the handler has finished, so the recorded texts are complete when a test checks
  // them.
  void run(const gateway::GatewayLink& link) { await(handleGatewayLink(*container, link, ui())); }
};

TEST_F(LinkTest, AnActivationLinkOffersItsCodeOnlyWhileSignedOut) {
  await(session().start());
  run(gateway::ActivationLink{"ABCD2345"});
  EXPECT_EQ(state().pendingActivationCode, std::optional<std::string>("ABCD2345"));
  EXPECT_TRUE(infos.empty());

  signIn();
  // While signed in, a link's code is not stored; the user gets a message instead.
  run(gateway::ActivationLink{"WXYZ2345"});
  EXPECT_FALSE(state().pendingActivationCode);
  EXPECT_EQ(infos, std::vector<std::string>{
                       "You are already logged in. Log out first to use an activation code."});
}

TEST_F(LinkTest, ADeviceLoginLinkAsksFirstAndApprovesOnlyWhenConfirmed) {
  answers["/v1/auth/device-code/approve"] = [](const SeenRequest& s) {
    // The link carries ABCD2345, but the request has to send the code with a dash after four
    // characters: ABCD-2345.
    EXPECT_EQ(s.body.value("user_code", ""), "ABCD-2345");
    return ok(Json{{"device", {{"id", "tv-1"}}}});
  };
  await(session().start());
  run(gateway::DeviceLoginLink{"ABCD2345"});
  EXPECT_EQ(alerts.size(), 1u) << "signed out: the signed-out failure";
  EXPECT_TRUE(questions.empty());

  signIn();
  answer = false;
  run(gateway::DeviceLoginLink{"ABCD2345"});
  // Stops the test if no question was asked, because the next line reads the first element.
  ASSERT_EQ(questions.size(), 1u);
  EXPECT_NE(questions[0].find("ABCD-2345"), std::string::npos);
  // Declining sends nothing to the gateway.
  EXPECT_EQ(count("/v1/auth/device-code/approve"), 0u);

  answer = true;
  run(gateway::DeviceLoginLink{"ABCD2345"});
  EXPECT_EQ(count("/v1/auth/device-code/approve"), 1u);
  // The single message belongs to the approval; the declined round before it added none.
  EXPECT_EQ(infos.size(), 1u);
}

}  // namespace
}  // namespace tw::testing
