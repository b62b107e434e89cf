// InstalledOwned<T>: a service the run makes through a factory (an interface with a concrete
// class behind it), owned and installed as one member: made, then installed; uninstalled, then
// destroyed.
#pragma once

#include <memory>

#include "base/installed.h"

namespace tw {

template <class T>
struct InstalledOwned {
  explicit InstalledOwned(std::unique_ptr<T> made) : service(std::move(made)) {}
  T& operator*() const { return *service; }
  T* operator->() const { return service.get(); }

  std::unique_ptr<T> service;
  Installed<T> installation{*service};
};

}  // namespace tw
