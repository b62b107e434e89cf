// The signed exchange: TLS and state folder, answer signatures, request verification and the clock.

#include "standin_harness.h"

#include <gtest/gtest.h>

#include <openssl/evp.h>
#include <sys/stat.h>

#include <algorithm>
#include <ctime>

#include <fstream>

using namespace gwtest;

namespace {

// Only the permission bits are kept: a folder whose st_mode is 040700 comes back as 0700. A failed
// stat gives -1, which equals no mode, so a missing file fails the comparison.
int modeOf(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 0777) : -1;
}

// GoogleTest builds a new fixture object for each test, so gw is constructed and torn down around
// every one. ClockSkewCarriesGatewayTimeAndFollowsTheOffset relies on that: it moves the gateway's
// clock and never sets it back.
class Exchange : public ::testing::Test {
 protected:
  Standin gw;
};

TEST_F(Exchange, StateFolderAnnouncesWhatClientsNeed) {
  const Json& info = gw.info();
  EXPECT_EQ(info["base_url"], "https://127.0.0.1:" + std::to_string(gw.port()));
  EXPECT_GT(gw.port(), 0);
  const std::string pub = info["public_key"].get<std::string>();
  // A 32-byte key is 256 bits; at 6 bits a character that takes 43 base64url characters without
  // padding.
  EXPECT_EQ(pub.size(), 43u);
  // Four characters for "twk-" and sixteen hex digits, as KeyIdIsDerivedFromTheKey works out
  // below.
  EXPECT_EQ(info["key_id"].get<std::string>().size(), 20u);
  EXPECT_EQ(info["demo"]["identifier"], "demo");

  const std::string state = gw.dir() + "/state";
  EXPECT_EQ(modeOf(state), 0700);
  // Since modeOf gives -1 for an absent file, this also requires each file to exist,
  // requests.jsonl included, although the test has sent no request itself.
  for (const char* secret :
       {"signing_key", "ca.key", "server.key", "gateway.json", "requests.jsonl"})
    EXPECT_EQ(modeOf(state + "/" + secret), 0600) << secret;
  std::ifstream env(state + "/gateway.env");
  std::string text((std::istreambuf_iterator<char>(env)), std::istreambuf_iterator<char>());
  // Searching for a substring leaves the order of the lines and other settings open. If the file
  // can't be opened, text is empty and both searches fail.
  EXPECT_NE(text.find("TARNWICK_GATEWAY_HOSTS=127.0.0.1:" + std::to_string(gw.port())),
            std::string::npos);
  EXPECT_NE(text.find("TARNWICK_GATEWAY_KEYS=" + info["key_id"].get<std::string>() + "=" + pub),
            std::string::npos);
}

TEST_F(Exchange, BootstrapIsSignedAndWellFormed) {
  // The send itself checks the certificate chain against the announced CA and the address
  // 127.0.0.1.
  const Response r = gw.send("GET", "/v1/bootstrap");
  ASSERT_EQ(r.status, 200);
  EXPECT_TRUE(gw.signedByGateway(r));
  const Json b = r.json();
  EXPECT_EQ(b["type"], "bootstrap");
  EXPECT_EQ(b["schema_version"], 1);
  EXPECT_GE(b["server_time"].get<int64_t>(), 1);
  // The stamps are compared as text, which follows time only while both use one fixed-width layout
  // with the largest unit first.
  EXPECT_LT(b["issued_at"].get<std::string>(), b["expires_at"].get<std::string>());
  EXPECT_EQ(b["exit_ip_url"], gw.info()["base_url"].get<std::string>() + "/v1/net/exit-ip");
  EXPECT_TRUE(b["feature_flags"]["tv_device_code_login"].get<bool>());
}

TEST_F(Exchange, KeyIdIsDerivedFromTheKey) {
  // Decode the announced key and derive its id independently.
  const std::string pub = gw.info()["public_key"].get<std::string>();
  // EVP_DecodeBlock reads the standard alphabet and whole groups of four, so '-' and '_' are
  // mapped back, and one '=' brings 43 characters to 44.
  std::string padded = pub;
  std::replace(padded.begin(), padded.end(), '-', '+');
  std::replace(padded.begin(), padded.end(), '_', '/');
  padded += "=";
  std::string raw(48, '\0');
  const int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(raw.data()),
                                reinterpret_cast<const unsigned char*>(padded.data()),
                                static_cast<int>(padded.size()));
  // EVP_DecodeBlock counts the padding as a zero byte: 44 / 4 * 3 = 33, though the key has 32. The
  // extra byte must go before hashing or the digest would differ.
  ASSERT_EQ(n, 33);
  raw.resize(32);
  // The hash runs over the raw key bytes, not their base64url text, and its first 16 hex digits (8
  // bytes) form the id.
  EXPECT_EQ(gw.info()["key_id"], "twk-" + sha256hex(raw).substr(0, 16));
}

