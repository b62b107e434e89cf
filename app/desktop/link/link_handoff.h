// LinkHandoff: a second client started with a link passes it to the running one over an owner-only
// socket.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

class QLocalServer;

namespace tw {

// Longest link accepted; a subscription address with its token fits many times over.
inline constexpr std::size_t kMaxHandedLinkBytes = 8192;

class LinkHandoffServer {
 public:
  using OnLink = std::function<void(std::string uri)>;
  // A connection has `deadline` to hand its line over; at most `maxConnections` are served at
  // once and the ones beyond are closed at once, so idle peers cannot pile up.
  struct Limits {
    std::chrono::milliseconds deadline = std::chrono::seconds(3);
    int maxConnections = 8;
  };
  LinkHandoffServer(std::filesystem::path socketPath, OnLink onLink);
  LinkHandoffServer(std::filesystem::path socketPath, OnLink onLink, Limits limits);
  ~LinkHandoffServer();
  LinkHandoffServer(const LinkHandoffServer&) = delete;
  LinkHandoffServer& operator=(const LinkHandoffServer&) = delete;

  // Only while the single-instance lock is held: a leftover socket at the path is ours to
  // replace. False, with the reason logged, when the socket can't be served.
  bool listen();

 private:
  void accept();

  std::filesystem::path socketPath_;
  OnLink onLink_;
  Limits limits_;
  // Shared with the connections, which may outlive a closing server by a turn of the loop.
  std::shared_ptr<int> open_ = std::make_shared<int>(0);
  std::unique_ptr<QLocalServer> server_;
};

// One link, one line. True once the running client has taken it; waits at most `timeout`.
bool sendLinkToRunningInstance(const std::filesystem::path& socketPath, const std::string& uri,
                               std::chrono::milliseconds timeout = std::chrono::milliseconds(2000));

// A handed link is one line of printable text; anything else is refused.
bool isHandableLink(const std::string& uri);

}  // namespace tw
