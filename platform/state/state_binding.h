// StateBinding: exposes one holder to QML as a `value` property with a change signal.
#pragma once

#include <QObject>
#include <QVariant>
#include <functional>
#include <utility>

#include "platform/state/container.h"
#include "platform/state/subscription.h"

namespace tw::state {

// The binding listens to the holder (keeping it alive while the binding exists) and emits
// valueChanged only when the converted QVariant differs. It may outlive its container: it then
// keeps the last value.
class StateBinding : public QObject {
  Q_OBJECT
  Q_PROPERTY(QVariant value READ value NOTIFY valueChanged)

 public:
  explicit StateBinding(QObject* parent = nullptr) : QObject(parent) {}

  // toVariant(const Value&) -> QVariant; defaults to QVariant::fromValue.
  template <class P, class Convert>
  static StateBinding* create(Container& c, const P& p, Convert toVariant,
                              QObject* parent = nullptr) {
    auto* b = new StateBinding(parent);
    using V = typename P::ValueType;
    b->subscription_ = c.listen(
        p, [b, toVariant](const V*, const V& next) { b->setVariant(toVariant(next)); }, true);
    return b;
  }
  template <class P>
  static StateBinding* create(Container& c, const P& p, QObject* parent = nullptr) {
    using V = typename P::ValueType;
    return create(
        c, p, [](const V& v) { return QVariant::fromValue(v); }, parent);
  }

  QVariant value() const { return value_; }

 signals:
  void valueChanged();

 private:
  void setVariant(QVariant v);

  QVariant value_;
  Subscription subscription_;
};

}  // namespace tw::state
