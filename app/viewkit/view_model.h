// ViewModel: the base of a page's view model: typed properties fed by state holders, and
// operations run through safeRun with their running and error state.
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/async/future.h"
#include "platform/state/container.h"
#include "platform/state/subscription.h"

namespace tw::ui {

// A subclass binds each property to a holder in its constructor:
//   watch(themeSettingProvider, [this](const ThemeProps& p) { setDark(p.dark); });
//   select(viewSizeProvider, [](const ViewSize& s) { return s.width; },
//          [this](double w) { setWidth(w); });
// and writes the property through assign(), which notifies only when the value differs.
// Subscriptions end with the view model; a view model may outlive its container (it then keeps
// its last values).
class ViewModel : public QObject {
  Q_OBJECT
  QML_ANONYMOUS
  Q_PROPERTY(bool running READ running NOTIFY runningChanged)
  Q_PROPERTY(QString error READ error NOTIFY errorChanged)

 public:
  // Without a container the application's one (globalState().container) is used.
  explicit ViewModel(state::Container* container = nullptr, QObject* parent = nullptr);
  ~ViewModel() override;

  bool running() const { return running_ > 0; }
  // The user-facing text of the last failed operation; cleared when the next one starts.
  QString error() const { return error_; }

 signals:
  void runningChanged();
  void errorChanged();

 protected:
  state::Container& container() const { return *container_; }

  // fn(value) now and after every change.
  template <class P, class F>
  void watch(const P& p, F fn) {
    using V = typename P::ValueType;
    subscriptions_.push_back(container_->listen(
        p, [fn = std::move(fn)](const V*, const V& next) { fn(next); }, true));
  }
  // fn(selector(value)) now and whenever the selected part changes.
  template <class P, class S, class F>
  void select(const P& p, S selector, F fn) {
    using V = typename P::ValueType;
    using R = std::decay_t<decltype(selector(std::declval<const V&>()))>;
    auto seen = std::make_shared<std::optional<R>>();
    subscriptions_.push_back(container_->listen(
        p,
        [selector = std::move(selector), fn = std::move(fn), seen](const V*, const V& next) {
          R now = selector(next);
          if (*seen && **seen == now) return;
          *seen = now;
          fn(now);
        },
        true));
  }

  // Sets a property's field and emits its change signal only when the value differs.
  template <class T, class U, class C>
  bool assign(T& field, U&& value, void (C::*changed)()) {
    if (field == value) return false;
    field = std::forward<U>(value);
    (static_cast<C*>(this)->*changed)();
    return true;
  }

  // Runs an operation through safeRun: running while it is pending, error set from its failure
  // (the failure is also logged and shown as safeRun does). Resolves to true on success. The
  // view model may be gone when the task ends; nothing of it is touched then.
  async::Future<bool> run(std::function<async::Future<void>()> task,
                          std::optional<std::string> title = std::nullopt, bool silence = true);

 private:
  void setError(const QString& text);

  state::Container* container_;
  std::vector<state::Subscription> subscriptions_;
  int running_ = 0;
  QString error_;
  std::shared_ptr<char> life_ = std::make_shared<char>();
};

}  // namespace tw::ui
