// DockMetrics: the dock's measures for QML: the bar's height, the space below it, the inset the
// home shell keeps clear while the dock shows, the widest bar and the dock shadows.
#pragma once

#include <QList>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include "ui/goo/outline_shadow.h"

namespace tw::ui {

class ColorSchemeObject;

class DockMetrics : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  explicit DockMetrics(QObject* parent = nullptr) : QObject(parent) {}

  Q_INVOKABLE double heightOf(double textScale) const;
  Q_INVOKABLE double bottomMarginOf(double safeAreaBottom) const;
  Q_INVOKABLE double insetOf(double textScale, double safeAreaBottom) const;
  // A negative value stands for no limit (five destinations or more).
  Q_INVOKABLE double maxWidth(int destinations) const;
  // As GooSurface takes them; none without a colour scheme.
  Q_INVOKABLE QList<tw::ui::OutlineShadow> dockShadows(tw::ui::ColorSchemeObject* colors) const;
};

}  // namespace tw::ui
