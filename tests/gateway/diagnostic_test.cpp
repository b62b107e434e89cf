// The sanitizer's redaction steps, the bundle's content and size cuts, and the gateway failure
// texts.
#include "gateway/diagnostic_bundle.h"
#include "gateway/gateway_crypto.h"
#include "gateway/gateway_error_text.h"
#include "gateway/gateway_exceptions.h"

#include <zlib.h>

#include <gtest/gtest.h>

#include <map>

namespace tw::gateway {
namespace {

std::string gunzip(const std::string& data) {
  z_stream zs{};
  inflateInit2(&zs, 15 + 16);
  std::string out(64 << 20, '\0');
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  zs.avail_in = static_cast<uInt>(data.size());
  zs.next_out = reinterpret_cast<Bytef*>(out.data());
  zs.avail_out = static_cast<uInt>(out.size());
  EXPECT_EQ(inflate(&zs, Z_FINISH), Z_STREAM_END);
  out.resize(zs.total_out);
  inflateEnd(&zs);
  return out;
}

struct Case {
  const char* in;
  const char* out;
};

TEST(Sanitizer, RedactsEachKindOfSecret) {
  const DiagnosticSanitizer s({"sekrit-value-123", "short", "sekrit-value-123-longer"});
  const Case cases[] = {
      {"known sekrit-value-123-longer and sekrit-value-123", "known [REDACTED] and [REDACTED]"},
      {"short stays", "short stays"},
      {"url https://user:pw@Host.test:443/api?token=abc&x=1#f",
       "url https://host.test/api?token=[REDACTED]&x=1#f"},
      {"sub https://h.test:8443/sub/abcdef/more", "sub https://h.test:8443/[REDACTED]"},
      {"link vless://uuid@h.test:443?x#name end", "link [REDACTED] end"},
      {"Authorization: Bearer abc.def", "Authorization: [REDACTED] [REDACTED]"},
      {"password: [REDACTED] again", "password: [REDACTED] again"},
      {R"({"password":"hunter2","other":1})", R"({"password":[REDACTED],"other":1})"},
      {"mail me at mia.k+x@mail.example.org now", "mail me at [REDACTED] now"},
      {"call +44 20 7946 0958 or 13812345678 now", "call [REDACTED] or [REDACTED] now"},
      {"version 1.13812345678", "version 1.13812345678"},
      {"twa_ABCdef-123 in log", "twa_[REDACTED] in log"},
      {"-----BEGIN EC PRIVATE KEY-----\nMHcC\n-----END EC PRIVATE KEY-----", "[REDACTED]"},
      {"path /s/abcdefgh and %2Fsub%2Fabcdefgh", "path /s/[REDACTED] and %2Fsub%2F[REDACTED]"},
      {"q=token%3Dabc.def", "q=token%3D[REDACTED]"},
      {R"(escaped {\"token\":\"abcdefgh\"})", R"(escaped {"token":[REDACTED]})"},
      // A WireGuard proxy's shared key, in YAML and in JSON.
      {"pre-shared-key: 31aIhAPwktDGpH4JDhA8GNvjFXEf/a6+UaQRyOAiyfM=, mtu: 1408",
       "pre-shared-key: [REDACTED], mtu: 1408"},
      {R"({"pre-shared-key":"31aIhAPwktDGpH4JDhA8GNvjFXEf/a6+UaQRyOAiyfM="})",
       R"({"pre-shared-key":[REDACTED]})"},
      // The gateway's own access and refresh tokens, wherever they stand.
      {"sent at_Q2hY3v9TfK0pLw1xZr7sBn4mEa6dUc8J then", "sent at_[REDACTED] then"},
      {"refresh rt_Zx9-Wq_8Lm7Kp6Jn5Hb4Gv3Fc2Dx1Sa0 failed", "refresh rt_[REDACTED] failed"},
      {"stays at_once and rt_short", "stays at_once and rt_short"},
  };
  for (const auto& c : cases) EXPECT_EQ(s.sanitize(c.in), c.out) << c.in;
}

TEST(Sanitizer, HexValuesFallToTheRightStep) {
  const DiagnosticSanitizer s({});
  EXPECT_EQ(s.sanitize("key: " + std::string(64, 'a')), "key: [REDACTED]");
  const std::string forty(40, 'b');
  EXPECT_EQ(s.sanitize("id " + forty), "id [REDACTED]");
}

TEST(Sanitizer, ConnectionLines) {
  for (const char* line :
       {"[TCP] 1.2.3.4 --> x", "[udp] a", "x --> y", "rule Match DOMAIN,a using Proxy"})
    EXPECT_TRUE(DiagnosticSanitizer::isConnectionLine(line)) << line;
  EXPECT_FALSE(DiagnosticSanitizer::isConnectionLine("core started"));
}

TEST(DiagnosticBundle, HeadFactsLogsAndFileName) {
  DiagnosticInput in;
  in.createdAt = *parseIsoTime("2026-03-04T05:06:07.5Z");
  in.facts = {{"profile", "https://h.test/sub/abcdefgh"}, {"mode", "rule"}};
  in.logLines = {"[TCP] a --> b", "started token=abcdefghij", "[DNS] q"};
  const auto a = buildDiagnosticBundle(in, DiagnosticSanitizer({}));
  EXPECT_EQ(a.filename, "tarnwick-diag-20260304-050607.txt.gz");
  EXPECT_EQ(a.contentType, "application/gzip");
  EXPECT_EQ(gunzip(a.data),
            "Tarnwick diagnostic bundle\ncreated: 2026-03-04T05:06:07.500Z\nprofile: "
            "https://h.test/[REDACTED]\n"
            "mode: rule\n--- logs (oldest first) ---\n[2 connection lines left out]\nstarted "
            "token=[REDACTED]\n");
  const Json json = a.toJson();
  EXPECT_EQ(json.begin().key(), "filename");
  EXPECT_EQ(json["data"].get<std::string>(), encodeBase64(a.data));

  in.logLines = {"[TCP] only"};
  const std::string text = gunzip(buildDiagnosticBundle(in, DiagnosticSanitizer({})).data);
  EXPECT_TRUE(text.ends_with("--- logs (oldest first) ---\n[1 connection lines left out]\n"));
  EXPECT_EQ(text.find("older lines"), std::string::npos);
}

TEST(DiagnosticBundle, CutsOldLinesUntilTheGzipFits) {
  DiagnosticInput in;
  in.createdAt = fromUnixSeconds(0);
  // Random-looking lines compress badly, so the size rounds have to cut.
  std::uint32_t x = 1;
  for (int i = 0; i < 20000; ++i) {
    std::string line = "line " + std::to_string(i) + " ";
    for (int k = 0; k < 30; ++k) {
      x = x * 1664525u + 1013904223u;
      line += static_cast<char>('a' + (x >> 24) % 26);
      if (k % 6 == 5) line += ' ';
    }
    in.logLines.push_back(line);
  }
  const auto a = buildDiagnosticBundle(in, DiagnosticSanitizer({}));
  EXPECT_LE(a.data.size(), kDiagnosticGzipLimit);
  const std::string text = gunzip(a.data);
  const auto note = text.find(" older lines left out]");
  ASSERT_NE(note, std::string::npos);
  const auto open = text.rfind('[', note);
  const int cut = std::stoi(text.substr(open + 1, note - open - 1));
  EXPECT_GT(cut, 0);
  EXPECT_NE(text.find("line " + std::to_string(cut) + " "), std::string::npos);
  EXPECT_EQ(text.find("\nline " + std::to_string(cut - 1) + " "), std::string::npos);
}

class EnglishMessages : public GatewayMessages {
 public:
  std::string locale = "en";
  std::string text(std::string_view key) const override { return "<" + std::string(key) + ">"; }
  std::string localeName() const override { return locale; }
  std::string userFacingErrorMessage(const std::exception_ptr&) const override {
    return "<general>";
  }
};

std::exception_ptr api(const char* code, Json body = Json::object(), std::string message = {}) {
  body["code"] = code;
  return std::make_exception_ptr(GatewayApiException(400, parseGatewayErrorCode(code), code,
                                                     std::move(message), body, std::nullopt));
}

TEST(GatewayErrorText, ChoosesTheCatalogTextOrTheServersMessage) {
  EnglishMessages en;
  EnglishMessages zh;
  zh.locale = "zh_CN";
  EXPECT_EQ(gatewayErrorText(en, api("INVALID_SIGNATURE", Json{{"reason", "clock_skew"}})),
            "<gatewayErrorClock>");
  EXPECT_EQ(gatewayErrorText(en, api("INVALID_SIGNATURE", Json{{"reason", "other"}})),
            "<gatewayErrorSignature>");
  EXPECT_EQ(gatewayErrorText(zh, api("SLOT_FULL", Json::object(), "满了")), "满了");
  EXPECT_EQ(gatewayErrorText(en, api("SLOT_FULL", Json::object(), "full")),
            "<gatewayErrorSlotFull>");
  EXPECT_EQ(gatewayErrorText(zh, api("WHAT")), "<gatewayErrorGeneric>");
  EXPECT_EQ(gatewayErrorText(zh, api("INTERNAL", Json::object(), "内部")), "内部");
  EXPECT_EQ(gatewayErrorText(en, api("ORDER_REFUSED", Json{{"reason", "Use_Upgrade"}})),
            "<shopRefusedOther>");
  EXPECT_EQ(gatewayErrorText(en, api("ORDER_REFUSED", Json{{"reason", "use_upgrade"}})),
            "<shopRefusedUseUpgrade>");
  EXPECT_EQ(gatewayErrorText(en, api("SIGNUP_REFUSED")), "<gatewayErrorGeneric>");
  EXPECT_EQ(gatewayErrorText(en, api("SIGNUP_REFUSED", Json{{"reason", "rate_limited"}})),
            "<gatewayErrorRateLimited>");
  EXPECT_EQ(gatewayErrorText(en, api("NOT_SUPPORTED")), "<shopNoPaymentMethods>");
  EXPECT_EQ(gatewayErrorText(en, std::make_exception_ptr(GatewaySignedOutException())),
            "<gatewaySignedOut>");
  EXPECT_EQ(
      gatewayErrorText(en, std::make_exception_ptr(GatewaySignatureException("h", std::nullopt))),
      "<gatewayErrorUnreachable>");
  EXPECT_EQ(gatewayErrorText(en, std::make_exception_ptr(GatewayReplayException("h", "success"))),
            "<general>");
  EXPECT_EQ(gatewayErrorText(en, std::make_exception_ptr(std::runtime_error("x"))), "<general>");
}

}  // namespace
}  // namespace tw::gateway
