// Session, tokens and device key: load, refresh rules, session ends, sign-in with key rotation.
#include "fake_gateway.h"

#include "gateway/gateway_format_exception.h"

#include <gtest/gtest.h>

namespace tw::gateway {
namespace {

using testing::ClientFixture;
using testing::FakeAnswer;
using testing::SeenRequest;

// Drives the client against a fake gateway and checks three things: the store's entries, the
// requests the gateway saw and the recorded sign-outs. SetUp installs a handler that answers login
// and refresh itself and passes other paths to `account`. A test therefore swaps `account` to
// change ordinary answers, and replaces the whole handler when login or refresh must behave
// differently. signIn() gives a test its starting session and empties the list of seen requests.
// Store entries outlive make(), so a second client can start from what the first one saved.
Json tokensAnswer(const std::string& access, const std::string& refresh = "rt-1",
                  long long expiresIn = 3600) {
  return Json{{"device_id", "dev-1"},
              {"access_token", access},
              {"refresh_token", refresh},
              {"expires_in", expiresIn},
              {"account", {{"id", "acc-1"}, {"username", "mia"}}}};
}

FakeAnswer ok(Json body) {
  FakeAnswer a;
  a.body = std::move(body);
  return a;
}

// The client maps the code string to a GatewayErrorCode: "TOKEN_EXPIRED" with status 401 reaches a
// test as GatewayApiException with code tokenExpired.
FakeAnswer error(int status, const char* code) {
  FakeAnswer a;
  a.status = status;
  a.body = Json{{"code", code}};
  return a;
}

class SessionTest : public ::testing::Test, public ClientFixture {
 protected:
  std::vector<SignOutReason> signOuts;
  int refreshes = 0;
  // Answers whatever is neither login nor refresh, so device and line requests land here too, not
  // just the account.
  std::function<FakeAnswer(const SeenRequest&)> account = [](const SeenRequest&) {
    return ok(Json{{"account", {{"id", "acc-1"}}}});
  };

  void SetUp() override {
    make();
    client->setSignOutListener([this](SignOutReason r) { signOuts.push_back(r); });
    gateway->handler = [this](const SeenRequest& s) {
      if (s.path == "/v1/auth/login") return ok(tokensAnswer("at-1"));
      if (s.path == "/v1/auth/refresh") {
        ++refreshes;
        // Login hands out at-1, so the nth refresh hands out at-(n+1): the first one gives at-2
        // and rt-2. Setting refreshes back to 0 restarts that numbering.
        return ok(tokensAnswer("at-" + std::to_string(refreshes + 1),
                               "rt-" + std::to_string(refreshes + 1)));
      }
      // Looked up at each request, so a test may assign `account` after SetUp has installed this
      // handler.
      return account(s);
    };
  }

  // Wraps the current handler for one login so that expiresIn can be chosen, then puts it back.
  // The padded " mia " makes each such login also pass through the trimming of the identifier.
  void signIn(long long expiresIn = 3600) {
    auto previous = gateway->handler;
    gateway->handler = [=](const SeenRequest& s) {
      if (s.path == "/v1/auth/login") return ok(tokensAnswer("at-1", "rt-1", expiresIn));
      return previous(s);
    };
    await(client->login(DeviceRegistration{}, " mia ", "pw"));
    gateway->handler = previous;
    // Drops the login from the record, so that count() and seen.back() speak of what the test does
    // next.
    gateway->seen.clear();
  }

