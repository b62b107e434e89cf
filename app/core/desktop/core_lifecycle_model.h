// The records that describe the core process's lifecycle: states, sessions, failures, results and
// leases.
#pragma once

#include <chrono>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>

#include "platform/async/future.h"
#include "platform/async/timer.h"

namespace tw::core {

enum class DesktopCorePhase { idle, starting, running, stopping, failed, closed };
enum class CoreProcessOwner { direct };

// "DesktopCorePhase.stopping", "CoreProcessOwner.direct".
std::string toString(DesktopCorePhase phase);
std::string toString(CoreProcessOwner owner);

struct CoreProcessStopResult {
  bool signalSent = false;
  bool exited = false;
  bool operator==(const CoreProcessStopResult&) const = default;
};

// The client's handle on one started core process.
class CoreProcessLease {
 public:
  virtual ~CoreProcessLease() = default;
  virtual const std::string& sessionId() const = 0;
  virtual std::int64_t pid() const = 0;
  virtual CoreProcessOwner owner() const = 0;
  virtual async::Future<CoreProcessStopResult> stop(async::Duration timeout) = 0;
  // The last resort of a final close, after a stop whose wait ended without the exit: nothing
  // would stop the process again once the client is gone.
  virtual void kill() {}
};

class CoreProcessLauncher {
 public:
  virtual ~CoreProcessLauncher() = default;
  virtual async::Future<std::shared_ptr<CoreProcessLease>> start(const std::string& socketPath,
                                                                 const std::string& sessionId) = 0;
};

struct DesktopCoreSession {
  std::string id;
  std::shared_ptr<CoreProcessLease> lease;
  int generation = 0;

  std::int64_t pid() const { return lease->pid(); }
  CoreProcessOwner owner() const { return lease->owner(); }
};

struct DesktopCoreIdle {
  static constexpr DesktopCorePhase phase = DesktopCorePhase::idle;
};
struct DesktopCoreStarting {
  static constexpr DesktopCorePhase phase = DesktopCorePhase::starting;
};
struct DesktopCoreRunning {
  static constexpr DesktopCorePhase phase = DesktopCorePhase::running;
  DesktopCoreSession session;
};
struct DesktopCoreStopping {
  static constexpr DesktopCorePhase phase = DesktopCorePhase::stopping;
};
// Carries no failure: that reaches the requester, or the failures stream for a lost core.
struct DesktopCoreFailed {
  static constexpr DesktopCorePhase phase = DesktopCorePhase::failed;
};
struct DesktopCoreClosed {
  static constexpr DesktopCorePhase phase = DesktopCorePhase::closed;
};

using DesktopCoreState = std::variant<DesktopCoreIdle, DesktopCoreStarting, DesktopCoreRunning,
                                      DesktopCoreStopping, DesktopCoreFailed, DesktopCoreClosed>;

DesktopCorePhase phaseOf(const DesktopCoreState& state);

namespace lifecycle_code {
inline constexpr const char* kClosed = "lifecycle_closed";
inline constexpr const char* kError = "lifecycle_error";
inline constexpr const char* kStartFailed = "start_failed";
inline constexpr const char* kSessionMismatch = "session_mismatch";
inline constexpr const char* kStopFailed = "stop_failed";
inline constexpr const char* kExitUnconfirmed = "process_exit_unconfirmed";
inline constexpr const char* kCleanupFailed = "process_cleanup_failed";
inline constexpr const char* kUnexpectedDisconnect = "unexpected_disconnect";
inline constexpr const char* kTransportFailed = "transport_failed";
}  // namespace lifecycle_code

// Where a start stopped: the socket the core is to reach, the core's process, or its first
// connection; the user is told which, with what to do.
enum class DesktopCoreStartStep { none, socket, launch, answer };

class DesktopCoreFailure : public std::runtime_error {
 public:
  DesktopCoreFailure(std::string code, DesktopCorePhase phase, std::int64_t revision);

  // Session, owner and pid from a lease, or additionally the generation from a session.
  DesktopCoreFailure& withLease(const CoreProcessLease& lease);
  DesktopCoreFailure& withSession(const DesktopCoreSession& session);
  DesktopCoreFailure& withCause(std::exception_ptr cause, std::string stackTrace = {});

  std::string code;
  DesktopCorePhase phase;
  std::int64_t revision;
  std::optional<std::string> session;
  std::optional<CoreProcessOwner> owner;
  std::optional<std::int64_t> pid;
  std::optional<int> generation;
  std::exception_ptr cause;
  std::string stackTrace;
  DesktopCoreStartStep startStep = DesktopCoreStartStep::none;

  // The cause's text, or nothing when there is none.
  std::optional<std::string> causeText() const;
  std::string toString() const;
  const char* what() const noexcept override { return text_.c_str(); }

 private:
  void refresh() { text_ = toString(); }
  std::string text_;
};

// The text of any error: what() for std::exception, "unknown error" otherwise.
std::string errorText(std::exception_ptr error);

enum class CoreLifecycleOutcome { applied, coalesced, superseded };
struct CoreLifecycleResult {
  CoreLifecycleOutcome outcome = CoreLifecycleOutcome::applied;
  bool operator==(const CoreLifecycleResult&) const = default;
};

struct DesktopCoreTimeouts {
  async::Duration open = std::chrono::seconds(10);
  async::Duration connect = std::chrono::seconds(10);
  async::Duration stop = std::chrono::seconds(10);
};

// 16 lowercase hex digits from 8 bytes of the system's secure random source.
std::string createCoreSessionId();
// The hex form of given bytes; split out so its formatting can be checked.
std::string hexSessionId(const std::uint8_t (&bytes)[8]);

}  // namespace tw::core
