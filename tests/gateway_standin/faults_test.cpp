// Failure injection through the control endpoint, and the request log tests read.

#include "standin_harness.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace gwtest;

namespace {

class Faults : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running without a session. This login is also
  // the first log entry, which RequestLogRecordsWithoutSecrets reads as entries[0].
  void SetUp() override { ASSERT_EQ(device.login(gw).status, 200); }

  // Most tests use this authorized call as their probe: it returns 200 unless a fault matches its
  // path and method. The time limit is a parameter for tests with delayed or very large answers.
  Response account(int timeoutMs = 10000) {
    TestDevice::Call c;
    c.path = "/v1/account";
    c.authorized = true;
    c.timeoutMs = timeoutMs;
    return device.call(gw, c);
  }

  Standin gw;
  TestDevice device;
};

TEST_F(Faults, InjectedErrorsAreSignedBoundAndUsedUp) {
  struct Case {
    Json fault;
    int status;
    const char* code;
    const char* reason;
  };
  // MAINTENANCE, RATE_LIMITED, TOKEN_EXPIRED and SLOT_FULL name no status, so the gateway must
  // derive it from the code; DEVICE_REVOKED sets 410 itself.
  const std::vector<Case> cases = {
      {{{"code", "MAINTENANCE"}, {"reason", "window"}}, 503, "MAINTENANCE", "window"},
      {{{"code", "RATE_LIMITED"},
        {"reason", "slow_down"},
        {"extra", {{"interval", 30}}},
        {"headers", {{"retry-after", "20"}}}},
       429,
       "RATE_LIMITED",
       "slow_down"},
      {{{"code", "TOKEN_EXPIRED"}}, 401, "TOKEN_EXPIRED", ""},
      {{{"code", "DEVICE_REVOKED"}, {"status", 410}}, 410, "DEVICE_REVOKED", ""},
      {{{"code", "SLOT_FULL"}, {"extra", {{"category", "pc"}, {"devices", Json::array()}}}},
       409,
       "SLOT_FULL",
       ""},
  };
  for (const auto& c : cases) {
    // The cases are const, so the path is added to a copy.
    Json fault = c.fault;
    fault["path"] = "/v1/account";
    gw.control("/faults", fault);
    const Response r = account();
    EXPECT_EQ(r.status, c.status) << c.code;
    EXPECT_TRUE(gw.signedByGateway(r)) << c.code;
    const Json j = r.json();
    EXPECT_EQ(j["code"], c.code);
    // A missing reason and an empty one both read as "", which suits the cases that inject none.
    EXPECT_EQ(j.value("reason", ""), c.reason);
    EXPECT_EQ(j["request_nonce"], device.lastNonce());
    // A named object is needed because items() only refers to it; looping over a temporary would
    // leave that reference dangling. Cases without extra fields get an empty object and skip the
    // loop.
    const Json extra = c.fault.value("extra", Json::object());
    for (const auto& [k, v] : extra.items()) EXPECT_EQ(j[k], v) << k;
    const Json headers = c.fault.value("headers", Json::object());
    for (const auto& [k, v] : headers.items()) EXPECT_EQ(r.header(k), v.get<std::string>());
    // The follow-up also shows that an injected TOKEN_EXPIRED or DEVICE_REVOKED changes only the
    // answer: the same session is still accepted.
    EXPECT_EQ(account().status, 200)
        << c.code << ": a fault spoils one answer unless told otherwise";
  }
}

TEST_F(Faults, SignatureAndNonceCanBeBroken) {
  struct Case {
    Json fault;
    bool verifies;
    const char* keyId;  // empty: the gateway's
    const char* nonce;  // "same", "absent", "other"
  };
  // The first three faults spoil the signature and keep the nonce. The last two alter the nonce
  // yet must still verify, so the signature has to match the altered body.
  const std::vector<Case> cases = {
      {{{"signature", "missing"}}, false, "", "same"},
      {{{"signature", "bad"}}, false, "", "same"},
      {{{"signature", "unknown_key"}}, false, "twk-0000000000000000", "same"},
      {{{"nonce", "missing"}}, true, "", "absent"},
      {{{"nonce", "wrong"}}, true, "", "other"},
  };
  for (const auto& c : cases) {
    Json fault = c.fault;
    // The trailing * lets the fault match the longer path called below.
    fault["path"] = "/v1/devices/*";
    gw.control("/faults", fault);
    TestDevice::Call call;
    call.method = "POST";
    call.path =
        "/v1/devices/nothing/unbind";  // nonce-bound; the error answer carries the nonce too
    call.authorized = true;
    const Response r = device.call(gw, call);
    EXPECT_EQ(gw.signedByGateway(r), c.verifies) << fault.dump();
    if (std::string(c.keyId).size()) {
      EXPECT_EQ(r.header("x-tw-key-id"), c.keyId);
    }
    // The contains check must come first: operator[] on this non-const object would insert a null
    // "signature" where the case has none.
    if (fault.contains("signature") && fault["signature"] == "missing") {
      EXPECT_TRUE(r.header("x-tw-key-id").empty());
      EXPECT_TRUE(r.header("x-tw-signature").empty());
    }
    const Json j = r.json();
    const std::string nonce = c.nonce;
    if (nonce == "same") {
      EXPECT_EQ(j["request_nonce"], device.lastNonce());
    } else if (nonce == "absent") {
      EXPECT_FALSE(j.contains("request_nonce"));
    } else {
      EXPECT_NE(j["request_nonce"], device.lastNonce());
    }
  }
}

