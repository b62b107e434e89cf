/*
 * Tracks whether a working copy differs from its first value and walks a dismissal through at most
 * two questions. dismiss() sets busy_, then either asks about open pages or goes on to
 * handleExit(), which asks about saving or closes. waiting_ records which question is open, so an
 * answer to any other question is ignored. Each path ends in finish(), which clears busy_ and lets
 * the next dismissal in.
 */
#include "ui/form/nested_form_guard.h"

#include <QJSValue>
#include <QVariantList>
#include <QVariantMap>

namespace tw::ui {

namespace {

QVariant plainCopy(const QVariant& v) {
  // Unwraps a QJSValue into plain variant data, so that sameValue compares contents and not script
  // wrappers.
  if (v.canConvert<QJSValue>() && v.metaType() == QMetaType::fromType<QJSValue>())
    return v.value<QJSValue>().toVariant();
  return v;
}

bool isNumber(const QVariant& v) {
  switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
      return true;
    default:
      return false;
  }
}

}  // namespace

NestedFormGuard::NestedFormGuard(QObject* parent) : QObject(parent) {}

bool NestedFormGuard::sameValue(const QVariant& left, const QVariant& right) {
  const QVariant a = plainCopy(left);
  const QVariant b = plainCopy(right);
  const bool aNone = !a.isValid() || a.isNull();
  const bool bNone = !b.isValid() || b.isNull();
  // Invalid and null count as the same "nothing": two of them are equal, and one against a real
  // value is a difference.
  if (aNone || bNone) return aNone == bNone;
  // Numbers may arrive as different types, so int 1 equals double 1.0.
  if (isNumber(a) && isNumber(b)) return a.toDouble() == b.toDouble();
  if (a.typeId() == QMetaType::QVariantMap && b.typeId() == QMetaType::QVariantMap) {
    const QVariantMap ma = a.toMap(), mb = b.toMap();
    if (ma.size() != mb.size()) return false;
    // With equal sizes, finding each key of one map in the other is enough; no reverse pass is
    // needed.
    for (auto it = ma.cbegin(); it != ma.cend(); ++it) {
      const auto other = mb.constFind(it.key());
      if (other == mb.cend() || !sameValue(it.value(), other.value())) return false;
    }
    return true;
  }
  if (a.typeId() == QMetaType::QVariantList && b.typeId() == QMetaType::QVariantList) {
    const QVariantList la = a.toList(), lb = b.toList();
    if (la.size() != lb.size()) return false;
    for (qsizetype i = 0; i < la.size(); ++i)
      if (!sameValue(la[i], lb[i])) return false;
    return true;
  }
  if (a.typeId() == QMetaType::QStringList || b.typeId() == QMetaType::QStringList)
    return a.toStringList() == b.toStringList();
  return a == b;
}

void NestedFormGuard::setOrigin(const QVariant& v) {
  if (hasOrigin_) return;
  hasOrigin_ = true;
  origin_ = plainCopy(v);
  // Without this, an origin set before the working copy would at once count as a change.
  if (!current_.isValid()) current_ = origin_;
  emit originChanged();
  update();
}

void NestedFormGuard::setCurrent(const QVariant& v) {
  current_ = plainCopy(v);
  // The first working copy doubles as the origin, and a later setOrigin is then ignored.
  if (!hasOrigin_) {
    hasOrigin_ = true;
    origin_ = current_;
    emit originChanged();
  }
  emit currentChanged();
  update();
}

void NestedFormGuard::setAlive(bool v) {
  if (v == alive_) return;
  alive_ = v;
  emit aliveChanged();
}

void NestedFormGuard::update() {
  const bool now = hasOrigin_ && !sameValue(origin_, current_);
  if (now == changed_) return;
  changed_ = now;
  emit changedChanged();
}

void NestedFormGuard::dismiss(bool pagesOpen) {
  // A second dismissal while the first still asks is ignored.
  if (busy_) return;
  busy_ = true;
  emit busyChanged();
  // With changes pending the exit question is skipped, since handleExit asks about saving anyway.
  if (pagesOpen && !changed_) {
    waiting_ = Waiting::exit;
    emit askExit();
    return;
  }
  handleExit();
}

void NestedFormGuard::answerExit(bool confirmed) {
  if (waiting_ != Waiting::exit) return;
  waiting_ = Waiting::none;
  if (!confirmed || !alive_) {
    finish();
    return;
  }
  handleExit();
}

void NestedFormGuard::handleExit() {
  if (!alive_) {
    finish();
    return;
  }
  if (changed_) {
    waiting_ = Waiting::save;
    emit askSave();
    return;
  }
  finish();
  emit closeRequested();
}

void NestedFormGuard::answerSave(int answer) {
  if (waiting_ != Waiting::save) return;
  waiting_ = Waiting::none;
  // busy_ is cleared before the signals below, so the sheet can be dismissed again if a save
  // leaves it open.
  finish();
  if (!alive_ || answer == Dismissed) return;
  if (answer == Confirm) {
    emit saveRequested();
    return;
  }
  emit closeRequested();
}

void NestedFormGuard::finish() {
  if (!busy_) return;
  busy_ = false;
  emit busyChanged();
}

}  // namespace tw::ui

#include "moc_nested_form_guard.cpp"
