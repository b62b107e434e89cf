// Endpoints, bootstrap and host list, the device-code flow and the web link opener.
#include "fake_gateway.h"

#include "gateway/gateway_format_exception.h"
#include "gateway/gateway_delay.h"
#include "gateway/tv_login_flow.h"
#include "gateway/web_link_opener.h"

#include <gtest/gtest.h>

namespace tw::gateway {
namespace {

using testing::ClientFixture;
using testing::FakeAnswer;
using testing::SeenRequest;

// Keeps the FakeAnswer defaults apart from the body, so the result is a 200 that is signed and
// echoes the request nonce.
FakeAnswer okAnswer(Json body) {
  FakeAnswer a;
  a.body = std::move(body);
  return a;
}

// Starts from the extra members and writes the code last, so a "code" inside extra would be
// overwritten. The answer stays signed, which lets the client accept the error as coming from the
// gateway.
FakeAnswer errorAnswer(int status, const char* code, Json extra = Json::object()) {
  FakeAnswer a;
  a.status = status;
  a.body = std::move(extra);
  a.body["code"] = code;
  return a;
}

// Starts each test with a signed-in client and an empty request log. Tests shape later answers by
// assigning route, while the login path keeps its own fixed answer.
class EndpointsTest : public ::testing::Test, public ClientFixture {
 protected:
  std::function<FakeAnswer(const SeenRequest&)> route = [](const SeenRequest&) {
    return okAnswer(Json::object());
  };

  void SetUp() override {
    make();
    // The lambda reads route at call time, so a test can replace route midway without installing a
    // new handler.
    gateway->handler = [this](const SeenRequest& s) {
      if (s.path == "/v1/auth/login")
        return okAnswer(
            Json{{"device_id", "dev-1"}, {"access_token", "at"}, {"refresh_token", "rt"}});
      return route(s);
    };
    await(client->login(DeviceRegistration{}, "mia", "pw"));
    // Drops the login request, so counts such as seen.size() start at zero in the test body.
    gateway->seen.clear();
  }

