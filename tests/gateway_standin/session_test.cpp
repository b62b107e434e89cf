// Sign-in roads and the session: login, activation, sign-up, refresh rotation, resume, slots,
// device code.

#include "standin_harness.h"

#include <gtest/gtest.h>

using namespace gwtest;

namespace {

// Fixture that owns a gateway process. GoogleTest builds a new Session for each test, so used
// codes, taken slots, changed settings and a shifted clock cannot leak from one test into the
// next. The helpers sign every request with the device's key, because Call::sign stays true.
class Session : public ::testing::Test {
 protected:
  // Sends neither device id nor bearer token unless authorized is set. Refresh and resume rely on
  // that: they name the device through an X-TW-Device header in extra and leave the access token
  // out.
  Response post(TestDevice& d, const std::string& path, const Json& body, bool authorized = false,
                Headers extra = {}) {
    TestDevice::Call c;
    c.method = "POST";
    c.path = path;
    if (!body.is_null()) c.body = body;  // null: a POST without a body
    c.authorized = authorized;
    c.extra = std::move(extra);
    return d.call(gw, c);
  }
  Response get(TestDevice& d, const std::string& path) {
    TestDevice::Call c;
    c.path = path;
    c.authorized = true;
    return d.call(gw, c);
  }
  // A successful nonce-bound answer: signed, and it carries the request's nonce.
  void expectBound(const TestDevice& d, const Response& r) {
    // To be called before the device sends anything else, since lastNonce() holds only the newest
    // nonce and the next signed call replaces it.
    EXPECT_TRUE(gw.signedByGateway(r));
    EXPECT_EQ(r.json().value("request_nonce", ""), d.lastNonce()) << r.body;
  }

