// StatusManagerState: the toasts on screen and waiting for room, their hide timers and the freeze
// while one is dragged.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "models/app/view_states.h"
#include "platform/async/scheduler.h"
#include "platform/async/timer.h"
#include "platform/state/container.h"
#include "platform/state/subscription.h"

namespace tw {

// One toast on screen; an invisible one is still fading out and leaves the list through
// removeMessage.
struct MessageEntry {
  CommonMessage message;
  bool visible = true;
  bool swiped = false;
  bool operator==(const MessageEntry&) const = default;
};

// Newest first. Never mutated once published: every change publishes a new list.
using MessageEntries = std::shared_ptr<const std::vector<MessageEntry>>;

class StatusManagerState {
 public:
  static constexpr int kMaxVisible = 4;
  static constexpr int kMaxVisibleCompact = 2;
  static constexpr std::size_t kMaxWaiting = 8;
  static constexpr std::chrono::milliseconds kActionMinimum{6000};

  // Asked each time the queue is processed: true while the compact (mobile) layout is active.
  using CompactLayout = std::function<bool()>;
  using EntriesListener = std::function<void(const MessageEntries&)>;
  using IdSource = std::function<std::string()>;

  // A null compact reader means the wide layout. Timers run on `scheduler`.
  explicit StatusManagerState(CompactLayout compact = {},
                              async::Scheduler& scheduler = async::Scheduler::require());
  ~StatusManagerState();
  StatusManagerState(const StatusManagerState&) = delete;
  StatusManagerState& operator=(const StatusManagerState&) = delete;

  // The compact flag from the container's isMobileViewProvider; the container must outlive the
  // reader.
  static CompactLayout compactFrom(state::Container& container);

  // The one public entry; an empty text is ignored.
  void message(const std::string& text,
               std::optional<MessageActionState> actionState = std::nullopt,
               MessageLevel level = MessageLevel::info);

  // The view's operations on one toast; an id that is no longer shown or waiting changes nothing.
  void cancelMessage(const std::string& id, bool swiped = false);
  void setDragging(const std::string& id, bool dragging);
  // The toast's hide transition has played out.
  void removeMessage(const std::string& id);

  // Cancels every timer and drops the queue; later calls, late view callbacks included, do nothing.
  void dispose();
  bool disposed() const { return disposed_; }

  static std::chrono::milliseconds resolveDuration(MessageLevel level,
                                                   const std::optional<MessageActionState>& action);
  // Twins have the same text and level; action and duration do not count.
  static bool isSameMessage(const CommonMessage& a, const CommonMessage& b);

  const MessageEntries& entries() const { return entries_; }
  // Calls fn after every published change (not now); the subscription ends the listening.
  [[nodiscard]] state::Subscription listen(EntriesListener fn);

  // Inspection, oldest first.
  std::vector<CommonMessage> waiting() const { return {waiting_.begin(), waiting_.end()}; }
  bool hasTimer(const std::string& id) const { return timers_.count(id) != 0; }
  std::size_t timerCount() const { return timers_.size(); }
  const std::optional<std::string>& draggingId() const { return draggingId_; }

  // Ids are fresh UUID v4 texts unless a test hands in its own source.
  void setIdSource(IdSource source) { idSource_ = std::move(source); }

 private:
  bool mergeMessage(const CommonMessage& incoming);
  void trimBuffer();
  void processQueue();
  void startTimer(const CommonMessage& message);
  void hideMessage(const std::string& id, bool swiped = false);
  void resumeTimers();
  void cancelAllTimers();
  void publish(std::vector<MessageEntry> next);
  int visibleLimit() const;

  CompactLayout compact_;
  async::Scheduler& scheduler_;
  IdSource idSource_;
  MessageEntries entries_;
  std::deque<CommonMessage> waiting_;
  std::map<std::string, async::Timer> timers_;
  std::optional<std::string> draggingId_;
  bool disposed_ = false;

  std::map<std::uint64_t, EntriesListener> listeners_;
  std::uint64_t nextListener_ = 0;
  std::shared_ptr<char> life_ = std::make_shared<char>();
};

}  // namespace tw
