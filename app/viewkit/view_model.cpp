#include "viewkit/view_model.h"

#include <exception>
#include <stdexcept>

#include "providers/global_state.h"

namespace tw::ui {

namespace {

state::Container& containerOrGlobal(state::Container* given) {
  if (given) return *given;
  if (globalState().container) return *globalState().container;
  throw std::logic_error("a view model was made before the state container exists");
}

// Keeps the failure for the view model while safeRun still sees it.
async::Future<void> recordFailure(std::function<async::Future<void>()> task,
                                  std::shared_ptr<std::exception_ptr> failure) {
  try {
    auto pending = task();
    co_await pending;
  } catch (...) {
    *failure = std::current_exception();
    throw;
  }
}

}  // namespace

ViewModel::ViewModel(state::Container* container, QObject* parent)
    : QObject(parent), container_(&containerOrGlobal(container)) {}

ViewModel::~ViewModel() {
  // Listeners first: none may call into a half-destroyed subclass.
  subscriptions_.clear();
}

async::Future<bool> ViewModel::run(std::function<async::Future<void>()> task,
                                   std::optional<std::string> title, bool silence) {
  auto failure = std::make_shared<std::exception_ptr>();
  if (running_++ == 0) emit runningChanged();
  setError(QString());
  SafeRunOptions options;
  options.silence = silence;
  options.title = std::move(title);
  std::weak_ptr<char> alive = life_;
  return globalState()
      .safeRunVoid([task = std::move(task), failure] { return recordFailure(task, failure); },
                   std::move(options))
      .then([this, alive, failure](const bool& ok) {
        if (alive.expired()) return ok;
        if (!ok && *failure) setError(QString::fromStdString(userFacingError(*failure)));
        if (--running_ == 0) emit runningChanged();
        return ok;
      });
}

void ViewModel::setError(const QString& text) {
  if (error_ == text) return;
  error_ = text;
  emit errorChanged();
}

}  // namespace tw::ui
