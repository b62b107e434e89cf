// The exchange: host rotation, answer checks, nonce binding, error answers, clock correction.
#include "fake_gateway.h"

#include "gateway/gateway_format_exception.h"

#include <gtest/gtest.h>

namespace tw::gateway {
namespace {

using testing::ClientFixture;
using testing::FakeAnswer;
using testing::SeenRequest;

class ExchangeTest : public ::testing::Test, public ClientFixture {
 protected:
  void SetUp() override { make(); }

  // An unsigned call: the client expects no nonce in the answer and tries its hosts in order from
  // the preferred one.
  GatewayCall plain(std::string path = "/v1/bootstrap") {
    GatewayCall c;
    c.path = std::move(path);
    return c;
  }
  // A call signed with the device key. With nonceBound set, an answer counts only if it repeats
  // this request's nonce.
  GatewayCall signedCall(bool nonceBound = true) {
    GatewayCall c;
    c.method = "POST";
    c.path = "/v1/auth/device-code";
    c.body = Json::object();
    c.isSigned = true;
    c.nonceBound = nonceBound;
    return c;
  }

  // Waits for the call and returns the expected exception as a value, so a test can inspect it. An
  // exception of another type passes through unchanged, and a success is turned into a
  // logic_error.
  template <class E>
  E failure(async::Future<GatewayResponse> f) {
    try {
      await(f);
    } catch (const E& e) {
      return e;
    }
    throw std::logic_error("expected failure");
  }
};

TEST_F(ExchangeTest, AFailingHostIsSkippedAndTheAnsweringOneIsPreferredNext) {
  gateway->handler = [](const SeenRequest& s) {
    FakeAnswer a;
    if (s.host == "a.test") a.fail = "connection timed out";
    return a;
  };
  EXPECT_EQ(await(client->exchange(plain())).status(), 200);
  EXPECT_EQ(client->preferredHostIndex(), 1u);
  // Clears the two attempts of the first call, so the next one can show that it goes straight to
  // b.test without trying a.test again.
  gateway->seen.clear();
  await(client->exchange(plain()));
  ASSERT_EQ(gateway->seen.size(), 1u);
  EXPECT_EQ(gateway->seen[0].host, "b.test");
}

TEST_F(ExchangeTest, AllHostsFailingNamesEveryAttempt) {
  gateway->handler = [](const SeenRequest&) {
    FakeAnswer a;
    a.fail = "refused";
    return a;
  };
  const auto e = failure<GatewayUnreachableException>(client->exchange(plain()));
  // Attempts are listed in the order they were made, joined by semicolons.
  EXPECT_STREQ(e.what(), "GatewayUnreachableException(a.test: refused; b.test: refused)");
  // With no hosts there is nothing to try, and the result is the same exception with an empty
  // list.
  make({});
  EXPECT_STREQ(failure<GatewayUnreachableException>(client->exchange(plain())).what(),
               "GatewayUnreachableException()");
}

TEST_F(ExchangeTest, AFixedUrlTriesOneHostAndKeepsThePreferredIndex) {
  gateway->handler = [](const SeenRequest&) {
    FakeAnswer a;
    a.fail = "down";
    return a;
  };
  GatewayCall c = plain("/v1/net/exit-ip");
  // Scheme, host and port are taken from this address; its path is replaced by the path of the
  // call.
  c.url = "https://ip.test:8443/ignored";
  failure<GatewayUnreachableException>(client->exchange(c));
  ASSERT_EQ(gateway->seen.size(), 1u);
  EXPECT_EQ(gateway->seen[0].request.url, "https://ip.test:8443/v1/net/exit-ip");
  // A fixed address lies outside the host list, so its result must not move the preference.
  EXPECT_EQ(client->preferredHostIndex(), 0u);

  // An IPv6 literal keeps its brackets.
  gateway->seen.clear();
  c.url = "https://[::1]:8443/ignored";
  failure<GatewayUnreachableException>(client->exchange(c));
  ASSERT_EQ(gateway->seen.size(), 1u);
  EXPECT_EQ(gateway->seen[0].request.url, "https://[::1]:8443/v1/net/exit-ip");
}

TEST_F(ExchangeTest, NotModifiedCountsOnlyForConditionalRequests) {
  gateway->handler = [](const SeenRequest&) {
    FakeAnswer a;
    a.status = 304;
    a.sign = false;
    return a;
  };
  GatewayCall conditional = plain("/v1/profile");
  // This header is what makes the unsigned 304 acceptable. The same answer to a request without it
  // counts as a failed host.
  conditional.headers = {{"If-None-Match", "\"v1\""}};
  EXPECT_EQ(await(client->exchange(conditional)).status(), 304);
  const auto e = failure<GatewayUnreachableException>(client->exchange(plain("/v1/profile")));
  EXPECT_EQ(attemptText(e.attempts()[0]), "a.test: 304 to an unconditional request");
}

TEST_F(ExchangeTest, UnsignedAndForeignAnswersAreSignatureFailures) {
  gateway->handler = [](const SeenRequest& s) {
    FakeAnswer a;
    a.sign = s.host == "b.test";
    // The first host names a key the client does not know and sends no signature, so the exchange
    // has to move on to b.test.
    if (!a.sign) a.headers = {{"X-TW-Key-Id", "twk-0000000000000000"}};
    return a;
  };
  await(client->exchange(plain()));
  gateway->handler = [](const SeenRequest&) {
    FakeAnswer a;
    a.sign = false;
    return a;
  };
  const auto e = failure<GatewayUnreachableException>(client->exchange(plain()));
  ASSERT_EQ(e.attempts().size(), 2u);
  // The list begins with b.test because the previous exchange succeeded there and made it the
  // preferred host.
  EXPECT_EQ(attemptText(e.attempts()[0]), "GatewaySignatureException(b.test, key missing)");
}

TEST_F(ExchangeTest, ErrorAnswersAreFinalOnlyWhenBoundToASignedRequest) {
  gateway->handler = [](const SeenRequest&) {
    FakeAnswer a;
    a.status = 403;
    a.body = Json{{"code", "AUTH_FAILED"}, {"message", "no"}};
    // The error is properly signed but not tied to this request, so it could be an old answer sent
    // again.
    a.echoNonce = false;
    return a;
  };
  // An unsigned request has no nonce to compare, so a signed error ends the exchange at the first
  // host.
  const auto final = failure<GatewayApiException>(client->exchange(plain()));
  EXPECT_EQ(final.code(), GatewayErrorCode::authFailed);
  EXPECT_STREQ(final.what(), "GatewayApiException(403 AUTH_FAILED: no)");

  const auto replay = failure<GatewayUnreachableException>(client->exchange(signedCall()));
  // For a signed call the same answer proves nothing about this request, so the second host is
  // tried too.
  ASSERT_EQ(replay.attempts().size(), 2u);
  const auto* r = std::get_if<GatewayReplayException>(&replay.attempts()[0]);
  ASSERT_NE(r, nullptr);
  // The refused code is kept in the exception, which lets a caller see what the unbound answer
  // claimed.
  EXPECT_EQ(r->refused(), "AUTH_FAILED");

  gateway->handler = [](const SeenRequest& s) {
    FakeAnswer a;
    a.status = 403;
    a.body = Json{{"code", "AUTH_FAILED"}};
    a.echoNonce = s.host == "b.test";
    return a;
  };
  EXPECT_EQ(failure<GatewayApiException>(client->exchange(signedCall())).code(),
            GatewayErrorCode::authFailed);
  // An error that is bound to the request also counts as an answer, so b.test becomes the
  // preferred host.
  EXPECT_EQ(client->preferredHostIndex(), 1u);
}

TEST_F(ExchangeTest, ASuccessWithoutTheNonceIsAReplayOnEveryHost) {
  gateway->handler = [](const SeenRequest&) {
    FakeAnswer a;
    a.echoNonce = false;
    // A stale nonce in the body has to fail just as a missing one does; with echoNonce off the
    // fake leaves it in place.
    a.body = Json{{"request_nonce", "old"}};
    return a;
  };
  const auto e = failure<GatewayUnreachableException>(client->exchange(signedCall()));
  ASSERT_EQ(e.attempts().size(), 2u);
  for (const auto& a : e.attempts())
    EXPECT_EQ(attemptText(a), std::get<GatewayReplayException>(a).what());
  // The text tells a replayed success apart from a replayed error, which would carry its code
  // instead.
  EXPECT_NE(attemptText(e.attempts()[1]).find("b.test, success"), std::string::npos);
}

TEST_F(ExchangeTest, RedirectsAndUnreadableErrorsMoveOn) {
  gateway->handler = [](const SeenRequest& s) {
    FakeAnswer a;
    // The first host sends a signed redirect and the second an unsigned error with an unreadable
    // body.
    a.status = s.host == "a.test" ? 302 : 500;
    a.sign = s.host == "a.test";
    if (s.host == "b.test") a.rawBody = "not json";
    a.headers = {{"Location", "https://elsewhere.test/"}};
    return a;
  };
  const auto e = failure<GatewayUnreachableException>(client->exchange(plain()));
  // The redirect is not followed even though it is signed: no attempt goes to the Location host.
  EXPECT_EQ(attemptText(e.attempts()[0]), "a.test: HTTP 302");
  // The signature is checked before the body is read, so the failure is about the missing key and
  // not about the JSON.
  EXPECT_EQ(attemptText(e.attempts()[1]), "GatewaySignatureException(b.test, key missing)");
}

TEST_F(ExchangeTest, RetryAfterIsClampedToAMinute) {
  // Pairs of header text and expected seconds: 300 is cut to 60, -5 is raised to 0, text that is
  // no number gives no retry time, and 7 is kept.
  const std::pair<const char*, std::optional<long long>> cases[] = {
      {"300", 60}, {"-5", 0}, {"soon", std::nullopt}, {"7", 7}};
  for (const auto& [header, expected] : cases) {
    const GatewayResponse r(429, {{"Retry-After", header}}, R"({"code":"RATE_LIMITED"})");
    const auto e = client->apiError(r);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->retryAfter() ? std::optional(e->retryAfter()->count()) : std::nullopt, expected)
        << header;
  }
  // A numeric code is not an error document, so there is no API error to report. An unfamiliar
  // text code does give one, with the code unknown.
  EXPECT_FALSE(client->apiError(GatewayResponse(500, {}, R"({"code":5})")));
  EXPECT_EQ(client->apiError(GatewayResponse(400, {}, R"({"code":"WHAT"})"))->code(),
            GatewayErrorCode::unknown);
}

TEST_F(ExchangeTest, SignedRequestsCarryVerifiableSignatures) {
  gateway->handler = [](const SeenRequest&) { return FakeAnswer{}; };
  GatewayCall c = signedCall();
  c.path = "/v1/devices/a%2Fb/unbind";
  // Keys out of order and a value with a space make the check depend on the query being signed in
  // the same form in which it is sent.
  c.query = {{"b", "x y"}, {"a", "1"}};
  await(client->exchange(c));
  const auto& s = gateway->seen.back();
  const DeviceKey key = await(client->deviceKey());
  // Rebuilds the signed text from the request as received, so a path or query encoded differently
  // for signing and for sending would fail here.
  EXPECT_TRUE(testing::FakeGateway::signatureHolds(s, key.publicKeyBase64()));
  EXPECT_EQ(s.request.header("X-TW-Nonce")->size(), 22u);
  EXPECT_EQ(s.request.header("Accept"), "application/json");
  EXPECT_EQ(s.request.header("Content-Type"), "application/json");
  EXPECT_EQ(s.request.header("X-TW-Client"), "macos/1.0.0 core/1.19.33");
  EXPECT_FALSE(s.request.header("Authorization"));
  EXPECT_EQ(s.path, "/v1/devices/a%2Fb/unbind");
}

TEST_F(ExchangeTest, ClockSkewIsCorrectedAndTheCallRetriedOnce) {
  int refusals = 0;
  std::vector<std::string> stamps;
  gateway->handler = [&](const SeenRequest& s) {
    stamps.push_back(*s.request.header("X-TW-Ts"));
    FakeAnswer a;
    a.status = 401;
    // The gateway refuses both attempts with the same offset, so the test sees one correction and
    // then the final error.
    a.body = Json{{"code", "INVALID_SIGNATURE"},
                  {"reason", "clock_skew"},
                  {"server_time", toUnixSeconds(now()) + 100}};
    ++refusals;
    return a;
  };
  const auto e = failure<GatewayApiException>(client->signedExchange(signedCall()));
  EXPECT_TRUE(e.isClockSkew());
  EXPECT_EQ(refusals, 2);
  EXPECT_EQ(std::chrono::duration_cast<Seconds>(client->clockSkew()).count(), 100);
  ASSERT_EQ(stamps.size(), 2u);
  // Virtual time does not move between the attempts, so the difference is exactly the correction
  // taken from server_time.
  EXPECT_EQ(std::stoll(stamps[1]) - std::stoll(stamps[0]), 100);
  // The retry must be signed anew. With the old nonce it would look like a repeat of the first
  // request.
  EXPECT_NE(gateway->seen[0].request.header("X-TW-Nonce"),
            gateway->seen[1].request.header("X-TW-Nonce"));
}

TEST_F(ExchangeTest, AnUnreadableDeviceKeyEndsTheExchangeWithoutTryingHosts) {
  // Without its key the client cannot sign for any host, so trying the next one would not help and
  // the store's error goes to the caller.
  store->failReadsOf.insert("tw_gw_device_seed");
  store->failWritesOf.insert("tw_gw_probe");
  EXPECT_THROW(await(client->exchange(signedCall())), std::runtime_error);
  EXPECT_TRUE(gateway->seen.empty());
}

}  // namespace
}  // namespace tw::gateway
