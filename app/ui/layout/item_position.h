// ItemPositionProvider: the place of a row within its group (start, middle, end, or both).
#pragma once

#include <QtQml/qqmlregistration.h>

#include "ui/layout/scope_attached.h"

namespace tw::ui {

enum class ItemPosition { start, middle, end, startAndEnd, none = -1 };

// The same values for QML, where enumeration keys start with a capital.
namespace ItemPositionQml {
Q_NAMESPACE
QML_NAMED_ELEMENT(ItemPosition)
enum Value { Start, Middle, End, StartAndEnd, None = -1 };
Q_ENUM_NS(Value)
}  // namespace ItemPositionQml

class ItemPositionProviderAttached : public ScopeAttached {
  Q_OBJECT
  QML_ANONYMOUS
  Q_PROPERTY(int position READ positionValue WRITE setPositionValue RESET resetPosition NOTIFY
                 positionChanged FINAL)

 public:
  using ScopeAttached::ScopeAttached;
  // `none` when no provider is above.
  ItemPosition position() const {
    const QVariant v = get(ScopeKey::itemPosition);
    return v.isValid() ? static_cast<ItemPosition>(v.toInt()) : ItemPosition::none;
  }
  void setPosition(ItemPosition p) { put(ScopeKey::itemPosition, static_cast<int>(p)); }
  void resetPosition() { clear(ScopeKey::itemPosition); }
  int positionValue() const { return static_cast<int>(position()); }
  void setPositionValue(int p) {
    if (p < 0) {
      resetPosition();
    } else {
      setPosition(static_cast<ItemPosition>(p));
    }
  }

 signals:
  void positionChanged();

 protected:
  void keyChanged(ScopeKey key) override {
    if (key == ScopeKey::itemPosition) emit positionChanged();
  }
};

class ItemPositionProvider : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("ItemPositionProvider is an attached property")
  QML_ATTACHED(ItemPositionProviderAttached)
 public:
  static ItemPositionProviderAttached* qmlAttachedProperties(QObject* o) {
    return new ItemPositionProviderAttached(o);
  }
  // The position of row `index` of `count`.
  static ItemPosition positionOf(int index, int count);
  Q_INVOKABLE static int positionAt(int index, int count) {
    return static_cast<int>(positionOf(index, count));
  }
};

}  // namespace tw::ui
