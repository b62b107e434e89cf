// AsyncState: an asynchronous holder's value as QML reads it: loading, the error text and the
// value.
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QString>
#include <QVariant>
#include <exception>
#include <utility>

#include "platform/state/async_value.h"

namespace tw::ui {

class AsyncState {
  Q_GADGET
  QML_VALUE_TYPE(asyncState)
  Q_PROPERTY(bool loading MEMBER loading)
  Q_PROPERTY(bool hasError READ hasError)
  Q_PROPERTY(QString error MEMBER error)
  Q_PROPERTY(bool hasValue READ hasValue)
  Q_PROPERTY(QVariant value MEMBER value)

 public:
  bool loading = true;
  QString error;   // the user-facing text; empty without an error
  QVariant value;  // also the previous value while loading again or after a failure

  bool hasError() const { return !error.isEmpty(); }
  bool hasValue() const { return value.isValid(); }
  bool operator==(const AsyncState& o) const {
    return loading == o.loading && error == o.error && value == o.value;
  }

  // toVariant(const T&) -> QVariant; describe(exception_ptr) -> QString.
  template <class T, class ToVariant, class Describe>
  static AsyncState from(const state::AsyncValue<T>& v, ToVariant toVariant, Describe describe) {
    AsyncState s;
    s.loading = v.isLoading();
    if (v.hasError()) s.error = describe(v.error());
    if (const T* data = v.valueOrNull()) s.value = toVariant(*data);
    return s;
  }
  // The error described as the user sees failures (userFacingError).
  template <class T, class ToVariant>
  static AsyncState from(const state::AsyncValue<T>& v, ToVariant toVariant) {
    return from(v, std::move(toVariant), &describeError);
  }

  static QString describeError(const std::exception_ptr& error);
};

}  // namespace tw::ui
