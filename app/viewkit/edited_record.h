// EditedRecord: the one record an editor edits, held in its editor-scoped holder (a
// NotifierProvider such as proxyGroupProvider or customProxyProvider) inside a child container
// of the editor's own. The editor and the pages it opens read and write the holder; nothing keeps
// a second copy, and only the editor's save writes the database. The scope goes with the editor.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "platform/state/container.h"
#include "platform/state/notifier.h"
#include "platform/state/subscription.h"
#include "viewkit/container_scope.h"

namespace tw::ui {

template <class N>
class EditedRecord {
 public:
  using T = typename N::value_type;

  explicit EditedRecord(const state::NotifierProvider<N>& holder) : holder_(&holder) {}
  EditedRecord(const EditedRecord&) = delete;
  EditedRecord& operator=(const EditedRecord&) = delete;

  // Opens the scope over `parent` with the holder seeded; once. `parent` must outlive it.
  void seed(state::Container& parent, T record) {
    if (scope_) return;
    scope_ = std::make_unique<ScopedContainer>(
        parent, std::vector<state::Override>{holder_->overrideWithValue(std::move(record))});
    // The holder is disposed when unwatched: it lives as long as the editor does.
    keep_ = scope_->container().keepAlive(*holder_);
  }
  bool seeded() const { return scope_ != nullptr; }

  // Seeded only. The reference stays valid until the next change.
  const T& value() const { return scope_->container().read(*holder_); }
  void set(T record) { scope_->container().notifier(*holder_).setValue(std::move(record)); }
  // fn(const T&) after every change of the held record, whoever made it.
  template <class F>
  [[nodiscard]] state::Subscription listen(F fn) const {
    return scope_->container().listen(*holder_,
                                      [fn = std::move(fn)](const T*, const T& next) { fn(next); });
  }

  // The editor's scope, for the pages it opens (ContainerScope.container); null until seeded.
  ScopedContainer* scope() const { return scope_.get(); }

 private:
  const state::NotifierProvider<N>* holder_;
  std::unique_ptr<ScopedContainer> scope_;
  // Declared after the scope: released before it.
  state::Subscription keep_;
};

}  // namespace tw::ui
