/*
 * Setters store a value and emit the shared `changed` only when it differs, so writing an equal
 * value stays quiet. `trigger` passes a press on as `pressed` unless the action is disabled or
 * loading.
 */
#include "ui/scaffold/icon_button_object.h"

#include <QMetaMethod>

namespace tw::ui {

namespace {

template <typename T>
bool assignButtonField(T& field, const T& value) {
  if (field == value) return false;
  field = value;
  return true;
}

}  // namespace

void IconButtonObject::setGlyph(const QString& v) {
  if (assignButtonField(glyph_, v)) emit changed();
}
void IconButtonObject::setTooltip(const QString& v) {
  if (assignButtonField(tooltip_, v)) emit changed();
}
void IconButtonObject::setIsLoading(bool v) {
  if (assignButtonField(isLoading_, v)) emit changed();
}
// Stored only as an invalid variant or a bool: 1 becomes true, so setting true afterwards is no
// change.
void IconButtonObject::setIsSelected(const QVariant& v) {
  // QML's undefined and null both mean "no toggle".
  const QVariant next = v.isNull() ? QVariant() : QVariant(v.toBool());
  if (isSelected_.isValid() == next.isValid() &&
      (!next.isValid() || isSelected_.toBool() == next.toBool())) {
    return;
  }
  isSelected_ = next;
  emit changed();
}
void IconButtonObject::setBadge(bool v) {
  if (assignButtonField(badge_, v)) emit changed();
}
void IconButtonObject::setEnabled(bool v) {
  if (assignButtonField(enabled_, v)) emit changed();
}

// Looks for a live connection to `pressed`, which is how a handler shows; the method handle is
// looked up once for all instances.
bool IconButtonObject::actionable() const {
  static const QMetaMethod signal = QMetaMethod::fromSignal(&IconButtonObject::pressed);
  return enabled_ && isSignalConnected(signal);
}

void IconButtonObject::trigger() {
  if (!enabled_ || isLoading_) return;
  emit pressed();
}

}  // namespace tw::ui

#include "moc_icon_button_object.cpp"