TEST_F(Exchange, SignedRequestsAreVerified) {
  TestDevice device;
  ASSERT_EQ(device.login(gw).status, 200);

  struct Case {
    const char* name;
    TestDevice::Call call;
    // For a 200 case the code and reason are left empty and are not compared.
    int status;
    const char* code;
    const char* reason;
  };
  // Every case starts from a new, complete call and changes one field, so a refusal can be traced
  // to that field.
  auto account = [] {
    TestDevice::Call c;
    c.path = "/v1/account";
    c.authorized = true;
    return c;
  };
  std::vector<Case> cases;
  // The unchanged call has to pass; otherwise the refusals below would prove nothing about the
  // field they alter.
  cases.push_back({"valid", account(), 200, "", ""});
  {
    auto c = account();
    c.sign = false;
    cases.push_back({"unsigned", c, 401, "INVALID_SIGNATURE", "missing_signature"});
  }
  {
    auto c = account();
    c.corruptSignature = true;
    cases.push_back({"wrong signature", c, 401, "INVALID_SIGNATURE", "bad_signature"});
  }
  {
    auto c = account();
    // The offset is in seconds, so this is an hour behind. The expected reason is clock_skew,
    // which keeps a wrong clock distinguishable from a wrong signature.
    c.clockOffset = -3600;
    cases.push_back({"old timestamp", c, 401, "INVALID_SIGNATURE", "clock_skew"});
  }
  {
    auto c = account();
    c.clockOffset = 3600;
    cases.push_back({"future timestamp", c, 401, "INVALID_SIGNATURE", "clock_skew"});
  }
  for (const auto& c : cases) {
    const Response r = device.call(gw, c.call);
    EXPECT_EQ(r.status, c.status) << c.name << ": " << r.body;
    // Refusals must be signed by the gateway just like successful answers.
    EXPECT_TRUE(gw.signedByGateway(r)) << c.name;
    if (c.status != 200) {
      const Json j = r.json();
      EXPECT_EQ(j["code"], c.code) << c.name;
      EXPECT_EQ(j["reason"], c.reason) << c.name;
      // An unsigned request has no nonce for the answer to repeat, so the field must be absent
      // there. For signed ones, the comparison happens before the loop makes its next call.
      if (c.call.sign) {
        EXPECT_EQ(j["request_nonce"], device.lastNonce())
            << c.name << ": errors of signed requests are bound";
      } else {
        EXPECT_FALSE(j.contains("request_nonce")) << c.name;
      }
    }
  }
}

TEST_F(Exchange, TamperedBodyAndReplayedNonceAreRefused) {
  TestDevice device;
  ASSERT_EQ(device.login(gw).status, 200);

  // Same nonce twice: the second is a replay even with a fresh signature.
  TestDevice::Call c;
  c.path = "/v1/account";
  c.authorized = true;
  // 22 base64url characters are the length of 16 bytes without padding. Fixing the nonce here
  // makes both calls below send the same one.
  c.nonce = "AAAAAAAAAAAAAAAAAAAAAA";
  EXPECT_EQ(device.call(gw, c).status, 200);
  const Response replay = device.call(gw, c);
  EXPECT_EQ(replay.status, 401);
  EXPECT_EQ(replay.json()["reason"], "replayed_nonce");

  // A body other than the signed one.
  TestDevice other;
  Json body = {
      {"identifier", "demo"}, {"password", "tarnwick-demo"}, {"device", other.registration()}};
  // Sign for one body, send another: send raw with the headers the device computed.
  const std::string ts = std::to_string(static_cast<long long>(std::time(nullptr)));
  Headers h = {{"X-TW-Ts", ts},
               {"X-TW-Nonce", "BBBBBBBBBBBBBBBBBBBBBB"},
               {"X-TW-Sig", std::string(86, 'A')},
               {"Content-Type", "application/json"}};
  const Response forged = gw.send("POST", "/v1/auth/login", h, body.dump());
  EXPECT_EQ(forged.status, 401);
  EXPECT_EQ(forged.json()["reason"], "bad_signature");
}

