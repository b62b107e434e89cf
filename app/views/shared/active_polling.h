// ActivePolling: repeats a view's work on a period while the view is really visible (shown, the
// application in the foreground, its page active), one chain at a time; a poll that ends after
// the view stopped being visible is stale and schedules nothing.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/async/future.h"
#include "platform/async/scheduler.h"
#include "platform/async/timer.h"

namespace tw::widgets {

class ActivePolling {
 public:
  // Answers whether the poll that received it still belongs to the running chain; the work
  // calls it after each of its own waits and applies its result only while it answers true.
  using IsCurrent = std::function<bool()>;
  using Poll = std::function<async::Future<void>(IsCurrent)>;

  struct Options {
    async::Duration interval{1000};
    bool pollOnStart = true;
    // The owner's type name, the start of a failed poll's log line.
    std::string owner;
  };

  ActivePolling(async::Scheduler& scheduler, Poll poll, Options options);
  ~ActivePolling();
  ActivePolling(const ActivePolling&) = delete;
  ActivePolling& operator=(const ActivePolling&) = delete;

  bool canPoll() const { return shown_ && appResumed_ && pageActive_; }
  bool polling() const { return polling_; }
  int generation() const { return generation_; }
  bool timerPending() const { return timer_.isActive(); }
  bool appResumed() const { return appResumed_; }
  bool pageActive() const { return pageActive_; }

  void startPolling();
  void stopPolling();

  // The view was shown (after its first frame) or went away.
  void setShown(bool shown);
  // The application's lifecycle: only "resumed" counts as resumed.
  void setAppResumed(bool resumed);
  // The page is the active one and animations run for its subtree.
  void setPageActive(bool active);
  // Applies from the next wait on.
  void setInterval(async::Duration interval) { options_.interval = interval; }
  // Stops for good: no timer stays pending and no poll starts, even one running now ends stale.
  void dispose();

 private:
  void sync();
  void runPoll(int generation);
  void schedulePoll(int generation);
  bool isCurrentPoll(int generation) const;

  async::Scheduler& scheduler_;
  Poll poll_;
  Options options_;
  async::Timer timer_;
  bool shown_ = false;
  bool appResumed_ = true;
  bool pageActive_ = true;
  bool polling_ = false;
  bool disposed_ = false;
  int generation_ = 0;
  std::shared_ptr<char> life_ = std::make_shared<char>();
};

}  // namespace tw::widgets
