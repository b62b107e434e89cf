// Two providers that hold proxies of the same name, loaded into the real core process: the
// client's groups list each provider's own proxies, and traffic through a group leaves by its own
// provider's proxy.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "facade_fixture.h"

namespace tw::core::test {
namespace {

// The status line of one plain request through the mixed port (bounded reads).
std::string statusThrough(int port, const std::string& request) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Throws because a fatal assertion cannot be used in a function that returns a value.
  if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
    throw std::runtime_error("cannot reach the mixed port");
  ::send(fd, request.data(), request.size(), MSG_NOSIGNAL);
  std::string out;
  // Searches all the text gathered so far, so a line end split across two reads is still found.
  while (out.find("\r\n") == std::string::npos) {
    pollfd p{fd, POLLIN, 0};
    // The 20 seconds bound each wait, not the whole call. Silence, an error or end of stream
    // leaves the loop with whatever has arrived.
    if (::poll(&p, 1, 20000) <= 0) break;
    char chunk[4096];
    const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
    if (n <= 0) break;
    out.append(chunk, static_cast<std::size_t>(n));
  }
  ::close(fd);
  // Without a line end, find gives npos and substr returns the whole partial text, possibly "",
  // which the caller's status check then reports.
  return out.substr(0, out.find("\r\n"));
}

// Three proxies are called HK 01: a top-level http one on port 9, a direct one in first and a
// reject one in second. The status tells which was used: 200 needs the direct one, 403 the reject
// one.
TEST_F(FacadeE2e, ProvidersSharingProxyNamesLoadAndEachGroupLeavesByItsOwn) {
  origin.route("/page", HttpOrigin::answer(200, "page"));
  // The helper asks for DIRECT in Proxy, which is not a member of that group here; the loop below
  // picks a real member before each request.
  ASSERT_NO_FATAL_FAILURE(setupProfile(R"(mixed-port: 0
mode: rule
proxies:
  - {name: HK 01, type: http, server: 127.0.0.1, port: 9}
proxy-providers:
  first: {type: inline, payload: [{name: HK 01, type: direct}, {name: JP 01, type: direct}]}
  second: {type: inline, payload: [{name: HK 01, type: reject}]}
proxy-groups:
  - {name: Proxy, type: select, proxies: [First, Second]}
  - {name: First, type: select, use: [first]}
  - {name: Second, type: select, use: [second]}
rules:
  - MATCH,Proxy
)"));
  const auto groups = await(
      controller->getProxiesGroups(origin.url("/generate_204"), {}, {}, ProxiesSortType::none));
  std::map<std::string, std::vector<std::string>> members;
  for (const auto& group : groups)
    for (const auto& proxy : group.all) members[group.name].push_back(proxy.name);
  // Vector equality checks order as well as content, and an extra HK 01 leaking in from the top
  // level or the other provider would fail it.
  EXPECT_EQ(members["First"], (std::vector<std::string>{"HK 01", "JP 01"}));
  EXPECT_EQ(members["Second"], (std::vector<std::string>{"HK 01"}));

  // The port is known only once the core has written it, and std::stoi throws on the empty text
  // read before that.
  spinUntil([&] { return !read("port").empty(); });
  const int port = std::stoi(read("port"));
  const std::string request = "GET " + origin.url("/page") +
                              " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(origin.port()) +
                              "\r\nConnection: close\r\n\r\n";
  struct Case {
    const char* group;
    const char* status;  // first's HK 01 is direct, second's rejects
  };
  // The request is the same each time and only Proxy's choice changes. Going back to First expects
  // 200 again, so a choice that stuck on Second would be caught.
  for (const Case& c : {Case{"First", " 200"}, Case{"Second", " 403"}, Case{"First", " 200"}}) {
    ChangeProxyParams params;
    params.groupName = "Proxy";
    params.proxyName = c.group;
    EXPECT_EQ(await(controller->changeProxy(params)).message, "");
    const std::string status = statusThrough(port, request);
    // The leading space ties the match to the code that follows the HTTP version.
    EXPECT_NE(status.find(c.status), std::string::npos) << c.group << ": " << status;
  }
}

}  // namespace
}  // namespace tw::core::test
