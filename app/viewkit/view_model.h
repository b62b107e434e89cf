// ViewModel: the base of a page's view model: typed properties fed by state holders, and
// operations run through safeRun with their running and error state.
#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/async/future.h"
#include "platform/state/container.h"
#include "platform/state/subscription.h"
#include "viewkit/container_scope.h"
#include "viewkit/dialog_port.h"

namespace tw::ui {

// A subclass binds each property to a holder in its constructor:
//   watch(themeSettingProvider, [this](const ThemeProps& p) { setDark(p.dark); });
//   select(viewSizeProvider, [](const ViewSize& s) { return s.width; },
//          [this](double w) { setWidth(w); });
// and writes the property through assign(), which notifies only when the value differs.
//
// Which container: one given to the constructor (an owner in C++, a test); else, made by QML,
// the one of the nearest ContainerScope above the item it is declared in, read when its
// component completes (an item not in its tree yet takes the scope it lands in). A sheet or an
// editor that scopes a ChildContainer so runs its view models on it. There is no fallback: until
// a container is known the bindings (watch, select, whenBound) wait and the view model shows its
// defaults, and one made in QML where no scope is above fails a soft assert and stays unbound.
// Subscriptions end with the view model; a view model may outlive its container (it then keeps
// its last values, and liveContainer() is null).
class ViewModel : public QObject, public QQmlParserStatus {
  Q_OBJECT
  Q_INTERFACES(QQmlParserStatus)
  QML_ANONYMOUS
  Q_PROPERTY(bool running READ running NOTIFY runningChanged)
  Q_PROPERTY(QString error READ error NOTIFY errorChanged)

 public:
  explicit ViewModel(state::Container* container = nullptr, QObject* parent = nullptr);
  ~ViewModel() override;

  bool running() const { return running_ > 0; }
  // The user-facing text of the last failed operation; cleared when the next one starts.
  QString error() const { return error_; }
  // The bindings run on a container (given, or the scope's once the component completed).
  bool bound() const { return live_; }

  // For an owner in C++ (a test) of a view model whose constructor takes no container: runs it on
  // `container` from now on, as if given to the constructor. Once only, before any scope binds it.
  void runOn(state::Container& container);

  // Where this view model's dialogs go: its container's port, else the window of the item it is
  // declared in.
  std::shared_ptr<DialogPort> dialogs() const;

  void classBegin() override {}
  void componentComplete() override;

 signals:
  void runningChanged();
  void errorChanged();
  // The bindings moved to a container (the scope's, once known).
  void containerBound();

 protected:
  // The container; made in QML and asked before it completed, the scope's already. Fails a soft
  // assert and throws std::logic_error where there is none (a constructor's read, no scope).
  state::Container& container() const;
  // The container while it still lives, else null: for side effects in destructors.
  state::Container* liveContainer() const;

  // fn(container) now when there is one, and again on the container a scope gives later.
  void whenBound(std::function<void(state::Container&)> fn);

  // fn(value) now and after every change. Holders are static or family members: they outlive
  // every view model, so a binding that waits for the container keeps only their address.
  template <class P, class F>
  void watch(const P& p, F fn) {
    using V = typename P::ValueType;
    auto call = std::make_shared<F>(std::move(fn));
    whenBound([this, p = &p, call](state::Container& c) {
      subscriptions_.push_back(c.listen(
          *p, [call](const V*, const V& next) { (*call)(next); }, true));
    });
  }
  // fn(selector(value)) now and whenever the selected part changes.
  template <class P, class S, class F>
  void select(const P& p, S selector, F fn) {
    using V = typename P::ValueType;
    using R = std::decay_t<decltype(selector(std::declval<const V&>()))>;
    auto pick = std::make_shared<S>(std::move(selector));
    auto call = std::make_shared<F>(std::move(fn));
    whenBound([this, p = &p, pick, call](state::Container& c) {
      // A new container starts from what it holds: the last selection seen is its own.
      auto seen = std::make_shared<std::optional<R>>();
      subscriptions_.push_back(c.listen(
          *p,
          [pick, call, seen](const V*, const V& next) {
            R now = (*pick)(next);
            if (*seen && **seen == now) return;
            *seen = now;
            (*call)(now);
          },
          true));
    });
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
  void bindTo(ScopedContainer* scope);
  void bindEarly();
  void bindFromScope();
  void runBindings();
  void runBinding(size_t index);

  state::Container* container_ = nullptr;
  QPointer<ScopedContainer> scope_;
  bool given_ = false;
  bool live_ = false;
  // Every binding in the order made, to move them to a scope's container.
  std::vector<std::function<void(state::Container&)>> bindings_;
  int bindingDepth_ = 0;
  std::vector<state::Subscription> subscriptions_;
  int running_ = 0;
  QString error_;
  std::shared_ptr<char> life_ = std::make_shared<char>();
};

}  // namespace tw::ui
