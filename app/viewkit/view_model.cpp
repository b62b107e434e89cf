#include "viewkit/view_model.h"

#include <QLoggingCategory>
#include <QQuickItem>
#include <QQuickWindow>
#include <exception>
#include <stdexcept>

#include "providers/global_state.h"
#include "ui/kit/soft_assert.h"
#include "ui/layout/scope_node.h"

namespace tw::ui {

Q_LOGGING_CATEGORY(lcViewModel, "tarnwick.ui.viewmodel")

namespace {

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

// The item a view model made in QML belongs to: the nearest item among its owners.
QQuickItem* itemOf(QObject* object) {
  for (QObject* o = object ? object->parent() : nullptr; o; o = o->parent())
    if (auto* item = qobject_cast<QQuickItem*>(o)) return item;
  return nullptr;
}

// Not in a window's tree yet: a root being created (a test's view, a component made without a
// parent) that is placed once it completes.
bool detached(const QQuickItem* item) {
  while (item->parentItem()) item = item->parentItem();
  return !item->window();
}

}  // namespace

ViewModel::ViewModel(state::Container* container, QObject* parent)
    : QObject(parent),
      container_(container),
      given_(container != nullptr),
      live_(container != nullptr) {}

ViewModel::~ViewModel() {
  // Listeners first: none may call into a half-destroyed subclass.
  subscriptions_.clear();
}

state::Container& ViewModel::container() const {
  // A binding of the view (an invokable it calls) may ask before the component completes: the
  // scope above is known by then wherever the item was placed before completing.
  if (!container_ && !given_) const_cast<ViewModel*>(this)->bindEarly();
  if (!TW_SOFT_ASSERT(container_))
    throw std::logic_error(std::string(metaObject()->className()) +
                           " was used before it had a container");
  return *container_;
}

void ViewModel::bindEarly() {
  // Only the read: the bindings start when the component completes, since running them now would
  // notify the very binding that is being evaluated.
  if (QQuickItem* item = itemOf(this))
    if (ScopedContainer* scope = ContainerScope::at(item)) {
      scope_ = scope;
      container_ = &scope->container();
    }
}

std::shared_ptr<DialogPort> ViewModel::dialogs() const {
  if (!container_ && !given_) const_cast<ViewModel*>(this)->bindEarly();
  return dialogPortFor(liveContainer(), itemOf(const_cast<ViewModel*>(this)));
}

state::Container* ViewModel::liveContainer() const {
  if (given_) return container_;
  // A scope takes its container with it when it goes.
  return scope_ ? container_ : nullptr;
}

void ViewModel::whenBound(std::function<void(state::Container&)> fn) {
  // Made while a binding runs: that binding makes it again when it runs again.
  if (bindingDepth_ > 0) {
    fn(*container_);
    return;
  }
  bindings_.push_back(std::move(fn));
  if (live_) runBinding(bindings_.size() - 1);
}

void ViewModel::runBinding(size_t index) {
  const auto fn = bindings_[index];
  ++bindingDepth_;
  fn(*container_);
  --bindingDepth_;
}

void ViewModel::runOn(state::Container& container) {
  if (!TW_SOFT_ASSERT(!live_)) return;
  given_ = true;
  live_ = true;
  container_ = &container;
  runBindings();
  emit containerBound();
}

void ViewModel::componentComplete() {
  if (!given_) bindFromScope();
}

void ViewModel::bindFromScope() {
  QQuickItem* item = itemOf(this);
  if (!TW_SOFT_ASSERT(item)) {
    qCWarning(lcViewModel) << metaObject()->className()
                           << "is not declared in an item: it has no container scope";
    return;
  }
  if (ScopedContainer* scope = ContainerScope::at(item)) {
    bindTo(scope);
    return;
  }
  // In the window's tree with no scope above: the shell or the test did not install one.
  if (!TW_SOFT_ASSERT(detached(item))) {
    qCWarning(lcViewModel) << metaObject()->className()
                           << "has no ContainerScope above it: it stays unbound";
    return;
  }
  // An item not in its tree yet (a root being created) takes the scope it lands in.
  ScopeNode* node = ScopeNode::of(item);
  auto connection = std::make_shared<QMetaObject::Connection>();
  *connection = connect(node, &ScopeNode::changed, this, [this, item, connection](ScopeKey key) {
    if (key != ScopeKey::container) return;
    if (ScopedContainer* scope = ContainerScope::at(item)) {
      disconnect(*connection);
      bindTo(scope);
    }
  });
  // Placed where no scope is: said once the placement is over (the scope follows the parent,
  // which Qt sets after the window).
  connect(
      item, &QQuickItem::windowChanged, this,
      [this, item] {
        if (bound() || !item->window()) return;
        if (!TW_SOFT_ASSERT(ContainerScope::at(item)))
          qCWarning(lcViewModel) << metaObject()->className()
                                 << "was placed where no ContainerScope is: it stays unbound";
      },
      static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
}

void ViewModel::bindTo(ScopedContainer* scope) {
  scope_ = scope;
  state::Container* next = &scope->container();
  if (live_ && next == container_) return;
  container_ = next;
  live_ = true;
  subscriptions_.clear();
  runBindings();
  emit containerBound();
}

void ViewModel::runBindings() {
  for (size_t i = 0; i < bindings_.size(); ++i) runBinding(i);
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

#include "moc_view_model.cpp"
