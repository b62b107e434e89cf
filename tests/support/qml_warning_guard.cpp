/*
 * Gathers Qt messages in one mutex-guarded state, since a message handler is a plain function with
 * no object to reach. The constructor resets that state and installs the handler; check() drains
 * it through take() into test failures.
 */
#include "support/qml_warning_guard.h"

#include <gtest/gtest.h>

#include <QtGlobal>
#include <mutex>

namespace tw::test {

namespace {

struct Shared {
  std::mutex mutex;
  QStringList warnings;
  std::vector<QRegularExpression> ignored;
  QtMessageHandler previous = nullptr;
  bool active = false;
};

Shared& shared() {
  static Shared s;
  return s;
}

void handler(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  auto& s = shared();
  QtMessageHandler previous;
  {
    std::lock_guard lock(s.mutex);
    previous = s.previous;
    // Critical messages count as well as warnings; debug and info are only passed on.
    if (s.active && type != QtDebugMsg && type != QtInfoMsg) {
      bool admitted = false;
      for (const auto& p : s.ignored) admitted = admitted || p.match(text).hasMatch();
      if (!admitted) s.warnings << text;
    }
  }
  // Ignored messages are passed on too, outside the lock so that a slow handler does not hold up
  // other threads.
  if (previous) previous(type, context, text);
}

}  // namespace

QmlWarningGuard::QmlWarningGuard() {
  auto& s = shared();
  std::lock_guard lock(s.mutex);
  s.warnings.clear();
  s.ignored.clear();
  s.active = true;
  s.previous = qInstallMessageHandler(handler);
}

QmlWarningGuard::~QmlWarningGuard() {
  // Comes before the lock, because take() locks the same non-recursive mutex.
  check();
  auto& s = shared();
  std::lock_guard lock(s.mutex);
  s.active = false;
  qInstallMessageHandler(s.previous);
  s.previous = nullptr;
}

void QmlWarningGuard::ignore(const QRegularExpression& pattern) {
  auto& s = shared();
  std::lock_guard lock(s.mutex);
  // Applies to later messages only; those already collected stay.
  s.ignored.push_back(pattern);
}

void QmlWarningGuard::check() {
  for (const QString& w : take()) ADD_FAILURE() << "Qt warning: " << w.toStdString();
}

QStringList QmlWarningGuard::take() {
  auto& s = shared();
  std::lock_guard lock(s.mutex);
  QStringList out;
  out.swap(s.warnings);
  return out;
}

}  // namespace tw::test
