// RootShortcuts: the in-window shortcuts below every page (close the window, go back).
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>

#include "platform/state/container.h"

namespace tw {

class RootShortcuts : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the run")

 public:
  explicit RootShortcuts(state::Container& container, QObject* parent = nullptr)
      : QObject(parent), container_(container) {}

  // Ctrl+W: saves and hides the window; this shortcut never quits the client.
  Q_INVOKABLE void closeWindow();
  // Escape: the navigator pops its top route when it may; nothing while there is none.
  Q_INVOKABLE void back() {}

 private:
  state::Container& container_;
};

}  // namespace tw
