// EventStream/StreamController: ordered, asynchronous event delivery on the scheduler's thread.
#pragma once

// An added event reaches, on a later turn of the scheduler, every listener that was
// subscribed when it was added. A broadcast stream drops events nobody listens to; a
// buffered one keeps them for its first listener (the bridge's event sinks do that).
// Everything runs on one scheduler thread; dropping a Subscription cancels it.

#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/async/scheduler.h"

namespace tw::quor {

namespace detail {

template <class T>
struct Listener {
  std::function<void(const T&)> onData;
  std::function<void(std::exception_ptr)> onError;
  std::function<void()> onDone;
  bool active = true;
};

template <class T>
struct StreamState : std::enable_shared_from_this<StreamState<T>> {
  struct Item {
    enum Kind { Data, Error, Done } kind;
    std::shared_ptr<const T> value;
    std::exception_ptr error;
    std::vector<std::shared_ptr<Listener<T>>> targets;
  };

  explicit StreamState(bool keep) : buffered(keep) {
    if (auto* current = async::Scheduler::current()) link = current->link();
  }

  void push(Item item) {
    if (closed) return;
    if (item.kind == Item::Done) closed = true;
    if (listeners.empty() && buffered && !everListened) {
      held.push_back(std::move(item));
      return;
    }
    item.targets = listeners;
    queue.push_back(std::move(item));
    schedule();
  }

  void schedule() {
    if (drainPosted || queue.empty()) return;
    drainPosted = true;
    // Holds the state until delivered: the end of a stream must reach its listeners
    // even when the owner of the controller is already gone.
    auto task = [self = this->shared_from_this()] { self->drain(); };
    // On the stream's own thread a microtask is enough: it still runs after the emitter
    // returns, and it saves a trip through the event queue per hop.
    if (auto* current = async::Scheduler::current(); current && link && link->target() == current) {
      current->microtask(task);
      return;
    }
    if (link && link->post(task)) return;
    // Made before any scheduler, or its scheduler is gone (a process-wide stream
    // outliving a test's scheduler): follow the thread's current one.
    link = async::Scheduler::require().link();
    link->post(task);
  }

  void drain() {
    drainPosted = false;
    auto self = this->shared_from_this();  // a listener may drop the last controller
    while (!queue.empty()) {
      Item item = std::move(queue.front());
      queue.pop_front();
      for (const auto& l : item.targets) {
        if (!l->active) continue;
        if (item.kind == Item::Data && l->onData)
          l->onData(*item.value);
        else if (item.kind == Item::Error && l->onError)
          l->onError(item.error);
        else if (item.kind == Item::Done) {
          l->active = false;
          if (l->onDone) l->onDone();
        }
      }
    }
  }

  void subscribe(std::shared_ptr<Listener<T>> listener) {
    listeners.push_back(listener);
    if (!everListened) {
      everListened = true;
      for (auto& item : held) {
        item.targets = {listener};
        queue.push_back(std::move(item));
      }
      held.clear();
      schedule();
    } else if (closed) {
      // A listener of a finished stream learns at once that nothing more comes.
      Item done{Item::Done, nullptr, nullptr, {listener}};
      queue.push_back(std::move(done));
      schedule();
    }
  }

  void unsubscribe(const std::shared_ptr<Listener<T>>& listener) {
    listener->active = false;
    std::erase(listeners, listener);
  }

  bool buffered;
  bool everListened = false;
  bool closed = false;
  bool drainPosted = false;
  std::shared_ptr<async::detail::SchedulerLink> link;
  std::vector<std::shared_ptr<Listener<T>>> listeners;
  std::deque<Item> held;
  std::deque<Item> queue;
};

}  // namespace detail

class Subscription {
 public:
  Subscription() = default;
  explicit Subscription(std::function<void()> cancel) : cancel_(std::move(cancel)) {}
  Subscription(Subscription&& other) noexcept : cancel_(std::exchange(other.cancel_, nullptr)) {}
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      cancel();
      cancel_ = std::exchange(other.cancel_, nullptr);
    }
    return *this;
  }
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() { cancel(); }

  void cancel() {
    if (auto c = std::exchange(cancel_, nullptr)) c();
  }
  explicit operator bool() const { return static_cast<bool>(cancel_); }

 private:
  std::function<void()> cancel_;
};

template <class T>
class EventStream {
 public:
  EventStream() = default;
  explicit EventStream(std::shared_ptr<detail::StreamState<T>> state) : state_(std::move(state)) {}

  [[nodiscard]] Subscription listen(std::function<void(const T&)> onData,
                                    std::function<void(std::exception_ptr)> onError = {},
                                    std::function<void()> onDone = {}) const {
    auto listener = std::make_shared<detail::Listener<T>>();
    listener->onData = std::move(onData);
    listener->onError = std::move(onError);
    listener->onDone = std::move(onDone);
    state_->subscribe(listener);
    std::weak_ptr<detail::StreamState<T>> weak = state_;
    return Subscription([weak, listener] {
      if (auto state = weak.lock())
        state->unsubscribe(listener);
      else
        listener->active = false;
    });
  }

  bool isValid() const { return state_ != nullptr; }

 private:
  std::shared_ptr<detail::StreamState<T>> state_;
};

template <class T>
class StreamController {
 public:
  enum class Mode { Broadcast, BufferUntilListened };
  explicit StreamController(Mode mode = Mode::Broadcast)
      : state_(std::make_shared<detail::StreamState<T>>(mode == Mode::BufferUntilListened)) {}

  EventStream<T> stream() const { return EventStream<T>(state_); }

  void add(T value) {
    using Item = typename detail::StreamState<T>::Item;
    state_->push(Item{Item::Data, std::make_shared<const T>(std::move(value)), nullptr, {}});
  }
  void addError(std::exception_ptr error) {
    using Item = typename detail::StreamState<T>::Item;
    state_->push(Item{Item::Error, nullptr, std::move(error), {}});
  }
  void close() {
    using Item = typename detail::StreamState<T>::Item;
    state_->push(Item{Item::Done, nullptr, nullptr, {}});
  }
  bool isClosed() const { return state_->closed; }
  bool hasListener() const { return !state_->listeners.empty(); }

 private:
  std::shared_ptr<detail::StreamState<T>> state_;
};

}  // namespace tw::quor
