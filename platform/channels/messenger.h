// Messenger: the in-process switchboard that carries method calls between host and client sides.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/async/future.h"
#include "platform/async/scheduler.h"
#include "platform/channels/value.h"

namespace tw::channels {

struct MethodCall {
  std::string method;
  Value arguments;
};

enum class Side { host, client };

using MethodHandler = std::function<async::Future<Value>(const MethodCall&)>;

// The host program makes one and hands it to the App. A call is delivered as a posted task on
// the messenger's scheduler (never inline), so neither side re-enters the other; the answer
// completes the caller's future on the caller's scheduler. send() is safe from any thread;
// setHandler only on the messenger's thread.
class Messenger {
 public:
  explicit Messenger(async::Scheduler& scheduler = async::Scheduler::require());
  ~Messenger();
  Messenger(const Messenger&) = delete;
  Messenger& operator=(const Messenger&) = delete;

  // Installs the handler for calls arriving at `side` of `channel`; null removes it.
  void setHandler(Side side, const std::string& channel, MethodHandler handler);
  bool hasHandler(Side side, const std::string& channel) const;
  // Fails with NotImplementedError when nothing handles the channel at `to`.
  async::Future<Value> send(Side to, const std::string& channel, MethodCall call);

 private:
  struct Core;
  std::shared_ptr<Core> core_;
};

}  // namespace tw::channels
