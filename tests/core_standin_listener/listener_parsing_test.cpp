/*
 * Checks the listener's parsing and formatting helpers on fixed texts: HTTP heads and targets,
 * logins, settings, SOCKS5 replies and lines of the kernel's TCP table. Table-driven tests pair an
 * input with the exact result, or with an empty result where the input must be refused, and
 * SCOPED_TRACE names the row that failed. The tests share no state, so they can run alone or in
 * any order.
 */
#include <gtest/gtest.h>

#include "core_standin/listener_http.h"
#include "core_standin/listener_process.h"
#include "core_standin/listener_socks.h"

using namespace standin;
using namespace standin::detail;

namespace {

// A text without a port takes defaultPort, and is refused when there is none. Brackets are
// stripped from an IPv6 host, so "[::1]:8080" gives "::1" and 8080, and what they hold must be an
// IPv6 address. Ports 0 and 65536 sit just outside the range. A space or line break in the host is
// refused, since the host is later written into a request line and a Host header.
TEST(ListenerHttp, AuthorityForms) {
  struct Case {
    const char* text;
    std::optional<std::uint16_t> defaultPort;
    std::optional<Authority> expected;
  } cases[] = {
      {"example.com:443", std::nullopt, Authority{"example.com", 443}},
      {"example.com", 80, Authority{"example.com", 80}},
      {"example.com", std::nullopt, std::nullopt},  // CONNECT needs its port
      {"[::1]:8080", std::nullopt, Authority{"::1", 8080}},
      {"[::1]", 80, Authority{"::1", 80}},
      {"127.0.0.1:1", std::nullopt, Authority{"127.0.0.1", 1}},
      {"example.com:0", std::nullopt, std::nullopt},
      {"example.com:65536", std::nullopt, std::nullopt},
      {"example.com:80x", std::nullopt, std::nullopt},
      {":80", std::nullopt, std::nullopt},
      {"[nothex]:80", std::nullopt, std::nullopt},
      {"[::1", std::nullopt, std::nullopt},
      {"bad host:80", std::nullopt, std::nullopt},
      {"a\r\nb:80", std::nullopt, std::nullopt},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.text);
    EXPECT_EQ(parseAuthority(tc.text, tc.defaultPort), tc.expected);
  }
}

TEST(ListenerHttp, AbsoluteTargets) {
  struct Case {
    const char* uri;
    const char* host;  // null: refused
    std::uint16_t port;
    const char* originForm;
  } cases[] = {
      {"http://example.com/a/b?c=d", "example.com", 80, "/a/b?c=d"},
      {"HTTP://Example.com:8080", "Example.com", 8080, "/"},
      {"http://example.com?q", "example.com", 80, "/?q"},
      {"http://user:pw@example.com/x", "example.com", 80, "/x"},
      {"http://[::1]:81/#top", "::1", 81, "/"},
      {"https://example.com/", nullptr, 0, nullptr},
      {"/relative", nullptr, 0, nullptr},
      {"http://", nullptr, 0, nullptr},
      {"http://:80/", nullptr, 0, nullptr},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.uri);
    const auto parsed = parseAbsoluteHttpUri(tc.uri);
    ASSERT_EQ(parsed.has_value(), tc.host != nullptr);
    // Refused rows hold null for host and originForm, and building an Authority from a null text
    // would be undefined.
    if (!parsed) continue;
    EXPECT_EQ(parsed->authority, (Authority{tc.host, tc.port}));
    EXPECT_EQ(parsed->originForm, tc.originForm);
  }
}

TEST(ListenerHttp, ForwardedHeadDropsHopByHopHeadersAndNamesTheRoutedHost) {
  // The head is passed without its closing blank line, and the last header has no line end either.
  const auto head = parseRequestHead(
      "POST http://example.com:8080/up HTTP/1.1\r\n"
      "Host: elsewhere.example\r\n"
      "Proxy-Authorization: Basic eDp5\r\n"
      "Connection: keep-alive, X-Secret\r\n"
      "X-Secret: 1\r\n"
      "Keep-Alive: 5\r\n"
      "Content-Length: 3");
  ASSERT_TRUE(head);
  const auto target = parseAbsoluteHttpUri(head->target);
  ASSERT_TRUE(target);
  // Host is rebuilt from the target, so the origin sees the host the route was chosen for and not
  // "elsewhere.example". X-Secret goes because the Connection header names it as meant for this
  // hop only.
  EXPECT_EQ(forwardHead(*head, *target),
            "POST /up HTTP/1.1\r\n"
            "Host: example.com:8080\r\n"
            "Content-Length: 3\r\n"
            "Connection: close\r\n\r\n");
}

