/*
 * Starts, stops and restarts the core process by driving one worker towards the newest request.
 * Each request gets a revision and a place in the queue, and wakes waits that watch for a changed
 * intent. The worker takes a snapshot of the newest intent, reconciles the process and transport
 * with it, then settles queued requests or loops again if a newer one asks for something else.
 * Transport events arrive beside this worker and can end a running session, in which case the
 * worker waits for the cleanup before it acts again.
 */
#include "core/desktop/desktop_core_lifecycle.h"

#include "platform/async/combinators.h"
#include "platform/async/errors.h"
#include "platform/async/scheduler.h"

namespace tw::core {

namespace {

// Completes when either future is done, whatever their outcome.
template <class A, class B>
async::Future<void> firstOf(const async::Future<A>& a, const async::Future<B>& b) {
  // Both callbacks share this promise and both may run, so the code relies on a second completion
  // having no effect. The wait never throws: the caller must look at the futures themselves for a
  // value or error.
  async::Promise<void> done;
  a.onDone([done](const async::Future<A>& f) {
    f.ignore();
    done.setValue();
  });
  b.onDone([done](const async::Future<B>& f) {
    f.ignore();
    done.setValue();
  });
  return done.future();
}

// Completes on the next turn of the event loop, after the events already queued.
async::Future<void> nextTurn() {
  async::Promise<void> done;
  async::Scheduler::require().post([done] { done.setValue(); });
  return done.future();
}

// Tests the type by rethrowing and catching, so the pointer must not be null.
template <class T>
bool isA(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const T&) {
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace

// Collects the first connection, transport failure or time-out for one start. It exists before the
// process is launched, so a connection made while the launcher is still working is kept in the
// promise.
struct DesktopCoreLifecycle::Waiter {
  async::Promise<TransportConnected> done;
  Subscription events;
  async::Timer timer;
  void cancel() {
    events.cancel();
    timer.cancel();
  }
  // A start that fails before it waits (the program cannot run) drops the waiter unanswered;
  // that start's own failure is what the caller hears, not a broken promise in the log.
  ~Waiter() { done.future().ignore(); }
};

DesktopCoreLifecycle::DesktopCoreLifecycle(HelperLauncherResolver resolver,
                                           TransportFactory transportFactory,
                                           DesktopCoreTimeouts timeouts,
                                           SessionIdFactory sessionIds)
    : transportFactory_(std::move(transportFactory)),
      resolver_(std::move(resolver)),
      timeouts_(timeouts),
      sessionIds_(std::move(sessionIds)),
      binding_(std::make_unique<DesktopCoreTransportBinding>(transportFactory_())) {
  bindingEvents_ =
      binding_->events().listen([this](const DesktopTransportEvent& e) { onBindingEvent(e); });
}

// The worker's completion callback and the cleanup of a lost core hold their own copy of the alive
// flag and read it before they touch members after a wait. Completing the intent promise wakes
// waits that would otherwise last until their time-out.
DesktopCoreLifecycle::~DesktopCoreLifecycle() {
  *alive_ = false;
  bindingEvents_.cancel();
  intentChanged_.setValue();
}

async::Future<CoreLifecycleResult> DesktopCoreLifecycle::start() { return submit(Target::running); }
async::Future<CoreLifecycleResult> DesktopCoreLifecycle::restart() {
  return submit(Target::restarted);
}

async::Future<CoreLifecycleResult> DesktopCoreLifecycle::close() {
  if (!closeResult_) closeResult_ = submit(Target::closed);
  return *closeResult_;
}

async::Future<CoreLifecycleResult> DesktopCoreLifecycle::submit(Target target) {
  // Once a close was accepted nothing else may be queued, which makes it the last revision.
  if (closing_)
    return async::makeFailedFuture<CoreLifecycleResult>(
        DesktopCoreFailure(lifecycle_code::kClosed, DesktopCorePhase::closed, revision_));
  if (target == Target::closed) closing_ = true;
  latest_ = Intent{++revision_, target};
  Pending command{latest_, {}};
  auto result = command.completer.future();
  pending_.push_back(std::move(command));
  // The new promise is in place before the old one fires. A loop that wakes and waits again then
  // gets a fresh future; with the completed one it would spin without pausing.
  auto previous = std::exchange(intentChanged_, async::Promise<void>{});
  previous.setValue();
  ensureWorker();
  return result;
}

void DesktopCoreLifecycle::ensureWorker() {
  if (workerRunning_) return;
  workerRunning_ = true;
  // A request can be queued after the loop saw an empty queue but before this callback clears the
  // running flag. Its own call found the worker still marked as running, so the queue is checked
  // again here.
  runWorker().onDone([this, alive = alive_](const async::Future<void>& f) {
    f.ignore();
    if (!*alive) return;
    workerRunning_ = false;
    if (!pending_.empty()) ensureWorker();
  });
}

async::Future<void> DesktopCoreLifecycle::runWorker() {
  auto alive = alive_;
  while (*alive && !pending_.empty()) {
    // The cleanup of a lost core may leave an unconfirmed lease, so it has to finish before
    // reconciling decides whether a new process may start.
    if (cleanup_ && !cleanup_->isReady()) co_await *cleanup_;
    const Intent intent = latest_;
    std::exception_ptr error;
    try {
      const Achievement achievement = co_await reconcile(intent);
      if (!*alive) co_return;
      // The result is measured against the newest target, not the one worked on. If start 4
      // succeeds but restart 5 arrived meanwhile, a fresh run satisfies both; if close 5 arrived,
      // nothing is completed and the loop goes round for the close.
      if (satisfies(achievement, latest_.target)) completeUpTo(latest_);
      continue;
    } catch (...) {
      error = std::current_exception();
    }
    if (!*alive) co_return;
    // Errors that are already lifecycle failures keep their code and phase; others are wrapped
    // with the phase of the current state.
    DesktopCoreFailure failure = [&] {
      try {
        std::rethrow_exception(error);
      } catch (const DesktopCoreFailure& f) {
        return f;
      } catch (...) {
        return DesktopCoreFailure(lifecycle_code::kError, phaseOf(state_), intent.revision)
            .withCause(error);
      }
    }();
    // A failure of the newest intent is published and ends the whole queue. If start 3 fails after
    // restart 4 came in, only requests up to 3 fail and 4 gets its own attempt. If 4 is a close, 3
    // stays queued and ends as superseded when the close succeeds.
    if (intent.revision == latest_.revision) {
      publish(DesktopCoreFailed{});
      failUpTo(intent.revision, failure);
    } else if (latest_.target != Target::closed) {
      failUpTo(intent.revision, failure);
    }
  }
}

async::Future<DesktopCoreLifecycle::Achievement> DesktopCoreLifecycle::reconcile(Intent intent) {
  // An earlier process may still be alive, so it is dealt with before another is launched. Only a
  // close may go on without seeing its exit.
  if (unconfirmed_) co_await stopUnconfirmed(intent.target == Target::closed);
  if (intent.target == Target::closed) {
    co_await stopSession(intent.revision, true);
    bindingEvents_.cancel();
    co_await binding_->close();
    // The closed state goes out before the streams close, because publishing to a closed stream
    // only updates the stored state.
    publish(DesktopCoreClosed{});
    states_.close();
    failures_.close();
    co_return Achievement::closed;
  }
  if (intent.target == Target::stopped) {
    co_await stopSession(intent.revision, false);
    if (latest_.target == Target::stopped) publish(DesktopCoreIdle{});
    co_return Achievement::idle;
  }
  if (intent.target == Target::running && session_ &&
      std::holds_alternative<DesktopCoreRunning>(state_))
    co_return Achievement::runningExisting;
  // Reached by a restart, or by a start that finds a session left over from a failed stop. The
  // stop is forced if a close has arrived since this intent was taken.
  if (session_) {
    co_await stopSession(intent.revision, closing_);
    if (!wanted()) co_return abandoned();
  }
  const bool started = co_await startSession(intent.revision);
  if (started) co_return Achievement::runningFresh;
  co_return abandoned();
}

// Idle does not satisfy a run or a close, so the worker loops again when one of those is now the
// newest target.
DesktopCoreLifecycle::Achievement DesktopCoreLifecycle::abandoned() {
  if (latest_.target == Target::stopped) publish(DesktopCoreIdle{});
  return Achievement::idle;
}

// Yields true with a running session, and false when a newer request no longer wants the core. A
// lease obtained on the way is stopped in either kind of exit without a session, and the step
// variable records how far a failed start got.
async::Future<bool> DesktopCoreLifecycle::startSession(std::int64_t revision) {
  const std::string id = sessionIds_();
  publish(DesktopCoreStarting{});
  std::shared_ptr<CoreProcessLease> lease;
  std::shared_ptr<Waiter> waiter;
  bool released = false;
  std::exception_ptr error;
  DesktopCoreStartStep step = DesktopCoreStartStep::socket;
  try {
    const bool ready = co_await makeTransportReady();
    if (!ready) co_return false;
    step = DesktopCoreStartStep::launch;
    auto launcher = co_await resolver_.resolve();
    if (!wanted()) co_return false;
    waiter = makeWaiter();
    lease = co_await launcher->start(binding_->transport()->socketPath(), id);
    step = DesktopCoreStartStep::answer;
    if (lease->sessionId() != id) {
      // Set before the wait, so that if the release itself throws, the handler below does not stop
      // the same lease a second time.
      released = true;
      co_await releaseLease(lease, revision);
      throw DesktopCoreFailure(lifecycle_code::kSessionMismatch, DesktopCorePhase::starting,
                               revision)
          .withLease(*lease);
    }
    std::optional<TransportConnected> connection;
    if (wanted()) connection = co_await waitForConnection(waiter);
    waiter->cancel();
    if (connection && wanted()) {
      // Session and disconnect signal are stored before the state is published, since a disconnect
      // is matched against both by generation.
      session_ = DesktopCoreSession{id, lease, connection->generation};
      disconnect_ =
          std::make_shared<DisconnectSignal>(DisconnectSignal{connection->generation, {}});
      publish(DesktopCoreRunning{*session_});
      co_return true;
    }
    released = true;
    co_await releaseLease(lease, revision);
    co_return false;
  } catch (...) {
    error = std::current_exception();
  }
  // Cleanup happens after the handler because a coroutine cannot await inside a catch block.
  if (waiter) waiter->cancel();
  if (lease && !released)
    co_await releaseLease(lease, revision);  // its own failure replaces the error
  if (isA<DesktopCoreFailure>(error)) std::rethrow_exception(error);
  DesktopCoreFailure failure(lifecycle_code::kStartFailed, DesktopCorePhase::starting, revision);
  failure.withCause(error);
  failure.startStep = step;
  throw failure;
}

async::Future<bool> DesktopCoreLifecycle::makeTransportReady() {
  auto state = binding_->state();
  // A connection without a session belongs to no process known here, so it is replaced and not
  // mistaken for the answer of the core about to start.
  if (state == DesktopTransportState::failed || state == DesktopTransportState::closed ||
      (state == DesktopTransportState::connected && !session_))
    co_await binding_->replace(transportFactory_());
  state = binding_->state();
  if (state == DesktopTransportState::ready || state == DesktopTransportState::connected)
    co_return true;
  auto open = async::withTimeout(binding_->open(), timeouts_.open, "Core transport open timed out");
  for (;;) {
    // The same open attempt is kept across wake-ups, while the intent future is fetched anew
    // because each request swaps the promise. A restart during the wait therefore only continues
    // it; a close abandons it.
    co_await firstOf(open, intentChanged_.future());
    if (open.isReady()) {
      open.value();
      co_return true;
    }
    if (!wanted()) {
      open.ignore();
      co_return false;
    }
  }
}

std::shared_ptr<DesktopCoreLifecycle::Waiter> DesktopCoreLifecycle::makeWaiter() {
  auto waiter = std::make_shared<Waiter>();
  // The waiter owns the subscription and timer, so strong references in their callbacks would form
  // a cycle and keep it alive.
  std::weak_ptr<Waiter> weak = waiter;
  waiter->events = binding_->events().listen(
      [weak](const DesktopTransportEvent& event) {
        auto w = weak.lock();
        if (!w) return;
        if (const auto* connected = std::get_if<TransportConnected>(&event))
          w->done.setValue(*connected);
        else if (const auto* failed = std::get_if<TransportFailed>(&event))
          w->done.setError(failed->error
                               ? failed->error
                               : std::make_exception_ptr(StateError(failed->errorText())));
      },
      {},
      [weak] {
        if (auto w = weak.lock())
          w->done.setException(StateError("Core transport closed before connection"));
      });
  // The clock starts before the launch, so time spent starting the process counts towards the
  // connect time-out.
  waiter->timer = async::Scheduler::require().timer(timeouts_.connect, [weak] {
    if (auto w = weak.lock())
      w->done.setException(async::TimeoutException("Core transport connection timed out"));
  });
  return waiter;
}

async::Future<std::optional<TransportConnected>> DesktopCoreLifecycle::waitForConnection(
    std::shared_ptr<Waiter> waiter) {
  while (wanted()) {
    auto connection = waiter->done.future();
    co_await firstOf(connection, intentChanged_.future());
    // A connection that is ready is returned even if the intent has just changed; the caller
    // checks again whether it is wanted. A failed wait rethrows here.
    if (connection.isReady()) co_return connection.value();
  }
  co_return std::nullopt;
}

// Stops a lease that never became a session. Unless the exit is confirmed, the lease is kept as
// unconfirmed and the next reconcile tries it again before launching.
async::Future<void> DesktopCoreLifecycle::releaseLease(std::shared_ptr<CoreProcessLease> lease,
                                                       std::int64_t revision) {
  CoreProcessStopResult result;
  std::exception_ptr error;
  try {
    result = co_await lease->stop(timeouts_.stop);
  } catch (...) {
    error = std::current_exception();
  }
  if (error) {
    unconfirmed_ = lease;
    throw DesktopCoreFailure(lifecycle_code::kCleanupFailed, DesktopCorePhase::stopping, revision)
        .withLease(*lease)
        .withCause(error);
  }
  if (result.exited) {
    if (unconfirmed_ == lease) unconfirmed_.reset();
    co_return;
  }
  unconfirmed_ = lease;
  throw DesktopCoreFailure(lifecycle_code::kExitUnconfirmed, DesktopCorePhase::stopping, revision)
      .withLease(*lease);
}

// Without force, a failed or unconfirmed stop throws and keeps the session, so a later request can
// try again. With force the session is dropped even when the exit was not seen.
async::Future<void> DesktopCoreLifecycle::stopSession(std::int64_t revision, bool forced) {
  if (!session_) co_return;
  // Leaving the running state first keeps the disconnect caused by this stop from being reported
  // as a lost core.
  publish(DesktopCoreStopping{});
  const DesktopCoreSession session = *session_;
  if (!disconnect_)
    disconnect_ = std::make_shared<DisconnectSignal>(DisconnectSignal{session.generation, {}});
  auto signal = disconnect_;
  CoreProcessStopResult result;
  std::exception_ptr error;
  try {
    result = co_await session.lease->stop(timeouts_.stop);
  } catch (...) {
    error = std::current_exception();
  }
  if (error) {
    if (isA<DesktopCoreFailure>(error)) std::rethrow_exception(error);
    if (!forced)
      throw DesktopCoreFailure(lifecycle_code::kStopFailed, DesktopCorePhase::stopping, revision)
          .withSession(session)
          .withCause(error);
    session_.reset();
    disconnect_.reset();
    co_return;
  }
  if (!result.exited) {
    if (!forced)
      throw DesktopCoreFailure(lifecycle_code::kExitUnconfirmed, DesktopCorePhase::stopping,
                               revision)
          .withSession(session);
    if (closing_) session.lease->kill();
    session_.reset();
    disconnect_.reset();
    co_return;
  }
  // The exit can be seen before the matching disconnect event is delivered, so events already
  // queued get one turn to arrive.
  if (!signal->fired.isCompleted()) co_await firstOf(signal->fired.future(), nextTurn());
  const bool disconnected = signal->fired.isCompleted();
  session_.reset();
  disconnect_.reset();
  // With no disconnect seen, the transport may still hold the old process's connection, so the
  // next start gets a new one. During a close the binding is about to be closed anyway.
  if (!disconnected && !closing_) co_await binding_->replace(transportFactory_());
}

// Success clears the lease. An error or a missing exit is thrown and the lease kept, unless
// forced, when it is given up.
async::Future<void> DesktopCoreLifecycle::stopUnconfirmed(bool forced) {
  auto lease = unconfirmed_;
  CoreProcessStopResult result;
  std::exception_ptr error;
  try {
    result = co_await lease->stop(timeouts_.stop);
  } catch (...) {
    error = std::current_exception();
  }
  if (error && !forced) std::rethrow_exception(error);
  if (!error && !result.exited && closing_) lease->kill();
  if (error || result.exited || forced) {
    unconfirmed_.reset();
    co_return;
  }
  throw DesktopCoreFailure(lifecycle_code::kExitUnconfirmed, DesktopCorePhase::stopping,
                           latest_.revision)
      .withLease(*lease);
}

void DesktopCoreLifecycle::onBindingEvent(const DesktopTransportEvent& event) {
  const auto* disconnected = std::get_if<TransportDisconnected>(&event);
  // The generation ties the event to one connection: with a signal for generation 3, a late
  // disconnect of generation 2 is ignored.
  if (disconnected && disconnect_ && disconnect_->generation == disconnected->generation)
    disconnect_->fired.setValue();
  if (!std::holds_alternative<DesktopCoreRunning>(state_) || !session_) return;
  if (disconnected && disconnected->generation == session_->generation) {
    auto cause = disconnected->error
                     ? std::make_exception_ptr(std::runtime_error(*disconnected->error))
                     : std::exception_ptr{};
    lostCore(*session_, cause, lifecycle_code::kUnexpectedDisconnect, {});
  } else if (const auto* failed = std::get_if<TransportFailed>(&event)) {
    lostCore(*session_, failed->error, lifecycle_code::kTransportFailed, failed->stackTrace);
  }
}

void DesktopCoreLifecycle::lostCore(const DesktopCoreSession& session, std::exception_ptr cause,
                                    const char* code, std::string trace) {
  if ((cleanup_ && !cleanup_->isReady()) || !session_ || session_->id != session.id) return;
  // The argument may refer to the stored session itself, which the reset below destroys, so a copy
  // is needed.
  const DesktopCoreSession lost = *session_;
  session_.reset();
  disconnect_.reset();
  auto failure = DesktopCoreFailure(code, DesktopCorePhase::running, revision_)
                     .withSession(lost)
                     .withCause(cause, trace);
  publish(DesktopCoreFailed{});
  if (!failures_.isClosed()) failures_.add(failure);
  cleanup_ = cleanUpLost(lost.lease);
}

async::Future<void> DesktopCoreLifecycle::cleanUpLost(std::shared_ptr<CoreProcessLease> lease) {
  auto alive = alive_;
  bool exited = false;
  try {
    exited = (co_await lease->stop(timeouts_.stop)).exited;
  } catch (...) {
    exited = false;
  }
  // A stop that threw counts as an exit not seen.
  if (*alive && !exited) unconfirmed_ = lease;
}

bool DesktopCoreLifecycle::satisfies(Achievement achievement, Target target) {
  switch (target) {
    case Target::running:
      return achievement == Achievement::runningExisting ||
             achievement == Achievement::runningFresh;
    case Target::restarted:
      // An existing run is not enough here, since a restart needs a new process.
      return achievement == Achievement::runningFresh;
    case Target::stopped:
      return achievement == Achievement::idle;
    case Target::closed:
      return achievement == Achievement::closed;
  }
  return false;
}

void DesktopCoreLifecycle::completeUpTo(const Intent& intent) {
  auto isRun = [](Target t) { return t == Target::running || t == Target::restarted; };
  while (!pending_.empty() && pending_.front().intent.revision <= intent.revision) {
    Pending command = std::move(pending_.front());
    pending_.pop_front();
    // With start 1 and restart 2 queued, completing 2 marks 1 as coalesced and 2 as applied. With
    // start 1 and close 2, 1 is superseded.
    CoreLifecycleOutcome outcome = CoreLifecycleOutcome::superseded;
    if (command.intent.revision == intent.revision)
      outcome = CoreLifecycleOutcome::applied;
    else if ((isRun(command.intent.target) && isRun(intent.target)) ||
             command.intent.target == intent.target)
      outcome = CoreLifecycleOutcome::coalesced;
    command.completer.setValue(CoreLifecycleResult{outcome});
  }
}

void DesktopCoreLifecycle::failUpTo(std::int64_t revision, const DesktopCoreFailure& failure) {
  while (!pending_.empty() && pending_.front().intent.revision <= revision) {
    pending_.front().completer.setException(failure);
    pending_.pop_front();
  }
}

void DesktopCoreLifecycle::publish(DesktopCoreState state) {
  // Stored first, so a listener that reads the current state sees the one it is being told about.
  state_ = state;
  if (!states_.isClosed()) states_.add(std::move(state));
}

}  // namespace tw::core