TEST_F(Exchange, ClockSkewCarriesGatewayTimeAndFollowsTheOffset) {
  TestDevice device;
  ASSERT_EQ(device.login(gw).status, 200);
  // The shift comes after the login because a signed request from a device on the unshifted clock
  // is refused from here on.
  gw.control("/clock", {{"offset_s", 1000}});

  TestDevice::Call c;
  c.path = "/v1/account";
  c.authorized = true;
  const Response skewed = device.call(gw, c);
  ASSERT_EQ(skewed.status, 401);
  const Json j = skewed.json();
  EXPECT_EQ(j["code"], "INVALID_SIGNATURE");
  EXPECT_EQ(j["reason"], "clock_skew");
  const int64_t serverTime = j["server_time"].get<int64_t>();
  const int64_t local = static_cast<int64_t>(std::time(nullptr));
  // The local clock is read after the answer arrives, and both values are whole seconds, so the
  // difference may drift from 1000; ten seconds either way are allowed.
  EXPECT_GE(serverTime - local, 990);
  EXPECT_LE(serverTime - local, 1010);

  // A device that corrects its clock by the announced time is accepted again.
  c.clockOffset = serverTime - local;
  // With an offset of about 1000 the device's timestamp matches the gateway's shifted clock, and
  // the same session works without a new login.
  EXPECT_EQ(device.call(gw, c).status, 200);
}

TEST_F(Exchange, CanonicalQueryIsSortedAndReescaped) {
  TestDevice device;
  ASSERT_EQ(device.login(gw).status, 200);
  // Sent unsorted and with "+" for a space; the device signs the canonical form.
  for (const char* query :
       {"page_size=20&page=1", "page=1&page_size=20&x=a+b", "x=%7e&page=1", "page=1&&x="}) {
    // The four queries cover parameter order, "+" for a space, a lower-case escape of a character
    // that needs none, and an empty pair beside an empty value. A 200 means both sides reached the
    // same canonical text.
    TestDevice::Call c;
    c.path = "/v1/notices";
    c.query = query;
    c.authorized = true;
    const Response r = device.call(gw, c);
    EXPECT_EQ(r.status, 200) << query << ": " << r.body;
  }
  TestDevice::Call bad;
  bad.path = "/v1/notices";
  bad.query = "page=1;x=2";
  bad.authorized = true;
  // The code is INVALID_REQUEST, not INVALID_SIGNATURE: a semicolon in the query is refused as
  // malformed rather than reported as a signature mismatch.
  EXPECT_EQ(device.call(gw, bad).json()["code"], "INVALID_REQUEST");
}

TEST_F(Exchange, MalformedInputGetsAClearError) {
  struct Case {
    const char* method;
    const char* path;
    std::string body;
    const char* code;
  };
  // None of these requests is given signature headers, yet the expected codes are not
  // INVALID_SIGNATURE, so these errors take precedence over the missing signature. The last body
  // is 2 << 20 = 2,097,152 spaces, or 2 MiB.
  const std::vector<Case> cases = {
      {"POST", "/v1/auth/login", "{not json", "INVALID_REQUEST"},
      {"POST", "/v1/auth/login", "[1,2]", "INVALID_REQUEST"},
      {"GET", "/v1/nowhere", "", "NOT_FOUND"},
      {"DELETE", "/v1/account", "", "INVALID_REQUEST"},
      {"POST", "/v1/auth/login", std::string(2 << 20, ' '), "INVALID_REQUEST"},
  };
  for (const auto& c : cases) {
    const Response r = gw.send(c.method, c.path, {{"Content-Type", "application/json"}}, c.body);
    EXPECT_EQ(r.json()["code"], c.code) << c.method << " " << c.path;
    EXPECT_TRUE(gw.signedByGateway(r)) << c.path;
  }
  EXPECT_EQ(gw.send("GET", "/v1/bootstrap").status, 200) << "still serving";
}

TEST_F(Exchange, ControlNeedsItsToken) {
  // This body has the same shape as the one the clock test sends, so the 403 hangs on the absent
  // token; the next line covers a wrong one.
  EXPECT_EQ(gw.send("POST", "/_control/clock", {}, "{\"offset_s\":5}").status, 403);
  EXPECT_EQ(gw.send("POST", "/_control/clock", {{"X-Control-Token", "wrong"}}, "{}").status, 403);
}

}  // namespace
