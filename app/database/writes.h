// Writes: counts a holder's database writes in flight and asks for one re-read after the last.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string>

#include "platform/async/future.h"

namespace tw::db {

class Writes {
 public:
  explicit Writes(std::function<void()> reread) : s_(std::make_shared<State>()) {
    s_->reread = std::move(reread);
  }
  // Writes still running may outlive their holder: they then re-read nothing.
  ~Writes() { s_->reread = nullptr; }
  Writes(const Writes&) = delete;
  Writes& operator=(const Writes&) = delete;

  // Runs one tracked write: pending while it runs; when the last one ends and an event
  // was held back meanwhile, re-reads once. The action's failure passes through.
  async::Future<void> track(const std::function<async::Future<void>()>& action);
  // For one change event of the watched query: false (and marked) while a write is in flight.
  bool admit();

  int pending() const { return s_->pending; }
  bool dirty() const { return s_->dirty; }

 private:
  struct State {
    std::function<void()> reread;
    int pending = 0;
    bool dirty = false;
  };
  static void finish(State& s);
  std::shared_ptr<State> s_;
};

// Logs "Optimistic database write failed: <error>" and shows the write-failed notice.
void reportOptimisticFailure(std::exception_ptr error);
// Logs "Database read-back failed: <error>"; the user is not told.
void reportReread(std::exception_ptr error);

// Shows the user that a write failed and was rolled back; the shell installs it (it knows
// the message catalog and the status manager). Called on the UI thread.
void setWriteFailedNotifier(std::function<void()> notifier);

}  // namespace tw::db