  Standin gw;
};

TEST_F(Session, LoginByNameOrEmailGivesTokensAndAccount) {
  for (const char* identifier : {"demo", "demo@tarnwick.test"}) {
    TestDevice d;
    const Response r = d.login(gw, identifier);
    ASSERT_EQ(r.status, 200) << r.body;
    expectBound(d, r);
    const Json j = r.json();
    EXPECT_FALSE(j["device_id"].get<std::string>().empty());
    EXPECT_FALSE(j["access_token"].get<std::string>().empty());
    EXPECT_FALSE(j["refresh_token"].get<std::string>().empty());
    EXPECT_TRUE(j["access_expires_at"].is_string());
    EXPECT_TRUE(j["refresh_expires_at"].is_string());
    EXPECT_EQ(j["account"]["username"], "demo");
    EXPECT_EQ(j["account"]["plan"]["name"], "Premium");
    EXPECT_FALSE(j["account"]["expired"].get<bool>());
    EXPECT_EQ(j["device"]["id"], j["device_id"]);
  }
  // The two sign-ins above have taken both pc slots of the demo plan, yet the answer has to be
  // AUTH_FAILED and not SLOT_FULL: the password is judged before the slots are counted.
  TestDevice d;
  const Response wrong = d.login(gw, "demo", "nope");
  EXPECT_EQ(wrong.status, 401);
  EXPECT_EQ(wrong.json()["code"], "AUTH_FAILED");
  EXPECT_EQ(wrong.json()["request_nonce"], d.lastNonce());
}

TEST_F(Session, ActivationCodes) {
  struct Case {
    const char* code;
    const char* error;  // empty: accepted
  };
  // The order of the rows matters, as they run against one gateway. demq-2345 is accepted first
  // and DEMQ2345 then answers CODE_USED, which shows that case and the dash do not make a
  // different code. The last row has a space in the same place.
  const std::vector<Case> cases = {{"demq-2345", ""},           {"DEMQ2345", "CODE_USED"},
                                   {"USED2345", "CODE_USED"},   {"XPRD2345", "CODE_EXPIRED"},
                                   {"ZZZZ9999", "AUTH_FAILED"}, {"NEWA 2345", ""}};
  for (const auto& c : cases) {
    // A new key for each row, so that the binding left by an earlier activation cannot decide the
    // answer instead of the code.
    TestDevice d;
    const Response r =
        post(d, "/v1/auth/activate", {{"code", c.code}, {"device", d.registration()}});
    if (std::string(c.error).empty()) {
      ASSERT_EQ(r.status, 200) << c.code << ": " << r.body;
      expectBound(d, r);
      EXPECT_FALSE(r.json()["access_token"].get<std::string>().empty());
    } else {
      EXPECT_EQ(r.json()["code"], c.error) << c.code;
    }
  }
}

TEST_F(Session, SignUpNeedsTheMailedCode) {
  TestDevice d;
  const std::string email = "new@tarnwick.test";
  const Response sent =
      post(d, "/v1/auth/signup-code", {{"email", email}, {"device", d.registration()}});
  ASSERT_EQ(sent.status, 200) << sent.body;
  expectBound(d, sent);
  EXPECT_EQ(sent.json()["resend_after"], 60);
  // The control channel takes the place of the mailbox: /state lists the sign-up codes by email
  // address.
  const std::string code =
      gw.control("/state", Json(), "GET")["signup_codes"][email].get<std::string>();
  ASSERT_EQ(code.size(), 6u);

  // The wrong code has seven characters and a mailed one has six, so the two cannot match by
  // chance.
  Json body = {{"identifier", email},
               {"password", "secret-pass"},
               {"code", "000000x"},
               {"device", d.registration()}};
  EXPECT_EQ(post(d, "/v1/auth/register", body).json()["reason"], "bad_code");
  body["code"] = code;
  // The right code goes out with a wrong invitation first and with a valid one after that. The
  // second attempt has to succeed, so a refused registration must not use up the mailed code.
  body["invite_code"] = "NOPE";
  EXPECT_EQ(post(d, "/v1/auth/register", body).json()["reason"], "bad_invite");
  body["invite_code"] = "FRND2345";
  const Response r = post(d, "/v1/auth/register", body);
  ASSERT_EQ(r.status, 200) << r.body;
  expectBound(d, r);
  EXPECT_EQ(r.json()["account"]["email"], email);
  EXPECT_EQ(post(d, "/v1/auth/signup-code", {{"email", email}, {"device", d.registration()}})
                .json()["reason"],
            "exists");

  TestDevice again;
  EXPECT_EQ(again.login(gw, email, "secret-pass").status, 200);
}

TEST_F(Session, SignUpCodeExpiresWithGatewayTime) {
  TestDevice d;
  const std::string email = "late@tarnwick.test";
  ASSERT_EQ(
      post(d, "/v1/auth/signup-code", {{"email", email}, {"device", d.registration()}}).status,
      200);
  const std::string code =
      gw.control("/state", Json(), "GET")["signup_codes"][email].get<std::string>();
  gw.control("/clock", {{"offset_s", 3600}});
  // Built by hand because post() has no parameter for clockOffset. The gateway's clock and the
  // request's timestamp both move by 3600 s, so it is the code that has aged and not the request.
  TestDevice::Call c;
  c.method = "POST";
  c.path = "/v1/auth/register";
  c.body = Json{{"identifier", email},
                {"password", "secret-pass"},
                {"code", code},
                {"device", d.registration()}};
  c.clockOffset = 3600;  // a device that follows the gateway's clock
  EXPECT_EQ(d.call(gw, c).json()["code"], "CODE_EXPIRED");
}

TEST_F(Session, OldClientIsRefusedAtSignIn) {
  // The test device reports 0.1.0, which is below 0.2, so the sign-in is refused. Lowering the
  // minimum to exactly 0.1.0 lets the same device in.
  gw.control("/settings", {{"min_client_version", "0.2"}});
  TestDevice d;
  const Response r = d.login(gw);
  EXPECT_EQ(r.status, 426);
  EXPECT_EQ(r.json()["code"], "CLIENT_TOO_OLD");
  gw.control("/settings", {{"min_client_version", "0.1.0"}});
  EXPECT_EQ(d.login(gw).status, 200) << "an equal version is new enough";
}

TEST_F(Session, RefreshRotatesBothTokens) {
  TestDevice d;
  ASSERT_EQ(d.login(gw).status, 200);
  // Copied now because adopt() overwrites both fields and the old values are sent again below.
  const std::string oldAccess = d.accessToken, oldRefresh = d.refreshToken;
  const Response r = post(d, "/v1/auth/refresh", {{"refresh_token", d.refreshToken}}, false,
                          {{"X-TW-Device", d.deviceId}});
  ASSERT_EQ(r.status, 200) << r.body;
  expectBound(d, r);
  d.adopt(r.json());
  EXPECT_NE(d.accessToken, oldAccess);
  EXPECT_NE(d.refreshToken, oldRefresh);
  EXPECT_EQ(get(d, "/v1/account").status, 200);

  TestDevice stale = d;
  stale.accessToken = oldAccess;
  EXPECT_EQ(get(stale, "/v1/account").json()["code"], "AUTH_FAILED");
  EXPECT_EQ(post(d, "/v1/auth/refresh", {{"refresh_token", oldRefresh}}, false,
                 {{"X-TW-Device", d.deviceId}})
                .json()["code"],
            "AUTH_FAILED");
}

// Expiry has to be told apart from replacement: a token that was rotated out answers AUTH_FAILED
// in the test above, an expired one TOKEN_EXPIRED. The two kinds of token are expired separately,
// so a refresh can still rescue the first case.
TEST_F(Session, ExpiredTokensAnswerTokenExpired) {
  TestDevice d;
  ASSERT_EQ(d.login(gw).status, 200);
  gw.control("/tokens", {{"expire_access", true}});
  EXPECT_EQ(get(d, "/v1/account").json()["code"], "TOKEN_EXPIRED");
  const Response refreshed = post(d, "/v1/auth/refresh", {{"refresh_token", d.refreshToken}}, false,
                                  {{"X-TW-Device", d.deviceId}});
  ASSERT_EQ(refreshed.status, 200);
  d.adopt(refreshed.json());
  EXPECT_EQ(get(d, "/v1/account").status, 200);

  gw.control("/tokens", {{"expire_refresh", true}});
  EXPECT_EQ(post(d, "/v1/auth/refresh", {{"refresh_token", d.refreshToken}}, false,
                 {{"X-TW-Device", d.deviceId}})
                .json()["code"],
            "TOKEN_EXPIRED");
}

TEST_F(Session, ResumeKeepsTheBindingAndRevocationEndsIt) {
  TestDevice d;
  ASSERT_EQ(d.login(gw).status, 200);
  const std::string id = d.deviceId;
  // Resume sends no token. The device id in the header and the signature by the bound key are what
  // identify the caller.
  const Response r = post(d, "/v1/auth/resume", Json::object(), false, {{"X-TW-Device", id}});
  ASSERT_EQ(r.status, 200) << r.body;
  expectBound(d, r);
  EXPECT_EQ(r.json()["device_id"], id);

  // Claims the bound device's id but signs with its own random key, so only the signature gives it
  // away.
  TestDevice stranger;
  EXPECT_EQ(post(stranger, "/v1/auth/resume", Json::object(), false, {{"X-TW-Device", id}})
                .json()["code"],
            "INVALID_SIGNATURE")
      << "only the bound key may resume";

  // The new tokens are adopted before the revocation, so the refusal below is about the device and
  // not about tokens that resume has replaced.
  d.adopt(r.json());
  gw.control("/devices/revoke", {{"device_id", id}});
  EXPECT_EQ(get(d, "/v1/account").json()["code"], "DEVICE_REVOKED");
  EXPECT_EQ(post(d, "/v1/auth/resume", Json::object(), false, {{"X-TW-Device", id}}).json()["code"],
            "DEVICE_REVOKED");
}

TEST_F(Session, SlotFullListsDevicesAndReplaceTakesTheSlot) {
  // The demo plan has two pc slots.
  TestDevice a, b, c;
  ASSERT_EQ(a.login(gw).status, 200);
  ASSERT_EQ(b.login(gw).status, 200);
  const Response full = c.login(gw);
  ASSERT_EQ(full.status, 409);
  const Json j = full.json();
  EXPECT_EQ(j["code"], "SLOT_FULL");
  EXPECT_EQ(j["category"], "pc");
  ASSERT_EQ(j["devices"].size(), 2u);
  EXPECT_EQ(j["devices"][0]["category"], "pc");

  // The password is spelled out only because the id to replace is the parameter after it. c takes
  // over a's slot, and a's binding ends with it.
  ASSERT_EQ(c.login(gw, "demo", "tarnwick-demo", a.deviceId).status, 200);
  EXPECT_EQ(get(a, "/v1/account").json()["code"], "DEVICE_REVOKED");
  const Json devices = get(c, "/v1/devices").json()["devices"];
  EXPECT_EQ(devices.size(), 2u);
  int current = 0;
  // Each true adds 1, so the sum counts the entries marked as the caller's own device.
  for (const auto& dev : devices) current += dev["current"].get<bool>();
  EXPECT_EQ(current, 1);

  // Signing in again with a bound key reuses its binding instead of taking a slot.
  const std::string id = b.deviceId;
  // b and c hold both slots here, so a sign-in that needed a new slot would answer SLOT_FULL.
  ASSERT_EQ(b.login(gw).status, 200);
  EXPECT_EQ(b.deviceId, id);
}

TEST_F(Session, DeviceKeyOfAnotherAccountIsInUse) {
  TestDevice d;
  // The code belongs to an account other than demo and binds d's key to it. The tokens are not
  // adopted, as only the binding matters here.
  ASSERT_EQ(
      post(d, "/v1/auth/activate", {{"code", "NEWA2345"}, {"device", d.registration()}}).status,
      200);
  const Response r = d.login(gw);
  EXPECT_EQ(r.json()["code"], "DEVICE_KEY_IN_USE");
}

TEST_F(Session, UnbindSelfAndOthersWithCooldown) {
  TestDevice a, b;
  ASSERT_EQ(a.login(gw).status, 200);
  ASSERT_EQ(b.login(gw).status, 200);
  // One day, far longer than the test runs. Unbinding b succeeds and starts the wait, so a's own
  // unbinding right after it is refused, with the time at which the next one is possible.
  gw.control("/settings", {{"unbind_cooldown_s", 86400}});
  const Response other = post(a, "/v1/devices/" + b.deviceId + "/unbind", Json(), true);
  ASSERT_EQ(other.status, 200) << other.body;
  expectBound(a, other);
  EXPECT_FALSE(other.json()["self"].get<bool>());
  const Response cooling = post(a, "/v1/devices/" + a.deviceId + "/unbind", Json(), true);
  EXPECT_EQ(cooling.json()["code"], "UNBIND_COOLDOWN");
  EXPECT_TRUE(cooling.json()["next_unbind_at"].is_string());

  gw.control("/settings", {{"unbind_cooldown_s", 0}});
  const Response self = post(a, "/v1/devices/" + a.deviceId + "/unbind", Json(), true);
  EXPECT_TRUE(self.json()["self"].get<bool>());
  EXPECT_EQ(get(a, "/v1/account").json()["code"], "DEVICE_REVOKED");
}

TEST_F(Session, DeviceCodeStartPollApprove) {
  TestDevice tv("tv"), phone("phone");
  ASSERT_EQ(phone.login(gw).status, 200);
  const Response start = post(tv, "/v1/auth/device-code", {{"device", tv.registration()}});
  ASSERT_EQ(start.status, 200) << start.body;
  expectBound(tv, start);
  const Json grant = start.json();
  const std::string userCode = grant["user_code"].get<std::string>();
  EXPECT_EQ(userCode.size(), 8u);
  // The alphabet leaves out I, L, O, 0 and 1, which are easy to confuse when a code is typed from
  // a screen.
  EXPECT_EQ(userCode.find_first_not_of("ABCDEFGHJKMNPQRSTUVWXYZ23456789"), std::string::npos);
  EXPECT_EQ(grant["verification_uri_complete"], "tarnwick://device-login?code=" + userCode);
  EXPECT_GT(grant["expires_in"].get<int>(), 0);

  const Json poll = {{"device_code", grant["device_code"]}};
  Response pending = post(tv, "/v1/auth/device-code/poll", poll);
  expectBound(tv, pending);
  EXPECT_EQ(pending.json()["status"], "pending");
  EXPECT_GE(pending.json()["interval"].get<int>(), 1);

  EXPECT_EQ(
      post(phone, "/v1/auth/device-code/approve", {{"user_code", "ZZZZ9999"}}, true).json()["code"],
      "INVALID_REQUEST");
  // A code such as ABCD2345 is typed as ABCD-2345, so approval has to ignore the dash as
  // activation does.
  const std::string typed = userCode.substr(0, 4) + "-" + userCode.substr(4);
  const Response approved =
      post(phone, "/v1/auth/device-code/approve", {{"user_code", typed}}, true);
  ASSERT_EQ(approved.status, 200) << approved.body;
  expectBound(phone, approved);
  EXPECT_EQ(approved.json()["device"]["category"], "tv");
  EXPECT_EQ(
      post(phone, "/v1/auth/device-code/approve", {{"user_code", userCode}}, true).json()["code"],
      "CODE_USED");

  const Response done = post(tv, "/v1/auth/device-code/poll", poll);
  ASSERT_EQ(done.status, 200);
  expectBound(tv, done);
  EXPECT_EQ(done.json()["status"], "approved");
  EXPECT_EQ(done.json()["account"]["username"], "demo");
  tv.adopt(done.json());
  EXPECT_EQ(get(tv, "/v1/account").status, 200);
  EXPECT_EQ(post(tv, "/v1/auth/device-code/poll", poll).json()["code"], "CODE_EXPIRED")
      << "a grant is used once";
}

TEST_F(Session, DeviceCodeOfAKeyBoundElsewhereAnswersKeyInUse) {
  TestDevice tv("tv"), phone("phone");
  // Binds the tv's key to another account first. The tv can still ask for a grant, and the
  // conflict shows when the phone tries to approve it for the demo account.
  ASSERT_EQ(
      post(tv, "/v1/auth/activate", {{"code", "NEWA2345"}, {"device", tv.registration()}}).status,
      200);
  ASSERT_EQ(phone.login(gw).status, 200);
  const Json grant = post(tv, "/v1/auth/device-code", {{"device", tv.registration()}}).json();
  EXPECT_EQ(post(phone, "/v1/auth/device-code/approve", {{"user_code", grant["user_code"]}}, true)
                .json()["code"],
            "DEVICE_KEY_IN_USE");
  // The tv learns the same reason from its own poll, so it does not go on waiting for an approval
  // that cannot come.
  EXPECT_EQ(
      post(tv, "/v1/auth/device-code/poll", {{"device_code", grant["device_code"]}}).json()["code"],
      "DEVICE_KEY_IN_USE");
}

}  // namespace
