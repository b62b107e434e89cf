/*
 * Gives the lifecycle records their text forms and builds up a failure step by step. A
 * DesktopCoreFailure starts with code, phase and revision; the with functions add what is known
 * about the session, process and cause, and return the same object for chaining. Each of them
 * rebuilds the cached text that what() returns.
 */
#include "core/desktop/core_lifecycle_model.h"

#include <random>

namespace tw::core {

std::string toString(DesktopCorePhase phase) {
  switch (phase) {
    case DesktopCorePhase::idle:
      return "DesktopCorePhase.idle";
    case DesktopCorePhase::starting:
      return "DesktopCorePhase.starting";
    case DesktopCorePhase::running:
      return "DesktopCorePhase.running";
    case DesktopCorePhase::stopping:
      return "DesktopCorePhase.stopping";
    case DesktopCorePhase::failed:
      return "DesktopCorePhase.failed";
    case DesktopCorePhase::closed:
      return "DesktopCorePhase.closed";
  }
  // Reached just for a value outside the enumerators, such as one made by a cast.
  return "DesktopCorePhase.unknown";
}

std::string toString(CoreProcessOwner) { return "CoreProcessOwner.direct"; }

DesktopCorePhase phaseOf(const DesktopCoreState& state) {
  // Reads the static phase of whichever alternative is held, so a new state type without a phase
  // member does not compile.
  return std::visit([](const auto& s) { return std::decay_t<decltype(s)>::phase; }, state);
}

std::string errorText(std::exception_ptr error) {
  if (!error) return "null";
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown error";
  }
}

// The base copies code_ before the member moves it. refresh() has to come last, as it reads the
// finished members.
DesktopCoreFailure::DesktopCoreFailure(std::string code_, DesktopCorePhase phase_,
                                       std::int64_t revision_)
    : std::runtime_error(code_), code(std::move(code_)), phase(phase_), revision(revision_) {
  refresh();
}

// Leaves generation as it was, because a lease does not know it.
DesktopCoreFailure& DesktopCoreFailure::withLease(const CoreProcessLease& lease) {
  session = lease.sessionId();
  owner = lease.owner();
  pid = lease.pid();
  refresh();
  return *this;
}

DesktopCoreFailure& DesktopCoreFailure::withSession(const DesktopCoreSession& s) {
  session = s.id;
  // pid() and owner() dereference the lease, so a session without one leaves both fields
  // unchanged.
  if (s.lease) {
    owner = s.owner();
    pid = s.pid();
  }
  generation = s.generation;
  refresh();
  return *this;
}

DesktopCoreFailure& DesktopCoreFailure::withCause(std::exception_ptr cause_,
                                                  std::string stackTrace_) {
  cause = std::move(cause_);
  stackTrace = std::move(stackTrace_);
  refresh();
  return *this;
}

std::optional<std::string> DesktopCoreFailure::causeText() const {
  if (!cause) return std::nullopt;
  return errorText(cause);
}

// Unset fields print as null, for example "DesktopCoreFailure(start_failed,
// DesktopCorePhase.starting, revision: 3, session: null, owner: null, pid: null, generation: null,
// cause: null)". The stack trace and startStep are not part of the text.
std::string DesktopCoreFailure::toString() const {
  auto or_null = [](const auto& v) -> std::string {
    if (!v) return "null";
    if constexpr (std::is_same_v<std::decay_t<decltype(*v)>, std::string>)
      return *v;
    else if constexpr (std::is_same_v<std::decay_t<decltype(*v)>, CoreProcessOwner>)
      return core::toString(*v);
    else
      return std::to_string(*v);
  };
  return "DesktopCoreFailure(" + code + ", " + core::toString(phase) +
         ", revision: " + std::to_string(revision) + ", session: " + or_null(session) +
         ", owner: " + or_null(owner) + ", pid: " + or_null(pid) +
         ", generation: " + or_null(generation) + ", cause: " + or_null(causeText()) + ")";
}

std::string hexSessionId(const std::uint8_t (&bytes)[8]) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(16);
  // Two digits per byte, high half first, with leading zeros kept: 0x0a gives "0a", so eight bytes
  // always give 16 digits.
  for (std::uint8_t b : bytes) {
    out.push_back(kDigits[b >> 4]);
    out.push_back(kDigits[b & 0xF]);
  }
  return out;
}

std::string createCoreSessionId() {
  // random_device reads the kernel's secure source on this platform.
  std::random_device source;
  std::uint8_t bytes[8];
  // Each byte takes the low eight bits of its own draw.
  for (auto& b : bytes) b = static_cast<std::uint8_t>(source() & 0xFF);
  return hexSessionId(bytes);
}

}  // namespace tw::core
