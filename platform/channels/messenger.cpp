// Delivery of method calls through the messenger.
#include "platform/channels/messenger.h"

#include "platform/channels/method_error.h"

namespace tw::channels {

// Routes a call to the handler registered for its side and channel, and completes the caller's
// future from the handler's. send only posts a task; the lookup happens when that task runs, so a
// handler installed after send but before delivery still gets the call. The handlers sit in a
// shared Core that pending tasks hold weakly, which lets them notice that the messenger is gone.
struct Messenger::Core {
  explicit Core(async::Scheduler& s) : scheduler(s) {}
  async::Scheduler& scheduler;
  std::map<std::pair<Side, std::string>, MethodHandler> handlers;
};

Messenger::Messenger(async::Scheduler& scheduler) : core_(std::make_shared<Core>(scheduler)) {}

Messenger::~Messenger() = default;

void Messenger::setHandler(Side side, const std::string& channel, MethodHandler handler) {
  if (handler) {
    // A side and channel pair has one handler; a second one replaces the first.
    core_->handlers[{side, channel}] = std::move(handler);
  } else {
    core_->handlers.erase({side, channel});
  }
}

bool Messenger::hasHandler(Side side, const std::string& channel) const {
  return core_->handlers.contains({side, channel});
}

async::Future<Value> Messenger::send(Side to, const std::string& channel, MethodCall call) {
  async::Promise<Value> answer;
  auto out = answer.future();
  std::weak_ptr<Core> weak = core_;
  core_->scheduler.link()->post([weak, answer, to, channel, call = std::move(call)]() mutable {
    auto core = weak.lock();
    if (!core) {
      // The messenger went away before delivery, so the caller gets the same failure as for a
      // channel without a handler.
      answer.setException(NotImplementedError(channel, call.method));
      return;
    }
    auto it = core->handlers.find({to, channel});
    if (it == core->handlers.end()) {
      answer.setException(NotImplementedError(channel, call.method));
      return;
    }
    // Copy: the handler may replace itself while it runs.
    MethodHandler handler = it->second;
    async::Future<Value> result;
    try {
      result = handler(call);
    } catch (...) {
      // A direct throw becomes a failed future, so it reaches the caller through the same onDone
      // as a later failure.
      result = async::makeFailedFuture<Value>(std::current_exception());
    }
    // Keeps its own copy of answer, because this task may end before the handler's future
    // completes.
    result.onDone([answer](const async::Future<Value>& r) {
      if (auto e = r.error()) {
        answer.setError(e);
      } else {
        answer.setValue(r.value());
      }
    });
  });
  return out;
}

}  // namespace tw::channels
