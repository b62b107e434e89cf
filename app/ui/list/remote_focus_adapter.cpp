#include "ui/list/remote_focus_adapter.h"

#include "ui/list/focus_moved_by_key.h"

namespace tw::ui {

RemoteFocusAdapter::RemoteFocusAdapter(QQuickItem* parent) : QQuickItem(parent) {
  FocusMovedByKey::instance().attach();
}

RemoteFocusAdapter::~RemoteFocusAdapter() { FocusMovedByKey::instance().detach(); }

void RemoteFocusAdapter::setRemote(bool remote) {
  if (remote_ == remote) return;
  remote_ = remote;
  emit remoteChanged();
}

bool RemoteFocusAdapter::isEnabledOf(QQuickItem* item) {
  for (QQuickItem* i = item; i; i = i->parentItem()) {
    if (auto* adapter = qobject_cast<RemoteFocusAdapter*>(i)) return adapter->remote();
  }
  return false;
}

}  // namespace tw::ui
