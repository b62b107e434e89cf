// ChildContainer: the state container a sheet or editor owns: its own overrides over the parent's
// holders, released with the sheet.
#pragma once

#include <memory>
#include <vector>

#include "platform/state/container.h"

namespace tw::ui {

// Holders overridden here (and those that depend on them) live in the child and go with it;
// every other holder is the parent's. The parent must outlive the child. Give the child to the
// sheet's view model as its container.
class ChildContainer {
 public:
  ChildContainer(state::Container& parent, std::vector<state::Override> overrides)
      : child_(std::make_unique<state::Container>(parent, std::move(overrides))) {}
  ~ChildContainer() { release(); }
  ChildContainer(const ChildContainer&) = delete;
  ChildContainer& operator=(const ChildContainer&) = delete;

  state::Container& container() const { return *child_; }
  state::Container* operator->() const { return child_.get(); }
  bool released() const { return !child_; }

  // Ends the scope now (a closing sheet): pending work runs first, then the child's holders are
  // disposed. Later calls do nothing.
  void release() {
    if (!child_) return;
    child_->flush();
    child_.reset();
  }

 private:
  std::unique_ptr<state::Container> child_;
};

}  // namespace tw::ui
