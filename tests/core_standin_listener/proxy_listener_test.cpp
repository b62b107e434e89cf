/*
 * Runs a real ProxyListener on loopback, with TestClient as the program using the proxy,
 * LoopbackOrigin as the target and TrafficCounters as the record of live connections and bytes.
 * The helpers write the HTTP and SOCKS5 bytes by hand; enter() performs a handshake and leaves the
 * final answer for the test to read. The fixture's routing callback notes each target in seen and
 * returns decision, so a test steers the route by setting decision before it connects. Tests about
 * logins, limits, failing routers or process lookup build their own listener, and the relay test
 * works on bare socket pairs.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <thread>
#include <mutex>
#include <sys/socket.h>
#include <unistd.h>

#include "core_standin/listener_io.h"
#include "core_standin/proxy_listener.h"
#include "loopback_origin.h"
#include "models/app/tracker_info.h"
#include "test_client.h"

using namespace standin;

namespace {

constexpr auto kCap = std::chrono::seconds(10);  // only a backstop against a hang

// Version 5, one method offered, method 0 for no login. The length is explicit because the last
// byte is zero.
std::string socksGreeting() { return std::string("\x05\x01\x00", 3); }

// Only a name (type 3) carries a length byte: "localhost" goes out as 09 and nine characters. An
// address must already have its exact wire size. The port follows high byte first, so 80 becomes
// 00 50.
std::string socksConnect(unsigned char addressType, const std::string& address,
                         std::uint16_t port) {
  std::string out("\x05\x01\x00", 3);
  out.push_back(static_cast<char>(addressType));
  if (addressType == 0x03) out.push_back(static_cast<char>(address.size()));
  out += address;
  out.push_back(static_cast<char>(port >> 8));
  out.push_back(static_cast<char>(port & 0xff));
  return out;
}

std::string ipv4Bytes(const char* text) {
  in_addr a{};
  ::inet_pton(AF_INET, text, &a);
  return std::string(reinterpret_cast<const char*>(&a), 4);
}

// A CONNECT tunnel to 127.0.0.1:port; true once the listener said 200.
bool openTunnel(TestClient& c, std::uint16_t port) {
  // Sent without a Host header, so the target can come only from the request line.
  c.send("CONNECT 127.0.0.1:" + std::to_string(port) + " HTTP/1.1\r\n\r\n");
  return c.readHead().starts_with("HTTP/1.1 200");
}

enum class Entry { httpPlain, connect, socksDomain, socksIpv4 };

// Performs the proxy handshake of `entry` towards 127.0.0.1/localhost:`port`; false when refused.
// `reply` gets the proxy's own answer (status line, SOCKS reply) for the refusal tables.
bool enter(TestClient& c, Entry entry, const std::string& host, std::uint16_t port,
           const std::string& path, std::string& reply) {
  const std::string authority = host + ":" + std::to_string(port);
  switch (entry) {
    case Entry::httpPlain:
      c.send("GET http://" + authority + path + " HTTP/1.1\r\nHost: " + authority +
             "\r\nProxy-Connection: keep-alive\r\nUser-Agent: t\r\n\r\n");
      // A plain request is handshake and request in one, so nothing has been read yet: true says
      // only that it was sent, and reply stays as it was.
      return true;
    case Entry::connect:
      c.send("CONNECT " + authority + " HTTP/1.1\r\nHost: " + authority + "\r\n\r\n");
      reply = c.readHead();
      // On a refusal, reply holds just the head; the caller still has to read the body.
      if (reply.rfind("HTTP/1.1 200", 0) != 0) return false;
      break;
    case Entry::socksDomain:
    case Entry::socksIpv4:
      c.send(socksGreeting());
      // A refused greeting leaves reply empty, unlike a refused request below.
      if (c.read(2) != std::string("\x05\x00", 2)) return false;
      c.send(entry == Entry::socksDomain ? socksConnect(0x03, host, port)
                                         : socksConnect(0x01, ipv4Bytes(host.c_str()), port));
      // Ten bytes is a whole reply with an IPv4 address. Its second byte is the result code, 0 for
      // success.
      reply = c.read(10);
      if (reply.size() != 10 || reply[1] != 0) return false;
      break;
  }
  // The tunnel is open now, so this request goes to the origin itself, in the origin form a client
  // uses without a proxy.
  c.send("GET " + path + " HTTP/1.1\r\nHost: " + authority + "\r\n\r\n");
  return true;
}

// The listener is declared last and so destroyed first: its callback captures this and uses
// seenMutex, seen and decision, which must outlive it.
struct ListenerFixture : ::testing::Test {
  TrafficCounters counters;
  std::mutex seenMutex;
  std::vector<RouteTarget> seen;
  // Set this before a client connects: the callback reads it under seenMutex, but the tests write
  // it without. In chains the final outbound comes first and the group it was reached through
  // after it.
  RouteDecision decision = [] {
    auto d = RouteDecision::direct("DOMAIN", "localhost");
    d.chains = {"DIRECT", "Proxy"};  // reached through a group
    return d;
  }();
  ProxyListener listener{counters, [this](const RouteTarget& t) {
                           std::lock_guard lock(seenMutex);
                           seen.push_back(t);
                           return decision;
                         }};

  // Default settings name no fixed port, so the listener takes a free one and tests ask port() for
  // it.
  void SetUp() override { listener.start(ListenerSettings{}); }
};

struct ForwardCase {
  const char* name;
  Entry entry;
  const char* host;
  const char* type;
  const char* recordedHost;  // empty when the target was an address
};

// A CONNECT is listed as HTTPS whatever flows through it; the request in this row's tunnel is
// plain HTTP. An address target leaves the recorded host empty, while the callback still gets the
// address as host.
const ForwardCase kForwardCases[] = {
    {"plain GET", Entry::httpPlain, "localhost", "HTTP", "localhost"},
    {"plain GET to an address", Entry::httpPlain, "127.0.0.1", "HTTP", ""},
    {"CONNECT", Entry::connect, "localhost", "HTTPS", "localhost"},
    {"SOCKS5 by name", Entry::socksDomain, "localhost", "SOCKS5", "localhost"},
    {"SOCKS5 by IPv4", Entry::socksIpv4, "127.0.0.1", "SOCKS5", ""},
};

TEST_F(ListenerFixture, ForwardsDirectAndCountsEveryByte) {
  for (const auto& tc : kForwardCases) {
    SCOPED_TRACE(tc.name);
    LoopbackOrigin origin;
    // The rows share the fixture's counters and seen, so both start afresh here. The previous row
    // waited for its session to end, so no callback is still writing to seen.
    counters.resetTraffic();
    seen.clear();
    TestClient client(listener.port());
    std::string reply;
    ASSERT_TRUE(enter(client, tc.entry, tc.host, origin.port(), "/path", reply)) << reply;
    const std::string answer = client.readAll();
    EXPECT_NE(answer.find("HTTP/1.1 200 OK"), std::string::npos);
    EXPECT_TRUE(answer.ends_with("hello /path")) << answer;

    // Still open on our side, so the connection is live.
    const auto raw = counters.connectionsJson();
    const auto records = tw::trackerInfosOf(raw);
    ASSERT_EQ(records.size(), 1u);
    const auto& r = records.front();
    EXPECT_EQ(raw["connections"][0]["metadata"]["type"], tc.type);
    EXPECT_EQ(r.metadata.network, "tcp");
    EXPECT_EQ(r.metadata.host, tc.recordedHost);
    EXPECT_EQ(r.metadata.destinationIP, "127.0.0.1");
    EXPECT_EQ(r.metadata.destinationPort, std::to_string(origin.port()));
    EXPECT_EQ(r.metadata.sourceIP, "127.0.0.1");
    EXPECT_EQ(r.chains, (std::vector<std::string>{"DIRECT", "Proxy"}));
    EXPECT_EQ(r.rule, "DOMAIN");
    EXPECT_EQ(r.rulePayload, "localhost");
    // The times are in microseconds, so the start may be at most a minute away from now.
    EXPECT_LE(std::abs(r.start.micros - tw::Timestamp::now().micros), 60'000'000);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].host, tc.host);
    EXPECT_EQ(seen[0].port, origin.port());
    EXPECT_EQ(seen[0].type, tc.type);
    // Ties the routing call and the record to the same client socket.
    EXPECT_EQ(std::to_string(seen[0].sourcePort), r.metadata.sourcePort);

    client.close();
    // Totals are compared only once the session has ended, when no byte is still on its way to
    // being counted.
    ASSERT_TRUE(counters.waitForActiveAtMost(0, kCap));
    const auto total = counters.totalTraffic(false);
    // Measured against what the origin received and not what the client sent, since a plain
    // request is rewritten on the way. The proxy's own handshake, which enter() read before
    // answer, is in neither total.
    EXPECT_EQ(total["up"], origin.bytesReceived());
    EXPECT_EQ(total["down"], answer.size());
    // An ended connection leaves the list, while the bytes it moved stay in the totals.
    EXPECT_TRUE(tw::trackerInfosOf(counters.connectionsJson()).empty());
  }
}

TEST_F(ListenerFixture, PlainRequestsReachTheTargetInOriginFormWithoutProxyHeaders) {
  LoopbackOrigin origin;
  TestClient client(listener.port());
  std::string reply;
  ASSERT_TRUE(enter(client, Entry::httpPlain, "localhost", origin.port(), "/a?b=1#frag", reply));
  // The body is "hello /a?b=1", 12 bytes, so the length alone already shows that "#frag" wasn't
  // sent on.
  EXPECT_TRUE(client.readAll().starts_with(
      "HTTP/1.1 200 OK\r\nContent-Length: 12\r\nConnection: close\r\n\r\n"));
  const auto heads = origin.heads();
  ASSERT_EQ(heads.size(), 1u);
  EXPECT_TRUE(heads[0].starts_with("GET /a?b=1 HTTP/1.1\r\n")) << heads[0];
  EXPECT_EQ(heads[0].find("Proxy-Connection"), std::string::npos);
  EXPECT_NE(heads[0].find("User-Agent: t\r\n"), std::string::npos);
  // Looked for without a line end, because the origin cuts the head before the last header's CRLF.
  EXPECT_NE(heads[0].find("Connection: close"), std::string::npos);
}

struct RefusalCase {
  const char* name;
  Entry entry;
  RouteDecision decision;
  const char* expected;  // start of the status line, or the SOCKS reply code
  // Searched only in HTTP answers; a SOCKS5 reply has a code but no text, so those rows leave it
  // empty.
  const char* bodyHas;
};

// A rejected route and an outbound that this listener can't dial must look different to the
// client: 403 against 502 over HTTP, code 2 (not allowed) against code 1 (general failure) over
// SOCKS5.
TEST_F(ListenerFixture, RejectAndOtherOutboundsAreRefused) {
  const RefusalCase cases[] = {
      {"plain REJECT", Entry::httpPlain, RouteDecision::reject("DOMAIN-SUFFIX", "ads"),
       "HTTP/1.1 403", "DOMAIN-SUFFIX"},
      {"CONNECT REJECT", Entry::connect, RouteDecision::reject(), "HTTP/1.1 403", "rejected"},
      {"plain via a proxy", Entry::httpPlain, RouteDecision::via("HK-01"), "HTTP/1.1 502",
       "\"HK-01\""},
      {"CONNECT via a group", Entry::connect, RouteDecision::via("Auto"), "HTTP/1.1 502",
       "\"Auto\""},
      {"SOCKS5 REJECT", Entry::socksDomain, RouteDecision::reject(), "\x02", ""},
      {"SOCKS5 via a proxy", Entry::socksIpv4, RouteDecision::via("HK-01"), "\x01", ""},
  };
  LoopbackOrigin origin;
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.name);
    decision = tc.decision;
    TestClient client(listener.port());
    std::string reply;
    const bool entered =
        enter(client, tc.entry, tc.entry == Entry::socksIpv4 ? "127.0.0.1" : "localhost",
              origin.port(), "/", reply);
    EXPECT_EQ(entered,
              tc.entry == Entry::httpPlain);  // a plain request learns its fate from the answer
    // For a plain request this is the whole answer, for CONNECT it adds the body to the head that
    // enter() read. A SOCKS5 reply is complete already.
    if (tc.entry == Entry::httpPlain || tc.entry == Entry::connect) reply += client.readAll();
    if (tc.entry == Entry::socksDomain || tc.entry == Entry::socksIpv4) {
      ASSERT_GE(reply.size(), 2u);
      EXPECT_EQ(reply[1], tc.expected[0]);
    } else {
      EXPECT_TRUE(reply.starts_with(tc.expected)) << reply;
      EXPECT_NE(reply.find(tc.bodyHas), std::string::npos) << reply;
    }
  }
  // The origin was listening the whole time, so zero connections shows that a refusal comes before
  // any dialling.
  EXPECT_EQ(origin.connections(), 0);
  EXPECT_EQ(counters.activeCount(), 0u);
  EXPECT_EQ(counters.totalTraffic(false)["up"], 0);
}

TEST_F(ListenerFixture, AFailedDialSaysWhy) {
  // Bound but not listening: a connect is refused for as long as we hold it.
  detail::Fd closed(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(::bind(closed.get(), reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  // The socket was bound with port 0, so the number the kernel chose is read back here.
  const auto port = detail::localOf(closed.get()).port;
  {
    TestClient client(listener.port());
    std::string reply;
    enter(client, Entry::httpPlain, "127.0.0.1", port, "/", reply);
    reply = client.readAll();
    EXPECT_TRUE(reply.starts_with("HTTP/1.1 502")) << reply;
    // The text names the address and the system's reason, so the user can tell a dead target from
    // a refused route.
    EXPECT_NE(reply.find("dial tcp 127.0.0.1:" + std::to_string(port) + ": Connection refused"),
              std::string::npos);
  }
  {
    TestClient client(listener.port());
    std::string reply;
    EXPECT_FALSE(enter(client, Entry::socksIpv4, "127.0.0.1", port, "/", reply));
    ASSERT_EQ(reply.size(), 10u);
    // Code 5, connection refused: more exact than the general failure that an outbound it can't
    // dial gets.
    EXPECT_EQ(reply[1], 0x05);
  }
  EXPECT_EQ(counters.activeCount(), 0u);
}

TEST_F(ListenerFixture, MalformedOrOversizedRequestsGetAClearAnswer) {
  ProxyListener::Limits limits;
  // The oversized row sends more than 2000 bytes and no blank line, so the listener has to answer
  // from the size alone instead of waiting for the head to end.
  limits.maxHeadBytes = 1024;
  ProxyListener small(counters, {}, limits);
  small.start(ListenerSettings{});
  struct Case {
    const char* name;
    std::string request;
    const char* expected;
  } cases[] = {
      {"origin-form target", "GET /relative HTTP/1.1\r\nHost: x\r\n\r\n", "HTTP/1.1 400"},
      {"CONNECT without a port", "CONNECT example.com HTTP/1.1\r\n\r\n", "HTTP/1.1 400"},
      {"https:// target", "GET https://example.com/ HTTP/1.1\r\n\r\n", "HTTP/1.1 400"},
      {"folded header", "GET http://a/ HTTP/1.1\r\nX: 1\r\n  more\r\n\r\n", "HTTP/1.1 400"},
      {"no version", "GET http://a/\r\n\r\n", "HTTP/1.1 400"},
      {"head over the cap", "GET http://a/ HTTP/1.1\r\n" + std::string(2000, 'x'), "HTTP/1.1 431"},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.name);
    TestClient client(small.port());
    client.send(tc.request);
    const std::string reply = client.readAll();
    EXPECT_TRUE(reply.starts_with(tc.expected)) << reply;
  }
  EXPECT_EQ(counters.activeCount(), 0u);
}

TEST(ProxyListenerRouting, ARouterThatThrowsFailsOnlyThatClient) {
  TrafficCounters counters;
  // The exception must stay within the session that asked for the route. If it left a thread, it
  // would end the whole process.
  ProxyListener listener(
      counters, [](const RouteTarget&) -> RouteDecision { throw std::runtime_error("no rules"); });
  listener.start(ListenerSettings{});
  LoopbackOrigin origin;
  {
    TestClient c(listener.port());
    std::string reply;
    enter(c, Entry::httpPlain, "localhost", origin.port(), "/", reply);
    reply = c.readAll();
    EXPECT_TRUE(reply.starts_with("HTTP/1.1 502")) << reply;
    // The HTTP answer carries the exception's text; the SOCKS5 client below gets only code 1, as
    // its reply has no room for a reason.
    EXPECT_NE(reply.find("routing failed: no rules"), std::string::npos);
  }
  {
    TestClient c(listener.port());
    std::string reply;
    EXPECT_FALSE(enter(c, Entry::socksDomain, "localhost", origin.port(), "/", reply));
    ASSERT_EQ(reply.size(), 10u);
    EXPECT_EQ(reply[1], 0x01);
  }
  EXPECT_EQ(origin.connections(), 0);
  EXPECT_TRUE(listener.running());
}

TEST_F(ListenerFixture, SocksRequestsItCannotServeAreAnswered) {
  // socksConnect writes command 1, and replace(1, 1, ...) swaps just that second byte for 3 (UDP
  // associate) or 2 (BIND). The reply codes are 7 for an unsupported command, 8 for an unsupported
  // address type and 4 for an unreachable host.
  struct Case {
    const char* name;
    std::string request;  // after the greeting
    std::string reply;    // the first two bytes, or empty: closed without a reply
  } cases[] = {
      {"UDP associate", socksConnect(0x01, ipv4Bytes("127.0.0.1"), 53).replace(1, 1, "\x03"),
       "\x05\x07"},
      {"BIND", socksConnect(0x01, ipv4Bytes("127.0.0.1"), 53).replace(1, 1, "\x02"), "\x05\x07"},
      {"unknown address type", std::string("\x05\x01\x00\x09", 4), "\x05\x08"},
      {"name that is no host", socksConnect(0x03, "bad host", 80), "\x05\x04"},
      {"empty name", std::string("\x05\x01\x00\x03\x00", 5), ""},
      {"wrong version", std::string("\x04\x01\x00\x01", 4), ""},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.name);
    TestClient c(listener.port());
    c.send(socksGreeting());
    // The greeting passes in every row, so what follows is the answer to the request alone.
    ASSERT_EQ(c.read(2), std::string("\x05\x00", 2));
    c.send(tc.request);
    const std::string reply = c.readAll();
    // On an empty reply substr(0, 2) is empty as well, so the rows closed without an answer need
    // no special case.
    EXPECT_EQ(reply.substr(0, 2), tc.reply);
  }
  EXPECT_TRUE(seen.empty());  // refused before any routing
}

TEST_F(ListenerFixture, MovingToAnotherPortKeepsLiveTunnels) {
  LoopbackOrigin echo(LoopbackOrigin::Mode::echo);
  TestClient tunnel(listener.port());
  ASSERT_TRUE(openTunnel(tunnel, echo.port()));
  // Kept because port() reports the new port after the move.
  const int before = listener.port();

  // A port known to be free: another listener's, just released.
  TrafficCounters scratch;
  ProxyListener finder(scratch);
  finder.start(ListenerSettings{});
  ListenerSettings moved;
  moved.port = finder.port();
  finder.stop();
  // Starting a running listener again moves it: new clients reach only the new port, while the
  // tunnel accepted on the old one goes on.
  listener.start(moved);
  EXPECT_EQ(listener.port(), moved.port);
  // Nobody accepts on the old port any more, so the client already fails while connecting.
  EXPECT_THROW(TestClient{before}, std::runtime_error);

  tunnel.send("still here");
  EXPECT_EQ(tunnel.read(10), "still here");
  TestClient fresh(listener.port());
  std::string reply;
  LoopbackOrigin origin;
  ASSERT_TRUE(enter(fresh, Entry::httpPlain, "localhost", origin.port(), "/moved", reply));
  EXPECT_TRUE(fresh.readAll().ends_with("hello /moved"));
}

TEST(ProxyListenerAuth, LoginsAreCheckedOnBothProtocols) {
  TrafficCounters counters;
  ProxyListener listener(counters);
  ListenerSettings settings;
  settings.authentication = {{"alice", "s3cret"}, {"bob", "pa:ss"}};
  listener.start(settings);
  LoopbackOrigin origin;
  const std::string target = "http://localhost:" + std::to_string(origin.port()) + "/in";
  // Each header text brings its own line end, so an empty one leaves just the request line and the
  // closing blank line. Every call uses a new connection, since the listener closes after the
  // answer.
  const auto httpWith = [&](const std::string& header) {
    TestClient c(listener.port());
    c.send("GET " + target + " HTTP/1.1\r\n" + header + "\r\n");
    return c.readAll();
  };
  struct HttpCase {
    const char* name;
    std::string header;
    const char* expected;
  } httpCases[] = {
      {"no login", "", "HTTP/1.1 407"},
      {"wrong password", "Proxy-Authorization: Basic YWxpY2U6d3Jvbmc=\r\n",
       "HTTP/1.1 407"},  // alice:wrong
      {"not base64", "Proxy-Authorization: Basic !!!!\r\n", "HTTP/1.1 407"},
      {"other scheme", "Proxy-Authorization: Bearer YWxpY2U6czNjcmV0\r\n", "HTTP/1.1 407"},
      {"alice", "Proxy-Authorization: Basic YWxpY2U6czNjcmV0\r\n", "HTTP/1.1 200"},  // alice:s3cret
      {"colon in password", "Proxy-Authorization: basic Ym9iOnBhOnNz\r\n",
       "HTTP/1.1 200"},  // bob:pa:ss
  };
  for (const auto& tc : httpCases) {
    SCOPED_TRACE(tc.name);
    const std::string reply = httpWith(tc.header);
    EXPECT_TRUE(reply.starts_with(tc.expected)) << reply;
    if (std::string(tc.expected) == "HTTP/1.1 407") {
      // A 407 must name the scheme it wants, or a client wouldn't know how to log in.
      EXPECT_NE(reply.find("Proxy-Authenticate: Basic realm="), std::string::npos);
    }
  }
  // The login is for us, never for the target.
  for (const auto& head : origin.heads())
    EXPECT_EQ(head.find("Proxy-Authorization"), std::string::npos) << head;

  // Version 1, then each text behind its length byte: alice with "wrong" becomes 01 05 alice 05
  // wrong. One byte per length limits each text to 255 characters.
  const auto login = [](const std::string& user, const std::string& password) {
    return std::string("\x01", 1) + static_cast<char>(user.size()) + user +
           static_cast<char>(password.size()) + password;
  };
  {
    TestClient c(listener.port());
    c.send(socksGreeting());  // offers only "no login"
    // 0xff says that none of the offered methods will do, and the connection is then closed.
    EXPECT_EQ(c.read(2), std::string("\x05\xff", 2));
    EXPECT_EQ(c.readAll(), "");
  }
  {
    TestClient c(listener.port());
    // Offers both no login and a password. As logins are configured, the listener has to pick 2
    // even though 0 comes first.
    c.send(std::string("\x05\x02\x00\x02", 4));
    EXPECT_EQ(c.read(2), std::string("\x05\x02", 2));
    c.send(login("alice", "wrong"));
    // In a login answer, any second byte other than 0 means failure.
    EXPECT_EQ(c.read(2), std::string("\x01\x01", 2));
    EXPECT_EQ(c.readAll(), "");
  }
  {
    TestClient c(listener.port());
    c.send(std::string("\x05\x01\x02", 3));
    EXPECT_EQ(c.read(2), std::string("\x05\x02", 2));
    c.send(login("alice", "s3cret"));
    EXPECT_EQ(c.read(2), std::string("\x01\x00", 2));
    c.send(socksConnect(0x03, "localhost", origin.port()));
    EXPECT_EQ(c.read(10)[1], 0x00);
    c.send("GET /socks HTTP/1.1\r\n\r\n");
    EXPECT_TRUE(c.readAll().ends_with("hello /socks"));
  }
  // Two HTTP logins and one SOCKS5 login were accepted; the refused attempts never got as far as
  // the origin.
  EXPECT_EQ(origin.connections(), 3);
}

TEST_F(ListenerFixture, ClosingDropsLiveTunnels) {
  LoopbackOrigin echo(LoopbackOrigin::Mode::echo);
  const std::string authority = "localhost:" + std::to_string(echo.port());
  std::vector<std::unique_ptr<TestClient>> clients;
  for (int i = 0; i < 3; ++i) {
    auto c = std::make_unique<TestClient>(listener.port());
    // Two tunnels come in by CONNECT and one by SOCKS5, so closing is tried on both ways in.
    if (i < 2) {
      c->send("CONNECT " + authority + " HTTP/1.1\r\n\r\n");
      ASSERT_TRUE(c->readHead().starts_with("HTTP/1.1 200"));
    } else {
      c->send(socksGreeting());
      c->read(2);
      c->send(socksConnect(0x03, "localhost", echo.port()));
      ASSERT_EQ(c->read(10)[1], 0x00);
    }
    c->send("ping");
    // The echo proves that the tunnel carries data in both directions, and leaves nothing unread
    // that could blur the empty reads below.
    ASSERT_EQ(c->read(4), "ping");
    clients.push_back(std::move(c));
  }
  const auto records = tw::trackerInfosOf(counters.connectionsJson());
  ASSERT_EQ(records.size(), 3u);
  EXPECT_FALSE(counters.closeConnection("no-such-id"));
  EXPECT_TRUE(counters.closeConnection(records[0].id));
  // Relies on the list giving the oldest connection first, so that records[0] belongs to
  // clients[0].
  EXPECT_EQ(clients[0]->readAll(), "");
  // The client may see the close before the session has removed its record, hence the wait.
  ASSERT_TRUE(counters.waitForActiveAtMost(2, kCap));
  EXPECT_EQ(counters.find(records[0].id), nullptr);
  // The others still carry data.
  clients[1]->send("pong");
  EXPECT_EQ(clients[1]->read(4), "pong");

  // The connection closed earlier doesn't count again, so two are left of the three.
  EXPECT_EQ(counters.closeAll(), 2u);
  EXPECT_EQ(clients[1]->readAll(), "");
  EXPECT_EQ(clients[2]->readAll(), "");
  ASSERT_TRUE(counters.waitForActiveAtMost(0, kCap));
  // Three pings and one pong of 4 bytes each, 16 in all. Closing a tunnel doesn't take its bytes
  // out of the totals.
  EXPECT_EQ(counters.totalTraffic(false)["up"], 4 * 3 + 4);
}

TEST_F(ListenerFixture, StopEndsEverySessionAndStartPicksAPortAgain) {
  LoopbackOrigin echo(LoopbackOrigin::Mode::echo);
  TestClient tunnel(listener.port());
  ASSERT_TRUE(openTunnel(tunnel, echo.port()));
  // This session is still waiting for the rest of a head, so stop has to wake it too and not only
  // those relaying data.
  TestClient halfway(listener.port());
  halfway.send("GET http://localhost/ HTTP/1.1\r\n");  // never finishes its head

  ASSERT_TRUE(listener.running());
  listener.stop();  // joins every session, so it returns only once they ended
  EXPECT_FALSE(listener.running());
  // A stopped listener reports port 0, so callers can't mistake its last port for a live one.
  EXPECT_EQ(listener.port(), 0);
  EXPECT_EQ(counters.activeCount(), 0u);
  EXPECT_EQ(tunnel.readAll(), "");
  EXPECT_EQ(halfway.readAll(), "");

  // The same object can be started again after a stop.
  listener.start(ListenerSettings{});
  EXPECT_GT(listener.port(), 0);
  TestClient again(listener.port());
  std::string reply;
  LoopbackOrigin origin;
  ASSERT_TRUE(enter(again, Entry::httpPlain, "localhost", origin.port(), "/again", reply));
  EXPECT_TRUE(again.readAll().ends_with("hello /again"));
}

TEST_F(ListenerFixture, ABusyPortFailsClearlyAndKeepsTheRunningListener) {
  TrafficCounters other;
  ProxyListener second(other);
  ListenerSettings settings;
  settings.port = listener.port();
  try {
    second.start(settings);
    FAIL() << "bound a port in use";
  } catch (const ListenerError& e) {
    // The message gives the address and the system's reason, which is what a user needs to find
    // the clash.
    EXPECT_EQ(std::string(e.what()), "listen tcp 127.0.0.1:" + std::to_string(listener.port()) +
                                         ": Address already in use");
  }
  EXPECT_FALSE(second.running());

  // Moving the running listener onto the busy port fails the same way and changes nothing.
  second.start(ListenerSettings{});
  const int before = second.port();
  // The new port must be bound before the old one is given up, otherwise this failed move would
  // leave second with no port at all.
  EXPECT_THROW(second.start(settings), ListenerError);
  EXPECT_EQ(second.port(), before);
  EXPECT_TRUE(second.running());
}

TEST(ProxyListenerLimits, ClientsBeyondTheCapAreClosedAtOnce) {
  TrafficCounters counters;
  ProxyListener::Limits limits;
  limits.maxConnections = 1;
  // An empty routing callback sends everything direct, as the open tunnel below shows.
  ProxyListener listener(counters, {}, limits);
  listener.start(ListenerSettings{});
  LoopbackOrigin echo(LoopbackOrigin::Mode::echo);
  TestClient first(listener.port());
  ASSERT_TRUE(openTunnel(first, echo.port()));
  TestClient second(listener.port());
  // The first tunnel holds the only place, so this client is closed without a single byte, and the
  // tunnel must not notice.
  EXPECT_EQ(second.readAll(), "");
  first.send("still");
  EXPECT_EQ(first.read(5), "still");
}

TEST(ProxyListenerProcess, FindsTheLocalProcessWhenAsked) {
  TrafficCounters counters;
  ProxyListener listener(counters);
  ListenerSettings settings;
  settings.findProcess = true;
  listener.start(settings);
  LoopbackOrigin origin;
  TestClient client(listener.port());
  std::string reply;
  // The client lives in the test's own process, so the lookup has to find the test itself, and
  // /proc/self gives the expected values.
  ASSERT_TRUE(enter(client, Entry::httpPlain, "127.0.0.1", origin.port(), "/who", reply));
  // The client object stays open after this, so the connection is still listed when the records
  // are read.
  client.readAll();
  const auto records = tw::trackerInfosOf(counters.connectionsJson());
  ASSERT_EQ(records.size(), 1u);
  std::string comm;
  // The kernel cuts this name to 15 characters, so it is read from the same source and not derived
  // from the program's path.
  std::getline(std::ifstream("/proc/self/comm"), comm);
  char exe[4096] = {};
  // readlink writes no terminating zero. The zeroed buffer and the size less one make sure there
  // is one.
  ASSERT_GT(::readlink("/proc/self/exe", exe, sizeof exe - 1), 0);
  EXPECT_EQ(records[0].metadata.process, comm);
  EXPECT_EQ(records[0].metadata.processPath, exe);
  EXPECT_EQ(records[0].metadata.uid, static_cast<std::int64_t>(::getuid()));
}

// A slow reader's download is counted as the reader takes it, not once a whole piece has gone:
// the live rate of a long download to a slow client must not read zero.
TEST(ProxyListenerRelay, ASlowReadersBytesAreCountedAsTheyGo) {
  // The relay gets end 0 of each pair, and the test plays client and upstream on end 1. The pipe
  // is how the relay is told to stop.
  int client[2], upstream[2], stop[2];
  ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, client), 0);
  ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, upstream), 0);
  ASSERT_EQ(::pipe(stop), 0);
  // The client's side holds only a few kilobytes, so the relay must wait for the reader.
  const int small = 4096;
  ::setsockopt(client[0], SOL_SOCKET, SO_SNDBUF, &small, sizeof small);
  ::setsockopt(client[1], SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
  // Big enough for the single send below to take the whole 32 KiB body, however slowly the client
  // reads.
  const int large = 1 << 20;
  ::setsockopt(upstream[1], SOL_SOCKET, SO_SNDBUF, &large, sizeof large);
  // Atomic because the relay's thread adds to it while this one polls it.
  std::atomic<std::size_t> down{0};
  std::thread relayThread([&] {
    detail::relay(
        client[0], upstream[0], stop[0], [](std::size_t) {}, [&](std::size_t n) { down += n; });
  });
  const std::string body(32 * 1024, 'x');
  ASSERT_EQ(::send(upstream[1], body.data(), body.size(), MSG_NOSIGNAL),
            static_cast<ssize_t>(body.size()));

  // Nothing read yet: what the client's buffer took is already counted, the rest is not.
  const auto deadline = std::chrono::steady_clock::now() + kCap;
  while (down == 0 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_GT(down.load(), 0u);
  // Together with the check above this shows a partial count: some bytes are counted although the
  // client hasn't read any, and the rest still waits for room.
  EXPECT_LT(down.load(), body.size());

  std::size_t read = 0;
  char buffer[1024];
  while (read < body.size()) {
    const ssize_t n = ::recv(client[1], buffer, sizeof buffer, 0);
    ASSERT_GT(n, 0);
    read += static_cast<std::size_t>(n);
  }
  // The relay may add its last piece just after the client has received it, so the count gets time
  // to catch up.
  while (down < body.size() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_EQ(down.load(), body.size());
  // Both socket pairs are still open, so the relay has no other reason to end, and the join below
  // would hang without this byte.
  ASSERT_EQ(::write(stop[1], "x", 1), 1);
  relayThread.join();
  // Closed only after the join, since the relay works on these descriptors until then.
  for (int fd : {client[0], client[1], upstream[0], upstream[1], stop[0], stop[1]}) ::close(fd);
}

}  // namespace
