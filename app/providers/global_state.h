// GlobalState: the state container outside the view tree, and the guarded runners of long
// operations.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "enum/enum.h"
#include "platform/async/combinators.h"
#include "platform/async/future.h"
#include "platform/async/task_pool.h"
#include "platform/state/container.h"
#include "providers/user_messenger.h"

namespace tw {

struct SafeRunOptions {
  std::function<void()> onStart;
  std::function<void()> onEnd;
  bool silence = true;  // true: an error notifier; false: an alert
  std::optional<std::string> title;
};

// The user-facing text of a failure: a core error shows the core's message, others their own text.
std::string userFacingError(const std::exception_ptr& error);
// "<title> ===> <error>" (without a title just the error), logged at warning level.
void logFailure(const std::optional<std::string>& title, const std::exception_ptr& error);

// The application's package, read once at start-up.
struct PackageInfo {
  std::string appName;
  std::string packageName;
  std::string version;
  std::string buildNumber;

  // "Tarnwick/v<version> devod-azovi Platform/linux": the client's own user agent. Servers
  // pick their answer by the compatibility word; the platform says what this computer is.
  std::string ua() const { return "Tarnwick/v" + version + " devod-azovi Platform/linux"; }
};

class GlobalState {
 public:
  std::string appEnv;  // the build's environment ("stable"), set at start-up
  PackageInfo packageInfo;
  state::Container* container = nullptr;
  UserMessenger* messenger = nullptr;
  std::string defaultUa;  // the package's user agent, set at start-up
  bool attached = false;
  bool bootStatusPending = true;
  std::optional<std::string> appliedConfigMd5;
  std::string tipTitle = "Tip";  // replaced by the localized text once loaded

  // The global patch's "global-ua" when not blank, else the default user agent, trimmed.
  std::string ua() const;
  bool canCrashCore() const { return false; }

  // Result of the task, or none when it failed (the failure is logged and shown).
  template <class T>
  async::Future<std::optional<T>> safeRun(std::function<async::Future<T>()> task,
                                          SafeRunOptions options = {});
  // For tasks without a value: true on success.
  async::Future<bool> safeRunVoid(std::function<async::Future<void>()> task,
                                  SafeRunOptions options = {});

  template <class T>
  async::Future<std::optional<T>> loadingRun(std::function<async::Future<T>()> task,
                                             std::optional<LoadingTag> tag, bool silence = false,
                                             std::optional<std::string> title = std::nullopt) {
    return safeRun<T>(std::move(task), loadingOptions(tag, silence, std::move(title)));
  }
  async::Future<bool> loadingRunVoid(std::function<async::Future<void>()> task,
                                     std::optional<LoadingTag> tag, bool silence = false,
                                     std::optional<std::string> title = std::nullopt) {
    return safeRunVoid(std::move(task), loadingOptions(tag, silence, std::move(title)));
  }

  // At most 4 items at a time; item failures are collected and reported once, in item order.
  template <class Item>
  async::Future<bool> batchRun(std::vector<Item> items,
                               std::function<async::Future<void>(const Item&)> task,
                               std::function<std::string(const Item&)> label,
                               std::optional<LoadingTag> tag);

  // Shows a failure the way safeRun does (notifier or alert).
  void showFailure(const std::exception_ptr& error, bool silence,
                   const std::optional<std::string>& title);

 private:
  SafeRunOptions loadingOptions(std::optional<LoadingTag> tag, bool silence,
                                std::optional<std::string> title);
  void reportFailures(const std::vector<std::optional<UpdatingMessage>>& results);
};

GlobalState& globalState();

template <class T>
async::Future<std::optional<T>> GlobalState::safeRun(std::function<async::Future<T>()> task,
                                                     SafeRunOptions o) {
  std::exception_ptr failure;
  std::optional<T> result;
  try {
    if (o.onStart) o.onStart();
    result = co_await task();
  } catch (...) {
    failure = std::current_exception();
  }
  if (!failure) {
    if (o.onEnd) o.onEnd();
    co_return result;
  }
  try {
    logFailure(o.title, failure);
    showFailure(failure, o.silence, o.title);
  } catch (...) {
    if (o.onEnd) o.onEnd();
    throw;
  }
  if (o.onEnd) o.onEnd();
  co_return std::nullopt;
}

namespace detail {
// What one batch shares with its item tasks, which may finish after batchRun's caller moved on.
template <class Item>
struct BatchJob {
  std::vector<Item> items;
  std::function<async::Future<void>(const Item&)> task;
  std::function<std::string(const Item&)> label;
  std::vector<std::optional<UpdatingMessage>> failures;
};

// Keeps temporaries out of co_await expressions (the GCC 12 rule in platform/async/async.h).
template <class Item>
async::Future<void> runBatchItems(const std::shared_ptr<BatchJob<Item>>& job) {
  auto pool = std::make_shared<async::TaskPool>(4);
  std::vector<async::Future<void>> runs;
  runs.reserve(job->items.size());
  for (size_t i = 0; i < job->items.size(); ++i) {
    runs.push_back(pool->run([job, i] { return job->task(job->items[i]); })
                       .catchError([job, i](std::exception_ptr e) {
                         std::string name = job->label(job->items[i]);
                         logFailure(name, e);
                         job->failures[i] = UpdatingMessage{std::move(name), userFacingError(e)};
                       }));
  }
  // The pool stays until the last item is done, so no queued item is dropped.
  return async::whenAll(std::move(runs)).whenComplete([pool] {});
}
}  // namespace detail

template <class Item>
async::Future<bool> GlobalState::batchRun(std::vector<Item> items,
                                          std::function<async::Future<void>(const Item&)> task,
                                          std::function<std::string(const Item&)> label,
                                          std::optional<LoadingTag> tag) {
  auto job = std::make_shared<detail::BatchJob<Item>>();
  job->failures.resize(items.size());
  job->items = std::move(items);
  job->task = std::move(task);
  job->label = std::move(label);
  std::function<async::Future<void>()> body = [job] { return detail::runBatchItems(job); };
  return loadingRunVoid(std::move(body), tag).then([this, job](const bool& ok) {
    reportFailures(job->failures);
    return ok;
  });
}

}  // namespace tw
