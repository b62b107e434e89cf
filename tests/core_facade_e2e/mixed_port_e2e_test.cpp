// A request through the core's mixed port reaches a loopback server and shows in the counters.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "facade_fixture.h"

namespace tw::core::test {
namespace {

// A blocking client socket with every read bounded, so a broken core fails the test instead of
// hanging it.
class Client {
 public:
  explicit Client(int port) {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd_ < 0 || ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
      throw std::runtime_error("cannot reach the mixed port");
  }
  ~Client() { ::close(fd_); }
  void send(const std::string& bytes) { ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL); }
  // Reads until `marker` has arrived (and `extra` bytes after it); "" on end of stream.
  std::string readUntil(const std::string& marker, std::size_t extra = 0) {
    for (;;) {
      const auto at = buffer_.find(marker);
      if (at != std::string::npos && buffer_.size() >= at + marker.size() + extra) {
        std::string out = buffer_.substr(0, at + marker.size() + extra);
        buffer_.erase(0, out.size());
        return out;
      }
      if (!fill()) return {};
    }
  }
  // True once the peer closed.
  bool closed() {
    while (fill()) {
    }
    return true;
  }

 private:
  bool fill() {
    pollfd p{fd_, POLLIN, 0};
    if (::poll(&p, 1, 20000) <= 0) throw std::runtime_error("the mixed port went silent");
    char chunk[4096];
    const ssize_t n = ::recv(fd_, chunk, sizeof chunk, 0);
    if (n <= 0) return false;
    buffer_.append(chunk, static_cast<std::size_t>(n));
    return true;
  }
  int fd_ = -1;
  std::string buffer_;
};

TEST_F(FacadeE2e, ARequestThroughTheMixedPortIsForwardedAndCounted) {
  origin.route("/plain", HttpOrigin::answer(200, "plain body"));
  origin.route("/tunnel", HttpOrigin::answer(200, "tunnel body"),
               true);  // stays open after answering
  setupProfile(kProfile);
  spinUntil([&] { return !read("port").empty(); });
  const int port = std::stoi(read("port"));
  const std::string target = "127.0.0.1:" + std::to_string(origin.port());

  // A plain proxied GET: forwarded DIRECT, answered, closed.
  {
    Client client(port);
    client.send("GET " + origin.url("/plain") + " HTTP/1.1\r\nHost: " + target +
                "\r\nConnection: close\r\n\r\n");
    const std::string head = client.readUntil("\r\n\r\n", 10);
    EXPECT_EQ(head.substr(0, 12), "HTTP/1.1 200");
    EXPECT_EQ(head.substr(head.size() - 10), "plain body");
  }
  // A CONNECT tunnel that stays open shows as a live connection with its bytes.
  Client tunnel(port);
  tunnel.send("CONNECT " + target + " HTTP/1.1\r\nHost: " + target + "\r\n\r\n");
  EXPECT_NE(tunnel.readUntil("\r\n\r\n").find(" 200"), std::string::npos);
  tunnel.send("GET /tunnel HTTP/1.1\r\nHost: " + target + "\r\n\r\n");
  EXPECT_NE(tunnel.readUntil("tunnel body"), "");

  std::vector<TrackerInfo> live;
  spinUntil([&] {
    live = await(controller->getConnections());
    return live.size() == 1 && live[0].download > 0;
  });
  EXPECT_EQ(live[0].metadata.destinationPort, std::to_string(origin.port()));
  EXPECT_EQ(live[0].chains, std::vector<std::string>{"DIRECT"});
  EXPECT_GT(live[0].upload, 0);
  const Traffic total = await(controller->getTotalTraffic(false));
  EXPECT_GT(total.up, 0);
  EXPECT_GT(total.down, 0);
  EXPECT_EQ(await(controller->getTotalTraffic(true)), Traffic{});  // nothing went through a proxy

  // The core also announces the connection and its counts on its own.
  spinUntil(
      [&] { return hasEvent(CoreEventType::request) && hasEvent(CoreEventType::requestTraffic); });
  const auto announced = std::find_if(events.begin(), events.end(), [](const CoreEvent& e) {
    return e.type == CoreEventType::request;
  });
  EXPECT_EQ(fromJson<TrackerInfo>(announced->data).id, live[0].id);

  await(controller->closeConnection(live[0].id));
  EXPECT_TRUE(tunnel.closed());
  spinUntil([&] { return await(controller->getConnections()).empty(); });
  controller->resetTraffic();
  spinUntil([&] { return await(controller->getTotalTraffic(false)) == Traffic{}; });

  // A rejected host gets the listener's refusal.
  Client refused(port);
  refused.send("GET http://ads.blocked.test/ HTTP/1.1\r\nHost: ads.blocked.test\r\n\r\n");
  EXPECT_NE(refused.readUntil("\r\n").find(" 403"), std::string::npos);
}

}  // namespace
}  // namespace tw::core::test
