// TonalButtonTheme: the tonal look for every filled and icon button below an item
// (`TonalButtonTheme.backed`, `.glass`, `.size`); buttons take the nearest one that was set.
#pragma once

#include <QObject>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include "ui/button/tonal_button_size.h"

namespace tw::ui {

class TonalButtonThemeAttached : public QObject {
  Q_OBJECT
  QML_ANONYMOUS
  Q_PROPERTY(bool backed READ backed WRITE setBacked NOTIFY changed FINAL)
  Q_PROPERTY(bool glass READ glass WRITE setGlass NOTIFY changed FINAL)
  Q_PROPERTY(int size READ sizeValue WRITE setSizeValue NOTIFY changed FINAL)

 public:
  explicit TonalButtonThemeAttached(QObject* owner) : QObject(owner) {}

  bool backed() const { return backed_; }
  void setBacked(bool value);
  bool glass() const { return glass_; }
  void setGlass(bool value);
  TonalButtonSize size() const { return size_; }
  int sizeValue() const { return static_cast<int>(size_); }
  void setSizeValue(int value);
  // Whether any of the three was set here: only then is this item a theme.
  bool declared() const { return declared_; }

 signals:
  void changed();

 private:
  void touch();

  bool backed_ = false;
  bool glass_ = false;
  TonalButtonSize size_ = TonalButtonSize::bar;
  bool declared_ = false;
};

class TonalButtonTheme : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("TonalButtonTheme is an attached property")
  QML_ATTACHED(TonalButtonThemeAttached)

 public:
  static TonalButtonThemeAttached* qmlAttachedProperties(QObject* owner) {
    return new TonalButtonThemeAttached(owner);
  }
  // The nearest theme at or above the item, or null.
  static TonalButtonThemeAttached* nearest(const QQuickItem* item, QQuickItem** owner = nullptr);
  // Whether the nearest theme gives its buttons glass panes: glass, not backed, and not inside
  // a goo surface. False without a theme.
  static bool glassOf(const QQuickItem* item);
};

}  // namespace tw::ui
