// DesktopCoreLifecycle: owns the core process for the run, working one request at a time towards
// the newest.
#pragma once

// Requests (start, restart, close) become numbered intents; a single worker reconciles
// towards the latest one, so bursts collapse. A process whose exit was not seen is kept
// as the unconfirmed lease and stopped again before anything else. A lost core is
// reported on `failures` once and never restarted here.

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/desktop/core_lifecycle_model.h"
#include "core/desktop/desktop_core_transport_binding.h"
#include "core/desktop/direct_core_launcher.h"

namespace tw::core {

class DesktopCoreLifecycle {
 public:
  using TransportFactory = std::function<std::shared_ptr<IpcCoreTransport>()>;
  using SessionIdFactory = std::function<std::string()>;

  DesktopCoreLifecycle(HelperLauncherResolver resolver, TransportFactory transportFactory,
                       DesktopCoreTimeouts timeouts = {},
                       SessionIdFactory sessionIds = createCoreSessionId);
  ~DesktopCoreLifecycle();
  DesktopCoreLifecycle(const DesktopCoreLifecycle&) = delete;
  DesktopCoreLifecycle& operator=(const DesktopCoreLifecycle&) = delete;

  async::Future<CoreLifecycleResult> start();
  async::Future<CoreLifecycleResult> restart();
  // The first call shuts the lifecycle for good; later calls return the same result.
  async::Future<CoreLifecycleResult> close();

  EventStream<DesktopCoreState> states() const { return states_.stream(); }
  EventStream<DesktopCoreFailure> failures() const { return failures_.stream(); }
  const DesktopCoreState& state() const { return state_; }
  DesktopCoreTransportBinding& binding() { return *binding_; }
  const std::optional<DesktopCoreSession>& session() const { return session_; }
  const std::shared_ptr<CoreProcessLease>& unconfirmedLease() const { return unconfirmed_; }

 private:
  enum class Target { running, restarted, stopped, closed };
  enum class Achievement { runningExisting, runningFresh, idle, closed };
  struct Intent {
    std::int64_t revision = 0;
    Target target = Target::stopped;
  };
  struct Pending {
    Intent intent;
    async::Promise<CoreLifecycleResult> completer;
  };
  struct DisconnectSignal {
    int generation = 0;
    async::Promise<void> fired;
  };
  struct Waiter;

  async::Future<CoreLifecycleResult> submit(Target target);
  void ensureWorker();
  async::Future<void> runWorker();
  async::Future<Achievement> reconcile(Intent intent);
  async::Future<bool> startSession(std::int64_t revision);
  async::Future<bool> makeTransportReady();
  async::Future<std::optional<TransportConnected>> waitForConnection(
      std::shared_ptr<Waiter> waiter);
  async::Future<void> releaseLease(std::shared_ptr<CoreProcessLease> lease, std::int64_t revision);
  async::Future<void> stopSession(std::int64_t revision, bool forced);
  async::Future<void> stopUnconfirmed(bool forced);
  async::Future<void> cleanUpLost(std::shared_ptr<CoreProcessLease> lease);
  std::shared_ptr<Waiter> makeWaiter();
  void onBindingEvent(const DesktopTransportEvent& event);
  void lostCore(const DesktopCoreSession& session, std::exception_ptr cause, const char* code,
                std::string trace);
  Achievement abandoned();
  bool wanted() const {
    return latest_.target == Target::running || latest_.target == Target::restarted;
  }
  static bool satisfies(Achievement achievement, Target target);
  void completeUpTo(const Intent& intent);
  void failUpTo(std::int64_t revision, const DesktopCoreFailure& failure);
  void publish(DesktopCoreState state);

  TransportFactory transportFactory_;
  HelperLauncherResolver resolver_;
  DesktopCoreTimeouts timeouts_;
  SessionIdFactory sessionIds_;
  std::unique_ptr<DesktopCoreTransportBinding> binding_;
  StreamController<DesktopCoreState> states_;
  StreamController<DesktopCoreFailure> failures_;
  std::deque<Pending> pending_;
  Subscription bindingEvents_;
  DesktopCoreState state_ = DesktopCoreIdle{};
  std::optional<DesktopCoreSession> session_;
  std::shared_ptr<DisconnectSignal> disconnect_;
  bool workerRunning_ = false;
  std::optional<async::Future<void>> cleanup_;
  std::shared_ptr<CoreProcessLease> unconfirmed_;
  std::optional<async::Future<CoreLifecycleResult>> closeResult_;
  std::int64_t revision_ = 0;
  Intent latest_;
  async::Promise<void> intentChanged_;
  bool closing_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace tw::core