  std::size_t count(const std::string& path) const {
    return static_cast<std::size_t>(
        std::count_if(gateway->seen.begin(), gateway->seen.end(),
                      [&](const SeenRequest& s) { return s.path == path; }));
  }
};

TEST_F(SessionTest, LoginStoresTheSessionTheAccountAndTheBinding) {
  signIn();
  EXPECT_TRUE(client->isSignedIn());
  EXPECT_TRUE(store->entries.count("tw_gw_session"));
  EXPECT_TRUE(store->entries.count("tw_gw_account"));
  EXPECT_EQ(decodeJson(store->entries["tw_gw_last_binding"])->at("name"), "mia");
  // A fresh client reads it all back.
  make();
  await(client->load());
  ASSERT_TRUE(client->tokens());
  EXPECT_EQ(client->tokens()->accessToken, "at-1");
  EXPECT_EQ(client->account()->displayName(), "mia");
}

TEST_F(SessionTest, LoginSendsTheTrimmedIdentifierAndTheDevice) {
  await(client->login(DeviceRegistration{}, " mia ", "pw", std::string("old-dev")));
  const auto& body = gateway->seen.back().body;
  EXPECT_EQ(body["identifier"], "mia");
  EXPECT_EQ(body["replace_device_id"], "old-dev");
  EXPECT_EQ(body["device"]["public_key"], await(client->deviceKey()).publicKeyBase64());
  // A first login has no device id to send yet; resume(), which knows one, does send this header.
  EXPECT_FALSE(gateway->seen.back().request.header("X-TW-Device"));
}

TEST_F(SessionTest, AnAccessTokenCloseToExpiryIsRefreshedFirst) {
  // Brackets the refresh margin: a token with 59 seconds left is replaced before the call, one
  // with 61 is used as it is. What happens at exactly 60 is not pinned.
  for (const auto& [expiresIn, expectRefresh] :
       std::vector<std::pair<long long, bool>>{{59, true}, {61, false}}) {
    signIn(expiresIn);
    refreshes = 0;
    await(client->fetchAccount());
    EXPECT_EQ(refreshes, expectRefresh ? 1 : 0) << expiresIn;
    EXPECT_EQ(gateway->seen.back().request.header("Authorization"),
              expectRefresh ? "Bearer at-2" : "Bearer at-1");
    // Ends the session so that the next round signs in afresh with its own lifetime.
    await(client->signOut());
  }
}

TEST_F(SessionTest, TwoCallsRefusedWithAnExpiredTokenShareOneRefresh) {
  signIn();
  account = [](const SeenRequest& s) {
    if (s.request.header("Authorization") == "Bearer at-1") return error(401, "TOKEN_EXPIRED");
    return ok(Json{{"account", {{"id", "acc-1"}}}});
  };
  // Answers are held back so that both calls go out with at-1 before either is refused. Otherwise
  // the second call could start with the refreshed token, and the sharing would go untested.
  gateway->hold = true;
  auto a = client->fetchAccount();
  auto b = client->fetchDevices();
  // Refusal, refresh and repeat are separate round trips, so one release is not enough. The cap of
  // 20 turns stops the loop if a call never finishes.
  for (int i = 0; i < 20 && !(a.isReady() && b.isReady()); ++i) {
    scheduler.runUntilIdle();
    gateway->releaseAll();
    scheduler.runUntilIdle();
  }
  // value() throws if the call failed, so these two lines also check that both repeats succeeded.
  a.value();
  b.value();
  EXPECT_EQ(count("/v1/auth/refresh"), 1u);
  // One refused request and one repeat for each path, against a single refresh for both.
  EXPECT_EQ(count("/v1/account"), 2u);
  EXPECT_EQ(count("/v1/devices"), 2u);
  EXPECT_TRUE(signOuts.empty());
}

TEST_F(SessionTest, ARefusedRefreshEndsTheSessionAsExpiredAndKeepsTheBinding) {
  signIn();
  // Planted by hand, since no profile was fetched; the end of the session has to remove it as
  // well.
  store->entries["tw_gw_profile_etag"] = "\"e\"";
  gateway->handler = [](const SeenRequest& s) {
    return error(401, s.path == "/v1/auth/refresh" ? "TOKEN_EXPIRED" : "TOKEN_EXPIRED");
  };
  try {
    await(client->fetchAccount());
    FAIL();
  } catch (const GatewayApiException& e) {
    EXPECT_EQ(e.code(), GatewayErrorCode::tokenExpired);
  }
  EXPECT_EQ(signOuts, std::vector<SignOutReason>{SignOutReason::expired});
  EXPECT_FALSE(store->entries.count("tw_gw_session"));
  EXPECT_FALSE(store->entries.count("tw_gw_account"));
  EXPECT_FALSE(store->entries.count("tw_gw_profile_etag"));
  EXPECT_TRUE(store->entries.count("tw_gw_last_binding"));
  // The kept binding is what allows the user to be offered a sign-in again under the same name.
  EXPECT_EQ(await(client->resumableAccount()), "mia");
}

// Unlike an expired session, a revoked one loses its binding too, so there is no account left to
// resume, and later calls fail as signed out.
TEST_F(SessionTest, DeviceRevokedEndsTheSessionAndForgetsTheBinding) {
  signIn();
  account = [](const SeenRequest&) { return error(403, "DEVICE_REVOKED"); };
  EXPECT_THROW(await(client->fetchLines()), GatewayApiException);
  EXPECT_EQ(signOuts, std::vector<SignOutReason>{SignOutReason::revoked});
  EXPECT_FALSE(store->entries.count("tw_gw_last_binding"));
  EXPECT_EQ(await(client->resumableAccount()), std::nullopt);
  EXPECT_THROW(await(client->fetchLines()), GatewaySignedOutException);
}

// Neither a transport failure nor a 503 says anything about the tokens. Ending the session on them
// would sign users out whenever the network or the gateway is down.
TEST_F(SessionTest, OtherFailuresLeaveTheSessionAlone) {
  signIn();
  account = [](const SeenRequest&) {
    FakeAnswer a;
    a.fail = "offline";
    return a;
  };
  EXPECT_THROW(await(client->fetchAccount()), GatewayUnreachableException);
  account = [](const SeenRequest&) { return error(503, "MAINTENANCE"); };
  EXPECT_THROW(await(client->fetchAccount()), GatewayApiException);
  EXPECT_TRUE(client->isSignedIn());
  EXPECT_TRUE(signOuts.empty());
}

TEST_F(SessionTest, AKeyInUseIsRotatedOnceWhileSignedOut) {
  int logins = 0;
  std::vector<std::string> keys;
  gateway->handler = [&](const SeenRequest& s) {
    keys.push_back(s.body["device"]["public_key"].get<std::string>());
    return ++logins == 1 ? error(409, "DEVICE_KEY_IN_USE") : ok(tokensAnswer("at-1"));
  };
  // Asking for the key first makes the client create and store a seed, so the login below has an
  // old key to be refused.
  const std::string oldSeed = encodeBase64Url(await(client->deviceKey()).seed());
  await(client->login(DeviceRegistration{}, "mia", "pw"));
  // The refused attempt and its repeat, which must carry a different public key and leave a new
  // seed in the store.
  ASSERT_EQ(keys.size(), 2u);
  EXPECT_NE(keys[0], keys[1]);
  EXPECT_NE(store->entries["tw_gw_device_seed"], oldSeed);

  await(client->signOut());
  logins = 0;
  // Now the new key is refused as well: the error has to reach the caller instead of starting
  // another rotation.
  gateway->handler = [&](const SeenRequest&) { return error(409, "DEVICE_KEY_IN_USE"); };
  try {
    await(client->login(DeviceRegistration{}, "mia", "pw"));
    FAIL();
  } catch (const GatewayApiException& e) {
    EXPECT_EQ(e.code(), GatewayErrorCode::deviceKeyInUse);
  }
}

TEST_F(SessionTest, ASignedInDeviceKeepsItsKey) {
  signIn();
  try {
    await(client->rotateDeviceKey());
    FAIL();
  } catch (const StateException& e) {
    EXPECT_STREQ(e.what(), "a signed-in device keeps its key");
  }
}

TEST_F(SessionTest, AnUnusableSeedIsReplacedAndAGoodOneKept) {
  // Valid base64url, but 31 bytes where an Ed25519 seed has 32, so it is the length that makes it
  // unusable.
  store->entries["tw_gw_device_seed"] = encodeBase64Url(std::string(31, 's'));
  const DeviceKey fresh = await(client->deviceKey());
  EXPECT_EQ(store->entries["tw_gw_device_seed"], encodeBase64Url(fresh.seed()));
  // A new client must find the replacement seed; otherwise the device would change its key at each
  // start.
  make();
  EXPECT_EQ(await(client->deviceKey()).seed(), fresh.seed());
}

// A key that could not be saved must not be handed out, as it would be lost with the process. The
// failure is not remembered either: once writes work, the next call succeeds.
TEST_F(SessionTest, AFailedSeedWriteFailsAndIsTriedAgainNextTime) {
  store->failWritesOf.insert("tw_gw_device_seed");
  EXPECT_THROW(await(client->deviceKey()), std::runtime_error);
  store->failWritesOf.clear();
  EXPECT_NO_THROW(await(client->deviceKey()));
}

// The listener reports the end of a session, and here there was none, yet leftover entries are
// still cleared.
TEST_F(SessionTest, SignOutWithoutASessionClearsKeysButCallsNobody) {
  store->entries["tw_gw_profile_etag"] = "x";
  await(client->signOut());
  EXPECT_FALSE(store->entries.count("tw_gw_profile_etag"));
  EXPECT_TRUE(signOuts.empty());
}

TEST_F(SessionTest, StoreReadsAreRetriedTwiceThenTheLoadFails) {
  signIn();
  make();
  // Two failed reads and a third that works. The waits between them run on the scheduler's clock
  // and add up to at least 450 ms.
  store->failNextReads = 2;
  await(client->load());
  EXPECT_TRUE(client->isSignedIn());
  EXPECT_GE(scheduler.elapsed().count(), 450);

  make();
  store->failReadsOf.insert("tw_gw_session");
  // load() does not throw when the store stays unreadable; it leaves the client unloaded, and
  // calls fail as signed out although a session is stored.
  await(client->load());
  EXPECT_FALSE(client->isLoaded());
  EXPECT_THROW(await(client->fetchAccount()), GatewaySignedOutException);
  store->failReadsOf.clear();
  // No second load() is needed: a call on an unloaded client tries the load again by itself.
  await(client->fetchAccount());
  EXPECT_TRUE(client->isLoaded());
}

TEST_F(SessionTest, ALoginAnswerWithoutTokensChangesNothing) {
  gateway->handler = [](const SeenRequest&) {
    // The refresh token is absent. A session stored from this answer could not be renewed, so the
    // client refuses the answer before changing its state or the store.
    return ok(Json{{"device_id", "d"}, {"access_token", "a"}});
  };
  try {
    await(client->login(DeviceRegistration{}, "mia", "pw"));
    FAIL();
  } catch (const FormatException& e) {
    EXPECT_STREQ(e.what(), "login answer without tokens");
  }
  EXPECT_FALSE(client->isSignedIn());
  EXPECT_FALSE(store->entries.count("tw_gw_session"));
}

TEST_F(SessionTest, ResumeUsesTheLastBindingAndForgetsARefusedOne) {
  signIn();
  // Ending as expired, not revoked, keeps the binding that resume() needs.
  await(client->endSession(SignOutReason::expired));
  gateway->handler = [](const SeenRequest& s) {
    EXPECT_EQ(s.request.header("X-TW-Device"), "dev-1");
    return ok(tokensAnswer("at-9"));
  };
  EXPECT_EQ(await(client->resume()).tokens.accessToken, "at-9");
  await(client->endSession(SignOutReason::expired));
  gateway->handler = [](const SeenRequest&) { return error(401, "AUTH_FAILED"); };
  // A refused resume drops the binding, so the next one fails as signed out instead of repeating a
  // refused sign-in.
  EXPECT_THROW(await(client->resume()), GatewayApiException);
  EXPECT_FALSE(store->entries.count("tw_gw_last_binding"));
  EXPECT_THROW(await(client->resume()), GatewaySignedOutException);
}

TEST_F(SessionTest, SecretsListTheSeedAndBothTokens) {
  signIn();
  const auto secrets = await(client->secrets());
  ASSERT_EQ(secrets.size(), 3u);
  // The seed is listed in its stored base64url form, not as raw bytes.
  EXPECT_EQ(secrets[0], store->entries["tw_gw_device_seed"]);
  EXPECT_EQ(secrets[1], "at-1");
  EXPECT_EQ(secrets[2], "rt-1");
}

}  // namespace
}  // namespace tw::gateway
