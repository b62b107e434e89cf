// The demo lines end to end: the loopback gateway's own SOCKS5 and HTTP far ends, the stand-in
// core dialling socks5 and http outbounds through them for the mixed port, delay tests and the
// exit-address fetch, and the gateway's CA trusted by the core as the client trusts it.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "../views_gate/standin_process.h"
#include "facade_fixture.h"

namespace tw::core::test {
namespace {

// Sends one request through the mixed port and reads until the peer closes (bounded).
std::string throughMixedPort(int port, const std::string& request) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
    throw std::runtime_error("cannot reach the mixed port");
  ::send(fd, request.data(), request.size(), MSG_NOSIGNAL);
  std::string out;
  for (;;) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 20000) <= 0) break;
    char chunk[4096];
    const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
    if (n <= 0) break;
    out.append(chunk, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return out;
}

class LineUpstreamsE2e : public FacadeE2e {
 protected:
  void SetUp() override {
    // Before the core starts: it inherits the gateway's environment (its CA among it).
    std::filesystem::create_directories(scratch.path() / "gw");
    gateway = std::make_unique<views::test::StandinProcess>(
        QString::fromStdString((scratch.path() / "gw").string()));
    std::ifstream in(scratch.path() / "gw" / "gateway" / "lines.json");
    ends = Json::parse(in);
    FacadeE2e::SetUp();
  }
  void TearDown() override {
    FacadeE2e::TearDown();
    gateway.reset();
    for (const char* name :
         {"TARNWICK_GATEWAY_HOSTS", "TARNWICK_GATEWAY_KEYS", "TARNWICK_GATEWAY_CA"})
      ::unsetenv(name);
  }
  std::string profile() const {
    return "mixed-port: 0\nmode: rule\nproxies:\n"
           "  - {name: socks-line, type: socks5, server: 127.0.0.1, port: " +
           std::to_string(ends["socks5"].get<int>()) +
           "}\n"
           "  - {name: http-line, type: http, server: 127.0.0.1, port: " +
           std::to_string(ends["http"].get<int>()) +
           "}\n"
           "  - {name: closed-line, type: socks5, server: 127.0.0.1, port: 9}\n"
           "proxy-groups:\n"
           "  - {name: Lines, type: select, proxies: [socks-line, http-line, closed-line]}\n"
           "rules:\n  - MATCH,Lines\n";
  }
  void choose(const std::string& line) {
    ChangeProxyParams params;
    params.groupName = "Lines";
    params.proxyName = line;
    await(controller->changeProxy(params));
  }

  std::unique_ptr<views::test::StandinProcess> gateway;
  Json ends;
};

TEST_F(LineUpstreamsE2e, TrafficDelaysAndTheExitAddressGoThroughTheChosenLine) {
  origin.route("/page", HttpOrigin::answer(200, "through the line"));
  origin.route("/generate_204", HttpOrigin::answer(204, ""));
  SetupParams params;
  params.selectedMap.set("Lines", "socks-line");
  params.testUrl = origin.url("/generate_204");
  params.base = SetupBase{write("profiles/1.yaml", profile()), ""};
  ASSERT_EQ(await(controller->setupConfig(params)), "");
  ASSERT_TRUE(await(controller->startListener()));
  spinUntil([&] { return !read("port").empty(); });
  const int port = std::stoi(read("port"));
  const std::string target = "127.0.0.1:" + std::to_string(origin.port());

  for (const std::string line : {"socks-line", "http-line"}) {
    SCOPED_TRACE(line);
    choose(line);
    // A proxied GET and a CONNECT tunnel both arrive through the line's far end.
    const std::string plain =
        throughMixedPort(port, "GET " + origin.url("/page") + " HTTP/1.1\r\nHost: " + target +
                                   "\r\nConnection: close\r\n\r\n");
    EXPECT_EQ(plain.substr(0, 12), "HTTP/1.1 200") << plain;
    EXPECT_NE(plain.find("through the line"), std::string::npos) << plain;
    const std::string tunnel =
        throughMixedPort(port, "CONNECT " + target + " HTTP/1.1\r\nHost: " + target +
                                   "\r\n\r\nGET /page HTTP/1.1\r\nHost: " + target +
                                   "\r\nConnection: close\r\n\r\n");
    EXPECT_NE(tunnel.find("through the line"), std::string::npos) << tunnel;
    // The far end, not the core, is the origin's peer: it saw a request the core relayed.
    const auto delay =
        await(controller->getDelay(origin.url("/generate_204"), line, std::chrono::seconds(5)));
    ASSERT_TRUE(delay);
    EXPECT_GT(delay->value.value_or(0), 0);
  }
  // Traffic through a line counts as proxied.
  EXPECT_GT(await(controller->getTotalTraffic(true)).down, 0);

  // A line whose far end is gone fails its delay test and its traffic plainly.
  const auto dead = await(
      controller->getDelay(origin.url("/generate_204"), "closed-line", std::chrono::seconds(5)));
  ASSERT_TRUE(dead);
  EXPECT_LT(dead->value.value_or(0), 1);
  choose("closed-line");
  const std::string refused =
      throughMixedPort(port, "GET " + origin.url("/page") + " HTTP/1.1\r\nHost: " + target +
                                 "\r\nConnection: close\r\n\r\n");
  EXPECT_NE(refused.find(" 502 "), std::string::npos) << refused;
  EXPECT_NE(refused.find("closed-line"), std::string::npos) << refused;

  // The exit-address request goes to the gateway over TLS through the line, and the core
  // verifies the gateway's certificate with the CA the client was handed.
  OutboundIpParams probe;
  probe.proxyName = "http-line";
  probe.urls = {gateway->info()["base_url"].get<std::string>() + "/v1/net/exit-ip"};
  probe.timeout = 6000;
  const auto exit = await(controller->outboundIp(probe));
  ASSERT_TRUE(exit);
  EXPECT_FALSE(exit->error) << *exit->error;
  EXPECT_GT(exit->statusCode, 0);
  EXPECT_EQ(exit->chains.front(), "http-line");
}

// The gateway's own check page, named "localhost" as the demo profile names it: a delay test and a
// fetch through the mixed port both reach it through either line, with no internet at all.
TEST_F(LineUpstreamsE2e, TheCheckPageAnswersThroughEachLine) {
  const std::string check =
      "http://localhost:" + std::to_string(ends["check"].get<int>()) + "/generate_204";
  SetupParams params;
  params.selectedMap.set("Lines", "socks-line");
  params.testUrl = check;
  params.base = SetupBase{write("profiles/1.yaml", profile()), ""};
  ASSERT_EQ(await(controller->setupConfig(params)), "");
  ASSERT_TRUE(await(controller->startListener()));
  spinUntil([&] { return !read("port").empty(); });
  const int port = std::stoi(read("port"));
  for (const std::string line : {"socks-line", "http-line"}) {
    SCOPED_TRACE(line);
    const auto delay = await(controller->getDelay(check, line, std::chrono::seconds(5)));
    ASSERT_TRUE(delay);
    EXPECT_GT(delay->value.value_or(0), 0);
    choose(line);
    const std::string answer = throughMixedPort(
        port, "GET " + check + " HTTP/1.1\r\nHost: localhost\r\nConnection: close\r\n\r\n");
    EXPECT_EQ(answer.substr(0, 12), "HTTP/1.1 204") << answer;
  }
  const auto dead = await(controller->getDelay(check, "closed-line", std::chrono::seconds(5)));
  ASSERT_TRUE(dead);
  EXPECT_LT(dead->value.value_or(0), 1);
}

}  // namespace
}  // namespace tw::core::test
