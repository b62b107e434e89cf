/*
 * Takes toasts in through message(), keeps those without room in waiting_ and shows the others in
 * entries_, a list that is replaced, not edited, at each change. processQueue() moves toasts from
 * one to the other and has to run after whatever frees a slot or ends a drag. A timer or a cancel
 * only marks a toast invisible; it leaves the list when the view calls removeMessage(). While
 * draggingId_ is set, no hide timer runs and nothing moves from the queue to the screen.
 */
#include "manager/status_manager.h"

#include <QUuid>
#include <algorithm>

#include "base/common_print.h"
#include "providers/app/runtime_providers.h"

namespace tw {

namespace {

std::string randomUuid() {
  return QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
}

}  // namespace

StatusManagerState::StatusManagerState(CompactLayout compact, async::Scheduler& scheduler)
    : compact_(std::move(compact)),
      scheduler_(scheduler),
      idSource_(randomUuid),
      entries_(std::make_shared<const std::vector<MessageEntry>>()) {}

StatusManagerState::~StatusManagerState() { dispose(); }

StatusManagerState::CompactLayout StatusManagerState::compactFrom(state::Container& container) {
  return [&container] { return container.read(isMobileViewProvider); };
}

// An action lifts the shorter times to 6 s: info goes up from 3 s and warning from 5 s, while an
// error has 6 s already.
std::chrono::milliseconds StatusManagerState::resolveDuration(
    MessageLevel level, const std::optional<MessageActionState>& action) {
  using namespace std::chrono_literals;
  std::chrono::milliseconds byLevel = 3s;
  switch (level) {
    case MessageLevel::info:
    case MessageLevel::success:
      byLevel = 3s;
      break;
    case MessageLevel::warning:
      byLevel = 5s;
      break;
    case MessageLevel::error:
      byLevel = 6s;
      break;
  }
  // The user needs time to read the text and reach the button.
  if (action && byLevel < kActionMinimum) return kActionMinimum;
  return byLevel;
}

bool StatusManagerState::isSameMessage(const CommonMessage& a, const CommonMessage& b) {
  return a.text == b.text && a.level == b.level;
}

void StatusManagerState::message(const std::string& text,
                                 std::optional<MessageActionState> actionState,
                                 MessageLevel level) {
  if (text.empty() || disposed_) return;
  CommonMessage m;
  m.id = idSource_();
  m.text = text;
  m.level = level;
  m.duration = resolveDuration(level, actionState);
  m.actionState = std::move(actionState);
  commonPrint().log("message: " + text);
  if (mergeMessage(m)) return;
  waiting_.push_back(std::move(m));
  trimBuffer();
  processQueue();
}

// Returns true when the incoming toast needs no place of its own. A visible twin takes over its
// action and duration; a waiting twin stays as it was and the incoming one is dropped. A twin that
// is already fading does not count, so the message is queued afresh.
bool StatusManagerState::mergeMessage(const CommonMessage& incoming) {
  const auto& current = *entries_;
  auto twin = std::find_if(current.begin(), current.end(), [&](const MessageEntry& e) {
    return e.visible && isSameMessage(e.message, incoming);
  });
  if (twin != current.end()) {
    std::vector<MessageEntry> next = current;
    MessageEntry& target = next[static_cast<std::size_t>(twin - current.begin())];
    CommonMessage merged = incoming;
    // The old id keeps the toast's identity for the view, and lets startTimer() find the running
    // timer and restart it in full.
    merged.id = target.message.id;
    target.message = merged;
    publish(std::move(next));
    startTimer(merged);
    return true;
  }
  return std::any_of(waiting_.begin(), waiting_.end(),
                     [&](const CommonMessage& w) { return isSameMessage(w, incoming); });
}

void StatusManagerState::trimBuffer() {
  // The newest toast can be the victim itself: with eight errors waiting, an info toast added as
  // the ninth is the first non-error found and goes.
  while (waiting_.size() > kMaxWaiting) {
    auto victim = std::find_if(waiting_.begin(), waiting_.end(), [](const CommonMessage& m) {
      return m.level != MessageLevel::error;
    });
    // Errors are kept over anything else; only a queue of errors loses one of them.
    waiting_.erase(victim == waiting_.end() ? waiting_.begin() : victim);
  }
}

int StatusManagerState::visibleLimit() const {
  return compact_ && compact_() ? kMaxVisibleCompact : kMaxVisible;
}

void StatusManagerState::processQueue() {
  if (disposed_ || draggingId_) return;
  while (!waiting_.empty()) {
    const MessageEntries snapshot = entries_;  // hideMessage below publishes a new list
    const auto& current = *snapshot;
    // Fading toasts hold no slot, so the list can be longer than the limit.
    const auto shown = std::count_if(current.begin(), current.end(),
                                     [](const MessageEntry& e) { return e.visible; });
    CommonMessage next;
    if (shown < visibleLimit()) {
      next = std::move(waiting_.front());
      waiting_.pop_front();
    } else {
      // With no free slot only an error gets in, by pushing out a shown non-error. If the shown
      // toasts are all errors, it waits like the others.
      auto error = std::find_if(waiting_.begin(), waiting_.end(), [](const CommonMessage& m) {
        return m.level == MessageLevel::error;
      });
      if (error == waiting_.end()) return;
      // Newest first, so the oldest shown non-error is the last one.
      auto oldest = std::find_if(current.rbegin(), current.rend(), [](const MessageEntry& e) {
        return e.visible && e.message.level != MessageLevel::error;
      });
      if (oldest == current.rend()) return;
      const std::string displaced = oldest->message.id;
      // The error leaves waiting_ before hideMessage() publishes, since a listener may call back
      // in and change the queue.
      next = std::move(*error);
      waiting_.erase(error);
      hideMessage(displaced);
    }
    // Built from entries_ and not from snapshot, where a displaced toast is still visible.
    std::vector<MessageEntry> list;
    list.reserve(entries_->size() + 1);
    list.push_back(MessageEntry{next, true, false});
    list.insert(list.end(), entries_->begin(), entries_->end());
    publish(std::move(list));
    startTimer(next);
  }
}

void StatusManagerState::startTimer(const CommonMessage& message) {
  if (auto it = timers_.find(message.id); it != timers_.end()) {
    it->second.cancel();
    timers_.erase(it);
  }
  // resumeTimers() starts the timer skipped here once the drag ends.
  if (draggingId_ || disposed_) return;
  timers_[message.id] = scheduler_.timer(message.duration, [this, id = message.id] {
    hideMessage(id);
    processQueue();
  });
}

void StatusManagerState::hideMessage(const std::string& id, bool swiped) {
  if (auto it = timers_.find(id); it != timers_.end()) {
    it->second.cancel();
    timers_.erase(it);
  }
  const auto& current = *entries_;
  auto entry = std::find_if(current.begin(), current.end(),
                            [&](const MessageEntry& e) { return e.message.id == id; });
  // A toast already fading keeps the swiped flag it was hidden with.
  if (entry == current.end() || !entry->visible) return;
  std::vector<MessageEntry> next = current;
  MessageEntry& target = next[static_cast<std::size_t>(entry - current.begin())];
  target.visible = false;
  target.swiped = swiped;
  publish(std::move(next));
}

// No processQueue() is needed here, as the slot was freed when the toast was hidden.
void StatusManagerState::removeMessage(const std::string& id) {
  if (disposed_) return;
  const auto& current = *entries_;
  auto entry = std::find_if(current.begin(), current.end(),
                            [&](const MessageEntry& e) { return e.message.id == id; });
  if (entry == current.end()) return;
  std::vector<MessageEntry> next;
  next.reserve(current.size() - 1);
  for (const auto& e : current)
    if (e.message.id != id) next.push_back(e);
  publish(std::move(next));
}

void StatusManagerState::setDragging(const std::string& id, bool dragging) {
  if (disposed_) return;
  if (dragging) {
    if (draggingId_ == id) return;
    draggingId_ = id;
    cancelAllTimers();
    return;
  }
  // A late end from a toast that is no longer the dragged one must not lift another's freeze.
  if (draggingId_ != id) return;
  draggingId_.reset();
  resumeTimers();
  processQueue();
}

void StatusManagerState::resumeTimers() {
  const MessageEntries current = entries_;
  // After a drag the timers start again with the full duration, not with what was left. Timers
  // still running, as when a toast is cancelled without a drag, are left alone.
  for (const auto& e : *current)
    if (e.visible && !hasTimer(e.message.id)) startTimer(e.message);
}

void StatusManagerState::cancelMessage(const std::string& id, bool swiped) {
  if (disposed_) return;
  // The freeze goes first: with the id still set, resumeTimers() and processQueue() below would do
  // nothing.
  if (draggingId_ == id) draggingId_.reset();
  waiting_.erase(std::remove_if(waiting_.begin(), waiting_.end(),
                                [&](const CommonMessage& m) { return m.id == id; }),
                 waiting_.end());
  hideMessage(id, swiped);
  resumeTimers();
  processQueue();
}

void StatusManagerState::cancelAllTimers() {
  for (auto& [id, timer] : timers_) timer.cancel();
  timers_.clear();
}

// entries_ keeps its last list and nothing is published, so entries() still returns a valid
// pointer afterwards.
void StatusManagerState::dispose() {
  if (disposed_) return;
  disposed_ = true;
  cancelAllTimers();
  waiting_.clear();
  draggingId_.reset();
  listeners_.clear();
}

state::Subscription StatusManagerState::listen(EntriesListener fn) {
  const auto id = nextListener_++;
  listeners_.emplace(id, std::move(fn));
  return state::Subscription(life_, [this, id] { listeners_.erase(id); });
}

void StatusManagerState::publish(std::vector<MessageEntry> next) {
  entries_ = std::make_shared<const std::vector<MessageEntry>>(std::move(next));
  // A listener may unsubscribe (or subscribe) while it is told.
  std::vector<EntriesListener> listeners;
  listeners.reserve(listeners_.size());
  for (const auto& [id, fn] : listeners_) listeners.push_back(fn);
  // Holds this list for the whole round, even if a listener causes another publish that replaces
  // entries_.
  const MessageEntries value = entries_;
  for (auto& fn : listeners) fn(value);
}

}  // namespace tw
