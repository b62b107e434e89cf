// ModalGate: whether a user's action may reach an item, or a modal layer stands above it: an open
// dialog or modal popup of its window, or a page or sheet pushed over its route. A pointer
// cannot pass the scrim; a screen reader's Press (Qt's accessible actions call the item's
// handlers directly) asks here first, so it does not act on the page behind a dialog either.
#pragma once

#include <QObject>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace tw::ui {

// True when nothing modal covers the item (false for no item).
bool reachable(const QQuickItem* item);

class ModalGate : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  explicit ModalGate(QObject* parent = nullptr) : QObject(parent) {}

  Q_INVOKABLE static bool reaches(QQuickItem* item) { return reachable(item); }
};

}  // namespace tw::ui