TEST_F(Faults, SuccessWithoutNonceOnABoundPath) {
  // The fault is set after SetUp has logged the fixture's device in, so it is the second device's
  // login that uses it up.
  gw.control("/faults", {{"path", "/v1/auth/login"}, {"nonce", "missing"}});
  TestDevice other;
  const Response r = other.login(gw);
  ASSERT_EQ(r.status, 200);
  EXPECT_TRUE(gw.signedByGateway(r));
  EXPECT_FALSE(r.json().contains("request_nonce"));
}

TEST_F(Faults, DelayPastTheClientsBound) {
  // The first call gives up after 1 of the 20 seconds. The second has the default 10, still less
  // than the delay, so its 200 shows that it did not wait behind the first.
  gw.control("/faults", {{"path", "/v1/account"}, {"delay_ms", 20000}});
  const Response slow = account(1000);
  EXPECT_TRUE(slow.timedOut);
  EXPECT_EQ(account().status, 200) << "other requests are served meanwhile";
}

TEST_F(Faults, OversizedRedirectAndRawBodies) {
  // 16 * 1024 * 1024 = 16,777,216 bytes, and the fault asks for one more, so the body lands just
  // past the limit.
  const size_t limit = 16u * 1024 * 1024;
  gw.control("/faults", {{"path", "/v1/account"}, {"oversize_bytes", limit + 1}});
  const Response big = account(30000);
  EXPECT_EQ(big.body.size(), limit + 1);
  EXPECT_TRUE(gw.signedByGateway(big));
  // The enlarged body must still parse as a JSON object, so size is the only thing unusual about
  // it.
  EXPECT_TRUE(big.json().is_object());

  gw.control("/faults",
             {{"path", "/v1/bootstrap"}, {"redirect", "https://127.0.0.1:1/v1/bootstrap"}});
  // The send must hand back the 302 itself; following the redirect would lose the status, location
  // and signature checked below.
  const Response moved = gw.send("GET", "/v1/bootstrap");
  EXPECT_EQ(moved.status, 302);
  EXPECT_EQ(moved.header("location"), "https://127.0.0.1:1/v1/bootstrap");
  EXPECT_TRUE(gw.signedByGateway(moved));
  EXPECT_EQ(moved.body, "{}");

  gw.control("/faults",
             {{"path", "/v1/bootstrap"}, {"status", 500}, {"raw_body", "<html>oops</html>"}});
  // The body must arrive byte for byte and still carry a valid signature, even though it is not
  // JSON.
  const Response raw = gw.send("GET", "/v1/bootstrap");
  EXPECT_EQ(raw.status, 500);
  EXPECT_EQ(raw.body, "<html>oops</html>");
  EXPECT_TRUE(gw.signedByGateway(raw));
}

TEST_F(Faults, CountsMethodsAndClearing) {
  // Two matching requests use the fault up, so the third gets the ordinary answer.
  gw.control("/faults", {{"path", "/v1/account"}, {"code", "INTERNAL"}, {"times", 2}});
  EXPECT_EQ(account().status, 500);
  EXPECT_EQ(account().status, 500);
  EXPECT_EQ(account().status, 200);

  gw.control("/faults", {{"path", "/v1/account"}, {"method", "POST"}, {"code", "INTERNAL"}});
  EXPECT_EQ(account().status, 200) << "the fault names another method";
  // With times at -1 the fault is not used up: one registration answers both calls below, on two
  // different paths, until it is cleared.
  gw.control("/faults", {{"path", "/v1/*"}, {"code", "MAINTENANCE"}, {"times", -1}});
  EXPECT_EQ(account().status, 503);
  EXPECT_EQ(gw.send("GET", "/v1/bootstrap").status, 503);
  gw.control("/faults/clear");
  EXPECT_EQ(account().status, 200);
  // A refused control call surfaces as std::runtime_error, so a test can't go on believing that
  // its fault was set.
  EXPECT_THROW(gw.control("/faults", {{"code", "INTERNAL"}}), std::runtime_error)
      << "a fault needs a path";
}

TEST_F(Faults, RequestLogRecordsWithoutSecrets) {
  // The fault is spent on the first account call, so the log ends with a 503 followed by a 200.
  gw.control("/faults", {{"path", "/v1/account"}, {"code", "MAINTENANCE"}});
  account();
  account();
  const Json entries = gw.log();
  // This guards the indexing below: with no entries, size() - 2 would wrap round to a huge index.
  ASSERT_GE(entries.size(), 3u);
  const Json& loginEntry = entries[0];
  EXPECT_EQ(loginEntry["path"], "/v1/auth/login");
  EXPECT_EQ(loginEntry["status"], 200);
  EXPECT_TRUE(loginEntry["signed"].get<bool>());
  EXPECT_EQ(loginEntry["body"]["password"], "***");
  const Json& faulted = entries[entries.size() - 2];
  EXPECT_EQ(faulted["status"], 503);
  EXPECT_EQ(faulted["fault"]["code"], "MAINTENANCE");
  EXPECT_EQ(entries.back()["status"], 200);
  EXPECT_EQ(entries.back()["device"], device.deviceId);
  EXPECT_TRUE(entries.back()["bearer"].get<bool>());

  std::ifstream file(gw.info()["request_log"].get<std::string>());
  std::stringstream text;
  text << file.rdbuf();
  // Finding the path proves the file was read and has content; with empty text, the two checks for
  // absent secrets would pass without showing anything.
  EXPECT_NE(text.str().find("/v1/account"), std::string::npos);
  EXPECT_EQ(text.str().find("tarnwick-demo"), std::string::npos) << "no password in the log";
  EXPECT_EQ(text.str().find(device.accessToken), std::string::npos) << "no token in the log";

  gw.control("/log/clear");
  // The log must be empty right after clearing, so the clearing call may not leave an entry of its
  // own.
  EXPECT_TRUE(gw.log().empty());
}

}  // namespace
