// MeasureScope: the text measurer of the subtree; readers are told when it is another object.
#pragma once

#include <QtQml/qqmlregistration.h>

#include "ui/layout/scope_attached.h"
#include "ui/text/measure.h"

namespace tw::ui {

class MeasureScopeAttached : public ScopeAttached {
  Q_OBJECT
  QML_ANONYMOUS
  Q_PROPERTY(tw::ui::Measure* measure READ measure WRITE setMeasure NOTIFY measureChanged FINAL)

 public:
  using ScopeAttached::ScopeAttached;
  Measure* measure() const {
    return qobject_cast<Measure*>(get(ScopeKey::measure).value<QObject*>());
  }
  void setMeasure(Measure* m) {
    put(ScopeKey::measure, QVariant::fromValue(static_cast<QObject*>(m)));
  }

 signals:
  void measureChanged();

 protected:
  void keyChanged(ScopeKey key) override {
    if (key == ScopeKey::measure) emit measureChanged();
  }
};

class MeasureScope : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("MeasureScope is an attached property")
  QML_ATTACHED(MeasureScopeAttached)
 public:
  static MeasureScopeAttached* qmlAttachedProperties(QObject* o) {
    return new MeasureScopeAttached(o);
  }
  // The measurer above the item; the application root always provides one.
  static Measure* of(QQuickItem* item);
};

}  // namespace tw::ui
