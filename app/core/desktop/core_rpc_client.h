// CoreRpcClient: calls to the core as frames on the socket, answers matched by id, with two
// deadlines.
#pragma once

// Ids are the decimal text of a counter starting at "1", never reused. A call ends by
// its time-out when the core sent no response frame at all for a whole time-out (any
// answer to any call pushes the idle deadline back), and in any case at the hard limit,
// min(3 x time-out, time-out + 30 s) after it started. A timed-out call logs one warning
// and yields nothing. Spilled answers are read off the event loop. Pushed "message"
// callbacks go to the event sink (the run's CoreEventManager by default).

#include <any>
#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "core/core_frames.h"
#include "core/core_method.h"
#include "core/core_method_exception.h"
#include "core/core_spill.h"
#include "core/desktop/desktop_core_transport_binding.h"
#include "models/app/core_event.h"
#include "platform/async/scheduler.h"

namespace tw::core {

// A call's result: the JSON value, or records when a spilled answer was converted.
struct CoreResult {
  Json value;
  std::any model;
};

// Throws when a result is not of the type the caller expects.
using ResultCheck = std::function<void(const CoreResult&)>;

class CoreRpcClient {
 public:
  static constexpr async::Duration kDefaultTimeout = std::chrono::seconds(180);
  static constexpr async::Duration kConnectWaitCap = std::chrono::seconds(10);
  static constexpr async::Duration kGracePeriod = std::chrono::seconds(30);

  struct Options {
    SpillFolder spillFolder;                   // empty: the data directory's "responses"
    std::function<void(CoreEvent)> eventSink;  // empty: coreEventManager().sendEvent
  };

  explicit CoreRpcClient(DesktopCoreTransportBinding& binding, Options options = {});
  ~CoreRpcClient();
  CoreRpcClient(const CoreRpcClient&) = delete;
  CoreRpcClient& operator=(const CoreRpcClient&) = delete;

  // Nothing (nullopt) when the call timed out; throws CoreMethodException on failure.
  async::Future<std::optional<CoreResult>> invoke(
      CoreMethod method, Json arguments = nullptr,
      std::optional<async::Duration> timeout = std::nullopt, ResultCheck check = {});
  // Fails the pending calls with "Core RPC client is closed"; every call returns the same
  // completion.
  async::Future<void> close();

  bool isClosed() const { return closed_.has_value(); }
  std::size_t pendingCount() const { return pending_.size(); }
  const SpillFolder& spillFolder() const { return spillFolder_; }

 private:
  struct Pending {
    async::Promise<CoreResult> completer;
    CoreMethod method;
  };

  void onFrame(const Frame& bytes);
  void onTransportEvent(const DesktopTransportEvent& event);
  void handleResponse(CoreMethodResponse response);
  void handleCallback(const CoreMethodCall& call);
  void failPending(const CoreMethodException& error);
  static void complete(const async::Promise<CoreResult>& completer, CoreMethodResponse response);

  DesktopCoreTransportBinding& binding_;
  SpillFolder spillFolder_;
  std::function<void(CoreEvent)> eventSink_;
  async::Scheduler& scheduler_;
  std::map<std::string, Pending> pending_;
  Subscription frames_;
  Subscription events_;
  std::uint64_t counter_ = 0;
  std::optional<async::Future<void>> closed_;
  async::TimePoint lastResponse_;
};

}  // namespace tw::core
