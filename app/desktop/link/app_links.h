// AppLinks: the desktop's stream of links opened with the client (its command line, a second
// instance).
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace tw {

class AppLinks {
 public:
  using Listener = std::function<void(const std::string& uri)>;

  // Links that arrived while nobody listened (the one the client was started with) go to the
  // first listener. The returned function ends the subscription. UI thread only.
  std::function<void()> listen(Listener onLink);
  void add(std::string uri);

 private:
  std::uint64_t nextId_ = 1;
  std::vector<std::pair<std::uint64_t, Listener>> listeners_;
  std::deque<std::string> waiting_;
};

// The run's stream, installed by the Application.
AppLinks& appLinks();

}  // namespace tw
