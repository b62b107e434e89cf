// ConnectFlow: the connect button's logic: the line pre-check, the start, the carry check after
// it and the prompts, each attempt guarded by a generation number.
#pragma once

#include <chrono>
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <string>

#include "platform/async/future.h"
#include "platform/async/guard.h"
#include "platform/state/container.h"
#include "platform/state/subscription.h"
#include "views/connect/connect_message.h"
#include "views/connect/line_checks.h"

namespace tw::connect {

enum class ConnectState { disconnected, connecting, connected, disconnecting };
enum class ConnectStep { finding, checking };

// What the flow does outside itself; live() binds the application's own operations.
struct ConnectPorts {
  std::function<std::optional<LineTarget>()> lineTarget;
  std::function<async::Future<bool>(std::string name, std::string testUrl)> lineAnswers;
  std::function<async::Future<bool>(LineTarget)> raceLines;
  std::function<async::Future<bool>(LineTarget, std::function<bool()> isCurrent)> connectionCarries;
  std::function<async::Future<bool>(int port, std::string testUrl)> localProxyCarries;
  // Reports its own failure to the user and answers false then; never fails.
  std::function<async::Future<bool>(bool running, bool initialize)> setRunning;
  AskMessage ask;
  std::function<async::Future<void>(std::string title, std::string text)> alert;
  std::function<async::Future<void>(bool on)> setEnhancedMode;
  std::function<void(std::string group, std::string proxy)> chooseNode;
  // The label a person knows a line by.
  std::function<std::string(const std::string& proxyName)> lineLabel;
  std::function<void()> haptic;
  // Waits for a refresh of the current profile still running since start-up and for the core to
  // run what it brought, so the checks see today's lines; unset: nothing to wait for. Never fails.
  std::function<async::Future<void>()> profileSettled;
  // Whether the current profile is one whose start-up refresh failed and that nothing has
  // updated since; a connect that then fails says to update it. Unset: never.
  std::function<bool()> profileStale;

  using Alert = std::function<async::Future<void>(std::string title, std::string text)>;
  // Line checks, start and stop, Enhanced mode and node choice over the container, speaking
  // through the given dialogs.
  static ConnectPorts live(state::Container& container, AskMessage ask, Alert alert);
};

// The core's code for a listener whose port another program holds.
inline constexpr char kListenFailed[] = "listen_failed";
// A listener failure as the plain catalog sentence naming the port (the failure's own port, else
// `mixedPort`); any other failure unchanged.
std::exception_ptr plainListenerFailure(std::exception_ptr error, std::int64_t mixedPort);

class ConnectFlow {
 public:
  static constexpr std::chrono::milliseconds kCarryCheckDelay{800};
  static constexpr std::chrono::milliseconds kReconnectDelay{600};

  ConnectFlow(state::Container& container, ConnectPorts ports, std::function<void()> changed);
  ~ConnectFlow();
  ConnectFlow(const ConnectFlow&) = delete;
  ConnectFlow& operator=(const ConnectFlow&) = delete;

  // The transition in progress, else the proxy's running state.
  ConnectState displayed() const;
  std::optional<ConnectState> pendingState() const { return pending_; }
  std::optional<ConnectStep> step() const { return step_; }
  std::uint64_t generation() const { return generation_; }
  // Whether the button has a press handler.
  bool enabled() const;
  // A home block stops connecting, never disconnecting.
  void setHomeBlocked(bool blocked);

  // The button's press: cancels a pre-check, disconnects, or connects. Ignored while disabled.
  async::Future<void> toggle();
  async::Future<void> connect(bool check = true);

 private:
  async::Future<bool> setRunning(bool running);
  async::Future<void> deadPrompt(LineTarget target, bool stopped);
  async::Future<void> enhancedPrompt();
  async::Future<void> linePrompt(LineTarget target, bool stopped);
  async::Future<void> enhancedQuestion();
  // The failure of a connect over a profile that may name old lines: update it first.
  bool profileStale() const;
  async::Future<void> stalePrompt();
  bool isStart() const;
  bool tunOn() const;
  void notify();

  state::Container& container_;
  ConnectPorts ports_;
  std::function<void()> changed_;
  std::optional<ConnectState> pending_;
  std::optional<ConnectStep> step_;
  std::uint64_t generation_ = 0;
  bool blocked_ = false;
  bool hasProfile_ = false;
  bool running_ = false;
  state::Subscription runningWatch_;
  state::Subscription profileWatch_;
  async::Guard guard_;
};

}  // namespace tw::connect
