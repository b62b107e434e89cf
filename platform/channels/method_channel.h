// MethodChannel: one named channel seen from one side: register handlers, invoke the other side.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>

#include "platform/async/future.h"
#include "platform/channels/messenger.h"
#include "platform/channels/method_error.h"
#include "platform/channels/value.h"

namespace tw::channels {

// The host side registers handlers per method and sends events; the client side invokes and
// may register handlers for the host's events. A handler takes the arguments and returns a
// Value, a Future<Value> or nothing (null). Its failures reach the caller as:
// MethodError and NotImplementedError unchanged; ArgumentError as MethodError "bad_args" with
// the message "<method>: <key>"; anything else as MethodError "error" with its text.
// A method without handler answers NotImplementedError. Destroying the channel unregisters it.
class MethodChannel {
 public:
  MethodChannel(Messenger& messenger, std::string name, Side side);
  ~MethodChannel();
  MethodChannel(const MethodChannel&) = delete;
  MethodChannel& operator=(const MethodChannel&) = delete;

  static std::unique_ptr<MethodChannel> host(Messenger& m, std::string name) {
    return std::make_unique<MethodChannel>(m, std::move(name), Side::host);
  }
  static std::unique_ptr<MethodChannel> client(Messenger& m, std::string name) {
    return std::make_unique<MethodChannel>(m, std::move(name), Side::client);
  }

  template <class F>
  void on(const std::string& method, F handler) {
    handlers_[method] =
        [handler = std::move(handler)](const Value& args) mutable -> async::Future<Value> {
      using R = std::invoke_result_t<F&, const Value&>;
      if constexpr (std::is_void_v<R>) {
        handler(args);
        return async::makeReadyFuture(Value());
      } else if constexpr (std::is_same_v<R, async::Future<Value>>) {
        return handler(args);
      } else {
        return async::makeReadyFuture(Value(handler(args)));
      }
    };
  }
  void remove(const std::string& method) { handlers_.erase(method); }

  // Calls `method` on the other side.
  async::Future<Value> invoke(const std::string& method, Value arguments = {});
  // Calls `method` on the other side and drops the answer (events that expect no reply);
  // a missing receiver is not an error.
  void notify(const std::string& method, Value arguments = {});

  const std::string& name() const { return name_; }
  Side side() const { return side_; }

 private:
  async::Future<Value> dispatch(const MethodCall& call);

  Messenger& messenger_;
  std::string name_;
  Side side_;
  std::unordered_map<std::string, std::function<async::Future<Value>(const Value&)>> handlers_;
  std::shared_ptr<char> life_ = std::make_shared<char>();
};

}  // namespace tw::channels
