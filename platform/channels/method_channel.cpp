// Dispatch of calls to per-method handlers and the mapping of their failures.
#include "platform/channels/method_channel.h"

namespace tw::channels {
namespace {

// Registers one messenger handler for a channel and side, and dispatches each arriving call by
// method name through handlers_. A handler can fail by throwing or through its future; both ways
// pass through toChannelError, so the caller sees the same mapping. Outgoing calls go to the
// opposite side under the same channel name, and notify is an invoke whose future is ignored.
std::exception_ptr toChannelError(const std::string& method, std::exception_ptr e) {
  // Rethrowing gives access to the type behind the pointer. The specific catches must precede
  // std::exception, from which those types derive.
  try {
    std::rethrow_exception(e);
  } catch (const MethodError&) {
    return e;
  } catch (const NotImplementedError&) {
    return e;
  } catch (const ArgumentError& a) {
    // For method "open" and key "id" the message is "open: id".
    return std::make_exception_ptr(MethodError("bad_args", method + ": " + a.key()));
  } catch (const std::exception& other) {
    return std::make_exception_ptr(MethodError("error", std::string(other.what())));
  } catch (...) {
    return std::make_exception_ptr(MethodError("error", std::string("unknown failure")));
  }
}

Side other(Side s) { return s == Side::host ? Side::client : Side::host; }

}  // namespace

MethodChannel::MethodChannel(Messenger& messenger, std::string name, Side side)
    : messenger_(messenger), name_(std::move(name)), side_(side) {
  std::weak_ptr<char> alive = life_;
  messenger_.setHandler(side_, name_, [this, alive](const MethodCall& call) {
    if (alive.expired())
      return async::makeFailedFuture<Value>(NotImplementedError(name_, call.method));
    return dispatch(call);
  });
}

MethodChannel::~MethodChannel() { messenger_.setHandler(side_, name_, nullptr); }

async::Future<Value> MethodChannel::dispatch(const MethodCall& call) {
  auto it = handlers_.find(call.method);
  // An unknown method gives a failed future rather than a throw, so it looks like a channel nobody
  // handles.
  if (it == handlers_.end())
    return async::makeFailedFuture<Value>(NotImplementedError(name_, call.method));
  async::Future<Value> result;
  try {
    result = it->second(call.arguments);
  } catch (...) {
    return async::makeFailedFuture<Value>(toChannelError(call.method, std::current_exception()));
  }
  // Copied because the handler's future may fail after call is gone.
  const std::string method = call.method;
  return result.catchError([method](std::exception_ptr e) -> Value {
    // The callback never returns a Value: it always throws the mapped error, so the failure is
    // translated rather than replaced by a result.
    std::rethrow_exception(toChannelError(method, e));
  });
}

async::Future<Value> MethodChannel::invoke(const std::string& method, Value arguments) {
  return messenger_.send(other(side_), name_, MethodCall{method, std::move(arguments)});
}

void MethodChannel::notify(const std::string& method, Value arguments) {
  invoke(method, std::move(arguments)).ignore();
}

}  // namespace tw::channels