// Each row breaks one rule: a folded line, a space in a header name, an empty name, a control byte
// in a value, a version outside HTTP/1, a doubled space, a missing version, and no text at all.
TEST(ListenerHttp, RequestHeadsThatCouldBeReadTwoWaysAreRefused) {
  const char* refused[] = {
      "GET http://a/ HTTP/1.1\r\nX: 1\r\n folded",
      "GET http://a/ HTTP/1.1\r\nBad Name: 1",
      "GET http://a/ HTTP/1.1\r\n: nameless",
      "GET http://a/ HTTP/1.1\r\nX: a\x01",
      "GET http://a/ HTTP/2",
      "GET  http://a/ HTTP/1.1",
      "GET http://a/",
      "",
  };
  for (const char* text : refused) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(parseRequestHead(text));
  }
  // The tolerant side: HTTP/1.0 and bare LF line ends pass, header lookup ignores case, and blanks
  // around the value are trimmed.
  const auto ok = parseRequestHead("GET http://a/ HTTP/1.0\nHost:  a \n");
  ASSERT_TRUE(ok);
  EXPECT_EQ(ok->header("HOST"), "a");
}

TEST(ListenerHttp, ResponseHeadsTellTheClientToClose) {
  const std::string keepAlive =
      "HTTP/1.1 200 OK\r\nConnection: keep-alive\r\nKeep-Alive: timeout=5\r\n"
      "Content-Length: 2\r\n\r\nok";
  // Connection and Keep-Alive are dropped, the new Connection header goes last, and the body after
  // the blank line stays as it was. An interim 100 head passes unchanged, and the rewriter then
  // waits for the final head.
  const std::string closing = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
  struct Case {
    const char* name;
    std::vector<std::string> chunks;
    std::string expected;
    // How large a head may grow before the rewriter gives up on it. The "over the cap" row sets 16
    // and opens with a chunk of 60 bytes, so the text comes out exactly as it went in.
    std::size_t cap = 1024;
  } cases[] = {
      {"one chunk", {keepAlive}, closing},
      {"bare status line",
       {"HTTP/1.0 204 No Content\r\n\r\n"},
       "HTTP/1.0 204 No Content\r\nConnection: close\r\n\r\n"},
      {"interim head first",
       {"HTTP/1.1 100 Continue\r\n\r\n" + keepAlive},
       "HTTP/1.1 100 Continue\r\n\r\n" + closing},
      {"over the cap",
       {"HTTP/1.1 200 OK\r\nX: " + std::string(40, 'a'), "\r\n\r\n"},
       "HTTP/1.1 200 OK\r\nX: " + std::string(40, 'a') + "\r\n\r\n",
       16},
      {"never ends", {"HTTP/1.1 200 OK\r\nX: 1"}, "HTTP/1.1 200 OK\r\nX: 1"},
  };
  // Byte by byte as well: a head split anywhere reads the same.
  Case split{"byte by byte", {}, closing};
  for (char c : keepAlive) split.chunks.emplace_back(1, c);
  for (const Case* tc : {&cases[0], &cases[1], &cases[2], &cases[3], &cases[4], &split}) {
    SCOPED_TRACE(tc->name);
    ResponseHeadRewriter rewriter(tc->cap);
    std::string out;
    for (const auto& chunk : tc->chunks) out += rewriter.feed(chunk);
    // Hands back whatever feed still holds. The "never ends" row has no blank line, so its text
    // must come out unchanged by this point and not be lost.
    out += rewriter.finish();
    EXPECT_EQ(out, tc->expected);
  }
}

// The decoded text splits at its first colon: "YTpiOmM=" is "a:b:c" and gives user "a" with
// password "b:c", while "Og==" is a lone colon and gives two empty texts. The scheme matches in
// any case, but a blank or an early "=" inside the base64 is refused.
TEST(ListenerHttp, BasicCredentials) {
  struct Case {
    const char* value;
    std::optional<ProxyCredential> expected;
  } cases[] = {
      {"Basic YWxpY2U6czNjcmV0", ProxyCredential{"alice", "s3cret"}},
      {"  basic   YTpiOmM=  ", ProxyCredential{"a", "b:c"}},
      {"Basic Og==", ProxyCredential{"", ""}},
      {"Basic YWxpY2U=", std::nullopt},  // no colon
      {"Basic YWxp Y2U=", std::nullopt},
      {"Basic YW=xp", std::nullopt},
      {"Digest abc", std::nullopt},
      {"Basic", std::nullopt},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.value);
    EXPECT_EQ(basicCredential(tc.value), tc.expected);
  }
  const std::vector<ProxyCredential> allowed = {{"alice", "s3cret"}};
  // User and password must both match in full: one character too few or a trailing space fails.
  EXPECT_TRUE(credentialAccepted(allowed, {"alice", "s3cret"}));
  EXPECT_FALSE(credentialAccepted(allowed, {"alice", "s3cre"}));
  EXPECT_FALSE(credentialAccepted(allowed, {"alice", "s3cret "}));
  EXPECT_FALSE(credentialAccepted(allowed, {"alic", "s3cret"}));
  // An empty list accepts nobody, so a listener without configured logins has to skip this check
  // instead of relying on it.
  EXPECT_FALSE(credentialAccepted({}, {"", ""}));
}

