/*
 * Matches calls to the core with their answers over one transport binding. invoke() registers a
 * pending entry under a fresh id, waits for a connection, sends the call and waits for the entry's
 * promise. Incoming frames either complete such an entry or carry events to the sink, while a
 * disconnect, a transport failure or close() fails whatever is pending. The time of the latest
 * response is shared by all calls, so a busy core gets more patience than a silent one.
 */
#include "core_rpc_client.h"

#include "base/common_print.h"
#include "core/core_event_manager.h"
#include "platform/async/combinators.h"
#include "platform/async/errors.h"
#include "platform/async/log_sink.h"

namespace tw::core {
namespace {

using std::chrono::duration_cast;
using std::chrono::milliseconds;

std::string unableToSend(CoreMethod method) {
  return "Unable to send " + std::string(coreMethodName(method)) + " to Core";
}

}  // namespace

// Must run where a current scheduler exists, because Scheduler::require() asks for one. The
// binding is held by reference and has to outlive the client.
CoreRpcClient::CoreRpcClient(DesktopCoreTransportBinding& binding, Options options)
    : binding_(binding),
      spillFolder_(options.spillFolder.empty() ? defaultSpillFolder()
                                               : std::move(options.spillFolder)),
      eventSink_(std::move(options.eventSink)),
      scheduler_(async::Scheduler::require()) {
  if (!eventSink_)
    eventSink_ = [](CoreEvent event) { coreEventManager().sendEvent(std::move(event)); };
  frames_ = binding_.frames().listen(
      [this](const Frame& frame) { onFrame(frame); },
      [](std::exception_ptr error) {
        // A stream error is logged and fails no call; pending calls are failed from
        // onTransportEvent.
        commonPrint().log("Transport data stream error: " + async::describeError(error),
                          LogLevel::debug);
      });
  events_ = binding_.events().listen(
      [this](const DesktopTransportEvent& event) { onTransportEvent(event); });
  lastResponse_ = scheduler_.now();
}

CoreRpcClient::~CoreRpcClient() {
  // Both listeners capture this, so they must be cancelled before the members go away.
  frames_.cancel();
  events_.cancel();
}

// Ends in one of three ways: the result, an empty optional after a time-out, or a
// CoreMethodException for any other failure.
async::Future<std::optional<CoreResult>> CoreRpcClient::invoke(
    CoreMethod method, Json arguments, std::optional<async::Duration> timeout, ResultCheck check) {
  if (closed_) throw CoreMethodException(code::kTransportDisconnected, "Core RPC client is closed");
  // Ids count up from "1" and are not reused, so a late answer cannot be taken for that of a newer
  // call.
  const std::string id = std::to_string(++counter_);
  async::Promise<CoreResult> completer;
  const auto answered = completer.future();
  // Registered before the wait for a connection, so that failPending can also end a call that has
  // not been sent yet.
  pending_.emplace(id, Pending{completer, method});
  const async::Duration limit = timeout.value_or(kDefaultTimeout);
  const async::TimePoint start = scheduler_.now();

  std::optional<CoreResult> result;
  // Failures are kept until after the try block, so the entry is erased on every outcome before
  // anything is thrown.
  std::exception_ptr failure;
  bool timedOut = false;
  try {
    // Wait for a connection, unless the call is failed meanwhile (a disconnect, close).
    async::Promise<bool> first;
    // Two outcomes race for first: the connection gives true or its error, and an early end of the
    // call gives false.
    binding_.waitUntilConnected(std::min(kConnectWaitCap, limit)).onDone([first](const auto& wait) {
      if (wait.hasError())
        first.setError(wait.error());
      else
        first.setValue(true);
    });
    answered.onDone([first](const auto&) { first.setValue(false); });
    const bool connected = co_await first.future();
    if (!connected) {
      // Nothing was sent; awaiting the call's own future rethrows the error it was failed with.
      result = co_await answered;
    } else {
      // Time spent connecting counts towards the limit, so a call that has used it up is not sent.
      if (scheduler_.now() - start >= limit)
        throw async::TimeoutException("Core method " + std::string(coreMethodName(method)) +
                                      " timed out");
      const std::string frame = CoreMethodCall{id, method, std::move(arguments)}.encode();
      binding_.send(reinterpret_cast<const std::uint8_t*>(frame.data()), frame.size());

      // Responses to other calls can extend the wait, but not beyond this cap: with a limit of 2
      // seconds it is at most 6 seconds after the start.
      const auto hard = std::min(limit * 3, limit + kGracePeriod);
      while (!result) {
        const auto now = scheduler_.now();
        const auto callElapsed = now - start;
        // Idle time runs from the latest response or the start of this call, whichever is later.
        // With a limit of 10 seconds, a response 4 seconds ago leaves 6, even if the call is 9
        // seconds old. If the last response came an hour ago and the call is 1 second old, 9
        // seconds are left and not none.
        const auto idleLeft = limit - std::min(now - lastResponse_, callElapsed);
        const auto hardLeft = hard - callElapsed;
        const auto left = std::min<std::chrono::nanoseconds>(idleLeft, hardLeft);
        if (left < std::chrono::microseconds(1))
          throw async::TimeoutException("Core method " + std::string(coreMethodName(method)) +
                                        " timed out");
        try {
          // Rounded up to whole milliseconds: a remainder of 0.3 ms would otherwise become a wait
          // of zero and the loop would spin.
          result = co_await async::withTimeout(answered, std::chrono::ceil<milliseconds>(left),
                                               "wait", scheduler_);
        } catch (const async::TimeoutException&) {
          // Another response may have moved the idle deadline: compute again.
        }
      }
      // Skipped when there is neither a value nor a model. An exception thrown by the check goes
      // through the catches below, so one that is not a CoreMethodException surfaces as
      // transport_error.
      if (check && (!result->value.is_null() || result->model.has_value())) check(*result);
    }
  } catch (const async::TimeoutException&) {
    timedOut = true;
  } catch (const CoreMethodException&) {
    failure = std::current_exception();
  } catch (const std::exception& e) {
    failure = std::make_exception_ptr(
        CoreMethodException(code::kTransportError, unableToSend(method), Json(e.what())));
  } catch (...) {
    failure = std::make_exception_ptr(
        CoreMethodException(code::kTransportError, unableToSend(method), Json("unknown failure")));
  }
  // Does nothing if the response already removed the entry. After a time-out it makes a late
  // answer unknown, so handleResponse discards its file.
  pending_.erase(id);
  if (timedOut) {
    const auto elapsed = duration_cast<milliseconds>(scheduler_.now() - start).count();
    commonPrint().log("Core method " + std::string(coreMethodName(method)) + " timed out after " +
                          std::to_string(elapsed) + "ms",
                      LogLevel::warning);
    co_return std::nullopt;
  }
  if (failure) std::rethrow_exception(failure);
  co_return result;
}

async::Future<void> CoreRpcClient::close() {
  if (closed_) return *closed_;
  // Set before the pending calls fail, so a call made in reaction to that failure is refused at
  // once. A repeated close returns the same future.
  closed_ = async::makeReadyFuture();
  failPending(CoreMethodException(code::kTransportDisconnected, "Core RPC client is closed"));
  frames_.cancel();
  events_.cancel();
  return *closed_;
}

void CoreRpcClient::onFrame(const Frame& bytes) {
  try {
    Json object = decodeFrameObject(bytes);
    // The core's own calls carry "method" and answers do not; that alone tells the two apart.
    if (object.contains("method"))
      handleCallback(CoreMethodCall::fromJson(object));
    else
      handleResponse(CoreMethodResponse::fromJson(std::move(object)));
  } catch (const std::exception& e) {
    // A bad frame is logged and dropped, and later frames are still handled.
    commonPrint().log(std::string("Failed to parse transport data: ") + e.what(), LogLevel::error);
  }
}

void CoreRpcClient::handleResponse(CoreMethodResponse response) {
  // Any response counts as a sign of life, even one with an unknown id or an error; callbacks do
  // not.
  lastResponse_ = scheduler_.now();
  std::optional<Pending> entry;
  if (response.id) {
    if (const auto it = pending_.find(*response.id); it != pending_.end()) {
      entry = std::move(it->second);
      pending_.erase(it);
    }
  }
  // Nobody waits for this answer any more, so a file it names has to be deleted here or it would
  // stay in the folder.
  if (!entry || entry->completer.isCompleted()) {
    discardSpilledResponse(spillFolder_, response);
    return;
  }
  if (!response.file) return complete(entry->completer, std::move(response));
  // The entry is gone while the file is read, so a disconnect now cannot fail this call.
  resolveSpilledResponse(spillFolder_, std::move(response), entry->method)
      .onDone([completer = entry->completer](const async::Future<CoreMethodResponse>& resolved) {
        // Captures the promise and not the client, so finishing the read does not depend on the
        // client still existing.
        if (resolved.hasError())
          completer.setError(resolved.error());
        else
          complete(completer, resolved.value());
      });
}

void CoreRpcClient::complete(const async::Promise<CoreResult>& completer,
                             CoreMethodResponse response) {
  // The call may have been completed while a spilled file was being read; the first outcome
  // stands.
  if (completer.isCompleted()) return;
  // An error takes precedence, and any result sent along with it is dropped.
  if (response.error)
    completer.setException(CoreMethodException(response.error->code, response.error->message,
                                               response.error->details));
  else
    completer.setValue(CoreResult{std::move(response.result), std::move(response.model)});
}

// message is the one method the core may call here; it can carry several events, which reach the
// sink in order.
void CoreRpcClient::handleCallback(const CoreMethodCall& call) {
  if (call.method != CoreMethod::message) {
    commonPrint().log("Unknown core callback method: " + std::string(coreMethodName(call.method)),
                      LogLevel::warning);
    return;
  }
  for (auto& event : coreEventsOf(call.arguments)) eventSink_(std::move(event));
}

void CoreRpcClient::onTransportEvent(const DesktopTransportEvent& event) {
  // Other transport events leave the pending calls untouched.
  if (std::holds_alternative<TransportDisconnected>(event))
    failPending(CoreMethodException(code::kTransportDisconnected, "Core transport disconnected"));
  else if (const auto* failed = std::get_if<TransportFailed>(&event))
    failPending(CoreMethodException(code::kTransportError, "Core transport failed",
                                    Json(failed->errorText())));
}

void CoreRpcClient::failPending(const CoreMethodException& error) {
  // The map is emptied before any promise completes, because a resumed call may erase its id or
  // add a new one and would disturb the loop. clear() is needed since a moved-from map has no
  // specified content.
  auto pending = std::move(pending_);
  pending_.clear();
  for (auto& [id, entry] : pending)
    if (!entry.completer.isCompleted()) entry.completer.setException(error);
}

}  // namespace tw::core
