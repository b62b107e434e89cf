// directChild: an object's first direct child of a given C++ type, for state an owner (a window,
// the application) keeps as its child so that it goes with the owner.
#pragma once

#include <QObject>

namespace tw::ui {

template <typename T>
T* directChild(const QObject* owner) {
  if (!owner) return nullptr;
  for (QObject* child : owner->children())
    if (auto* found = dynamic_cast<T*>(child)) return found;
  return nullptr;
}

}  // namespace tw::ui