TEST(ListenerSettingsTest, ReadFromTheLoadedConfig) {
  using Json = nlohmann::ordered_json;
  const auto settings = ListenerSettings::fromConfig(Json::parse(
      R"({"mixed-port": 7890, "authentication": ["alice:s3cret", "bob:pa:ss"], "find-process-mode": "always"})"));
  EXPECT_EQ(settings.port, 7890);
  // As with the HTTP header, only the first colon separates, so "bob:pa:ss" keeps a colon in its
  // password.
  EXPECT_EQ(settings.authentication,
            (std::vector<ProxyCredential>{{"alice", "s3cret"}, {"bob", "pa:ss"}}));
  EXPECT_TRUE(settings.findProcess);
  // Every key is optional: an empty object gives the default settings.
  EXPECT_EQ(ListenerSettings::fromConfig(Json::object()), ListenerSettings{});

  // The port message quotes the value as JSON, so the number 70000 and the text "7890" look
  // different. The login messages don't repeat the entry, which may hold a password.
  struct Case {
    const char* config;
    const char* message;
  } bad[] = {
      {R"({"mixed-port": 70000})", "mixed-port must be an integer from 0 to 65535, not 70000"},
      {R"({"mixed-port": "7890"})", "mixed-port must be an integer from 0 to 65535, not \"7890\""},
      {R"({"authentication": "alice:s3cret"})",
       "authentication must be a list of \"user:password\" texts"},
      {R"({"authentication": ["alice"]})", "authentication entry is not \"user:password\""},
      {R"({"authentication": [":pw"]})", "authentication entry is not \"user:password\""},
      {R"({"authentication": [7]})", "authentication entry is not \"user:password\""},
      {R"([])", "config is not an object"},
  };
  for (const auto& tc : bad) {
    SCOPED_TRACE(tc.config);
    try {
      ListenerSettings::fromConfig(Json::parse(tc.config));
      // Reached only when nothing was thrown. ADD_FAILURE doesn't leave the function, so the
      // remaining rows still run.
      ADD_FAILURE() << "accepted";
    } catch (const ListenerError& e) {
      EXPECT_STREQ(e.what(), tc.message);
    }
  }
}

TEST(ListenerSocks, RepliesCarryTheBoundAddress) {
  // The port goes out high byte first, so 0x1f90 ends the reply as 1f 90. The expected texts need
  // an explicit length, because a plain literal would stop at its first zero byte.
  EXPECT_EQ(socksReply(SocksReply::succeeded, {"127.0.0.1", 0x1f90}),
            std::string("\x05\x00\x00\x01\x7f\x00\x00\x01\x1f\x90", 10));
  EXPECT_EQ(socksReply(SocksReply::notAllowed),
            std::string("\x05\x02\x00\x01\x00\x00\x00\x00\x00\x00", 10));
  // An IPv6 reply has 4 leading bytes, 16 of address and 2 of port, 22 in all. Byte 3 is the
  // address type, and byte 19 is the last address byte, which is 1 for "::1".
  const std::string v6 = socksReply(SocksReply::succeeded, {"::1", 80});
  ASSERT_EQ(v6.size(), 22u);
  EXPECT_EQ(v6[3], 0x04);
  EXPECT_EQ(v6[19], 0x01);
}

TEST(ListenerProcess, TcpTableLines) {
  // The kernel prints each 4-byte group of the address as a little-endian number, so 7f 00 00 01
  // reads 0100007F; for "::1" only the last group shows the swap. The port is plain hex: 8080 is
  // 1F90.
  EXPECT_EQ(tcpTableEndpoint("127.0.0.1", 8080), "0100007F:1F90");
  EXPECT_EQ(tcpTableEndpoint("::1", 80), "00000000000000000000000001000000:0050");
  const std::string line =
      "   3: 0100007F:A1B2 0100007F:1F90 01 00000000:00000000 00:00000000 00000000  1000        0 "
      "987654 1 "
      "0000000000000000 20 4 30 10 -1";
  const auto match = matchTcpTableLine(line, "0100007F:A1B2", "0100007F:1F90");
  ASSERT_TRUE(match);
  EXPECT_EQ(match->uid, 1000);
  EXPECT_EQ(match->inode, 987654u);
  // Local comes first, then remote. A loopback connection has one line for each end, and only the
  // line with the client's own address as local describes the client's socket.
  EXPECT_FALSE(matchTcpTableLine(line, "0100007F:1F90", "0100007F:A1B2"));  // the other end
  EXPECT_FALSE(matchTcpTableLine("  sl  local_address rem_address", "a", "b"));
}

}  // namespace
