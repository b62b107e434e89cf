// Upstream outbounds: which definitions the core can dial through, how a route leaves, and the
// SOCKS5 and HTTP CONNECT handshakes against scripted upstream answers.
#include <gtest/gtest.h>

#include "core_standin/listener_upstream.h"
#include "core_standin/running_config.h"

using namespace standin;
using Json = nlohmann::ordered_json;

namespace {

// The type matches in any case and the port may be a number or a text. TLS rules out an otherwise
// fine HTTP proxy, because only the plain handshake is spoken.
TEST(UpstreamOf, OnlyPlainSocks5AndHttpWithAServerAndPort) {
  struct Case {
    const char* definition;
    bool dialable;
  };
  const Case cases[] = {
      {R"({"name":"a","type":"socks5","server":"127.0.0.1","port":1080})", true},
      {R"({"name":"a","type":"HTTP","server":"127.0.0.1","port":"8080"})", true},
      {R"({"name":"a","type":"http","server":"127.0.0.1","port":8080,"tls":true})", false},
      {R"({"name":"a","type":"socks5","port":1080})", false},
      {R"({"name":"a","type":"socks5","server":"127.0.0.1","port":0})", false},
      {R"({"name":"a","type":"ss","server":"127.0.0.1","port":8388})", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.definition);
    EXPECT_EQ(upstreamOf(Json::parse(c.definition)).has_value(), c.dialable);
  }
  const auto login = upstreamOf(
      Json::parse(R"({"type":"socks5","server":"h","port":1,"username":"u","password":"p"})"));
  ASSERT_TRUE(login);
  EXPECT_EQ(login->user, "u");
  EXPECT_EQ(login->password, "p");
}

TEST(EgressOf, DirectUpstreamOrARefusalThatSaysWhy) {
  const RunningConfig config = RunningConfig::build(Json::parse(R"({
    "proxies": [{"name": "line", "type": "socks5", "server": "127.0.0.1", "port": 1080},
                {"name": "ss-line", "type": "ss", "server": "127.0.0.1", "port": 8388,
                 "cipher": "aes-128-gcm", "password": "x"}],
    "proxy-groups": [{"name": "Pick", "type": "select", "proxies": ["line", "ss-line"]}]})"));
  // The name is resolved before the egress is chosen, so a group is followed to the member it
  // selects. "Pick" ends at its first member, "line", which the port 1080 below confirms.
  const auto through = [&](const std::string& name, bool dialDirect = false) {
    return egressOf(config, config.resolve(name, {}, {}), dialDirect);
  };
  EXPECT_EQ(through("DIRECT").kind, Egress::Kind::direct);
  EXPECT_EQ(through("REJECT").kind, Egress::Kind::refused);
  const Egress line = through("Pick");
  // Has to be an ASSERT, since the next line dereferences upstream, which is expected only for
  // this kind.
  ASSERT_EQ(line.kind, Egress::Kind::upstream);
  EXPECT_EQ(line.upstream->port, 1080);
  const Egress ss = through("ss-line");
  EXPECT_EQ(ss.kind, Egress::Kind::refused);
  // The refusal must name the outbound, so that a user can tell which definition can't be dialled.
  EXPECT_NE(ss.refusal.find("ss-line"), std::string::npos) << ss.refusal;
  EXPECT_EQ(through("ss-line", true).kind, Egress::Kind::direct) << "the test hook";
}

// An upstream that answers from a script and records what it was sent.
struct Scripted {
  explicit Scripted(std::string a) : answer(std::move(a)) {}
  std::string answer;
  std::size_t at = 0;
  std::string sent;
  // Both callbacks capture this, so the Scripted object must outlive the TunnelIo it hands out.
  TunnelIo io() {
    return TunnelIo{[this](const std::string& bytes) {
                      sent += bytes;
                      return true;
                    },
                    [this](char* buffer, std::size_t size) {
                      // Gives at most what was asked for and moves `at` along, so the text from
                      // `at` on is what the handshake left unread. A used-up script yields 0
                      // bytes, as a closed connection would.
                      const std::size_t n = std::min(size, answer.size() - at);
                      answer.copy(buffer, n, at);
                      at += n;
                      return n;
                    }};
  }
};

TEST(OpenTunnel, Socks5AsksForTheTargetAndReadsNoFurtherThanTheReply) {
  Upstream socks{Upstream::Kind::socks5, "127.0.0.1", 1080, "", ""};
  // The script is the method choice (2 bytes), the reply (10 bytes) and then tunnel data. The
  // explicit lengths keep the zero bytes that would otherwise end the literals.
  Scripted ok{std::string("\x05\x00", 2) +
              std::string("\x05\x00\x00\x01\x7f\x00\x00\x01\x04\x38", 10) +
              "first bytes of the tunnel"};
  EXPECT_EQ(openTunnel(socks, "example.test", 443, ok.io()), "");
  // The greeting offers one method, no login. The request then carries the name with its length,
  // 0x0c for the 12 characters of "example.test", and port 443 as 01 bb. The name is sent as it
  // is, so the upstream resolves it.
  EXPECT_EQ(ok.sent, std::string("\x05\x01\x00", 3) + std::string("\x05\x01\x00\x03\x0c", 5) +
                         "example.test" + std::string("\x01\xbb", 2));
  // Tunnel data can follow the reply directly. A handshake that read past its 10 bytes would
  // swallow the start of it.
  EXPECT_EQ(ok.answer.substr(ok.at), "first bytes of the tunnel");

  // The second byte of the reply is the result code, and 5 means connection refused.
  Scripted refused{std::string("\x05\x00", 2) +
                   std::string("\x05\x05\x00\x01\x00\x00\x00\x00\x00\x00", 10)};
  EXPECT_EQ(openTunnel(socks, "127.0.0.1", 80, refused.io()),
            "the SOCKS5 server refused: connection refused");

  Upstream login = socks;
  login.user = "u";
  login.password = "pw";
  Scripted withLogin{std::string("\x05\x02", 2) + std::string("\x01\x00", 2) +
                     std::string("\x05\x00\x00\x01\x00\x00\x00\x00\x00\x00", 10)};
  EXPECT_EQ(openTunnel(login, "127.0.0.1", 80, withLogin.io()), "");
  // With a login the greeting offers two methods and takes 4 bytes, so the login message starts at
  // offset 4: version 1, length 1, "u", length 2, "pw", which makes 6 bytes.
  EXPECT_EQ(withLogin.sent.substr(4, 6), std::string("\x01\x01u\x02pw", 6));
}

TEST(OpenTunnel, HttpConnectsAndRefusesNonSuccessAnswers) {
  Upstream http{Upstream::Kind::http, "127.0.0.1", 8080, "u", "p"};
  Scripted ok{"HTTP/1.1 200 Connection established\r\n\r\nrest"};
  EXPECT_EQ(openTunnel(http, "::1", 443, ok.io()), "");
  // An IPv6 target goes back into brackets, or its colons would run into the port. "dTpw" is "u:p"
  // in base64.
  EXPECT_EQ(
      ok.sent,
      "CONNECT [::1]:443 HTTP/1.1\r\nHost: [::1]:443\r\nProxy-Authorization: Basic dTpw\r\n\r\n");
  // Reading must stop right at the blank line, since what follows already belongs to the tunnel.
  EXPECT_EQ(ok.answer.substr(ok.at), "rest");
  Scripted denied{"HTTP/1.1 407 Proxy Authentication Required\r\n\r\n"};
  EXPECT_EQ(openTunnel(http, "a.test", 80, denied.io()),
            "the HTTP proxy refused the CONNECT: HTTP/1.1 407 Proxy Authentication Required");
  // The very first read returns 0, so there is no status line to quote and the error has its own
  // wording.
  Scripted silent{""};
  EXPECT_EQ(openTunnel(http, "a.test", 80, silent.io()),
            "the HTTP proxy did not answer the CONNECT");
}

}  // namespace