  // The default expiry lies about three years past the fixture clock, which starts in January
  // 2027, so a document counts as valid unless a test passes an earlier date or moves the gateway
  // time forward.
  Json bootstrapBody(std::vector<std::string> hosts, long long serverTime,
                     const char* expires = "2030-01-01T00:00:00Z") {
    return Json{{"type", "bootstrap"},
                {"schema_version", 1},
                {"issued_at", "2026-01-01T00:00:00Z"},
                {"expires_at", expires},
                {"server_time", serverTime},
                {"api_domains", hosts},
                {"exit_ip_url", "https://ip.test"}};
  }
};

TEST_F(EndpointsTest, ProfileUsesTheStoredTagAndReadsItsHeaders) {
  // The first fetch has no stored tag and gets the full profile. The second sends back the tag
  // "v1" and gets the 304.
  route = [](const SeenRequest& s) {
    if (s.request.header("If-None-Match") == "\"v1\"") {
      FakeAnswer a;
      a.status = 304;
      // A 304 is left unsigned here because the client accepts one without a signature when the
      // request was conditional.
      a.sign = false;
      return a;
    }
    FakeAnswer a;
    a.rawBody = "proxies: []\n";
    a.headers = {{"ETag", "\"v1\""},
                 {"Profile-Update-Interval", "24"},
                 {"Subscription-Userinfo", "upload=1"}};
    return a;
  };
  const auto first = await(client->fetchProfile(true));
  EXPECT_EQ(first.bytes, "proxies: []\n");
  // The header counts hours: 24 becomes 86400 seconds.
  EXPECT_EQ(first.updateInterval, Seconds(24 * 3600));
  EXPECT_EQ(first.subscriptionUserInfo, "upload=1");
  EXPECT_EQ(store->entries["tw_gw_profile_etag"], "\"v1\"");
  EXPECT_EQ(gateway->seen.back().request.header("X-TW-Caps"), kCapsHeaderValue);

  // Not modified is reported as an empty download, and the stored tag has to survive it or the
  // next fetch could not be conditional.
  EXPECT_EQ(await(client->fetchProfile(true)), ProfileDownload{});
  EXPECT_EQ(store->entries["tw_gw_profile_etag"], "\"v1\"");

  // Zero and non-numeric text both have to read as no interval, rather than as an interval of
  // zero.
  for (const char* interval : {"0", "x"}) {
    route = [interval](const SeenRequest&) {
      FakeAnswer a;
      a.rawBody = "p";
      a.headers = {{"Profile-Update-Interval", interval}};
      return a;
    };
    EXPECT_FALSE(await(client->fetchProfile(false)).updateInterval) << interval;
    // These answers carry no ETag, so the tag kept from the earlier profile must be erased. If it
    // stayed, a later conditional fetch would compare against a profile that has since been
    // replaced.
    EXPECT_FALSE(store->entries.count("tw_gw_profile_etag"));
  }
}

TEST_F(EndpointsTest, SmallAnswerRules) {
  // Answers several endpoints with odd but well-formed values, to pin down which defaults the
  // client puts in their place.
  route = [](const SeenRequest& s) {
    if (s.path == "/v1/auth/signup-code")
      return okAnswer(
          Json{{"resend_after", s.body["email"] == "a@b.test" ? Json(45) : Json("45")}});
    if (s.path == "/v1/auth/device-code/poll")
      return okAnswer(Json{{"status", "pending"}, {"interval", 0}});
    if (s.path == "/v1/auth/device-code/approve") return okAnswer(Json::object());
    if (s.path == "/v1/account/web-link") return okAnswer(Json{{"url", "http://pay.test/x"}});
    return okAnswer(Json::object());
  };
  // Also proves the trimming: with its spaces kept, the address would not match in the route, the
  // answer would be the string "45" and the result 60.
  EXPECT_EQ(await(client->sendSignupCode(" a@b.test ", DeviceRegistration{})), 45);
  // The string "45" is not converted; the client falls back to 60 seconds.
  EXPECT_EQ(await(client->sendSignupCode("c@d.test", DeviceRegistration{})), 60);
  // An interval of 0 would mean polling without a pause, so it is replaced by 5 seconds.
  EXPECT_EQ(std::get<DeviceCodePending>(await(client->pollDeviceCode("dc"))).interval, Seconds(5));
  // An answer without device details still counts as approval and yields a default device.
  EXPECT_EQ(await(client->approveDeviceCode("ABCD-EFGH")), GatewayDevice{});
  try {
    await(client->createWebLink());
    FAIL();
  } catch (const FormatException& e) {
    // The route sent a plain http address, which is refused before a caller can get hold of it.
    EXPECT_STREQ(e.what(), "web link without an https url");
  }
}

TEST_F(EndpointsTest, IdentifiersAreEncodedInPaths) {
  route = [](const SeenRequest&) { return okAnswer(Json{{"ticket", {{"id", "a/b c"}}}}); };
  EXPECT_EQ(await(client->fetchTicket("a/b c")).id, "a/b c");
  // The slash becomes %2F and the space %20. A bare slash would split the id into two path
  // segments and address a different resource.
  EXPECT_EQ(gateway->seen.back().path, "/v1/tickets/a%2Fb%20c");
}

TEST_F(EndpointsTest, MissingMembersAreFormatFailures) {
  // The default route answers with an empty object, so the signature holds and the failure comes
  // from the absent member alone.
  try {
    await(client->fetchNotice("n1"));
    FAIL();
  } catch (const FormatException& e) {
    EXPECT_STREQ(e.what(), "gateway answer without \"notice\"");
  }
  route = [](const SeenRequest&) {
    FakeAnswer a;
    // Valid JSON with an array at the top, where the client needs an object to look up members.
    a.rawBody = "[1]";
    return a;
  };
  EXPECT_THROW(await(client->fetchLines()), FormatException);
}

TEST_F(EndpointsTest, UnbindingThisDeviceEndsTheSession) {
  // The id dev-1 is the one the login in SetUp handed out, so this route says self for the
  // fixture's own device and for no other id.
  route = [](const SeenRequest& s) {
    return okAnswer(Json{{"self", s.path == "/v1/devices/dev-1/unbind"}});
  };
  EXPECT_FALSE(await(client->unbind("other")).self);
  // Unbinding some other device must leave the local session alone.
  EXPECT_TRUE(client->isSignedIn());
  EXPECT_TRUE(await(client->unbind("dev-1")).self);
  EXPECT_FALSE(client->isSignedIn());
}

TEST_F(EndpointsTest, ExitIpFallsBackToAPlainRequestWhenTheTokenIsRefused) {
  route = [this](const SeenRequest& s) {
    if (s.path == "/v1/bootstrap") return okAnswer(bootstrapBody({"a.test"}, toUnixSeconds(now())));
    // Refuses any request that carries a token, so an address can come back only from a request
    // sent without one.
    if (s.request.header("Authorization")) return errorAnswer(401, "TOKEN_EXPIRED");
    return okAnswer(Json{{"ip", "9.9.9.9"}});
  };
  EXPECT_EQ(await(client->fetchExitIp(gateway)), std::nullopt);  // no bootstrap, no request
  EXPECT_TRUE(gateway->seen.empty());
  // The bootstrap supplies exit_ip_url, which the next call needs to know where to send its
  // request.
  ASSERT_TRUE(await(client->refreshBootstrap()));
  const auto ip = await(client->fetchExitIp(gateway));
  ASSERT_TRUE(ip);
  EXPECT_EQ(ip->ip, "9.9.9.9");
  EXPECT_EQ(gateway->seen.back().request.url, "https://ip.test/v1/net/exit-ip");
  // A refused token on this endpoint must not start a refresh; the plain retry takes its place.
  // The session also has to outlive the refusal, as checked below.
  EXPECT_EQ(std::count_if(gateway->seen.begin(), gateway->seen.end(),
                          [](const auto& s) { return s.path == "/v1/auth/refresh"; }),
            0);
  EXPECT_TRUE(client->isSignedIn());
}

TEST_F(EndpointsTest, TheBootstrapRebuildsTheHostListAroundThePreferredHost) {
  // Replaces the client from SetUp with one configured for a.test and c.test. These configured
  // hosts stay in the list through all the rebuilds below.
  make({"a.test", "c.test"});
  // Only `answering` serves; every other host is down.
  const auto serve = [this](std::vector<std::string> hosts, std::string answering) {
    // Captures the host list and the answering host by value, because the route outlives the
    // parameters of serve.
    route = [this, hosts, answering](const SeenRequest& s) {
      if (s.host != answering) {
        FakeAnswer down;
        down.fail = "down";
        return down;
      }
      return okAnswer(bootstrapBody(hosts, toUnixSeconds(now())));
    };
    return await(client->refreshBootstrap());
  };
  ASSERT_TRUE(serve({"b.test", "a.test"}, "a.test"));
  // The document's hosts come first in their own order, then the configured hosts it does not
  // name: b and a from the document, c appended.
  EXPECT_EQ(client->hosts(), (std::vector<std::string>{"b.test", "a.test", "c.test"}));
  // The preference follows the host and not the position: a.test answered, and it now sits at
  // index 1.
  EXPECT_EQ(client->preferredHostIndex(), 1u);
  ASSERT_TRUE(serve({"d.test", "c.test"}, "c.test"));
  // The host b.test was known only from the previous document, so it drops out. The configured
  // a.test returns at the end.
  EXPECT_EQ(client->hosts(), (std::vector<std::string>{"d.test", "c.test", "a.test"}));
  EXPECT_EQ(client->preferredHostIndex(), 1u);
  ASSERT_TRUE(serve({"d.test"}, "d.test"));
  // With neither configured host named in the document, both are appended in their configured
  // order.
  EXPECT_EQ(client->hosts(), (std::vector<std::string>{"d.test", "a.test", "c.test"}));
  EXPECT_EQ(client->preferredHostIndex(), 0u);
  ASSERT_TRUE(serve({"e.test"}, "d.test"));
  // The document is accepted although the host that delivered it, d.test, is not in its list. With
  // the preferred host gone, the index returns to 0.
  EXPECT_EQ(client->hosts(), (std::vector<std::string>{"e.test", "a.test", "c.test"}));
  EXPECT_EQ(client->preferredHostIndex(), 0u);  // d.test came from an older bootstrap and is gone
  EXPECT_TRUE(store->entries.count("tw_gw_bootstrap"));
}

TEST_F(EndpointsTest, ExpiredOrStaleBootstrapsAreRefused) {
  // This moment lies in March 2030, after the default expiry of 2030-01-01, while the fixture
  // clock still stands in January 2027.
  const long long later = toUnixSeconds(fromUnixSeconds(1'900'000'000));
  route = [this](const SeenRequest&) {
    return okAnswer(bootstrapBody({"x.test"}, toUnixSeconds(now()), "2020-01-01T00:00:00Z"));
  };
  EXPECT_EQ(await(client->refreshBootstrap()), std::nullopt);
  // An expired document counts as a failed host, so the client went on to the second one before
  // giving up.
  EXPECT_EQ(gateway->seen.size(), 2u);
  // A gateway time past the document's expiry makes it stale even though it verifies.
  route = [later](const SeenRequest&) {
    return errorAnswer(400, "INVALID_REQUEST", Json{{"server_time", later}});
  };
  // The call is made for its side effect: even an error answer hands the client the gateway's
  // server_time.
  EXPECT_THROW(await(client->fetchLines()), GatewayApiException);
  route = [this](const SeenRequest&) {
    return okAnswer(bootstrapBody({"x.test"}, toUnixSeconds(now())));
  };
  // By the local clock this document is still valid. It is refused because the client remembers
  // the later gateway time.
  EXPECT_EQ(await(client->refreshBootstrap()), std::nullopt);
}

TEST_F(EndpointsTest, AStoredBootstrapIsUsedOnlyWhileValid) {
  route = [this](const SeenRequest&) {
    return okAnswer(bootstrapBody({"z.test"}, toUnixSeconds(now()), "2027-02-01T00:00:00Z"));
  };
  ASSERT_TRUE(await(client->refreshBootstrap()));
  // Acts as a restart: the new client shares the store and the gateway key but has no hosts beyond
  // the configured ones until load runs.
  make();
  await(client->load());
  EXPECT_EQ(client->hosts().front(), "z.test");
  // Tampered with: ignored, not deleted.
  auto stored = *decodeJson(store->entries["tw_gw_bootstrap"]);
  // A genuine signature from the right key, but over other text, so the check fails on the content
  // and not on the key or the encoding.
  stored["signature"] = gateway->key.sign("other");
  store->entries["tw_gw_bootstrap"] = stored.dump();
  make();
  await(client->load());
  // Without a usable stored document the client is back to its configured hosts.
  EXPECT_EQ(client->hosts().front(), "a.test");
  EXPECT_TRUE(store->entries.count("tw_gw_bootstrap"));
}

TEST_F(EndpointsTest, ReleaseRefusesWrongDocumentsAndReadsNotFoundAsNone) {
  route = [](const SeenRequest& s) {
    // The first host sends a correctly signed release for another platform. The client has to
    // compare the platform with its request and move on to the second host.
    if (s.host == "a.test") return okAnswer(Json{{"type", "release"}, {"platform", "windows"}});
    return okAnswer(Json{{"type", "release"},
                         {"platform", "macos"},
                         {"channel", "stable"},
                         {"version", "2.0"},
                         {"url", "https://dl.test/x"},
                         {"sha256", std::string(64, 'a')},
                         {"size", 5}});
  };
  const auto release = await(client->fetchRelease(std::nullopt, "macos"));
  ASSERT_TRUE(release);
  // The absent first argument adds no parameter to the query.
  EXPECT_EQ(gateway->seen.back().query, "platform=macos&channel=stable");
  route = [](const SeenRequest&) { return errorAnswer(404, "NOT_FOUND"); };
  // A 404 is an ordinary result here and gives an empty value, where other endpoints would throw.
  EXPECT_EQ(await(client->fetchRelease(std::string("arm64"), "macos")), std::nullopt);
}

// --- device-code flow --------------------------------------------------------------------

class TvFlowTest : public ::testing::Test {
 protected:
  async::VirtualScheduler scheduler;
  std::vector<std::string> events;
  std::vector<long long> pollTimes;
  int grants = 0, rotations = 0;
  // Receives the number of the poll, starting at 1 and counted across grants, so a test can script
  // the answers in order.
  std::function<async::Future<DeviceCodePoll>(int)> onPoll;
  // A grant interval of 0 makes the flow use its own 5 seconds.
  long long grantInterval = 0, grantLifetime = 600;

  // Takes the time from the virtual scheduler, so deadlines and delays move together. It starts at
  // the Unix epoch, which is enough because the flow's timing depends on differences.
  UtcTime now() const {
    return UtcTime(std::chrono::duration_cast<std::chrono::microseconds>(scheduler.now() -
                                                                         async::TimePoint{}));
  }
  long long seconds() const {
    return std::chrono::duration_cast<Seconds>(scheduler.now() - async::TimePoint{}).count();
  }

  // Builds a flow whose steps all report to this fixture. The closures hold its address, so the
  // flow must not outlive the test.
  TvLoginFlow flow() {
    TvLoginFlow::Steps s;
    s.start = [this] {
      ++grants;
      DeviceCodeGrant g;
      // Gives successive grants different codes: dc1, dc2, dc3.
      g.deviceCode = "dc" + std::to_string(grants);
      g.expiresIn = Seconds(grantLifetime);
      g.interval = Seconds(grantInterval);
      return async::makeReadyFuture(g);
    };
    s.poll = [this](const std::string&) {
      // Recorded before onPoll runs, so the first poll is passed as number 1.
      pollTimes.push_back(seconds());
      return onPoll(static_cast<int>(pollTimes.size()));
    };
    s.rotate = [this] {
      ++rotations;
      return async::makeReadyFuture();
    };
    s.clock = [this] { return now(); };
    s.delay = [](Millis d) { return delayFor(d); };
    return TvLoginFlow(s);
  }

  // Records the states by name and plays out all delays in virtual time. It returns only once the
  // flow has ended, so a test that acts midway has to drive the scheduler itself.
  void run(TvLoginFlow& f) {
    auto done = f.run([this](const TvLoginState& s) {
      events.push_back(std::visit(
          [](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, TvLoginRequesting>)
              return "requesting";
            else if constexpr (std::is_same_v<T, TvLoginWaiting>)
              return "waiting";
            else if constexpr (std::is_same_v<T, TvLoginApproved>)
              return "approved";
            else if constexpr (std::is_same_v<T, TvLoginExpired>)
              return "expired";
            else
              return "failed";
          },
          s));
      return true;
    });
    scheduler.runAllTimers();
    // Rethrows if the flow ended in an exception, so such a failure cannot pass unnoticed.
    done.value();
  }

  static async::Future<DeviceCodePoll> pending(long long s) {
    return async::makeReadyFuture(DeviceCodePoll(DeviceCodePending{Seconds(s)}));
  }
  // The status is 400 whatever the code, so the flow's different reactions in these tests come
  // from the code, the body and the retry time.
  static async::Future<DeviceCodePoll> apiFailure(const char* code, Json body = Json::object(),
                                                  std::optional<Seconds> retry = std::nullopt) {
    body["code"] = code;
    return async::makeFailedFuture<DeviceCodePoll>(
        GatewayApiException(400, parseGatewayErrorCode(code), code, "", body, retry));
  }
};

TEST_F(TvFlowTest, PollsAtTheGrantIntervalUntilApproved) {
  onPoll = [](int n) {
    return n < 3 ? pending(0) : async::makeReadyFuture(DeviceCodePoll(DeviceCodeApproved{}));
  };
  auto f = flow();
  run(f);
  // The first poll also waits a full interval; there is none at time 0.
  EXPECT_EQ(pollTimes, (std::vector<long long>{5, 10, 15}));
  // The two pending answers add no further waiting state.
  EXPECT_EQ(events, (std::vector<std::string>{"requesting", "waiting", "approved"}));
}

TEST_F(TvFlowTest, ALongIntervalIsCutAtTheDeadlineAndNoPollFollowsIt) {
  grantInterval = 120;
  grantLifetime = 100;
  onPoll = [](int) { return pending(120); };
  auto f = flow();
  run(f);
  // Each wait of 120 seconds is cut to the lifetime of 100, and at the deadline a new grant is
  // requested instead of polling a dead code. After three grants the flow expires.
  EXPECT_TRUE(pollTimes.empty());
  EXPECT_EQ(grants, 3);
  EXPECT_EQ(events.back(), "expired");
}

TEST_F(TvFlowTest, RateLimitsSlowThePolling) {
  onPoll = [](int n) {
    // Plain refusals double the wait: 5 becomes 10, 20, 40, and the fourth would give 80 but is
    // capped at 60.
    if (n <= 4) return apiFailure("RATE_LIMITED");
    if (n == 5) return apiFailure("RATE_LIMITED", Json{{"reason", "slow_down"}, {"interval", 90}});
    return async::makeReadyFuture(DeviceCodePoll(DeviceCodeApproved{}));
  };
  grantLifetime = 1000;
  auto f = flow();
  run(f);
  // Waits: 5, then 10, 20, 40, 60 after each plain refusal, then 60 after slow_down (90 capped).
  EXPECT_EQ(pollTimes, (std::vector<long long>{5, 15, 35, 75, 135, 195}));
}

TEST_F(TvFlowTest, ARetryAfterLongerThanTheDoubleWins) {
  onPoll = [](int n) {
    return n == 1 ? apiFailure("RATE_LIMITED", Json::object(), Seconds(30))
                  : async::makeReadyFuture(DeviceCodePoll(DeviceCodeApproved{}));
  };
  auto f = flow();
  run(f);
  // Doubling would give 10 seconds; the server asked for 30, so the second poll comes at 5 + 30.
  EXPECT_EQ(pollTimes, (std::vector<long long>{5, 35}));
}

TEST_F(TvFlowTest, ExpiredCodesMoveToTheNextGrantAndTheThirdEndsTheFlow) {
  onPoll = [](int) { return apiFailure("CODE_EXPIRED"); };
  auto f = flow();
  run(f);
  EXPECT_EQ(grants, 3);
  // The first two expired codes are not reported as such. The listener just sees a new request,
  // and expired appears once at the end.
  EXPECT_EQ(events, (std::vector<std::string>{"requesting", "waiting", "requesting", "waiting",
                                              "requesting", "waiting", "expired"}));
}

TEST_F(TvFlowTest, AKeyInUseRotatesTheKeyAndRequestsANewGrant) {
  onPoll = [](int n) {
    // The second poll belongs to the second grant, since the poll number is not reset when the key
    // is rotated.
    return n == 1 ? apiFailure("DEVICE_KEY_IN_USE")
                  : async::makeReadyFuture(DeviceCodePoll(DeviceCodeApproved{}));
  };
  auto f = flow();
  run(f);
  EXPECT_EQ(rotations, 1);
  EXPECT_EQ(grants, 2);
  EXPECT_EQ(events.back(), "approved");
}

TEST_F(TvFlowTest, NetworkFailuresAreIgnoredAndOtherErrorsEndTheFlow) {
  onPoll = [](int n) {
    if (n == 1) return async::makeFailedFuture<DeviceCodePoll>(GatewayUnreachableException({}));
    return apiFailure("MAINTENANCE");
  };
  auto f = flow();
  run(f);
  // The first failure is a network one and polling goes on; the second is an answer the flow
  // cannot wait out, so no third poll follows.
  EXPECT_EQ(pollTimes.size(), 2u);
  EXPECT_EQ(events.back(), "failed");
}

TEST_F(TvFlowTest, CancelStopsSilently) {
  onPoll = [](int) { return pending(5); };
  auto f = flow();
  // Uses its own listener because the run helper would play out all timers before cancel could be
  // called.
  auto done = f.run([&](const TvLoginState&) {
    events.push_back("x");
    return true;
  });
  // Stops between polls: those at 5 and 10 seconds have happened, the one due at 15 has not.
  scheduler.advance(std::chrono::seconds(12));
  f.cancel();
  scheduler.runAllTimers();
  done.value();
  // The two states are from before the cancel. Cancelling reports nothing, and the future still
  // completes normally.
  EXPECT_EQ(events.size(), 2u);
  EXPECT_EQ(pollTimes.size(), 2u);
}

// --- web link opener ---------------------------------------------------------------------

TEST_F(EndpointsTest, WebLinkOpenerFallsBackOnlyToHttps) {
  std::vector<std::string> launched;
  // The launcher records addresses instead of opening them, so the final check also proves which
  // calls launched nothing.
  WebLinkOpener opener(*client, [&](const std::string& url) {
    launched.push_back(url);
    return async::makeReadyFuture(true);
  });
  route = [](const SeenRequest&) { return okAnswer(Json{{"url", "https://pay.test/once"}}); };
  EXPECT_TRUE(std::holds_alternative<WebLinkOpened>(await(opener.open())));
  route = [](const SeenRequest&) {
    return errorAnswer(503, "PANEL_UNAVAILABLE", Json{{"message", "later"}});
  };
  // The gateway did answer here, so its message is passed on and the fallback stays unused
  // although one was given.
  EXPECT_EQ(std::get<WebLinkUnavailable>(await(opener.open(std::string("https://fallback.test"))))
                .message,
            "later");
  route = [](const SeenRequest&) {
    FakeAnswer a;
    a.fail = "offline";
    return a;
  };
  EXPECT_TRUE(std::holds_alternative<WebLinkFellBack>(
      await(opener.open(std::string("https://fallback.test")))));
  // A fallback without https is treated like none, and the original network error reaches the
  // caller.
  EXPECT_THROW(await(opener.open(std::string("http://fallback.test"))),
               GatewayUnreachableException);
  EXPECT_EQ(launched, (std::vector<std::string>{"https://pay.test/once", "https://fallback.test"}));
}

}  // namespace
}  // namespace tw::gateway
