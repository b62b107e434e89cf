// DAVConnectionController: the WebDAV client of the latest account and whether its server
// answers. A check runs when the address or the credentials change (never for the file name);
// only the latest check may publish, so of two quick changes the second one's answer shows.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "common/dav_client.h"
#include "models/app/dav_props.h"
#include "platform/async/future.h"

namespace tw::backup {

class DAVConnectionController {
 public:
  using ClientFactory = std::function<std::shared_ptr<DAVClient>(const DAVProps&)>;
  using Pinger = std::function<async::Future<bool>(DAVClient&)>;

  // By default a DAVClient of the account and its ping.
  explicit DAVConnectionController(ClientFactory factory = {}, Pinger pinger = {});
  ~DAVConnectionController() { dispose(); }
  DAVConnectionController(const DAVConnectionController&) = delete;
  DAVConnectionController& operator=(const DAVConnectionController&) = delete;

  // None while unknown or while the latest check runs; true when the server answered.
  std::optional<bool> value() const { return state_->value; }
  // The client of the latest account, for transfers; null without an account.
  std::shared_ptr<DAVClient> client() const { return client_; }
  // Runs after every change of the value.
  void setListener(std::function<void()> listener) { state_->listener = std::move(listener); }

  // The new account, or none. Not awaited by callers.
  void update(const std::optional<DAVProps>& account);
  // No result is published after this.
  void dispose();

 private:
  struct State {
    std::optional<bool> value;
    int generation = 0;
    bool disposed = false;
    std::function<void()> listener;
    void set(std::optional<bool> v);
  };

  ClientFactory factory_;
  Pinger pinger_;
  std::shared_ptr<DAVClient> client_;
  std::optional<DAVProps> last_;
  bool updatedOnce_ = false;
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace tw::backup
